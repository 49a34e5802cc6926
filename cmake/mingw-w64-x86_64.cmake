# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix: the POSIX
# thread model, which std::thread and std::mutex need). Programs built here run on Linux under
# wine64 (CMAKE_CROSSCOMPILING_EMULATOR): ctest's tests and the build's own generators alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Windows 8 and later: LoadLibraryExW's search flags, GetTickCount64 and the like.
add_compile_definitions(_WIN32_WINNT=0x0602 WINVER=0x0602 UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# One .exe each, with the C++ runtime inside: nothing to copy beside them for wine or Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(LNLDL_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(LNLDL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LNLDL_WINE})
endif()
