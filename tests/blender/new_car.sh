#!/usr/bin/env bash
# A car made in Blender (model_car.py) comes into the game as its modeller made
# it: tavrel-cli import-mesh takes its WaveFront export into a shape the check
# finds nothing wrong with, the helmet and the tyres where the markers are, and
# the car view's top view of it has Blender's silhouette, not mirrored, shows
# the livery where the mesh has UVs, and loses nothing when it culls faces
# turned away (a face wound the wrong way round would go).
#
#   tests/blender/new_car.sh TAVREL_CLI TAVREL
set -euo pipefail

cli="$(realpath "$1")"
app="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=silhouette.sh source-path=SCRIPTDIR
source "$here/silhouette.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

limit=2             # percent of the pixels in either silhouette
culled_limit=0.1    # percent of the car's pixels that culling may change
painted_colours=3   # at least: the livery's body colour and its stripes

"$cli" make-demo "$work/demo" > /dev/null
blender --background --factory-startup --python-exit-code 1 --python "$here/model_car.py" -- \
  "$work" good > "$work/model.log" 2>&1 || { cat "$work/model.log" >&2; exit 1; }
mv "$work/good.obj" "$work/car.obj"
"$cli" import-mesh "$work/car.obj" "$work/demo/cars/new.cs3" --texture-cfg "$work/demo/texture.cfg"
# Nothing odd either: with the new texture.cfg every polygon has its mapping.
if ! (cd "$work/demo" && "$cli" check cars/new.cs3) > "$work/check.txt" || [ -s "$work/check.txt" ]; then
  cat "$work/check.txt" >&2
  echo "The check finds fault with the new car" >&2
  exit 1
fi

# Each marker's lone vertex is the point the game puts that part at: the helmet
# at point 0, the tyres at 37 to 40. The model's markers are none of them where
# the template's points are.
"$cli" dump "$work/demo/cars/new.cs3" | python3 -c '
import json, sys
points = json.load(sys.stdin)["points"]
places = {"helmet": 0, "front-left-tyre": 37, "front-right-tyre": 38, "rear-left-tyre": 39, "rear-right-tyre": 40}
found, name = {}, None
for line in open(sys.argv[1]):
    words = line.split()
    if words[:1] == ["o"]:
        name = words[1]
    elif words[:1] == ["v"] and name in places:
        found[name] = [round(float(w)) for w in words[1:4]]
wrong = [f"{name} at {found.get(name)}, point {i} at {points[i][:3]}"
         for name, i in places.items() if found.get(name) != points[i][:3]]
if wrong:
    sys.exit("\n".join(wrong + ["The parts are not where the markers are"]))
print("new car: the helmet and the tyres are where the markers are")
' "$work/car.obj"

blender --background --factory-startup --python-exit-code 1 --python "$here/top_view_render.py" -- \
  "$work/car.obj" "$work/blender.png" "$width" "$height" > "$work/blender.log" 2>&1 ||
  { cat "$work/blender.log" >&2; exit 1; }
top_screenshot "$app" "$work/demo" cars/new.cs3 "$work/view.png"
top_screenshot "$app" "$work/demo" cars/new.cs3 "$work/culled.png" showCulling=1

view_mask "$work/view.png" "$work/view-mask.png"
blender_mask "$work/blender.png" "$work/blender-mask.png"
same_silhouette "$work/view-mask.png" "$work/blender-mask.png" "$limit" "new car, top view"

# The textured car shows the livery where it is painted and nothing else: every
# colour of the view but the background's is one of the slot pictures' top 164
# rows (the UVs stay there), and the stripes give several of them.
colours() { convert "$@" -alpha off -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort -u; }
"$cli" textures "$work/demo" --out "$work/slots" > /dev/null
for slot in 1 2 3 4; do colours "$work/slots/slot-$slot.png" -crop 256x164+0+0; done | sort -u > "$work/painted.txt"
background="$(convert "$work/view.png" -alpha off -format '#%[hex:p{0,0}]' info:)"
colours "$work/view.png" | grep -vx "$background" > "$work/shown.txt" || true
unpainted="$(comm -23 "$work/shown.txt" "$work/painted.txt" | wc -l)"
shown="$(wc -l < "$work/shown.txt")"
echo "new car, top view: $shown colours of the livery's painted rows, $unpainted others"
if [ "$unpainted" -ne 0 ] || [ "$shown" -lt "$painted_colours" ]; then
  echo "The new car does not show its livery as painted" >&2
  exit 1
fi

car="$(pixels "$work/view-mask.png")"
changed="$(compare -metric AE "$work/view.png" "$work/culled.png" null: 2>&1)" || [ $? -eq 1 ] ||
  { echo "compare: $changed" >&2; exit 1; }
culled="$(awk -v c="$changed" -v p="$car" 'BEGIN { printf "%.3f", 100 * c / p }')"
echo "new car, top view: culling changes $culled% of the car's pixels"
if above "$culled" "$culled_limit"; then
  echo "Faces of the new car are wound the wrong way round: culling takes them away" >&2
  exit 1
fi
