#!/usr/bin/env bash
# Makes the Debian package from the build the test command left, installs it as
# a player would (apt-get install ./tavrel_VERSION_amd64.deb), runs what it
# installed (tavrel-cli --version, a demo game, a screenshot of its car under
# xvfb-run, the Blender add-on importing that car) and removes it again. Before that, the package's files are checked as
# software centres read them: the metainfo under its id's name, launching the
# desktop entry it holds. Needs root or sudo; CI runs it after the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
build="$PWD/build/default"
(cd "$build" && rm -f tavrel_*_amd64.deb && cpack -G DEB > /dev/null)
deb="$(echo "$build"/tavrel_*_amd64.deb)"
echo "Made $(basename "$deb"): $(du -h "$deb" | cut -f1)"

metainfo=usr/share/metainfo/invalid.tavrel.tavrel.metainfo.xml
command -v appstreamcli > /dev/null || { echo "appstreamcli is not installed (bash scripts/setup.sh --tests installs it)" >&2; exit 1; }
tree="$(mktemp -d)"
dpkg-deb -x "$deb" "$tree"
[ -f "$tree/$metainfo" ] || { echo "the package holds no /$metainfo" >&2; rm -rf "$tree"; exit 1; }
if ! report="$(appstreamcli validate-tree --no-net "$tree" 2>&1)"; then
  echo "$report" >&2
  echo "appstreamcli finds the package's metainfo wrong" >&2
  rm -rf "$tree"
  exit 1
fi
rm -rf "$tree"
echo "The package's metainfo is valid where software centres look for it"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" > /dev/null
work="$(mktemp -d)"
trap '$sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tavrel > /dev/null; rm -rf "$work"' EXIT
[ -f "/$metainfo" ] || { echo "installing the package put no /$metainfo in place" >&2; exit 1; }

/usr/bin/tavrel-cli --version
/usr/bin/tavrel-cli make-demo "$work/demo" > /dev/null
(cd "$work/demo" && xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/tavrel --settings "$work/settings.ini" \
  --game-dir . --patch-level 0 --import-exe --screenshot "$work/car.png" --set showTexture=1)
[ -s "$work/car.png" ] || { echo "the installed tavrel wrote no picture" >&2; exit 1; }
echo "The installed tavrel drew the demo car: $(du -h "$work/car.png" | cut -f1) of PNG"

# Blender finds the installed add-on with no path given (its user folder is an empty
# one, so no copy of the player's own can stand in) and, enabled, imports the demo's
# car through the installed tavrel-cli.
command -v blender > /dev/null || { echo "blender is not installed (bash scripts/setup.sh --tests installs it)" >&2; exit 1; }
PATH="/usr/bin:$PATH" BLENDER_USER_SCRIPTS="$work/blender" blender --background --factory-startup --python-exit-code 1 \
  --python-expr '
import sys, addon_utils, bpy
sys.dont_write_bytecode = True  # no cache files left among the installed ones
module = addon_utils.enable("io_zav_car", default_set=True)
if module is None or not module.__file__.startswith("/usr/share/blender/scripts/addons/io_zav_car/"):
    sys.exit("Blender did not find the installed add-on: %s" % module)
bpy.ops.import_scene.zav_car(filepath=sys.argv[-1])
if bpy.context.active_object is None or bpy.context.active_object.name != "car":
    sys.exit("the installed add-on did not import the car")
print("ZAV CAR IMPORTED")' -- "$work/demo/zav.exe" > "$work/blender.log" 2>&1 || { cat "$work/blender.log" >&2; exit 1; }
grep -q "ZAV CAR IMPORTED" "$work/blender.log" || { cat "$work/blender.log" >&2; exit 1; }
echo "Blender found the installed add-on and imported the demo car with it"
