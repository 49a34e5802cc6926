#!/usr/bin/env bash
# check_start_up_links.sh PROGRAM [MODULE...]
# The program links none of the libraries it opens when first used: a library linked by mistake
# is loaded at every start-up, before the login window, and nothing else would notice. Neither it
# nor any of its modules links a chart library or Qt's OpenGL modules at all: the earnings chart
# is the program's own drawing.
set -euo pipefail
program=$1
shift
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "readelf found no libraries in $program" >&2; exit 1; }
status=0
for late in libQt6Network libQt6Multimedia libcurl libcrypto libssl libxlsxwriter libX11 libXss libgumbo; do
  if grep -q "^$late\.so" <<<"$needed"; then
    echo "$program links $late, which it should open when first used" >&2
    status=1
  fi
done
# The program and its modules with all they load: no chart library, no Qt OpenGL module. (The
# system's GL dispatch libraries, libEGL, libGLX and libOpenGL, come with Qt's GUI library itself;
# whether the program names them too is the linker's choice, so they are not counted.)
for file in "$program" "$@"; do
  loaded=$(ldd "$file")
  for never in libQt6Charts libQt6OpenGL liblnldl_charts; do
    if grep -q "$never" <<<"$loaded"; then
      echo "$file loads $never: $(grep "$never" <<<"$loaded" | head -1)" >&2
      status=1
    fi
  done
done
# The libraries the window system needs are there: the check reads the right list.
grep -q '^libQt6Widgets\.so' <<<"$needed" || { echo "no libQt6Widgets in $program: unexpected list" >&2; exit 1; }
exit $status
