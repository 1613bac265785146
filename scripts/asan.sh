#!/usr/bin/env bash
# Builds the widget, designer and database tests with AddressSanitizer (leak checking on) and UBSan into
# build-asan/ and runs them on Qt's offscreen platform: windows, controls and records must be
# freed without leaks and without use after free. Leaks inside the system's font and graphics libraries are not ours
# and are suppressed by scripts/lsan.supp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export CCACHE_BASEDIR="$root"
compilers=()
if command -v clang++ >/dev/null 2>&1; then compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++); fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKS_SANITIZE=ON -DKS_BUILD_BENCH=OFF \
  "${compilers[@]}" >/dev/null
targets=()
for t in objects_tests player_tests designer_tests db_tests; do
  if cmake --build build-asan --target help | grep -q "^$t:"; then targets+=("$t"); fi
done
cmake --build build-asan -j"$(nproc)" --target "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The web browser's and the Flash player's page tests run Qt WebEngine, whose own Chromium code
# frees with a mismatched size in its page teardown (inside libQt6WebEngineCore, not ours): those
# tests run in the normal build only.
skip_objects='-WebBrowser.ShowsAProjectPageWhenRunningAndNothingWhileDesigning:FlashPlayerEngine.*'
for t in "${targets[@]}"; do
  echo "asan: $t"
  filter=()
  if [[ $t == objects_tests ]]; then filter=(--gtest_filter="$skip_objects"); fi
  ./build-asan/tests/"$t" --gtest_brief=1 "${filter[@]}"
done
