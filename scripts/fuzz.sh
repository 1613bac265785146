#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz/ and runs each for the
# given number of seconds over its seed corpus in fuzz/corpus/<name>/. Exits non-zero on a finding.
set -euo pipefail
seconds=${1:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export CCACHE_BASEDIR="$root"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKS_BUILD_FUZZ=ON -DKS_BUILD_TESTS=OFF -DKS_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=0
for bin in build-fuzz/fuzz/fuzz_*; do
  [[ -x "$bin" ]] || continue
  name=$(basename "$bin")
  seeds="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  # New inputs go to the scratch folder; the committed seeds are only read.
  mkdir -p build-fuzz/artifacts
  if "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 \
       -artifact_prefix="build-fuzz/artifacts/$name-" \
       "$work" $( [[ -d "$seeds" ]] && echo "$seeds" ) >"$work.log" 2>&1; then
    echo "fuzz: $name ok ($(grep -c '^#' "$work.log" || true) status lines)"
  else
    echo "fuzz: $name FAILED"; tail -40 "$work.log"; failed=1
  fi
  rm -rf "$work" "$work.log"
done
exit $failed
