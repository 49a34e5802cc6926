# How the Windows libraries are built from Debian's own source packages: sourced by
# scripts/build-windows. Everything here is part of the cache's key (the file's hash), so a change
# to a configure line rebuilds what it built. Qt, the long build, has a key of its own (its source,
# the tools, and only the Qt part of this file: qt_recipe_text), so a library added or changed here
# rebuilds the libraries and copies the Qt already built.

# Source packages and the versions of the tools that shape their binaries. Qt's is first.
windows_source_packages=(qt6-base curl libxlsxwriter libpng1.6 gumbo-parser)
windows_tool_packages=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev libz-mingw-w64-dev qt6-base-dev)

# qtbase for 64-bit Windows: the host's Qt 6.4.2 tools (moc, rcc, uic) drive the build. Modules and
# features the client does not use are switched off (SQL, XML, printing, D-Bus, OpenGL, Vulkan);
# Debian's tarball has no wintab, hence no tablet events. TLS, where Qt needs it, is Schannel.
qt_configure_options=(
  -release -shared -nomake examples -nomake tests
  -no-opengl -no-dbus -no-icu -no-openssl -schannel -no-zstd
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype
  -no-feature-tabletevent -no-feature-sql -no-feature-xml -no-feature-printsupport
  -no-feature-vulkan -no-feature-pdf -no-feature-sessionmanager
)

# A CMake toolchain for the libraries: the shared C++ runtime, as the client's whole build uses.
write_windows_toolchain() {
  cat >"$1" <<'TOOLCHAIN'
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
TOOLCHAIN
}

# build_qt SOURCE PREFIX TOOLCHAIN JOBS
build_qt() {
  local source=$1 prefix=$2 toolchain=$3 jobs=$4
  local build=$source-build
  mkdir -p "$build"
  (cd "$build" && "$source/configure" -prefix "$prefix" -qt-host-path /usr -xplatform win32-g++ \
    "${qt_configure_options[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
  cmake --build "$build" --parallel "$jobs"
  cmake --install "$build"
}

# What of this file shapes Qt's build, for Qt's own key: its configure options and the functions
# that run it.
qt_recipe_text() {
  declare -p qt_configure_options
  declare -f write_windows_toolchain build_qt
}

# build_cmake_library SOURCE PREFIX TOOLCHAIN JOBS [CMAKE-OPTION...]: a shared library of a CMake
# project, released and installed into PREFIX.
build_cmake_library() {
  local source=$1 prefix=$2 toolchain=$3 jobs=$4
  shift 4
  cmake -S "$source" -B "$source-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$source-build" --parallel "$jobs"
  cmake --install "$source-build" >/dev/null
}

# libcurl alone (no curl.exe), Schannel for TLS and the Windows certificate store, zlib for
# compressed replies; nothing else it could link.
curl_options=(-DBUILD_SHARED_LIBS=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_SCHANNEL=ON
  -DCURL_USE_OPENSSL=OFF -DCURL_ZLIB=ON -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF
  -DUSE_LIBIDN2=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_DISABLE_LDAP=ON -DENABLE_MANUAL=OFF)
xlsxwriter_options=(-DBUILD_SHARED_LIBS=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF)
# The skin's PNG reader reads through libpng, as on Linux.
png_options=(-DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF)

# gumbo (the HTML sanitiser's parser): Debian builds it with autotools from a tarball without a
# configure script; its library is plain C99 in src/, so a small CMake project builds it here
# instead, statically (no DLL to ship), with the pkg-config file Debian's package installs.
# write_gumbo_project SOURCE VERSION
write_gumbo_project() {
  cat >"$1/CMakeLists.txt" <<GUMBO
cmake_minimum_required(VERSION 3.16)
project(gumbo VERSION $2 LANGUAGES C)
file(GLOB sources src/*.c)
add_library(gumbo STATIC \${sources})
set_target_properties(gumbo PROPERTIES C_STANDARD 99)
install(TARGETS gumbo ARCHIVE DESTINATION lib)
install(FILES src/gumbo.h src/tag_enum.h DESTINATION include)
file(WRITE \${CMAKE_BINARY_DIR}/gumbo.pc "prefix=\${CMAKE_INSTALL_PREFIX}
libdir=\\\${prefix}/lib
includedir=\\\${prefix}/include

Name: Gumbo
Description: A fully-compliant HTML5 parser.
Version: $2
Libs: -L\\\${libdir} -lgumbo
Cflags: -I\\\${includedir}
")
install(FILES \${CMAKE_BINARY_DIR}/gumbo.pc DESTINATION lib/pkgconfig)
GUMBO
}
gumbo_options=()
