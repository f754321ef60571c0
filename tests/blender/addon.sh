#!/usr/bin/env bash
# The Blender add-on through the real Blender (addon.py): the demo game's car comes
# back into zav.exe with only its moved point's bytes changed, after a backup; a
# refused export changes nothing; a mesh of another number of vertices becomes a
# new car, whole, with its markers; the start block goes into the game whole; a
# rectangle painted on slot 1 arrives in the livery's item 0 and nowhere else.
#
#   tests/blender/addon.sh TAVREL_CLI ADDON_ZIP
set -euo pipefail

cli="$1" addon="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The add-on is installed where this test alone looks, never in the user's own folder.
export PATH="/usr/bin:$PATH" TAVREL_CLI="$cli" BLENDER_USER_SCRIPTS="$work/scripts"

"$cli" make-demo "$work/game" > /dev/null
cp "$work/game/zav.exe" "$work/original.exe"
livery="$work/game/zavjams/Liveries/Mclare98.jam"
for item in 0 1 2; do "$cli" jam png "$livery" --item $item --out "$work/livery-$item.png"; done
if ! blender --background --factory-startup --python-exit-code 1 --python "$here/addon.py" -- "$addon" "$work/game" \
  > "$work/blender.log" 2>&1; then
  cat "$work/blender.log" >&2
  exit 1
fi
grep -q "ADDON OK" "$work/blender.log" || { cat "$work/blender.log" >&2; exit 1; }
# The report says, on one line, where the new car's own mapping went.
grep -q "^Info: car: [0-9]* bytes changed; mapping: the car's own is now $work/game/texture.cfg\$" "$work/blender.log" ||
  { cat "$work/blender.log" >&2; echo "the report does not tell where the car's mapping went" >&2; exit 1; }

cmp -s "$work/game/zav.exe.bak" "$work/original.exe" || { echo "zav.exe.bak is not the game as it was" >&2; exit 1; }
"$cli" exe extract "$work/original.exe" --patch-level 0 --out "$work/before" > /dev/null
"$cli" exe extract "$work/game/points-route.exe" --patch-level 0 --out "$work/after" > /dev/null
for part in helmet.ch3 cockpit.cp3 wheel.ty3 steering-wheel.st3 cameras.cam; do
  cmp -s "$work/before/$part" "$work/after/$part" || { echo "$part changed" >&2; exit 1; }
done
# Point 5's z, one int32 of the car's point table: at most its four bytes differ.
changed=$({ cmp -l "$work/before/car.cs3" "$work/after/car.cs3" || true; } | wc -l)
if [ "$changed" -lt 1 ] || [ "$changed" -gt 4 ]; then
  echo "the car differs in $changed bytes, not only the moved point's" >&2
  exit 1
fi
echo "add-on: the moved point alone came back ($changed bytes)"
# Taken all the same, the car scaled as a whole is written twice as large.
length=$("$cli" dump "$work/scaled.cs3" | python3 -c '
import json, sys
ys = [point[1] for point in json.load(sys.stdin)["points"]]
print(max(ys) - min(ys))')
original=$("$cli" dump "$work/before/car.cs3" | python3 -c '
import json, sys
ys = [point[1] for point in json.load(sys.stdin)["points"]]
print(max(ys) - min(ys))')
python3 -c "import sys; sys.exit(0 if abs($length / $original - 2) < 0.01 else 1)" ||
  { echo "the car taken all the same is $length long, not twice $original" >&2; exit 1; }

# The new car in the game is whole, and only the car changed.
"$cli" exe extract "$work/game/new-car.exe" --patch-level 0 --out "$work/new" > /dev/null
"$cli" check "$work/new/car.cs3" || { echo "the new car is not whole" >&2; exit 1; }
for part in helmet.ch3 cockpit.cp3 wheel.ty3 steering-wheel.st3 cameras.cam; do
  cmp -s "$work/before/$part" "$work/new/$part" || { echo "$part changed with the new car" >&2; exit 1; }
done
! cmp -s "$work/after/car.cs3" "$work/new/car.cs3" || { echo "the new car did not arrive" >&2; exit 1; }
# Written to a file, the new car keeps its own mapping beside it.
"$cli" dump "$work/mine.cs3" > "$work/mine.json"
"$cli" dump "$work/new/car.cs3" > "$work/new.json"
python3 -c '
import json, sys
mine, new = (json.load(open(path)) for path in sys.argv[1:])
same = all(mine[key] == new[key] for key in ("points", "connections", "commands"))
sys.exit(0 if same else 1)' "$work/mine.json" "$work/new.json" ||
  { echo "mine.cs3 is not the car put into the game" >&2; exit 1; }
[ -s "$work/mine.texture.cfg" ] || { echo "mine.cs3 has no mapping of its own beside it" >&2; exit 1; }
echo "add-on: a new car from the changed mesh is whole in the game"

# The start block in the game: whole, the helmet and tyres at its markers' places.
"$cli" exe extract "$work/game/zav.exe" --patch-level 0 --out "$work/start" > /dev/null
"$cli" check "$work/start/car.cs3" > /dev/null || { echo "the start block is not whole" >&2; exit 1; }
places=$("$cli" dump "$work/start/car.cs3" | python3 -c '
import json, sys
points = json.load(sys.stdin)["points"]
print(" ".join("%d,%d,%d" % tuple(points[i][:3]) for i in (0, 37, 38, 39, 40)))')
expected="0,-380,770 -780,1450,340 780,1450,340 -760,-1650,340 760,-1650,340"
[ "$places" = "$expected" ] || { echo "the start block's parts go to $places, not $expected" >&2; exit 1; }
echo "add-on: the start block is whole in the game, its parts at its markers"

# The painted rectangle in the livery's item 0, in the palette's nearest colour to blue (the demo's is
# purple, 159 0 160); items 1 and 2 as they were.
for item in 1 2; do
  "$cli" jam png "$livery" --item $item --out "$work/painted-$item.png"
  cmp -s "$work/livery-$item.png" "$work/painted-$item.png" || { echo "livery item $item changed" >&2; exit 1; }
done
"$cli" jam png "$livery" --item 0 --out "$work/painted-0.png"
blue=$(convert "$work/painted-0.png" -crop 20x10+100+30 -format "%[fx:mean.b-mean.g]" info:)
outside=$(compare -metric AE "$work/livery-0.png" "$work/painted-0.png" null: 2>&1 || true)
python3 -c "import sys; sys.exit(0 if $blue > 0.5 and 0 < $outside <= 200 else 1)" ||
  { echo "the painted rectangle is not what item 0 shows (blue $blue, $outside pixels changed)" >&2; exit 1; }
echo "add-on: the painted rectangle is in the livery ($outside pixels)"
