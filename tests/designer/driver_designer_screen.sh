#!/usr/bin/env bash
# The designer on a virtual X screen (Xvfb): KestrelStudio opened on the CD-menu example must
# show its main window filling the screen, with the design area in its colour around the edited
# form, and keep the window that holds the edited form off the screen.
#
#   driver_designer_screen.sh CLI STUDIO GRAB EXAMPLE_JSON
#
# The screen grabbed is kept as $KS_SCREENSHOT (default /tmp/kestrel-designer-screen.png).
set -u
cli=$1
studio=$2
grab=$3
json=$4
shot=${KS_SCREENSHOT:-/tmp/kestrel-designer-screen.png}

command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/config"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" HOME="$work"
mkdir -p "$work/example"
"$cli" import "$json" -o "$work/example/autorun.kesprj" >/dev/null || { echo "FAIL: import" >&2; exit 1; }
# The catalogue's database, where the example's connection looks for it.
cp -r "$(dirname "$json")/catalogue" "$work/example/"

# On a 1024 x 768 screen: the design area (its default colour, light yellow) right of the
# 209-pixel left pane, left and right of the edited form (the template strip lies below it); the menu bar's plain colour at the top,
# where the edited form's dark header would be if its window had come on screen.
checks=(
  230,100=FFFFE1
  990,300=FFFFE1
  600,8=EFEFEF~24
)
timeout -s KILL 90 xvfb-run -a -s "-screen 0 1024x768x24 -br" \
  sh "$(dirname "$0")/../support/run_and_grab.sh" "$grab" "$shot" 30 "$studio" \
  "$work/example/autorun.kesprj" "${checks[@]}"
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: the designer's window is not as expected (exit $status); see $shot" >&2
  exit 1
fi
echo "the designer shows the example project; screenshot in $shot"

# The full edition chosen on the command line: the same window, and the choice kept in the
# designer's settings for the next start (the palette's data and report objects and the
# "Database..." command are checked offscreen by the designer tests; see the screenshot).
full_shot=${shot%.png}-full.png
printf '#!/bin/sh\nexec "%s" --edition full "$@"\n' "$studio" >"$work/studio-full"
chmod +x "$work/studio-full"
timeout -s KILL 90 xvfb-run -a -s "-screen 0 1024x768x24 -br" \
  sh "$(dirname "$0")/../support/run_and_grab.sh" "$grab" "$full_shot" 30 "$work/studio-full" \
  "$work/example/autorun.kesprj" "${checks[@]}"
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: the full edition's window is not as expected (exit $status); see $full_shot" >&2
  exit 1
fi
grep -rqx "EDITION=full" "$work" --include='*.ini' ||
  { echo "FAIL: the full edition was not kept in the designer's settings" >&2; exit 1; }
echo "the full edition starts and is kept; screenshot in $full_shot"
