#!/usr/bin/env bash
# What the program prints for --help, --version and an unknown option, read byte for byte as UTF-8:
# on Windows a desktop program, it writes UTF-8 to its output (a pipe here) rather than through the
# ANSI code page, where the Chinese texts would come out as "??". A Chinese argument reaches it whole.
#   command_line_output_check.sh VERSION [RUNNER...] PROGRAM
set -euo pipefail
version=$1
shift
fail() {
  echo "command_line_output_check: $*" >&2
  exit 1
}
help=$("$@" --help | tr -d '\r')
[ "$(printf '%s\n' "$help" | sed -n 1,2p)" = $'用法: lnldl [选项]\n澜鹭代理系统' ] ||
  fail "--help printed: $help"
printf '%s\n' "$help" | grep -qx '  --help           显示本帮助' || fail "--help lacks its own line: $help"
[ "$("$@" --version | tr -d '\r')" = "lnldl $version" ] || fail "--version printed: $("$@" --version)"
status=0
error=$("$@" --未知选项 2>&1 >/dev/null | tr -d '\r') || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status"
printf '%s\n' "$error" | grep -qx '未知选项: --未知选项' || fail "an unknown option printed: $error"
echo "the command line's texts come out in UTF-8"
