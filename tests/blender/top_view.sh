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
# shellcheck source=silhouette.sh source-path=SCRIPTDIR
source "$here/silhouette.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

limit=2 # percent of the pixels in either silhouette

"$cli" make-demo "$work/demo" > /dev/null
"$cli" export-obj "$work/demo/cars/demo.cs3" "$work/demo.obj"
awk '/^v / && $2 > 0 { $2 += 300 } { print }' "$work/demo.obj" > "$work/lopsided-points.obj"
"$cli" import-obj "$work/demo/cars/demo.cs3" "$work/lopsided-points.obj" "$work/demo/cars/lopsided.cs3" > /dev/null
"$cli" export-obj "$work/demo/cars/lopsided.cs3" "$work/car.obj" --game-dir "$work/demo"

blender --background --factory-startup --python-exit-code 1 --python "$here/top_view_render.py" -- \
  "$work/car.obj" "$work/blender.png" "$width" "$height" > "$work/blender.log" 2>&1 ||
  { cat "$work/blender.log" >&2; exit 1; }
top_screenshot "$app" "$work/demo" cars/lopsided.cs3 "$work/view.png"

view_mask "$work/view.png" "$work/view-mask.png"
blender_mask "$work/blender.png" "$work/blender-mask.png"
same_silhouette "$work/view-mask.png" "$work/blender-mask.png" "$limit" "top view"
