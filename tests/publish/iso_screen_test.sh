#!/usr/bin/env bash
# A project published as an ISO image by kestrel-cli, extracted again with xorriso: the
# application in the image keeps its executable bit and, started from the extracted folder on a
# virtual X screen (Xvfb), shows its first form.
#
#   iso_screen_test.sh CLI PLAYER GRAB PROJECT_JSON
#
# The grab is kept as $KS_SCREENSHOT (default /tmp/kestrel-iso-screen.png).
set -u

cli=$1 player=$2 grab=$3 json=$4
shot=${KS_SCREENSHOT:-/tmp/kestrel-iso-screen.png}
source "$(dirname "$0")/../support/virtual_screen.sh"
export HOME=$work
command -v xorriso >/dev/null || { echo "FAIL: xorriso is missing (scripts/install-deps.sh)" >&2; exit 1; }

mkdir -p "$work/project" "$work/extracted"
"$cli" import "$json" -o "$work/project/Disc.kesprj" >/dev/null || { echo "FAIL: import" >&2; exit 1; }
"$cli" publish "$work/project/Disc.kesprj" --iso "$work/disc.iso" --label "Panels" \
  --player "$player" >"$work/publish.out" 2>&1 || { echo "FAIL: publish: $(cat "$work/publish.out")" >&2; exit 1; }
program=$(sed -n 's/^Built //p' "$work/publish.out")
program=$(basename "$program")
xorriso -osirrox on -indev "$work/disc.iso" -extract / "$work/extracted" >/dev/null 2>&1 ||
  { echo "FAIL: the image does not extract" >&2; exit 1; }
[[ -x "$work/extracted/$program" ]] || { echo "FAIL: the image's $program is not executable" >&2; exit 1; }
[[ ! -e "$work/extracted/Disc.kesprj" ]] || { echo "FAIL: the project file is in the image" >&2; exit 1; }

# The form of nested panels, 400 x 300 without a frame at (100, 80).
checks=(
  160,130=00C000      # Inner, green, inside Outer
  300,230=C00000      # Outer, red
  460,230=FFFF00      # Side, yellow, aligned to the right
)
play_and_probe 90 20 "$work/extracted/$program" \
  "the application from the image does not show its form" \
  "the application extracted from the ISO image shows its first form" "${checks[@]}"
