#!/usr/bin/env bash
# Every file name the program hands to the system goes through the platform layer's file calls
# (src/platform/files.h: UTF-8 in, wide on Windows) or through Qt, never through the C library's
# narrow calls, which read a name in the ANSI code page on Windows and so lose a Chinese one. The
# platform layer's POSIX files are where those calls belong; the GBK table's generator is a build
# tool handed its output's name in argv (narrow on Windows already).
#   narrow_file_calls_check.sh SOURCE-DIR
set -euo pipefail
src=${1:?the source folder}/src
pattern='\bfopen\s*\(|\bfreopen\s*\(|std::(i|o)?fstream\b|\bstd::rename\b|\bstd::remove\s*\(|(^|[^A-Za-z0-9_])::(rename|unlink|open|stat)\s*\(|\bmkdir\s*\(|\bopendir\s*\(|\btmpfile\s*\(|\.string\(\)\.c_str\(\)'
found=$(grep -rnE "$pattern" "$src" --include='*.cpp' --include='*.h' |
  grep -vE "^[^:]+:[0-9]+:\s*//" |
  grep -vE "^$src/platform/[a-z_]+_(posix|glibc|iconv|openssl)\.cpp:|^$src/platform/unique_fd\.cpp:|^$src/core/gbk_table_generator\.cpp:" || true)
if [ -n "$found" ]; then
  echo "narrow file calls outside the platform layer (use platform/files.h or Qt):" >&2
  echo "$found" >&2
  exit 1
fi
echo "no narrow file calls outside the platform layer"
