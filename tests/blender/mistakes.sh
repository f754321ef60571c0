#!/usr/bin/env bash
# The mistakes modellers most often make, made in the real Blender
# (model_car.py), each stopped by tavrel-cli import-mesh with a message that
# says what to change, nothing written; or taken, as a modeller names markers,
# or warned of, as UVs no livery paints. The good car goes through without a word.
#
#   tests/blender/mistakes.sh TAVREL_CLI
set -euo pipefail

cli="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
command -v blender > /dev/null || { echo "blender is not installed (bash scripts/setup.sh --tests installs it)" >&2; exit 1; }
# Blender runs the system's Python, whichever python comes first on PATH.
export PATH="/usr/bin:$PATH"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# NAME, the exit status import-mesh gives, and a text its messages must hold.
cases=(
  "default-options|1|The mesh is 1,000 times smaller than the template car"
  "default-options|1|The car's length lies along z, the template car's along y: export with Forward -Y, Up Z"
  "scale-1|1|The mesh is 1,000 times smaller than the template car"
  "millimetres|1|The mesh is 1,000 times larger than the template car"
  "flipped-normals|1|Mesh > Normals > Recalculate Outside"
  "turned-round|1|The front tyres' markers lie behind the rear ones: the car is turned round"
  "look-alike-marker|1|The object \"rear-right\" looks like a marker but marks no place"
  "marker-names|0|"
  "smart-uv-whole|0|textured faces reach below row 164 of their slot's picture"
  "good|0|"
)
variants="$(printf '%s\n' "${cases[@]}" | cut -d'|' -f1 | sort -u)"
# shellcheck disable=SC2086 # one argument per variant
blender --background --factory-startup --python-exit-code 1 --python "$here/model_car.py" -- "$work" $variants \
  > "$work/model.log" 2>&1 || { cat "$work/model.log" >&2; exit 1; }

"$cli" make-demo "$work/demo" > /dev/null
cp "$work/demo/texture.cfg" "$work/texture.cfg.orig"
failed=0
for case in "${cases[@]}"; do
  IFS='|' read -r name status text <<< "$case"
  out="$work/$name.cs3"
  rm -f "$out"
  got=0
  "$cli" import-mesh "$work/$name.obj" "$out" --texture-cfg "$work/demo/texture.cfg" > "$work/stdout" \
    2> "$work/stderr" || got=$?
  problem=""
  if [ "$got" != "$status" ]; then
    problem="exit $got, not $status"
  elif [ -n "$text" ] && ! grep -qF -- "$text" "$work/stderr"; then
    problem="no \"$text\""
  elif [ -z "$text" ] && grep -v "past the template's" "$work/stderr" > "$work/other"; then
    # The demo car is the shortest the game knows, so a car of some detail is longer.
    problem="messages for a car without a mistake: $(cat "$work/other")"
  elif [ "$status" != 0 ] && { [ -e "$out" ] || ! cmp -s "$work/demo/texture.cfg" "$work/texture.cfg.orig"; }; then
    problem="written although refused"
  fi
  if [ -n "$problem" ]; then
    echo "$name: $problem" >&2
    cat "$work/stderr" >&2
    failed=1
  else
    echo "$name: exit $got${text:+, \"$text\"}"
  fi
done

# A modeller's own names for the markers put the parts where the markers are.
"$cli" import-mesh "$work/marker-names.obj" "$work/named.cs3" > /dev/null
"$cli" import-mesh "$work/good.obj" "$work/good.cs3" > /dev/null
if ! cmp -s "$work/named.cs3" "$work/good.cs3"; then
  echo "marker-names: the car differs from the one with the README's marker names" >&2
  failed=1
fi
# --force takes a refused mesh, saying what it doubts.
"$cli" import-mesh "$work/turned-round.obj" "$work/forced.cs3" --force 2> "$work/stderr" > /dev/null
if ! [ -s "$work/forced.cs3" ] || ! grep -qF "warning: $work/turned-round.obj: The front tyres'" "$work/stderr"; then
  echo "turned-round: --force does not write the car with a warning" >&2
  failed=1
fi
exit "$failed"
