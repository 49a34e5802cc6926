#!/usr/bin/env bash
# The desktop checks ctest runs (label "desktop"). Each prints what it found wrong and exits 1;
# 77 means a tool it needs is not installed (ctest counts the test as skipped).
#   check.sh validate-desktop FILE
#   check.sh validate-metainfo FILE VERSION
#   check.sh install-tree BUILD_DIR APP_ID "SIZES"
#   check.sh package BUILD_DIR APP_ID "SIZES" VERSION
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)"; exit 77; }
  done
}
has_line() {  # FILE LINE: the file holds exactly this line
  grep -qxF -- "$2" "$1" || fail "$1 has no line \"$2\""
}
# A scratch folder for this run, removed at the end.
work="$(mktemp -d "${TMPDIR:-/tmp}/lnldl-desktop.XXXXXX")"
trap 'rm -rf "$work"' EXIT

validate_desktop() {  # the entry as the desktop reads it: names in both languages, menu place
  local entry=$1
  need desktop-file-validate
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  has_line "$entry" "Name[zh_CN]=澜鹭代理系统"
  grep -qE '^Name=[A-Za-z]' "$entry" || fail "$entry has no English name"
  has_line "$entry" "Categories=Office;Finance;"
  has_line "$entry" "Exec=lnldl"
}

validate_metainfo() {
  local metainfo=$1 version=$2
  need appstreamcli
  appstreamcli validate --no-net --pedantic --explain "$metainfo" || fail "appstreamcli rejects $metainfo"
  # The newest release named is the version being built.
  grep -m1 -o '<release version="[^"]*"' "$metainfo" | grep -qF "\"$version\"" ||
    fail "the newest release in $metainfo is not $version"
}

check_tree() {  # ROOT APP_ID "SIZES": the installed files under ROOT/usr
  local root=$1 id=$2 sizes=$3
  local usr="$root/usr"
  [ -x "$usr/bin/lnldl" ] || fail "no executable usr/bin/lnldl"
  # The program's modules where it looks for them: its private library folder.
  compgen -G "$usr/lib/*lnldl/liblnldl_sounds.so" >/dev/null || compgen -G "$usr/lib/*/lnldl/liblnldl_sounds.so" >/dev/null ||
    fail "no module liblnldl_sounds.so under usr/lib/.../lnldl/"
  # The earnings chart is drawn by the program itself: no chart module.
  if compgen -G "$usr/lib/*lnldl/liblnldl_charts*" >/dev/null || compgen -G "$usr/lib/*/lnldl/liblnldl_charts*" >/dev/null; then
    fail "a chart module was installed"
  fi
  [ ! -e "$usr/bin/lnldl-qr" ] || fail "the developer tool lnldl-qr was installed with the client"
  desktop-file-validate "$usr/share/applications/$id.desktop" || fail "installed desktop entry invalid"
  [ -f "$usr/share/metainfo/$id.metainfo.xml" ] || fail "no metainfo file"
  for size in $sizes; do
    local icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no icon $icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
  done
  # The metainfo, the desktop entry it launches and the icons, as a software centre reads them.
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree rejects the installed tree"
  "$usr/bin/lnldl" --version | grep -qx "lnldl [0-9.]*" || fail "the installed lnldl does not run"
}

install_tree() {
  local build=$1 id=$2 sizes=$3
  need desktop-file-validate appstreamcli identify
  local root="$work/root"
  DESTDIR="$root" cmake --install "$build" --prefix /usr --component client >/dev/null
  check_tree "$root" "$id" "$sizes"
}

package() {
  local build=$1 id=$2 sizes=$3 version=$4
  need cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli identify
  local out="$work"
  cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
  local deb="$out/lnldl_${version}_amd64.deb"
  [ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$out")"
  local depends recommends
  depends="$(dpkg-deb -f "$deb" Depends)"
  recommends="$(dpkg-deb -f "$deb" Recommends)"
  echo "Depends: $depends"
  echo "Recommends: $recommends"
  # From dpkg-shlibdeps: the libraries the client and its modules link, with versions; and the
  # ones opened at run time, named by hand.
  for library in libqt6widgets6 libasound2 libqt6dbus6 libcurl4 libssl3 libxlsxwriter4 libx11-6 libxss1 \
    libc6 qt6-qpa-plugins fonts-noto-cjk; do
    [[ ",$depends" == *", $library"* || "$depends" == "$library"* ]] || fail "Depends lacks $library"
  done
  [[ "$depends" =~ libqt6widgets6\ \(\>=\ [0-9] ]] || fail "Depends has no version for libqt6widgets6"
  # Nothing of Qt Charts or Qt's OpenGL modules: the chart is the program's own drawing; nothing of
  # Qt Multimedia: the sounds are played through ALSA.
  for library in libqt6charts6 libqt6opengl6 libqt6openglwidgets6 libqt6multimedia6; do
    [[ ",$depends" != *", $library"* && "$depends" != "$library"* ]] || fail "Depends has $library"
  done
  [[ "$recommends" == *fcitx5-frontend-qt6* ]] || fail "Recommends lacks fcitx5-frontend-qt6"
  [[ "$recommends" == *libasound2-plugins* ]] || fail "Recommends lacks libasound2-plugins"
  [ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "not an amd64 package"
  # Unpacked into a scratch root, the tree is the one `cmake --install` makes.
  dpkg-deb -x "$deb" "$out/root"
  check_tree "$out/root" "$id" "$sizes"
  local kind
  kind="$(file -b "$out/root/usr/bin/lnldl")"
  [[ "$kind" != *"not stripped"* ]] || fail "the packaged lnldl is not stripped: $kind"
}

command=$1
shift
case $command in
  validate-desktop) validate_desktop "$@" ;;
  validate-metainfo) validate_metainfo "$@" ;;
  install-tree) install_tree "$@" ;;
  package) package "$@" ;;
  *) fail "unknown check $command" ;;
esac
