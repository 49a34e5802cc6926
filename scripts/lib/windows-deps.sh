# How the Windows libraries are built from Debian's own source packages: sourced by
# scripts/build-windows. Everything here is part of the cache's key (the file's hash), so a change
# to a configure line rebuilds what it built.

# Source packages and the versions of the tools that shape their binaries.
windows_source_packages=(qt6-base curl libxlsxwriter libpng1.6)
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
