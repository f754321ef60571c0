#!/usr/bin/env bash
# Times the route of a new car through the Blender add-on (addon_route.py), then
# the car in the game as tavrel shows it: prints the seconds each took and the
# picture's path.
#
#   bench/addon_route.sh TAVREL_CLI TAVREL ADDON_ZIP
set -euo pipefail

cli="$1" tavrel="$2" addon="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
export PATH="/usr/bin:$PATH" TAVREL_CLI="$cli" BLENDER_USER_SCRIPTS="$work/scripts"

"$cli" make-demo "$work/game" > /dev/null
began=$(date +%s.%N)
blender --background --factory-startup --python-exit-code 1 --python "$here/addon_route.py" -- "$addon" "$work/game" |
  grep -E "^(ROUTE|Info|Error)"
xvfb-run -a "$tavrel" --settings "$work/settings.ini" --game-dir "$work/game" --patch-level 0 --import-exe \
  --screenshot "$work/new-car.png" --set showTexture=1
ended=$(date +%s.%N)
echo "the whole route: $(python3 -c "print(round($ended - $began, 1))") s; the car in the game: $work/new-car.png"
