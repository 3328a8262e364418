#!/usr/bin/env bash
# The soak: the bot plays all 18 levels back to back, headless, from a first-run store, and the
# run is checked for what a long session must not show.
#
#   tools/soak.sh [BUILD_DIR] [tilt|joystick] [DIFFICULTY]
#
# BUILD_DIR defaults to build/release (else build/debug); the mode to joystick; the difficulty
# to the store's (0 on a first run). Checks:
#   - every level 1 to 18 is won;
#   - stderr stays empty (no missing frame, file or sound, no other warning);
#   - resident memory at the end is within 10 % of what it was after level 1;
#   - the live objects outside the screen on show and outside the texture cache stay at what
#     they were after level 5 at every later return to preparation, within 16 (the caches of
#     soldier animations and shop pictures fill during the first levels, and the digit strips
#     the screen shows own one picture frame per digit, so they follow the numbers; a leaked
#     soldier or scene adds far more, level after level).
# The last line gives the result, the run's wall time and its peak resident memory. Exit status
# 0 only when every check passed.
set -uo pipefail
cd "$(dirname "$0")/.."

build="${1:-}"
if [[ -z "$build" ]]; then
  build=build/release
  [[ -x "$build/quellmarks" ]] || build=build/debug
fi
mode="${2:-joystick}"
difficulty="${3:-}"
program="$build/quellmarks"
if [[ ! -x "$program" ]]; then
  echo "soak: no program at $program (build it first)" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
args=(--headless --fast --autoplay="$mode" --save-dir "$work/save" --frames 400000)
[[ -n "$difficulty" ]] && args+=(--difficulty "$difficulty")

start=$(date +%s.%N)
"$program" "${args[@]}" >"$work/out" 2>"$work/err"
status=$?
end=$(date +%s.%N)
cat "$work/out"

awk -v status="$status" -v start="$start" -v end="$end" -v errfile="$work/err" '
  function field(name,   i, kv) {
    for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
    return ""
  }
  $1 == "bot" && $2 ~ /^level=/ {
    level = field("level") + 0
    if (field("grade") != "-") won[level] = 1
    rest = field("objects") - field("nodes") - field("textures")
    if (level == 1) rss1 = field("rss_kb") + 0
    if (level == 5) settled = rest
    if (level > 5 && settled != "" && (rest - settled > 16 || settled - rest > 16)) {
      leaks = leaks sprintf(" level%d:%+d", level, rest - settled)
    }
    if (level == 1) tex1 = field("texture_kb") + 0
    rssEnd = field("rss_kb") + 0
    texEnd = field("texture_kb") + 0
  }
  $1 == "bot" && $2 == "done" { peak = field("peak_rss_kb"); ticks = field("ticks") }
  END {
    fails = ""
    if (status != 0) fails = fails " exit=" status
    missing = ""
    for (l = 1; l <= 18; l++) if (!(l in won)) missing = missing " " l
    if (missing != "") fails = fails " levels-not-won:" missing
    while ((getline line < errfile) > 0) { errors++; if (errors == 1) first = line }
    if (errors > 0) fails = fails sprintf(" stderr-lines=%d (first: %s)", errors, first)
    growth = rss1 > 0 ? (rssEnd - rss1) * 100.0 / rss1 : 0
    if (rss1 == 0 || growth > 10.0) fails = fails sprintf(" rss-growth=%.1f%%", growth)
    if (leaks != "") fails = fails " objects-changed:" leaks
    printf "soak: %s wall_s=%.1f ticks=%s peak_rss_kb=%s rss_after_level1_kb=%d rss_end_kb=%d" \
           " texture_cache_growth_kb=%d%s\n", fails == "" ? "PASS" : "FAIL", end - start, ticks,
           peak, rss1, rssEnd, texEnd - tex1, fails
    exit fails == "" ? 0 : 1
  }' "$work/out"
