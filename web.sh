#!/usr/bin/env bash
# Builds the browser's game into build/web/ and serves it on 127.0.0.1 (./web.sh [--build]
# [--port N]). Installs what is missing first: Debian's Emscripten, its JavaScript optimiser's
# parser (node-acorn), and what the native content generator needs. The content comes from a
# native build's generator (the browser's build cannot run it). --build only builds.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/install-deps.sh

build_only=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "web.sh: unknown argument '$1' (use --build, --port N)" >&2; exit 2 ;;
  esac
  shift
done

qm_install_deps emscripten node-acorn nodejs
jobs="$(qm_jobs)"
# Emscripten's optimiser runs on node and needs Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

echo "== content (native generator)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target assets

echo "== the browser's build"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

out=build/web
rm -rf "$out.partial"
mkdir -p "$out.partial/assets"
cp web/index.html web/loader.js web/manifest.webmanifest "$out.partial/"
cp build/web-cmake/quellmarks.js build/web-cmake/quellmarks.wasm "$out.partial/"
# The content list: one "<name> <size> <crc32>" line a file, then "end <count>".
while read -r name _; do
  case "$name" in ''|'#'*) continue ;; esac
  [ "$name" = end ] && continue  # the count that closes the list
  mkdir -p "$(dirname "$out.partial/assets/$name")"
  cp "build/release/assets/$name" "$out.partial/assets/$name"
done < build/release/assets/manifest.txt
cp build/release/assets/manifest.txt "$out.partial/assets/"
# The offline cache is named after the build, so a new build replaces what visitors keep.
version="$(cd "$out.partial" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)"
sed "s/__QM_BUILD__/$version/" web/sw.js > "$out.partial/sw.js"
rm -rf "$out"
mv "$out.partial" "$out"
echo "build/web: $(du -sb "$out" | cut -f1) bytes, version $version"

[ "$build_only" = 1 ] && exit 0
echo "Serving build/web on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec node tests/web/serve.js "$out" "$port"
