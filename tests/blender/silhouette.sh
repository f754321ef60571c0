# shellcheck shell=bash
# Sourced by the Blender tests that hold the car view's "top" view against
# Blender's render of the same WaveFront car from the same eye
# (top_view_render.py): the view's screenshot, the two silhouettes and how far
# they differ. Sets $width and $height, the pictures' size: not square, so a
# field of view taken across instead of up shows.

for tool in blender xvfb-run convert compare; do
  command -v "$tool" > /dev/null || { echo "$tool is not installed (bash scripts/setup.sh --tests installs it)" >&2; exit 1; }
done
# Blender runs the system's Python, whichever python comes first on PATH.
export PATH="/usr/bin:$PATH"

width=640 height=480

# Just the textured car: no points, lines, labels, axes, cameras or parts.
car_only_flags=showFilled=1,showTexture=1,showCar=1,showPoints=0,showLines=0,showTyres=0,showHelmet=0,showCockpit=0
car_only_flags+=,showSWheel=0,showAxis=0,showCameras=0,showShadowBox=0,showNormals=0,showCulling=0,showNoseDetail=0
car_only_flags+=,showPointNumbers=0,showVertexNumbers=0,showPolygonNumbers=0,showCameraNumbers=0

# top_screenshot TAVREL GAME_DIR CAR OUT.png [FLAGS]: the car view's top view of
# CAR (relative to GAME_DIR), with the car-only flags and then FLAGS. The view
# reads texture.cfg from the working directory, so it runs in GAME_DIR.
top_screenshot() {
  local flags="$car_only_flags${5:+,$5}"
  (cd "$2" && xvfb-run -a -s "-screen 0 1280x1024x24" "$1" --settings "$(dirname "$4")/settings.ini" --game-dir . \
    --screenshot "$4" --view top --size "$width,$height" --set "$flags" "$3")
}

# view_mask VIEW.png OUT.png: white where the view drew the car, its pixels not
# of its background (the corner's colour).
view_mask() {
  local background
  background="$(convert "$1" -format '%[pixel:p{0,0}]' info:)"
  convert "$1" -alpha off -transparent "$background" -alpha extract "$2"
}

# blender_mask RENDER.png OUT.png: white where Blender's car is at least half opaque.
blender_mask() { convert "$1" -alpha extract -threshold 50% "$2"; }

# pixels PICTURE [OPERATIONS]: the number of white pixels.
pixels() { convert "$@" -format '%[fx:round(mean*w*h)]' info:; }

# differing MASK MASK: the percent of the pixels in either silhouette that are in only one.
differing() {
  local apart either
  apart="$(compare -metric AE "$1" "$2" null: 2>&1)" || [ $? -eq 1 ] || { echo "compare: $apart" >&2; exit 1; }
  either="$(pixels "$1" "$2" -compose lighten -composite)"
  awk -v a="$apart" -v e="$either" 'BEGIN { printf "%.2f", e == 0 ? 100 : 100 * a / e }'
}

# above FIGURE LIMIT: whether FIGURE > LIMIT, both decimals.
above() { awk -v d="$1" -v l="$2" 'BEGIN { exit !(d > l) }'; }

# same_silhouette VIEW_MASK BLENDER_MASK LIMIT WHAT: fails unless the two
# silhouettes differ in at most LIMIT percent of their pixels and a mirrored
# Blender car, sideways or lengthways, differs by more than twice that.
same_silhouette() {
  local view_pixels blender_pixels count straight flipped flopped mirrored
  view_pixels="$(pixels "$1")"
  blender_pixels="$(pixels "$2")"
  # A car of at least a twentieth of the picture, so two empty pictures do not agree.
  for count in "$view_pixels" "$blender_pixels"; do
    if [ "$count" -lt $((width * height / 20)) ]; then
      echo "Too little car: $view_pixels pixels in the view, $blender_pixels in Blender" >&2
      exit 1
    fi
  done
  convert "$2" -flip "${2%.png}-flip.png"  # the car's left for its right
  convert "$2" -flop "${2%.png}-flop.png"  # its nose for its tail
  straight="$(differing "$1" "$2")"
  flipped="$(differing "$1" "${2%.png}-flip.png")"
  flopped="$(differing "$1" "${2%.png}-flop.png")"
  echo "$4: the silhouettes differ in $straight% of their pixels; mirrored sideways $flipped%, lengthways $flopped%"
  if above "$straight" "$3"; then
    echo "Blender's car is not where the view draws it (more than $3%)" >&2
    exit 1
  fi
  # A mirrored car must fail the same check, and by far.
  for mirrored in "$flipped" "$flopped"; do
    if ! above "$mirrored" "$(awk -v l="$3" 'BEGIN { print 2 * l }')"; then
      echo "A mirrored car would pass too: the check cannot tell which way round the car is" >&2
      exit 1
    fi
  done
}
