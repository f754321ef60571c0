#!/usr/bin/env bash
# tavrel-cli.exe under Wine does the main jobs on the demo and writes the same
# files as the Linux build, byte for byte: make-demo, exe extract, exe patch
# (the backup too), check, export-obj and import-obj, export-gltf (which the
# glTF validator accepts), jam png, and jam import-png of a picture ImageMagick
# painted. What each printed is compared too, paths and line ends set aside.
# Usage: compare-windows.sh LINUX_CLI WINDOWS_CLI.exe
set -euo pipefail
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$here/build/windows/wine}"
# A new Wine prefix tells of its making on its first run, so that run is this one.
wine wineboot --init > /dev/null 2>&1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The jobs, run from inside the side's folder with relative paths, so both
# sides name their files alike. The moved point makes the patch change bytes.
jobs() {
  local cli=("$@")
  "${cli[@]}" make-demo game
  "${cli[@]}" exe extract game/zav.exe --patch-level 0 --out extracted
  "${cli[@]}" check extracted/car.cs3
  "${cli[@]}" export-obj extracted/car.cs3 car.obj --game-dir game
  awk '/^v / && ++vertex == 2 { $2 = $2 + 20 } { print }' car.obj > moved.obj
  "${cli[@]}" import-obj extracted/car.cs3 moved.obj moved.cs3 --force
  cp game/zav.exe patched.exe
  "${cli[@]}" exe patch patched.exe --patch-level 0 --car moved.cs3
  "${cli[@]}" export-gltf moved.cs3 game car.gltf
  "${cli[@]}" jam png game/zavjams/Liveries/Arrows98.jam --item 0 --out item.png
  convert item.png -fill red -draw 'rectangle 2,2 9,9' painted.png
  cp game/zavjams/Liveries/Arrows98.jam painted.jam
  "${cli[@]}" jam import-png painted.jam --item 0 painted.png --force
  rm painted.png  # ImageMagick's, with the time it was made in it
}

for side in linux windows; do
  mkdir -p "$work/$side"
  if [ "$side" = linux ]; then runner=("$linux_cli"); else runner=(wine "$windows_cli"); fi
  (cd "$work/$side" && jobs "${runner[@]}" > printed.txt 2>&1) || {
    echo "the $side tool failed:"
    cat "$work/$side/printed.txt"
    exit 1
  }
  # What the tool printed, without the line ends Windows adds or the folder it ran in.
  tr -d '\r' < "$work/$side/printed.txt" | sed -e "s|$work/$side||g" -e 's|Z:\\[^ ]*\\||g' -e 's|\\|/|g' \
    > "$work/$side/printed.norm"
  rm "$work/$side/printed.txt"
done

if ! diff -r "$work/linux" "$work/windows"; then
  echo "tavrel-cli.exe under Wine wrote other bytes than the Linux build"
  exit 1
fi
node "$here/tests/demo/validate-gltf.mjs" "$here/build/default/gltf-validator" "$work/windows/car.gltf"
echo "tavrel-cli.exe under Wine wrote the same $(find "$work/windows" -type f | wc -l) files as the Linux build"
