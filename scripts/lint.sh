#!/usr/bin/env bash
# The code gates: clang-format on every source file, and clang-tidy (.clang-tidy:
# bugprone, performance) on every C++ file changed since BASE, with the .cpp files
# that include a changed header: scripts/lint.sh [BASE|--all [--record]]. BASE is
# by default the commit .ci/lint-base names, the last one whose whole tree was
# found clean, so CI checks all that a submission of many commits changed; a
# change to .clang-tidy checks the whole tree. --all --record writes HEAD there
# once the whole tree is clean. A finding fails it. Needs the compile commands of
# build/default (cmake --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-$(cat .ci/lint-base)}"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"

if [[ "$base" == --all ]] || ! git diff --quiet "$base" -- .clang-tidy; then
  mapfile -t changed < <(git ls-files '*.cpp')
else
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp')
  # A header is checked through the files that include it.
  while read -r header; do
    mapfile -t -O "${#changed[@]}" changed < <(git grep -l -F "/${header##*/}\"" -- '*.cpp'; git grep -l -F "\"${header##*/}\"" -- '*.cpp')
  done < <(git diff --name-only --diff-filter=d "$base" -- '*.h')
  mapfile -t changed < <(printf '%s\n' "${changed[@]}" | sort -u | sed '/^$/d')
fi
# Only what the default build compiles has compile commands (the fuzz targets are clang's own build).
checked=()
for file in "${changed[@]}"; do
  grep -q "\"file\": \"$PWD/$file\"" build/default/compile_commands.json && checked+=("$file")
done
echo "clang-tidy: ${#checked[@]} files"
if ((${#checked[@]})); then
  printf '%s\n' "${checked[@]}" | xargs -P 2 -n 4 clang-tidy -p build/default --quiet
fi
if [[ "${2:-}" == --record ]]; then git rev-parse HEAD >.ci/lint-base; fi
