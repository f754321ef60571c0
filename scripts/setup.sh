#!/usr/bin/env bash
# Installs from Debian's packages what Tavrel needs: to build and run it, or,
# with --tests, also what its tests, gates and benchmarks use. Quick when
# everything is there already. Extra package names may be given after.
#
#   scripts/setup.sh [--tests] [PACKAGE...]
set -euo pipefail

tests=false
if [ "${1:-}" = "--tests" ]; then
  tests=true
  shift
fi
# The build's tools and libraries, and a display server for a machine without one.
packages=(cmake ninja-build g++ pkg-config libcli11-dev nlohmann-json3-dev zlib1g-dev
          qt6-base-dev libqt6opengl6-dev libqt6svg6 libgl1-mesa-dri xvfb xauth)
# GoogleTest and Google Benchmark; the package check; Blender and ImageMagick,
# which tests take what Tavrel writes through; the code gates; the validators of
# the desktop entry and metainfo.
if $tests; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev blender python3-numpy imagemagick
             clang-format clang-tidy appstream desktop-file-utils)
fi
packages+=("$@")
# The tests run the glTF validator under Node.js; a machine without node and
# npm gets Debian's.
if $tests && { ! command -v node > /dev/null || ! command -v npm > /dev/null; }; then packages+=(nodejs npm); fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
