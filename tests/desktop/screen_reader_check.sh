#!/usr/bin/env bash
# The client as a screen reader meets it on the accessibility bus (AT-SPI): started on Xvfb with
# Qt's accessibility on, against a fresh local service at the suite's moment, read and driven by
# screen_reader_check.py (or the check named third). Skips (77) where the bus or pyatspi is missing.
# Usage: screen_reader_check.sh CLIENT SERVICE [CHECK.py]
set -euo pipefail
client="$1" service="$2"
here="$(cd "$(dirname "$0")" && pwd)"
check="${3:-$here/screen_reader_check.py}"
for tool in dbus-run-session xvfb-run xdotool /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/setup installs it)"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is missing (scripts/setup installs it)"; exit 77; }

work="$(mktemp -d)"
chmod 700 "$work"
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
# The suite's moment (tests/suite/test_day.h: LNLDL_TEST_NOW or its ordinary day).
"$service" --port 0 --db "$work/demo.db" --seed demo --clock "${LNLDL_TEST_NOW:-2026-07-15 10:00:00}" \
  >"$work/service.out" 2>"$work/service.log" &
for _ in $(seq 1 100); do grep -q '^listening on' "$work/service.out" 2>/dev/null && break; sleep 0.1; done
base="$(sed -n 's/^listening on \(http[^ ]*\).*/\1/p' "$work/service.out" | head -n 1)"
[ -n "$base" ] || { echo "the local service did not start"; cat "$work/service.log"; exit 1; }

# The client and the reader share one Xvfb, so that the reader can also type as an agent does
# (xdotool) where the bus offers no action, such as the Menu key on a list row.
cat >"$work/session.sh" <<'EOF'
#!/bin/bash
env -u QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 XDG_RUNTIME_DIR="$WORK/run" \
  XDG_CONFIG_HOME="$WORK/config" "$CLIENT" --base-url "$BASE" --data-dir "$WORK/data" \
  >"$WORK/client.log" 2>&1 &
client=$!
/usr/bin/python3 "$CHECK"
status=$?
kill "$client" 2>/dev/null
wait "$client" 2>/dev/null
exit $status
EOF
chmod +x "$work/session.sh"

export CLIENT="$client" BASE="$base" WORK="$work" CHECK="$check"
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  # The reader and the client need the accessibility bus up (a busy machine takes a while).
  for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  mkdir -p "$WORK/run" "$WORK/data" && chmod 700 "$WORK/run"
  xvfb-run -a -s "-screen 0 1600x1000x24" "$WORK/session.sh"
  status=$?
  kill %1 2>/dev/null
  exit $status'
