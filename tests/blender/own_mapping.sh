#!/usr/bin/env bash
# A car made from a mesh keeps its own look wherever it comes back from, with
# the program started in a folder that is not the game's: opened from its file
# (its mapping beside it), and imported from the game's executable once patched
# in (its mapping then the game folder's). Both pictures are the same, pixel for
# pixel, and differ from the car drawn through the game's old mapping. The
# car's body alone is drawn: a car file holds no parts or cameras.
#
#   tests/blender/own_mapping.sh TAVREL_CLI TAVREL
set -euo pipefail

cli="$(realpath "$1")"
app="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$cli" make-demo "$work/game" > /dev/null
blender --background --factory-startup --python-exit-code 1 --python "$here/model_car.py" -- \
  "$work" good > "$work/model.log" 2>&1 || { cat "$work/model.log" >&2; exit 1; }
mkdir "$work/elsewhere" "$work/cars"
cd "$work/elsewhere"
"$cli" import-mesh "$work/good.obj" "$work/cars/new.cs3" > /dev/null
test -s "$work/cars/new.texture.cfg" || { echo "import-mesh kept no mapping beside the car" >&2; exit 1; }

body_only=showTexture=1,showCameras=0,showTyres=0,showHelmet=0,showCockpit=0,showSWheel=0,showAxis=0
shot() {
  local out="$1"
  shift
  xvfb-run -a -s "-screen 0 1280x1024x24" "$app" --settings "$work/settings.ini" --game-dir "$work/game" \
    --patch-level 0 --size 480,360 --view top --set "$body_only" --screenshot "$out" "$@"
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

shot "$work/opened.png" "$work/cars/new.cs3"
cp "$work/cars/new.cs3" "$work/cars/without-mapping.cs3"
shot "$work/game-mapping.png" "$work/cars/without-mapping.cs3"
if [ "$(differing "$work/opened.png" "$work/game-mapping.png")" = 0 ]; then
  echo "The car looks the same through the game's old mapping: the test shows nothing" >&2
  exit 1
fi

"$cli" exe patch "$work/game/zav.exe" --patch-level 0 --car "$work/cars/new.cs3" > "$work/patch.txt"
grep -q "^mapping: " "$work/patch.txt" || { cat "$work/patch.txt" >&2; exit 1; }
test -f "$work/game/texture.cfg.bak" || { echo "The game's texture.cfg was not backed up" >&2; exit 1; }
shot "$work/patched.png" --import-exe
pixels="$(differing "$work/opened.png" "$work/patched.png")"
echo "own mapping: opened from its file and imported from the patched game, $pixels pixels differ"
[ "$pixels" = 0 ] || { echo "The car patched into the game does not look as it did" >&2; exit 1; }
