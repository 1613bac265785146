#!/usr/bin/env bash
# Configures and builds the project into build/ (Release). Shared by run.sh and test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# ccache keys on paths relative to the checkout, so a fresh clone reuses this machine's cache.
export CCACHE_BASEDIR="$root"
# One configuration for run.sh and test.sh, warnings as errors in both, so whichever runs second
# reuses the first one's build instead of rebuilding everything.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKS_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
