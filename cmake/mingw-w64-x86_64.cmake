# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix: the POSIX
# thread model, which std::thread and std::mutex need). Programs built here run on Linux under
# wine64 (CMAKE_CROSSCOMPILING_EMULATOR): ctest's tests and the build's own generators alike.
# Two builds use it: the plain libraries alone (LNLDL_PORTABLE_ONLY, scripts/test-windows), and the
# whole client (scripts/build-windows) over Qt and the libraries built for Windows into
# LNLDL_WINDOWS_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH ${LNLDL_WINDOWS_PREFIX} /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Windows 8 and later: LoadLibraryExW's search flags, GetTickCount64 and the like.
add_compile_definitions(_WIN32_WINNT=0x0602 WINVER=0x0602 UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
if(LNLDL_WINDOWS_PREFIX)
  # Qt's DLLs use the shared C++ runtime, so the program and its modules do too (one runtime, whose
  # DLLs the installer ships). pkg-config finds the Windows libraries' files only, never the host's.
  set(ENV{PKG_CONFIG_LIBDIR} ${LNLDL_WINDOWS_PREFIX}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  # Qt's host tools (moc, rcc, uic) are the host Qt's, of the same version.
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
  list(APPEND CMAKE_PREFIX_PATH ${LNLDL_WINDOWS_PREFIX})
else()
  # One .exe each, with the C++ runtime inside: nothing to copy beside them for wine or Windows.
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
if(LNLDL_WINE_RUN)
  set(CMAKE_CROSSCOMPILING_EMULATOR env LNLDL_WINDOWS_PREFIX=${LNLDL_WINDOWS_PREFIX} ${LNLDL_WINE_RUN})
else()
  find_program(LNLDL_WINE NAMES wine64 wine PATHS /usr/lib/wine)
  if(LNLDL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${LNLDL_WINE})
  endif()
endif()
