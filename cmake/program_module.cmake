# lnldl_program_module(TARGET USER user SOURCES ... LIBRARIES ...): a module of the program (see
# src/ui/program_module.h), a shared object loaded when its feature is first used. `user`, the
# library that loads it, gets its places as TARGET_FILE, TARGET_INSTALLED and TARGET_BUILT (TARGET
# in upper case); packaging/ installs every module into LNLDL_MODULE_DIR.
include(GNUInstallDirs)
set(LNLDL_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/lnldl CACHE INTERNAL "where the program's modules are installed")

function(lnldl_program_module target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "USER" "SOURCES;LIBRARIES")
  add_library(${target} MODULE ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
  string(TOUPPER ${target} prefix)
  target_compile_definitions(${ARG_USER} PRIVATE
    ${prefix}_FILE="$<TARGET_FILE_NAME:${target}>"
    ${prefix}_INSTALLED="${LNLDL_MODULE_DIR}/$<TARGET_FILE_NAME:${target}>"
    ${prefix}_BUILT="$<TARGET_FILE:${target}>")
  add_dependencies(${ARG_USER} ${target})
  set_property(GLOBAL APPEND PROPERTY LNLDL_PROGRAM_MODULES ${target})
endfunction()
