#!/usr/bin/env bash
# The installer under wine, as an agent uses it: installs lnldl-<version>-setup.exe silently into a
# fresh wine prefix, checks the files, the Start-menu entry and the Add/Remove Programs entry;
# starts the installed program against the Linux local service in a wine desktop on Xvfb, logs in
# with a demo agent by the keyboard, waits for the user list to be asked for and filled, saves a
# screenshot, closes the program; installs the same version over it (an upgrade keeps the data);
# uninstalls silently and checks that only the agent's data is left. The installed lnldl.exe is a
# desktop program (its PE subsystem) whose --help still prints.
# With EXPORT-TEST.EXE (the export's window test of the Windows build), an export into
# C:\用户资料\导出\代理列表.xlsx by the installed program's own libraries (below). With
# WINDOW-PROBE.EXE (lnldl_window_probe of the Windows build), the installed program killed and
# started again, and a second copy beside it (crash_restart_session.sh).
#   tests/windows/install_test.sh SETUP.EXE LNLDL-LOCALSERVICE SCREENSHOT.PNG [EXPORT-TEST.EXE [WINDOW-PROBE.EXE]]
set -euo pipefail
setup=$(realpath "$1")
service=$(realpath "$2")
shot=$(realpath -m "$3")
export_test=${4:+$(realpath "$4")}
window_probe=${5:+$(realpath "$5")}
wine=${LNLDL_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
fail() {
  echo "install_test: $*" >&2
  exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/lnldl-install-XXXXXX")
service_pid=""
finish() {
  [ -z "$service_pid" ] || kill "$service_pid" 2>/dev/null || true
  WINEPREFIX=$work/prefix timeout 30 "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
run() { timeout -k 10 "${limit:-120}" "$wine" "$@"; }

run wineboot -i >/dev/null 2>&1 || fail "wine cannot make a prefix"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$WINEPREFIX/drive_c/windows/Fonts/"
program_dir=$WINEPREFIX/drive_c/Program\ Files/lnldl
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\lnldl'
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/澜鹭代理系统.lnk

run "$setup" /S /AllUsers || fail "the silent install failed"
for file in lnldl.exe liblnldl_sounds.dll libcurl.dll Qt6Widgets.dll platforms/qwindows.dll \
  translations/qtbase_zh_CN.qm uninstall.exe; do
  [ -e "$program_dir/$file" ] || fail "not installed: $file"
done
[ -e "$menu" ] || fail "no Start-menu entry"
# A desktop program (the GUI subsystem): started from the Start menu no console opens beside it,
# and none can end it.
subsystem=$(x86_64-w64-mingw32-objdump -p "$program_dir/lnldl.exe" | sed -n 's/^Subsystem[[:space:]]*//p')
[[ $subsystem == *"(Windows GUI)"* ]] || fail "lnldl.exe is not a desktop program: subsystem $subsystem"
# Its --help still reaches the one who asks, in UTF-8.
[ "$(run "$program_dir/lnldl.exe" --help 2>/dev/null | tr -d '\r' | sed -n 2p)" = "澜鹭代理系统" ] ||
  fail "the installed program's --help is not its Chinese text"
timeout 60 "$wineserver" -k 2>/dev/null || true  # a server started without a display hides the next window
entry=$(run reg query "$key" | tr -d '\r')
for value in DisplayName DisplayVersion Publisher DisplayIcon UninstallString; do
  grep -q "$value" <<<"$entry" || fail "the Add/Remove Programs entry has no $value"
done
# The Chinese name as the registry holds it (wine's reg prints it in the console's code page),
# once wine has written its registry out.
timeout 60 "$wineserver" -w || true
grep -q '"DisplayName"="\\x6f9c\\x9e6d\\x4ee3\\x7406\\x7cfb\\x7edf"' "$WINEPREFIX/system.reg" ||
  fail "the entry's name is not 澜鹭代理系统"

# The local service at the suite's moment, on a port of its own.
"$service" --port 0 --db "$work/service.db" --uploads "$work/uploads" --seed demo >"$work/service" 2>&1 &
service_pid=$!
for _ in $(seq 100); do grep -q '^administrator id: ' "$work/service" && break; sleep 0.1; done
base=$(sed -n 's/^listening on //p' "$work/service")
agent=$(sed -n 's/^demo agent: //p' "$work/service" | head -1)
[ -n "$base" ] && [ -n "$agent" ] || fail "the local service did not start"
account=${agent%% *}
password=${agent#* }

# The installed program started from its Start-menu entry in a wine desktop on Xvfb (the service's
# address in its settings file), driven by the keyboard as an agent would. No console comes with it:
# wine gives a console program started so a conhost.exe of its own.
settings_dir=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/lnldl
mkdir -p "$settings_dir"
printf '[General]\nbase_url=%s\n' "$base" >"$settings_dir/lnldl.conf"
cat >"$work/session" <<SESSION
set -euo pipefail
timeout -k 10 180 "$wine" explorer /desktop=lnldl,1280x800 start.exe "C:\\\\ProgramData\\\\Microsoft\\\\Windows\\\\Start Menu\\\\Programs\\\\澜鹭代理系统.lnk" &
sleep 10  # the login window comes up, its account box focused
xdotool key ctrl+a  # over the hint the box shows on a first start
xdotool type --delay 80 "$account"
xdotool key Tab
xdotool type --delay 80 "$password"
import -window root "${shot%.png}-login.png"
xdotool key Return
for _ in \$(seq 60); do
  [ "\$(curl -fs "${base}__admin/requests?path=soft/lnl/lnldl/xjdl.asp")" -gt 0 ] 2>/dev/null && break
  sleep 0.5
done
sleep 4  # the rows are drawn
import -window root "$shot"
count=\$(curl -fs "${base}__admin/requests?path=soft/lnl/lnldl/xjdl.asp")
echo "user list asked \$count times"
consoles=0
for pid in \$(pgrep -f 'conhost\.exe' || true); do
  grep -qz "^WINEPREFIX=$WINEPREFIX\\\$" /proc/\$pid/environ 2>/dev/null && consoles=\$((consoles + 1))
done
echo "\$consoles" >"$work/consoles"
timeout 30 "$wine" taskkill /IM lnldl.exe >/dev/null 2>&1 || true
sleep 2
timeout 30 "$wine" taskkill /F /IM lnldl.exe >/dev/null 2>&1 || true
[ "\$count" -gt 0 ]
SESSION
xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/session" || fail "the installed program did not log in and fill the user list (see $shot)"
[ "$(cat "$work/consoles")" = 0 ] || fail "a console window came with the program started from the Start menu"

# A crash of the installed program (kill -9, then the wine server's end) keeps none of its next
# starts out, and a second copy beside a running one brings it forward and says why it ends.
restarted=""
if [ -n "$window_probe" ]; then
  timeout 60 "$wineserver" -w || true
  LNLDL_WINE=$wine xvfb-run -a -s "-screen 0 1280x800x24" "$(dirname "$0")/crash_restart_session.sh" \
    "$base" "$account" "$password" "$window_probe" "${shot%.png}-restart.png" ||
    fail "the installed program after a crash (see ${shot%.png}-restart.png)"
  restarted=', started again after kill -9 and wineserver -k, a second copy ended on 已在运行'
else
  echo "install_test: the start after a crash skipped: no window probe (lnldl_window_probe.exe)"
fi
data=$(find "$WINEPREFIX/drive_c/users" -maxdepth 4 -type d -path '*/AppData/Local/lnldl' | head -1)
[ -n "$data" ] && [ -d "$data" ] || fail "the program kept no data in the user's application-data folder"
find "$data" -type f | sort >"$work/data-before"
grep -qv '/lnldl\.conf$' "$work/data-before" || fail "the program wrote no data into $data"

# An upgrade over the installed version keeps the agent's data.
run "$setup" /S /AllUsers || fail "the install over the older one failed"
find "$data" -type f | sort | cmp -s - "$work/data-before" || fail "the upgrade changed the agent's data"

# An export as an agent makes it, into a Chinese folder under a Chinese name, through the installed
# program's own DLLs (Qt, libxlsxwriter, the platform plugin): the export's window test, placed
# beside the installed lnldl.exe, drives the real main window against the local service with Qt's
# Windows platform in a wine desktop, and reads the workbook back with openpyxl, equal to the grid.
if [ -n "$export_test" ]; then
  cp "$export_test" "$program_dir/"
  # The same folder by a name without a space, which cmd's line in the wine desktop cannot quote.
  ln -s "$program_dir" "$work/installed"
  LNLDL_WINDOWS_PREFIX=${LNLDL_WINDOWS_PREFIX:?the Windows libraries, for the test module of Qt} \
    LNLDL_LINUX_SERVICE=$service LNLDL_WINDOWS_TEST_SERVICE=1 QT_QPA_PLATFORM=windows \
    LNLDL_WINE_DESKTOP=1280x800 LNLDL_WINE_TIMEOUT=300 \
    xvfb-run -a -s "-screen 0 1280x800x24" "$(dirname "$0")/../../scripts/lib/wine-run" \
    "$work/installed/$(basename "$export_test")" thePageShownGoesIntoAChineseFolderAndName >"$work/export.log" 2>&1 ||
    { cat "$work/export.log" >&2; fail "the export into C:\\用户资料\\导出\\代理列表.xlsx failed"; }
  grep -q '^PASS   : ExportWiringTest::thePageShownGoesIntoAChineseFolderAndName()' "$work/export.log" ||
    { cat "$work/export.log" >&2; fail "the export's test did not run"; }
  [ -s "$WINEPREFIX/drive_c/用户资料/导出/代理列表.xlsx" ] || fail "no workbook in C:\\用户资料\\导出"
  rm -f "$program_dir/$(basename "$export_test")"
fi

# Uninstall: the uninstaller copies itself away and runs from there; wait until it is done.
run "$program_dir/uninstall.exe" /S /AllUsers || fail "the silent uninstall failed"
for _ in $(seq 100); do [ -e "$program_dir" ] || break; sleep 0.2; done
[ ! -e "$program_dir" ] || fail "left behind: $(find "$program_dir" | head -5)"
[ ! -e "$menu" ] || fail "the Start-menu entry is left"
! run reg query "$key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry is left"
find "$data" -type f | sort | cmp -s - "$work/data-before" || fail "the agent's data did not stay"
exported=""
[ -z "$export_test" ] || exported=', exported into C:\用户资料\导出\代理列表.xlsx'
echo "install_test: installed, logged in, the user list filled ($shot)$restarted$exported, upgraded, uninstalled; the agent's data stays"
