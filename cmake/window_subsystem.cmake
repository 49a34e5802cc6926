# lnldl_window_subsystem(NAME SOURCES ... [RESOURCES file.qrc] [QT component...] [LIBRARIES ...]):
# the library lnldl_NAME of a window folder: its sources with AUTOMOC, src/ on its include path,
# linked to lnldl_ui, Qt Widgets and the QT components and LIBRARIES. RESOURCES (the folder's
# pictures) become lnldl_NAME_resources, an object library whose objects every consumer links, so
# the linker never drops the resource initialiser out of the static library. The folder adds what
# differs (a system's own sources, private definitions) to lnldl_NAME afterwards.
function(lnldl_window_subsystem name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "RESOURCES" "SOURCES;QT;LIBRARIES")
  find_package(Qt6 REQUIRED COMPONENTS Widgets ${ARG_QT})
  set(target lnldl_${name})
  add_library(${target} STATIC ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  list(TRANSFORM ARG_QT PREPEND Qt6:: OUTPUT_VARIABLE qt_libraries)
  target_link_libraries(${target} PUBLIC ${ARG_LIBRARIES} lnldl_ui Qt6::Widgets ${qt_libraries})
  if(ARG_RESOURCES)
    add_library(${target}_resources OBJECT ${ARG_RESOURCES})
    set_target_properties(${target}_resources PROPERTIES AUTORCC ON)
    target_link_libraries(${target}_resources PRIVATE Qt6::Core)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_resources>)
  endif()
endfunction()
