#!/usr/bin/env bash
# The Windows program's figures, under wine: the installer's size and the installed size (goal
# <= 20 MB for the installer); the start-up of the installed program to its login window beside a
# bare Qt window built the same way (goal <= 1.3x CPU); one GET through the request layer beside a
# bare libcurl handle (bench/windows/get_bench.cpp, goal <= 1.05x); and the peak working set of
# both start-ups. Needs the Windows build and
# its cache (scripts/build-windows) and the Linux local service (build/).
#   bench/windows/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
runs=${1:-9}
wine=/usr/lib/wine/wine64
scripts/package-windows --cached-only >/dev/null
version=$(sed -n 's/^project(lnldl VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup=build-windows-client/lnldl-$version-setup.exe
stage=build-windows-client/package/stage
size_mb() { echo "scale=1; $(stat -c %s "$1") / 1048576" | bc; }
echo "Installer $(basename "$setup"): $(size_mb "$setup") MB (goal <= 20 MB)"
echo "Installed: $(echo "scale=1; $(du -sk "$stage" | cut -f1) / 1024" | bc) MB in $(find "$stage" -type f | wc -l) files"

work=$(mktemp -d "${TMPDIR:-/tmp}/lnldl-wine-bench-XXXXXX")
service_pid=""
finish() {
  [ -z "$service_pid" ] || kill "$service_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
export WINEPREFIX=$root/build-windows-client/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
windows_path() { local p; p=$(realpath -m "$1"); printf 'Z:%s' "${p//\//\\}"; }

# Both programs beside the same installed DLLs, offscreen, each ended by the start-up probe a
# second after its first window was exposed; the CPU time of the whole process (all threads).
prefix=$(scripts/build-windows --cached-only --deps-only | tail -1)/prefix
cp -r "$stage" "$work/app"
cp build-windows-client/bin/startup_bare_window.exe "$work/app/"
cp "$prefix/plugins/platforms/qoffscreen.dll" "$work/app/platforms/"  # no display here
fonts=$(windows_path /usr/share/fonts/truetype/wqy)
# What each run reports of itself: its CPU time in seconds (the probe's "startup-probe-cpu-ms")
# and its peak working set in MB ("startup-probe-vmhwm-kb"), on one line.
cpu_of() {
  LNLDL_STARTUP_PROBE_MS=1000 timeout -k 5 120 "$wine" cmd /c \
    "set QT_FORCE_STDERR_LOGGING=1&& set QT_QPA_PLATFORM=offscreen&& set QT_QPA_FONTDIR=$fonts&& $(windows_path "$work/app/$1") ${*:2}" 2>&1 |
    tr -d '\r' | awk '/^startup-probe-cpu-ms / {cpu = $2 / 1000} /^startup-probe-vmhwm-kb / {kb = $2}
      END {if (cpu != "" && kb != "") printf "%.3f %.1f\n", cpu, kb / 1024}' | grep . ||
    { echo "bench/windows/run.sh: $1 did not end by the start-up probe" >&2; exit 1; }
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
timeout 60 "$wine" cmd /c exit
cpu_of startup_bare_window.exe >/dev/null
cpu_of lnldl.exe --base-url http://127.0.0.1:9/ >/dev/null
: >"$work/bare"
: >"$work/client"
for run in $(seq "$runs"); do
  if [ $((run % 2)) = 0 ]; then
    cpu_of startup_bare_window.exe >>"$work/bare"
    cpu_of lnldl.exe --base-url http://127.0.0.1:9/ >>"$work/client"
  else
    cpu_of lnldl.exe --base-url http://127.0.0.1:9/ >>"$work/client"
    cpu_of startup_bare_window.exe >>"$work/bare"
  fi
done
bare=$(cut -d' ' -f1 "$work/bare" | median)
client=$(cut -d' ' -f1 "$work/client" | median)
echo "Start-up to the login window under wine, CPU (median of $runs): client ${client} s, bare Qt window ${bare} s," \
  "ratio $(echo "scale=3; $client / $bare" | bc) (goal <= 1.3)"
bare_mb=$(cut -d' ' -f2 "$work/bare" | median)
client_mb=$(cut -d' ' -f2 "$work/client" | median)
echo "Start-up to the login window under wine, peak working set (median of $runs): client ${client_mb} MB," \
  "bare Qt window ${bare_mb} MB, ratio $(echo "scale=3; $client_mb / $bare_mb" | bc)"

# One GET against the local service.
build/localservice/lnldl-localservice --port 0 --db "$work/service.db" --uploads "$work/uploads" --seed demo \
  >"$work/service" 2>&1 &
service_pid=$!
for _ in $(seq 100); do grep -q '^administrator id: ' "$work/service" && break; sleep 0.1; done
base=$(sed -n 's/^listening on //p' "$work/service")
LNLDL_WINDOWS_PREFIX=$prefix scripts/lib/wine-run build-windows-client/bin/get_bench.exe \
  "${base}__admin/requests?path=soft/lnl/lnldl/xjdl.asp" 11
