#!/usr/bin/env bash
# What Tavrel writes, through the real Blender and back.
#
# The demo car's and helmet's WaveFront files go into Blender by a route (the
# README's options for the new importer and exporter, the new importer then the
# legacy exporter, the legacy importer and exporter, or Blender's defaults), are
# edited there and exported, and import-obj must either give exactly the bytes
# that the same point moves give when made on the file's text, or refuse and
# write nothing:
# - moves, a scale of a few vertices, an X-mirror move and a triangulation
#   arrive exactly, by the new and the legacy exporter;
# - the legacy importer's and a vertex sort's new numbering is put back in order;
# - a car turned upright or scaled to metres, the transform applied, and a car
#   merged by distance are refused (the turned one is taken with --force).
# Blender's mesh.validate() and Separate > By Loose Parts find nothing wrong with
# what Tavrel wrote, which has its four textured materials and UVs; the demo's
# glTF arrives as eight meshes, four 256 x 256 pictures and a car of about
# 1.9 x 5.0 x 1.0 metres.
#
#   tests/blender/round_trip.sh TAVREL_CLI
set -euo pipefail

cli="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v blender > /dev/null; then
  echo "blender is not installed (bash scripts/setup.sh --tests installs it)" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Blender runs the system's Python, whichever python comes first on PATH.
export PATH="/usr/bin:$PATH"

case_name="" log=""
fail() {
  echo "$case_name: $*" >&2
  if [ -s "$log" ]; then
    echo "--- Blender's log:" >&2
    cat "$log" >&2
  fi
  exit 1
}

# Arguments: the Python script and its arguments. The log is kept for fail.
blender_run() {
  log="$work/blender-$((++blender_runs)).log"
  blender --background --factory-startup --python-exit-code 1 --python "$@" > "$log" 2>&1 ||
    fail "Blender failed"
}
blender_runs=0

# What the edits do, made on the text of a WaveFront file, vertices counted from 0.
# INDEX:DX,DY,DZ...
move_vertex_lines() {
  local source="$1" out="$2"
  shift 2
  awk -v moves="$*" '
    BEGIN { n = split(moves, list, " "); for (i = 1; i <= n; ++i) { split(list[i], m, ":"); move[m[1]] = m[2] } }
    /^v / && (vertex in move) { split(move[vertex], d, ","); $2 += d[1]; $3 += d[2]; $4 += d[3] }
    /^v / { ++vertex }
    { print }' "$source" > "$out"
}
# FACTOR INDEX...: scaled about their mean, Blender's median point.
scale_vertex_lines() {
  local source="$1" out="$2" factor="$3"
  shift 3
  awk -v factor="$factor" -v picked="$*" '
    BEGIN { n = split(picked, list, " "); for (i = 1; i <= n; ++i) pick[list[i]] }
    NR == FNR { if (/^v /) { if (vertex in pick) for (a = 2; a <= 4; ++a) mid[a] += $a / n; ++vertex } next }
    /^v / { if (seen in pick) for (a = 2; a <= 4; ++a) $a = mid[a] + factor * ($a - mid[a]); ++seen }
    { print }' "$source" "$source" > "$out"
}
# Stood on its nose by the default axes, then turned onto its wheels and applied:
# the file's (x, y, z) comes back as (x, z, -y).
turn_vertex_lines() {
  awk '/^v / { y = $3; $3 = $4; $4 = -y } { print }' "$1" > "$2"
}
# The one vertex at INDEX's place mirrored across x = 0, which X-mirror editing moves with it.
mirror_partner() {
  awk -v i="$2" '
    /^v / { x[n] = $2; y[n] = $3; z[n] = $4; ++n }
    END {
      for (j = 0; j < n; ++j) if (j != i && x[j] == -x[i] && y[j] == y[i] && z[j] == z[i]) { partner = j; ++count }
      if (count != 1) exit 1
      print partner
    }' "$1"
}

# Arguments: edit, the exported file, the file to write, the edit's arguments.
text_edit() {
  local edit="$1" source="$2" out="$3"
  shift 3
  case "$edit" in
    move | triangulate | sort) move_vertex_lines "$source" "$out" "$@" ;;
    scale) scale_vertex_lines "$source" "$out" "$@" ;;
    mirror)
      local index="${1%%:*}" d partner
      IFS=, read -r -a d <<< "${1#*:}"
      partner="$(mirror_partner "$source" "$index")" || fail "vertex $index has no one mirror partner"
      move_vertex_lines "$source" "$out" "$1" "$partner:$((-d[0])),${d[1]},${d[2]}"
      ;;
    upright) turn_vertex_lines "$source" "$out" ;;
    *) fail "no text edit for $edit" ;;
  esac
}

# import-obj of shape into out; sets status and message (its stderr, lines joined).
take() {
  local obj="$1" out="$2"
  shift 2
  rm -f "$out"
  status=0
  "$cli" import-obj "$shape" "$obj" "$out" --kind "$kind" "$@" 2> "$work/stderr" || status=$?
  message="$(sed "s|$work/||" "$work/stderr" | tr '\n' ' ')"
  message="${message% }"
}

# Arguments: shape file, kind. Exports it beside its textures, as the program does.
use_shape() {
  shape="$1" kind="$2" name="$(basename "$1")"
  "$cli" export-obj "$shape" "$work/$name.obj" --kind "$kind" --game-dir "$work/demo"
}

# Arguments: edit, route, "kept" or "reordered" (whether import-obj must put the
# vertex order back), the edit's arguments. Blender's file must give the text edit's bytes.
arrives() {
  local edit="$1" route="$2" order="$3"
  shift 3
  case_name="$name $edit ($route)" log=""
  local blended="$work/$name-$edit-$route.obj" expected="$work/$name-$edit-$route-text.obj"
  blender_run "$here/edit_in_blender.py" -- "$edit" "$route" "$work/$name.obj" "$blended" "$@"
  text_edit "$edit" "$work/$name.obj" "$expected" "$@"
  take "$expected" "$work/expected"
  [ "$status" = 0 ] || fail "the text edit was refused: $message"
  ! cmp -s "$shape" "$work/expected" || fail "the edit changed nothing"
  take "$blended" "$work/back"
  [ "$status" = 0 ] || fail "refused (exit $status): $message"
  cmp -s "$work/expected" "$work/back" || fail "Blender's file gives other bytes than the text edit"
  local said="in order"
  if [ "$order" = reordered ]; then
    [[ "$message" == *"were put back in the"*"order from its faces and lines."* ]] ||
      fail "the vertex order was not put back: '$message'"
    said="order put back $(grep -o '([0-9]* of [0-9]* moved)' <<< "$message")"
  else
    [ -z "$message" ] || fail "import-obj said: $message"
  fi
  echo "$case_name: arrived exactly, $said"
}

# Arguments: edit, route, what the message must say (each of them).
refused() {
  local edit="$1" route="$2"
  shift 2
  case_name="$name $edit ($route)" log=""
  local blended="$work/$name-$edit-$route.obj" phrase
  blender_run "$here/edit_in_blender.py" -- "$edit" "$route" "$work/$name.obj" "$blended"
  take "$blended" "$work/back"
  [ "$status" = 1 ] || fail "exit $status, not refused: '$message'"
  [ ! -e "$work/back" ] || fail "refused, but it wrote its file"
  for phrase in "$@"; do
    [[ "$message" == *"$phrase"* ]] || fail "the message does not say '$phrase': '$message'"
  done
  echo "$case_name: refused: $message"
}

# After refused: --force takes the points as they are, which the text edit gives.
forced() {
  local edit="$1" route="$2"
  local blended="$work/$name-$edit-$route.obj" expected="$work/$name-$edit-$route-text.obj"
  case_name="$name $edit ($route) --force"
  text_edit "$edit" "$work/$name.obj" "$expected"
  take "$expected" "$work/expected" --force
  [ "$status" = 0 ] || fail "the text edit was refused with --force: $message"
  take "$blended" "$work/back" --force
  [ "$status" = 0 ] || fail "refused (exit $status): $message"
  cmp -s "$work/expected" "$work/back" || fail "Blender's file gives other bytes than the text edit"
  echo "$case_name: taken as it is"
}

"$cli" make-demo "$work/demo" > /dev/null

use_shape "$work/demo/cars/demo.cs3" car
for route in new new-then-legacy; do
  arrives move "$route" kept 10:100,0,0 20:0,0,-50
  arrives scale "$route" kept 2 9 10 15 16
  arrives mirror "$route" kept 1:100,0,20
  arrives triangulate "$route" kept 30:0,40,0
done
arrives move legacy reordered 10:100,0,0 20:0,0,-50
arrives sort new reordered 10:100,0,0 20:0,0,-50
refused upright defaults "is turned" "Give --force to take its points as they are."
forced upright defaults
refused metres defaults "1000 times smaller" "Give --force to take its points as they are."
refused merge new "merging by distance"

use_shape "$work/demo/cars/demo.ch3" helmet
for route in new new-then-legacy; do
  arrives move "$route" kept 3:100,0,0 7:0,0,-50
  arrives scale "$route" kept 2 1 4 7 10
  arrives mirror "$route" kept 2:20,0,10
  arrives triangulate "$route" kept 5:0,0,30
done
arrives move legacy reordered 3:100,0,0 7:0,0,-50
arrives sort new reordered 3:100,0,0

# The car as Tavrel writes it, as Blender has it.
use_shape "$work/demo/cars/demo.cs3" car
case_name="$name in Blender" log=""
blender_run "$here/edit_in_blender.py" -- check new "$work/$name.obj" -
summary="$(grep -E '^(validate|materials|uv layers|separate by loose parts):' "$log")"
expected="validate: False, nothing removed
materials: slot1 $name-slot1.png, slot2 $name-slot2.png, slot3 $name-slot3.png, slot4 $name-slot4.png
uv layers: 1
separate by loose parts: FINISHED, $(grep -c '^v ' "$work/$name.obj") vertices"
[ "$summary" = "$expected" ] || fail $'Blender has\n'"$summary"$'\nexpected\n'"$expected"
echo "$case_name: ${summary//$'\n'/; } in $(sed -n 's/^loose parts: //p' "$log") parts"

case_name="car.gltf" log=""
"$cli" export-gltf --exe "$work/demo/zav.exe" --patch-level 0 "$work/demo" "$work/car.gltf"
blender_run "$here/gltf_summary.py" -- "$work/car.gltf"
summary="$(grep -E '^(meshes|images|size):' "$log")"
expected=$'meshes: 8\nimages: 256x256 256x256 256x256 256x256\nsize: 1.9 5.0 1.0'
[ "$summary" = "$expected" ] || fail $'Blender has\n'"$summary"$'\nexpected\n'"$expected"
echo "$case_name: ${summary//$'\n'/, }"
