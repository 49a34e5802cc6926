# How every tests/<folder> declares its tests, so that each is built and run the same way. Test
# targets are named <folder>_<what>_test (<folder>_test where the folder has one binary of a kind).
# Each test carries its folder's label first (README lists them); LABELS adds more: LABELS date for
# a test that reads or shows a date, which scripts/test runs once more at the turn of a year in
# UTC+8. Every test binary runs at the suite's moment (tests/suite/test_day.h), never the machine's.
include(GoogleTest)

# Window tests run offscreen, with UTF-8 as the locale's code set, on a screen that holds every
# window at twice its design size (the platform's own is 800 x 600, where the program shrinks its
# larger windows to fit); the tests of a smaller screen name their own.
set(LNLDL_OFFSCREEN_LARGE "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/suite/screen_2600x1400.json")
set(LNLDL_OFFSCREEN_SMALL "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/suite/screen_1600x1000.json")
if(WIN32)
  # Under wine the option cannot name a Windows path ("Z:\..." holds the ':' that ends an option):
  # the screens lie beside the window tests, which run in their folder and name them relatively.
  set(LNLDL_GUI_TEST_FOLDER ${PROJECT_BINARY_DIR}/tests/screens)
  foreach(screen screen_2600x1400.json screen_1600x1000.json)
    configure_file(${PROJECT_SOURCE_DIR}/tests/suite/${screen} ${LNLDL_GUI_TEST_FOLDER}/${screen} COPYONLY)
  endforeach()
  set(LNLDL_OFFSCREEN_LARGE "offscreen:configfile=screen_2600x1400.json")
  set(LNLDL_OFFSCREEN_SMALL "offscreen:configfile=screen_1600x1000.json")
endif()
set(LNLDL_GUI_TEST_ENVIRONMENT "QT_QPA_PLATFORM=${LNLDL_OFFSCREEN_LARGE};LANG=C.UTF-8")
# What a test that starts the local service adds: under wine, scripts/lib/wine-run starts the
# Linux service for it.
set(LNLDL_SERVICE_TEST_ENVIRONMENT "")
if(WIN32)
  set(LNLDL_SERVICE_TEST_ENVIRONMENT LNLDL_WINDOWS_TEST_SERVICE=1)
endif()

# lnldl_add_gtests(TARGET LABEL [LABELS label...] [ENVIRONMENT VAR=value...]): a GoogleTest binary's
# tests for ctest, one by one; in the cross-build as one run under the emulator (discovering them
# would start it once more a binary).
function(lnldl_add_gtests target label)
  cmake_parse_arguments(ARG "" "" "LABELS;ENVIRONMENT" ${ARGN})
  target_link_libraries(${target} PRIVATE lnldl_test_clock)
  set(labels ${label} ${ARG_LABELS})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS "${labels}" TIMEOUT 600)
    if(ARG_ENVIRONMENT)
      set_tests_properties(${target} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    return()
  endif()
  # Discovery hands its properties on through a command line, which splits a list-valued one
  # (LABELS "finance;date") into words: they are set afterwards, on the list of the tests found.
  gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 TEST_LIST ${target}_found)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  file(WRITE ${file} "if(${target}_found)\n  set_tests_properties(\${${target}_found} PROPERTIES"
    " LABELS [==[${labels}]==]")
  if(ARG_ENVIRONMENT)
    file(APPEND ${file} " ENVIRONMENT [==[${ARG_ENVIRONMENT}]==]")
  endif()
  file(APPEND ${file} ")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# lnldl_add_test(NAME LABEL [LABELS label...] [TIMEOUT seconds] [ENVIRONMENT VAR=value...]
#                COMMAND command...): one ctest run of a program or script that is no GoogleTest
# binary to discover (a check script, a binary run under xvfb-run or with other settings).
function(lnldl_add_test name label)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;ENVIRONMENT;COMMAND" ${ARGN})
  set(labels ${label} ${ARG_LABELS})
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(WIN32 AND "${ARG_ENVIRONMENT}" MATCHES "configfile=")
    # Where the screen it names lies.
    set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${LNLDL_GUI_TEST_FOLDER})
  endif()
endfunction()

# lnldl_gui_test(NAME LABEL [SERVICE] [LABELS label...] [ENVIRONMENT VAR=value...] SOURCES...
#                LIBRARIES ...): one QtTest binary, run offscreen by ctest. SERVICE: the test starts
# the local service (testing/local_service.h, over the contract tests' fixture). ENVIRONMENT adds
# to the window tests' own. The folder finds Qt's Widgets and Test and turns AUTOMOC on.
function(lnldl_gui_test name label)
  cmake_parse_arguments(ARG "SERVICE" "" "LABELS;ENVIRONMENT;SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test lnldl_test_clock)
  if(ARG_SERVICE)
    target_link_libraries(${name} PRIVATE lnldl_service_fixture)
    list(APPEND ARG_ENVIRONMENT ${LNLDL_SERVICE_TEST_ENVIRONMENT})
  endif()
  # The sanitizer build runs a window test three to five times slower than the plain one.
  lnldl_add_test(${name} ${label} LABELS ${ARG_LABELS} TIMEOUT 300
    ENVIRONMENT ${LNLDL_GUI_TEST_ENVIRONMENT} ${ARG_ENVIRONMENT} COMMAND ${name})
endfunction()
