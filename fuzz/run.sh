#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build on its seed corpus for a fixed time each.
# Usage: fuzz/run.sh [build folder (default build/fuzz)] [seconds per target (default 30)]
# New inputs the fuzzer finds go to a scratch folder, so the committed corpus stays as it is.
# Every target runs with one seed, printed first: FUZZ_SEED=<seed> fuzz/run.sh replays a run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/fuzz}"
seconds="${2:-30}"
seed="${FUZZ_SEED:-$(( $(date +%s) % 1000000 + 1 ))}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

mapfile -t targets < <(find "$build/fuzz" -type f -name '*_fuzz' -perm -u+x | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets under $build/fuzz (build the fuzz preset first)" >&2
  exit 1
fi
echo "fuzz: seed $seed (FUZZ_SEED=$seed fuzz/run.sh replays this run)"
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  subsystem="$(basename "$(dirname "$target")")"
  corpus="$root/fuzz/corpus/$subsystem/$name"
  if [ ! -d "$corpus" ]; then
    echo "fuzz: $name has no seed corpus at fuzz/corpus/$subsystem/$name" >&2
    exit 1
  fi
  mkdir -p "$scratch/$name"
  echo "== fuzz: $name for ${seconds}s on fuzz/corpus/$subsystem/$name"
  "$target" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 "$scratch/$name" "$corpus" \
    >"$scratch/$name.log" 2>&1 || { tail -n 40 "$scratch/$name.log" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units" "$scratch/$name.log" || true
done
echo "fuzz: ${#targets[@]} targets ran clean"
