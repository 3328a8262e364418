#!/usr/bin/env bash
# Installs the Debian packages the project needs, if any is missing.
# Sourced by the two root scripts. As root it runs apt-get itself; otherwise it prints the one
# command that would install what is missing and fails.

QM_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev libdeflate-dev libsqlite3-dev
  libfontconfig-dev fonts-droid-fallback fonts-dejavu-core
  libcairo2-dev libmp3lame-dev libmpg123-dev
  pngquant  # the content generator gives the two large atlas pages a palette (a quarter the bytes)
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # The Java bridge's tests start a real VM on classes compiled at build time; without a JDK they
  # could not run, and the test command fails them.
  default-jdk-headless
)

qm_install_deps() {
  local missing=()
  local pkg
  for pkg in "${QM_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
    { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
}

# The number of parallel build jobs: every core the machine offers.
qm_jobs() { nproc 2>/dev/null || echo 2; }
