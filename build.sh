#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds sinetransform.
#   ./build.sh run    install what is missing, build (release), run the program
#   ./build.sh test   install what is missing, build, run the whole test suite
# Both can be called again: installed packages and built trees are reused.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  g++ cmake ninja-build pkg-config
  libfftw3-dev libboost-stacktrace-dev
  libgtest-dev libgmock-dev libbenchmark-dev valgrind libc6-dbg
)

install_missing() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  local sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake --preset "$1"
  cmake --build --preset "$1"
}

case "${1:-}" in
  run)
    install_missing
    build release
    ./build/release/sinetransform
    ;;
  test)
    install_missing
    build release
    ctest --preset release
    build sanitize
    ctest --preset sanitize
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
