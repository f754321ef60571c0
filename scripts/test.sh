#!/usr/bin/env bash
# Set-up, build, the code gates and every test: the optimised build's, then the
# windowless tests and the monkey under the sanitizers, then each fuzz target for
# a few seconds. Each phase says how long it took, so a slower run shows where.
set -euo pipefail
cd "$(dirname "$0")/.."
phase() {
  local start=$SECONDS
  "$@"
  echo "== $* took $((SECONDS - start)) s"
}
# MinGW-w64 and Wine build and run the Windows programs the tests try too.
phase bash scripts/setup.sh --tests g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine
phase bash scripts/install-gltf-validator.sh build/default/gltf-validator
# The run command's build folder, warnings as errors in both (the preset), so
# neither rebuilds what the other built.
phase cmake --preset default -DTAVREL_TESTS=ON
phase cmake --build --preset default
phase bash scripts/lint.sh
# The monkey runs once, under the sanitizers (sanitize-check).
phase ctest --preset default --label-exclude monkey
# The core, tavrel-cli.exe and the windowless tests built for Windows and run
# under Wine, then tavrel-cli.exe's files on the demo against the Linux build's.
phase cmake --preset windows
# The preset's Wine prefix, made once before the build lists the tests in it.
export WINEDEBUG=-all WINEPREFIX="$PWD/build/windows/wine"
phase wine wineboot --init
phase cmake --build --preset windows
phase ctest --preset windows
phase bash scripts/compare-windows.sh build/default/src/cli/tavrel-cli build/windows/src/cli/tavrel-cli.exe
phase bash scripts/sanitize-check.sh
phase bash scripts/fuzz-smoke.sh build/default/src/cli/tavrel-cli 5
