#!/usr/bin/env bash
# Builds every libFuzzer target with clang (ASan+UBSan) and runs each for its share of a time
# budget: FUZZ_SECONDS, 60 by default, in all. An input that crashes a target or breaks one of
# its invariants is kept in fuzz/regressions/<target>/, which the unit tests replay; the run
# then fails. New interesting inputs collect in fuzz/corpus-work/<target>/ (not committed).
set -euo pipefail
cd "$(dirname "$0")/.."

budget=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-build-fuzz}

if ! command -v clang++ >/dev/null; then
  echo "fuzz-ci: clang++ is not installed (the fuzz targets need it)" >&2
  exit 1
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKAL_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_targets

targets=()
for bin in "$build"/fuzz/fuzz_*; do
  [ -f "$bin" ] && [ -x "$bin" ] && targets+=("$bin")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz-ci: no fuzz targets were built" >&2
  exit 1
fi
share=$((budget / ${#targets[@]}))
[ "$share" -ge 5 ] || share=5

failed=()
for bin in "${targets[@]}"; do
  name=${bin##*/fuzz_}
  work=fuzz/corpus-work/$name
  kept=fuzz/regressions/$name
  mkdir -p "$work" "$kept"
  options=()
  [ -f "fuzz/$name.dict" ] && options+=("-dict=fuzz/$name.dict")
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  echo "fuzz-ci: $name for ${share}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$bin" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$kept/" "${options[@]}" "$work" "${seeds[@]}"; then
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz-ci: FAILED: ${failed[*]}. The input that did it is in fuzz/regressions/<target>/;" >&2
  echo "fuzz-ci: commit it with the fix, and the unit tests replay it from then on." >&2
  exit 1
fi
echo "fuzz-ci: no crash in ${budget}s"
