#!/usr/bin/env bash
# A livery painted with ImageMagick goes back into the game's JAM file: a red
# rectangle and a gradient over the exported item 0 of the demo's livery come
# back from `jam png` in the palette's nearest colours with every other pixel
# as it was, slot 1 of `textures` shows them at the same place, and the car
# view shows them on the car. The export in any form of PNG changes nothing;
# refusals leave the file byte for byte.
#
#   tests/image/livery.sh TAVREL_CLI TAVREL
set -euo pipefail

cli="$(realpath "$1")"
app="$(realpath "$2")"
for tool in convert compare xvfb-run python3; do
  command -v "$tool" > /dev/null || { echo "$tool is not installed (bash scripts/setup.sh --tests installs it)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

"$cli" make-demo "$work/demo" > /dev/null
jam="$work/demo/zavjams/Liveries/Mclare98.jam"
"$cli" jam png "$jam" --item 0 --out "$work/item.png"
cp "$jam" "$work/original.jam"

# The rectangle covers columns 20-99, rows 30-69; the gradient, yellow to blue,
# columns 120-239, rows 100-123.
convert "$work/item.png" -fill 'rgb(255,0,0)' -draw 'rectangle 20,30 99,69' \
  \( -size 120x24 gradient:yellow-blue \) -geometry +120+100 -composite "$work/painted.png"

# The export in every form ImageMagick writes a PNG in (a palette, 16 bits,
# alpha, interlaced) reads as the same picture: importing it changes nothing.
for form in PNG8 PNG24 PNG32 PNG48 PNG64 interlaced; do
  case "$form" in
    interlaced) convert "$work/item.png" -interlace PNG "PNG24:$work/form.png" ;;
    *) convert "$work/item.png" "$form:$work/form.png" ;;
  esac
  "$cli" jam import-png "$jam" --item 0 "$work/form.png" | grep -q "shows the picture already" ||
    fail "the export written as $form does not read as the item's picture"
done
cmp -s "$jam" "$work/original.jam" || fail "importing the unchanged export changed the file"

# Refused pictures and an unwritable file change nothing.
convert "$work/painted.png" -resize '128x82!' "$work/small.png"
if "$cli" jam import-png "$jam" --item 0 "$work/small.png" 2> "$work/small.txt"; then fail "a picture of the wrong size was taken"; fi
grep -q "The picture is 128 x 82 pixels; item 0 is 256 x 164; nothing was written" "$work/small.txt" ||
  fail "unexpected refusal: $(cat "$work/small.txt")"
chmod a-w "$jam"
if "$cli" jam import-png "$jam" --item 0 "$work/painted.png" 2> "$work/locked.txt"; then fail "a read-only file was written"; fi
chmod u+w "$jam"
cmp -s "$jam" "$work/original.jam" || fail "a refused import changed the file"
[ ! -e "$jam.bak" ] || fail "a refused import made a backup"

"$cli" jam import-png "$jam" --item 0 "$work/painted.png"
cmp -s "$jam.bak" "$work/original.jam" || fail "the backup is not the original file"
"$cli" jam png "$jam" --item 0 --out "$work/after.png"

# Every pixel: (column, row, red, green, blue), as ImageMagick reads it.
pixels() { convert "$1" -depth 8 txt:- | python3 -c '
import re, sys
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+): \((\d+),(\d+),(\d+)", line)
    if m: print(*m.groups())
'; }
pixels "$work/item.png" > "$work/item.txt"
pixels "$work/painted.png" > "$work/painted.txt"
pixels "$work/after.png" > "$work/after.txt"
python3 - "$work/item.txt" "$work/painted.txt" "$work/after.txt" <<'PY'
import sys
def load(path):
    return {(int(x), int(y)): tuple(map(int, rgb)) for x, y, *rgb in (line.split() for line in open(path))}
item, painted, after = (load(p) for p in sys.argv[1:])
def in_rect(p): return 20 <= p[0] <= 99 and 30 <= p[1] <= 69
def in_gradient(p): return 120 <= p[0] <= 239 and 100 <= p[1] <= 123
moved = [p for p in item if not in_rect(p) and not in_gradient(p) and after[p] != item[p]]
if moved:
    sys.exit(f"{len(moved)} pixels outside the painted areas changed, the first at {moved[0]}")
reds = {after[p] for p in after if in_rect(p)}
if len(reds) != 1:
    sys.exit(f"the rectangle has {len(reds)} colours: {sorted(reds)[:5]}")
red = reds.pop()
if not (red[0] > 150 and red[1] < 80 and red[2] < 80):
    sys.exit(f"the rectangle is {red}, not a red")
gradient = [p for p in after if in_gradient(p)]
shades = {after[p] for p in gradient}
far = sum(sum(abs(a - b) for a, b in zip(after[p], painted[p])) for p in gradient) / len(gradient)
was = sum(sum(abs(a - b) for a, b in zip(item[p], painted[p])) for p in gradient) / len(gradient)
if len(shades) < 4 or far > was / 2:
    sys.exit(f"the gradient shows {len(shades)} shades, {far:.1f} from the painted ones (the item was {was:.1f})")
print(f"livery: rectangle in {red}, gradient in {len(shades)} shades {far:.1f} levels from the painting, "
      "every other pixel unchanged")
PY

# Slot 1 of a new car view holds item 0 at its top left: the painting at the same place.
"$cli" textures "$work/demo" --out "$work/slots" > /dev/null
convert "$work/slots/slot-1.png" -crop 256x164+0+0 +repage "$work/slot-1-top.png"
[ "$(compare -metric AE "$work/slot-1-top.png" "$work/after.png" null: 2>&1)" = 0 ] ||
  fail "slot 1 differs from the painted item"

# The car view shows the red on the car: the top view of the painted car has
# many more of its pixels than the view of the car as it was.
shot() {
  (cd "$work/demo" && xvfb-run -a -s "-screen 0 1280x1024x24" "$app" --settings "$work/settings.ini" --game-dir . \
    --screenshot "$1" --view top --size 640,480 --set showTexture=1,showFilled=1,showPoints=0,showLines=0 cars/demo.cs3) > /dev/null
}
shot "$work/painted-car.png"
cp "$work/original.jam" "$jam"
shot "$work/original-car.png"
reddish() { pixels "$1" | awk '$3 > 150 && $4 < 80 && $5 < 80' | wc -l; }
painted_red=$(reddish "$work/painted-car.png")
original_red=$(reddish "$work/original-car.png")
[ "$painted_red" -gt $((original_red + 500)) ] ||
  fail "the painted car shows $painted_red red pixels, the original $original_red"
echo "livery: the car view shows $painted_red red pixels, $original_red before the painting"
[ -z "${TAVREL_KEEP:-}" ] || cp "$work/painted-car.png" "$work/original-car.png" "$work/after.png" "$TAVREL_KEEP"
