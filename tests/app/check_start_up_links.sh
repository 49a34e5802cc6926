#!/usr/bin/env bash
# The program links none of the libraries it opens when first used: a library linked by mistake
# is loaded at every start-up, before the login window, and nothing else would notice.
set -euo pipefail
program=$1
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "readelf found no libraries in $program" >&2; exit 1; }
status=0
for late in libQt6Network libQt6Charts libQt6Multimedia libQt6OpenGL libcurl libcrypto libssl libxlsxwriter \
  libX11 libXss; do
  if grep -q "^$late\.so" <<<"$needed"; then
    echo "$program links $late, which it should open when first used" >&2
    status=1
  fi
done
# The libraries the window system needs are there: the check reads the right list.
grep -q '^libQt6Widgets\.so' <<<"$needed" || { echo "no libQt6Widgets in $program: unexpected list" >&2; exit 1; }
exit $status
