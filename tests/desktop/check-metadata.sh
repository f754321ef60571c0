#!/usr/bin/env bash
# The desktop entry and the software centres' metainfo as their own validators
# see them: any error or warning fails, and so does a desktop entry's hint (such
# as two main categories, which lists the program in two menus); the metainfo's
# infos are printed only (its id's .invalid domain is one). The
# metainfo must also launch the desktop entry beside it and name a release of the
# program's version, or software centres show an old one.
#
#   tests/desktop/check-metadata.sh SOURCE_DIR VERSION
# Exits 77 (skipped) when a validator is not installed: bash scripts/setup.sh --tests installs both.
set -uo pipefail

res="$1/res"
version="$2"
metainfo="$res/tavrel.metainfo.xml"
desktop="$res/tavrel.desktop"

missing=()
command -v appstreamcli > /dev/null || missing+=("appstreamcli (Debian package appstream)")
command -v desktop-file-validate > /dev/null || missing+=("desktop-file-validate (Debian package desktop-file-utils)")
if [ ${#missing[@]} -ne 0 ]; then
  echo "skipped: not installed: ${missing[*]}; bash scripts/setup.sh --tests installs them"
  exit 77
fi

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

report="$(appstreamcli validate --no-net "$metainfo" 2>&1)"
status=$?
[ -z "$report" ] || echo "$report"
[ $status -eq 0 ] || fail "appstreamcli validate exited with $status"
grep -qE '^[[:space:]]*[EW]: ' <<< "$report" && fail "appstreamcli found errors or warnings in $metainfo"

report="$(desktop-file-validate "$desktop" 2>&1)"
status=$?
[ -z "$report" ] || echo "$report"
[ $status -eq 0 ] || fail "desktop-file-validate exited with $status"
grep -qE ': (error|warning|hint): ' <<< "$report" && fail "desktop-file-validate found errors, warnings or hints in $desktop"

launched="$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
[ "$launched" = "$(basename "$desktop")" ] || fail "the metainfo launches '$launched', not $(basename "$desktop")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release of version $version"

[ $failed -eq 0 ] && echo "The desktop entry and the metainfo are valid"
exit $failed
