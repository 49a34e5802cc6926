#!/usr/bin/env bash
# The installed client after a crash, as an agent meets it under wine (install_test.sh runs this on
# Xvfb with the program installed and the local service up): started from its Start-menu entry in a
# wine desktop, it logs in and lists its users; then its process is killed (kill -9) and the wine
# server with it (wineserver -k: nothing of the session is left but files); started again, it logs
# in and lists again, with nothing left behind by the killed one keeping it out. Then a second copy
# beside it logs in, brings the running one's main window forward and ends on its farewell box
# (已在运行) once its OK is pressed.
#   tests/windows/crash_restart_session.sh BASE-URL ACCOUNT PASSWORD WINDOW-PROBE.EXE SCREENSHOT.PNG
# WINEPREFIX: the prefix the program is installed in; LNLDL_WINE: wine64.
set -euo pipefail
base=$1
account=$2
password=$3
probe=$4
shot=$5
wine=${LNLDL_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\澜鹭代理系统.lnk'
login_title=澜鹭代理登录
main_title=澜鹭代理系统
farewell_title=已在运行
fail() {
  echo "crash_restart: $*" >&2
  import -window root "$shot" 2>/dev/null || true
  exit 1
}

# The Linux processes of the client in this prefix.
clients() {
  local pid
  for pid in $(pgrep -f 'lnldl\.exe' || true); do
    grep -qz "^WINEPREFIX=$WINEPREFIX\$" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
  done
  return 0
}
# Waits up to 60 s until N clients run.
wait_clients() {
  for _ in $(seq 300); do
    [ "$(clients | wc -l)" -eq "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
window() { timeout -k 10 120 "$wine" "$probe" lnldl "$@"; }
lists() { curl -fs "${base}__admin/requests?path=soft/lnl/lnldl/xjdl.asp"; }
# Waits up to 60 s until the user list was asked for more than N times.
wait_listed() {
  for _ in $(seq 120); do
    [ "$(lists)" -gt "$1" ] && return 0
    sleep 0.5
  done
  return 1
}
start_client() {
  timeout -k 10 600 "$wine" explorer /desktop=lnldl,1280x800 start.exe "$menu" >/dev/null 2>&1 &
}
# The agent's login, typed once the login window is in front: the focus waits in the password box
# where the program remembers the account (lnldl.ini in its data folder), else in the account box.
data=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/lnldl
log_in() {
  window wait 90 "$login_title" foreground || fail "no login window in front ($1)"
  if ! grep -aq '^user=.' "$data/lnldl.ini" 2>/dev/null || grep -aq '^jzuser=f' "$data/lnldl.ini"; then
    xdotool key ctrl+a
    xdotool type --delay 80 "$account"
    xdotool key Tab
  fi
  xdotool type --delay 80 "$password"
  xdotool key Return
}
# Logs in and lists: the main window up, its user list asked for, the client still running.
logs_in_and_lists() {
  local before
  before=$(lists)
  start_client
  log_in "$1"
  window wait 60 "$main_title" restored || fail "no main window after the login ($1)"
  wait_listed "$before" || fail "the main window did not ask for its user list ($1)"
  window wait 30 "$login_title" gone || fail "the login window stays ($1)"
  [ "$(clients | wc -l)" -eq 1 ] || fail "not one client running ($1): $(clients | wc -l)"
  echo "crash_restart: $1: logged in, the user list asked for ($(lists) times in all)"
}

logs_in_and_lists "first start"
# The crash: the process killed, then the whole wine session.
mapfile -t crashed < <(clients)
[ "${#crashed[@]}" -eq 1 ] || fail "not one client to kill: ${crashed[*]}"
kill -9 "${crashed[@]}"
wait_clients 0 || fail "the killed client is still there"
timeout 60 "$wineserver" -k || true
timeout 60 "$wineserver" -w || true
echo "crash_restart: killed (kill -9), wineserver -k"

logs_in_and_lists "after the crash"
window wait 30 "$main_title" restored || fail "the main window went after the list"

# A second copy beside it: the running one, minimised, is brought forward and stays on top; the
# second one shows why it ends and ends on its OK.
window minimise "$main_title" || fail "the main window cannot be minimised"
window wait 30 "$main_title" minimised || fail "the main window did not minimise"
start_client
log_in "the second copy"
window wait 60 "$farewell_title" || fail "the second copy showed no farewell box ($farewell_title)"
window wait 30 "$main_title" restored topmost || fail "the running copy's main window was not brought forward"
[ "$(clients | wc -l)" -eq 2 ] || fail "the second copy ended before its farewell was read"
import -window root "$shot"
window return "$farewell_title" || fail "the farewell box cannot be answered"
wait_clients 1 || fail "the second copy did not end on its OK"
window wait 30 "$farewell_title" gone || fail "the farewell box stays"
window wait 10 "$main_title" restored || fail "the running copy's main window went"
echo "crash_restart: a second copy brought the main window forward and ended on its farewell ($farewell_title)"

timeout 30 "$wine" taskkill /IM lnldl.exe >/dev/null 2>&1 || true
wait_clients 0 || timeout 30 "$wine" taskkill /F /IM lnldl.exe >/dev/null 2>&1 || true
