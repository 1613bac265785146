#!/usr/bin/env bash
# The long form of the crash harness (CTest runs the short one as crash_safety): every writer of
# files (project save, application build, form template, INI file, registry store) is killed with
# SIGKILL at random moments KILLS times (default 1000 each) and run out of disk; every target must
# stay the whole old or the whole new file. Usage: scripts/crash_harness.sh [KILLS] [SEED]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
KS_WERROR=ON ./scripts/build.sh >/dev/null
args=(--kills "${1:-1000}" --player build/app/KestrelStudio)
if [[ -n "${2:-}" ]]; then args+=(--seed "$2"); fi
exec build/tests/crash_harness "${args[@]}"
