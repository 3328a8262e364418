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
  if [ ! -d "$root/fuzz/corpus/$subsystem/$name" ]; then
    echo "fuzz: $name has no seed corpus at fuzz/corpus/$subsystem/$name" >&2
    exit 1
  fi
done
# Each target runs on one core for its full time; as many run side by side as there are cores
# (FUZZ_JOBS sets it), and their reports come out in the targets' order.
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 1)}"
run_one() {
  local target=$1 name subsystem
  name="$(basename "$target")"
  subsystem="$(basename "$(dirname "$target")")"
  mkdir -p "$scratch/$name"
  local status=0
  "$target" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 "$scratch/$name" \
    "$root/fuzz/corpus/$subsystem/$name" >"$scratch/$name.log" 2>&1 || status=$?
  echo "$status" >"$scratch/$name.status"
}
running=0
for target in "${targets[@]}"; do
  echo "== fuzz: $(basename "$target") for ${seconds}s on its corpus"
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=0
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  if [ "$(cat "$scratch/$name.status")" != 0 ]; then
    echo "fuzz: $name failed:" >&2
    tail -n 40 "$scratch/$name.log" >&2
    failed=1
  else
    echo "fuzz: $name: $(grep -E "^stat::number_of_executed_units" "$scratch/$name.log" || true)"
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: ${#targets[@]} targets ran clean"
