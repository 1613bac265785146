#!/usr/bin/env bash
# Long runs of the designer's monkey test (tests/designer/monkey_test.cpp): many seeds, many steps,
# in the AddressSanitizer build. CI runs only the short seed set; a seed that fails here is added
# to that set once its fault is mended.
#   scripts/monkey.sh [SEEDS [STEPS]]     e.g. scripts/monkey.sh 1-200 5000
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seeds=${1:-1-50}
steps=${2:-3000}
export CCACHE_BASEDIR="$root"
compilers=()
if command -v clang++ >/dev/null 2>&1; then compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++); fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKS_SANITIZE=ON -DKS_BUILD_BENCH=OFF \
  "${compilers[@]}" >/dev/null
cmake --build build-asan -j"$(nproc)" --target designer_tests
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# One process per seed: a crash names its seed, and the other seeds still run.
failed=()
IFS=',' read -ra parts <<<"$seeds"
for part in "${parts[@]}"; do
  first=${part%-*}
  last=${part#*-}
  for ((seed = first; seed <= last; seed++)); do
    if ! KS_MONKEY_SEEDS=$seed KS_MONKEY_STEPS=$steps \
        ./build-asan/tests/designer_tests --gtest_filter='Monkey.*' --gtest_brief=1 >"build-asan/monkey-$seed.log" 2>&1; then
      echo "monkey: seed $seed failed (build-asan/monkey-$seed.log)"
      failed+=("$seed")
    fi
  done
done
if ((${#failed[@]})); then
  echo "monkey: failing seeds: ${failed[*]}"
  exit 1
fi
echo "monkey: seeds $seeds clean, $steps steps each"
