#!/usr/bin/env bash
# Fails when the given binary links a library whose name matches the pattern (an extended regular
# expression; by default any Qt library).
#   check_no_qt.sh BINARY [PATTERN]
set -eu
pattern=${2:-libQt}
if ldd "$1" | grep -E "$pattern"; then
  echo "$1 links $pattern" >&2
  exit 1
fi
echo "$1 links nothing matching $pattern"
