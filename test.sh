#!/usr/bin/env bash
# Sets up (Debian packages) and runs every test: the debug build, then the
# address + undefined-behaviour sanitizer build, then the browser's build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/install-deps.sh
qm_install_deps

jobs="$(qm_jobs)"
# This command runs where the offscreen GL driver, the JDK and the generated content are
# installed: a test that cannot get a GL context, a Java VM or the content fails here instead of
# skipping.
export QM_EXPECT_GL=1 QM_EXPECT_JVM=1 QM_EXPECT_CONTENT=1
# The generator writes the same bytes in every build: the debug build generates the content and
# the sanitizer build links it (its own generator's parts still run under the sanitizers in the
# generator's tests, against that folder).
declare -A configure=(
  [debug]=""
  [asan]="-DQM_ASSETS_FROM=$PWD/build/debug/assets"
)
for preset in debug asan; do
  start=$SECONDS
  echo "== $preset: configure and build"
  # shellcheck disable=SC2086
  cmake --preset "$preset" ${configure[$preset]} >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: built in $((SECONDS - start)) s; tests"
  start=$SECONDS
  ctest --preset "$preset" -j "$jobs"
  echo "== $preset: tests ran in $((SECONDS - start)) s"
done
start=$SECONDS
echo "== web: build and browser tests"
# The page is built from the release preset's content and compared with the debug program.
qm_install_deps chromium
./web.sh --build
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null &&
  QM_DESKTOP="$PWD/../../build/debug/quellmarks" QM_ASSETS="$PWD/../../build/debug/assets" \
  npm test --silent)
echo "== web: built and tested in $((SECONDS - start)) s"
echo "All tests passed."
