#!/usr/bin/env bash
# One build under AddressSanitizer and UndefinedBehaviorSanitizer with the
# library's bounds checks (preset sanitize, clang), so a read outside a table
# fails instead of passing silently: the windowless tests and a minute of the
# monkey run in it, and it builds the libFuzzer targets that
# scripts/fuzz-smoke.sh then runs.
set -euo pipefail
cd "$(dirname "$0")/.."
windowless=(tavrel_base_tests tavrel_textures_tests tavrel_shape_tests tavrel_exe_tests tavrel_modeller_tests
            tavrel_outline_tests tavrel_scene_tests tavrel_document_tests tavrel_demo_tests tavrel_cli_tests
            tavrel_layers_tests tavrel-cli)
bash scripts/setup.sh --tests clang libclang-rt-dev
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target "${windowless[@]}" tavrel_monkey fuzz_targets
bash scripts/install-gltf-validator.sh build/sanitize/gltf-validator
# The desktop program's cases are left to the optimised build: under the
# sanitizers its software GL takes minutes a picture.
ctest --preset sanitize --label-exclude "gui|gl|blender" --exclude-regex "_NOT_BUILT|_without_display"
# Leak reports at exit come from the system's libraries the toolkit loads.
ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x900x24" build/sanitize/tests/monkey/tavrel_monkey \
  --seed 20261211 --seconds 60
