#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one: scripts/fuzz.sh NAME [SECONDS] [libFuzzer options].
# The corpus lives in fuzz/corpus/NAME (not committed); crashes land in fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests clang libclang-rt-dev
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target "fuzz_$1"
name="$1"
seconds="${2:-60}"
shift $(( $# > 1 ? 2 : 1 ))
mkdir -p "fuzz/corpus/$name" fuzz/crashes
exec "build/sanitize/fuzz/fuzz_$name" -max_total_time="$seconds" -artifact_prefix=fuzz/crashes/ "$@" "fuzz/corpus/$name"
