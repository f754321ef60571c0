#!/usr/bin/env bash
# The car view's "top" view and Blender agree on where the car is: the textured
# WaveFront export, imported with the README's options and rendered from the
# view's eye, has the silhouette of the view's screenshot, not mirrored.
#
# The demo car is the same on both sides, so a mirror across its centre line
# would leave its silhouette as it is: its right side is first moved outwards.
#
#   tests/blender/top_view.sh TAVREL_CLI TAVREL
set -euo pipefail

cli="$1"
app="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in blender xvfb-run convert compare; do
  command -v "$tool" > /dev/null || { echo "$tool is not installed (bash scripts/setup.sh installs it)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Blender runs the system's Python, whichever python comes first on PATH.
export PATH="/usr/bin:$PATH"

width=640 height=480 # not square, so a field of view taken across instead of up shows
limit=2              # percent of the pixels in either silhouette

"$cli" make-demo "$work/demo" > /dev/null
"$cli" export-obj "$work/demo/cars/demo.cs3" "$work/demo.obj"
awk '/^v / && $2 > 0 { $2 += 300 } { print }' "$work/demo.obj" > "$work/lopsided-points.obj"
"$cli" import-obj "$work/demo/cars/demo.cs3" "$work/lopsided-points.obj" "$work/demo/cars/lopsided.cs3" > /dev/null
"$cli" export-obj "$work/demo/cars/lopsided.cs3" "$work/car.obj" --game-dir "$work/demo"

blender --background --factory-startup --python-exit-code 1 --python "$here/top_view_render.py" -- \
  "$work/car.obj" "$work/blender.png" "$width" "$height" > "$work/blender.log" 2>&1 ||
  { cat "$work/blender.log" >&2; exit 1; }

# Just the textured car: no points, lines, labels, axes, cameras or parts. The
# view reads texture.cfg from the working directory.
flags=showFilled=1,showTexture=1,showCar=1,showPoints=0,showLines=0,showTyres=0,showHelmet=0,showCockpit=0
flags+=,showSWheel=0,showAxis=0,showCameras=0,showShadowBox=0,showNormals=0,showCulling=0,showNoseDetail=0
flags+=,showPointNumbers=0,showVertexNumbers=0,showPolygonNumbers=0,showCameraNumbers=0
(cd "$work/demo" && xvfb-run -a -s "-screen 0 1280x1024x24" "$app" --settings "$work/settings.ini" --game-dir . \
  --screenshot "$work/view.png" --view top --size "$width,$height" --set "$flags" cars/lopsided.cs3)

# White where the car is: the view's pixels not of its background (the corner's
# colour), Blender's at least half opaque.
background="$(convert "$work/view.png" -format '%[pixel:p{0,0}]' info:)"
convert "$work/view.png" -alpha off -transparent "$background" -alpha extract "$work/view-mask.png"
convert "$work/blender.png" -alpha extract -threshold 50% "$work/blender-mask.png"
convert "$work/blender-mask.png" -flip "$work/blender-flip.png"  # the car's left for its right
convert "$work/blender-mask.png" -flop "$work/blender-flop.png"  # its nose for its tail

pixels() { convert "$@" -format '%[fx:round(mean*w*h)]' info:; }
# Percent of the pixels in either silhouette that are in only one.
differing() {
  local apart either
  apart="$(compare -metric AE "$1" "$2" null: 2>&1)" || [ $? -eq 1 ] || { echo "compare: $apart" >&2; exit 1; }
  either="$(pixels "$1" "$2" -compose lighten -composite)"
  awk -v a="$apart" -v e="$either" 'BEGIN { printf "%.2f", e == 0 ? 100 : 100 * a / e }'
}

view_pixels="$(pixels "$work/view-mask.png")"
blender_pixels="$(pixels "$work/blender-mask.png")"
# A car of at least a twentieth of the picture, so two empty pictures do not agree.
for count in "$view_pixels" "$blender_pixels"; do
  if [ "$count" -lt $((width * height / 20)) ]; then
    echo "Too little car: $view_pixels pixels in the view, $blender_pixels in Blender" >&2
    exit 1
  fi
done
straight="$(differing "$work/view-mask.png" "$work/blender-mask.png")"
flipped="$(differing "$work/view-mask.png" "$work/blender-flip.png")"
flopped="$(differing "$work/view-mask.png" "$work/blender-flop.png")"
echo "top view: the silhouettes differ in $straight% of their pixels; mirrored sideways $flipped%, lengthways $flopped%"
if awk -v d="$straight" -v l="$limit" 'BEGIN { exit !(d > l) }'; then
  echo "Blender's car is not where the view draws it (more than $limit%)" >&2
  exit 1
fi
# A mirrored car must fail the same check, and by far.
for mirrored in "$flipped" "$flopped"; do
  if awk -v d="$mirrored" -v l="$limit" 'BEGIN { exit !(d <= 2 * l) }'; then
    echo "A mirrored car would pass too: the check cannot tell which way round the car is" >&2
    exit 1
  fi
done
