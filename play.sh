#!/usr/bin/env bash
# Sets up (Debian packages, release build, generated content) and starts Quellmarks.
# Without a display it runs the headless demo instead. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/install-deps.sh
qm_install_deps

cmake --preset release >/dev/null
cmake --build --preset release -j "$(qm_jobs)"

game=build/release/quellmarks
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found: running the headless demo (screenshots in build/release/demo-shots)."
  exec "$game" --headless --gallery --autoplay --frames 1800 --screenshot-dir build/release/demo-shots "$@"
fi
exec "$game" "$@"
