#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, the widget tests again under AddressSanitizer,
# then runs each fuzz target briefly over its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
./scripts/install-deps.sh
./scripts/build.sh
ctest --test-dir build --output-on-failure --timeout 300 -j"$(nproc)"
# The widget tests again under AddressSanitizer with leak checking.
./scripts/asan.sh

if command -v clang++ >/dev/null 2>&1; then
  ./scripts/fuzz.sh "${KS_FUZZ_SECONDS:-4}"
else
  echo "test.sh: clang is not installed; fuzz targets skipped"
fi
