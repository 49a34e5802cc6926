#!/usr/bin/env bash
# with_session_bus.sh PROGRAM [ARG...]: runs PROGRAM on a session bus of its own, which has no
# services but those its programs register (no notification daemon is started on demand).
# Skips (77) where dbus-run-session is missing.
set -euo pipefail
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is missing (scripts/setup installs dbus)"; exit 77; }
here="$(cd "$(dirname "$0")" && pwd)"
export LNLDL_PRIVATE_SESSION_BUS=1
exec dbus-run-session --config-file="$here/private_session_bus.conf" -- "$@"
