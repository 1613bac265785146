#!/usr/bin/env bash
# Fails when the given binary links a Qt library whose name matches the pattern (default: any).
#   check_no_qt.sh BINARY [PATTERN]
set -eu
pattern=${2:-}
if ldd "$1" | grep -i -E "libQt6?${pattern}"; then
  echo "$1 links Qt${pattern:+ ($pattern)}" >&2
  exit 1
fi
echo "$1 links no Qt${pattern:+ matching $pattern}"
