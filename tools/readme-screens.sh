#!/usr/bin/env bash
# Regenerates the README's pictures in docs/screens/ from the game's screen tour.
# usage: tools/readme-screens.sh [BUILD_DIR]   (default: builds the release preset)
# The tour writes every screen at 800 x 480; four of them are kept, reduced to a 64-colour
# palette with pngquant so each stays small (the art's grain defeats plain PNG compression).
set -euo pipefail
build="${1:-}"
[ -n "$build" ] && build="$(cd "$build" && pwd)"
cd "$(dirname "$0")/.."
source cmake/install-deps.sh
qm_install_deps pngquant

if [ -z "$build" ]; then
  build=build/release
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(qm_jobs)"
fi
tour="$(mktemp -d)"
trap 'rm -rf "$tour"' EXIT
"$build/quellmarks" --assets "$build/assets" --tour "$tour"

mkdir -p docs/screens
keep=(02-menu:menu 10-preparation:preparation 18-battle-scope-tilt:battle-scope 23-win-a:win)
for pair in "${keep[@]}"; do
  from="${pair%%:*}"
  to="${pair##*:}"
  pngquant 64 --speed 1 --strip --force --output "docs/screens/$to.png" "$tour/$from.png"
  echo "docs/screens/$to.png $(stat -c %s "docs/screens/$to.png") bytes"
done
