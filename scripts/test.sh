#!/usr/bin/env bash
# Set-up, build, the code gates and every test: the optimised build's, then the
# windowless tests and the monkey under the sanitizers, then each fuzz target for
# a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/install-gltf-validator.sh build/default/gltf-validator
# The run command's build folder, warnings as errors in both (the preset), so
# neither rebuilds what the other built.
cmake --preset default
cmake --build --preset default
bash scripts/lint.sh
# The monkey runs once, under the sanitizers (sanitize-check).
ctest --preset default --label-exclude monkey
bash scripts/sanitize-check.sh
bash scripts/fuzz-smoke.sh build/default/src/cli/tavrel-cli 5
