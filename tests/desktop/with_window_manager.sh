#!/bin/sh
# Runs a program on the current X display under openbox, as on an agent's desktop: the window
# manager places, frames and stacks the windows it maps.
# Usage: with_window_manager.sh PROGRAM [ARGUMENTS...]
set -eu
work="$(mktemp -d)"
# Its configuration and cache stay out of the home folder.
XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
# Up once it names itself on the root window.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
