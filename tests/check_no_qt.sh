#!/usr/bin/env bash
# Fails when the given binary links any Qt library.
set -eu
if ldd "$1" | grep -i 'libQt'; then
  echo "$1 links Qt" >&2
  exit 1
fi
echo "$1 links no Qt"
