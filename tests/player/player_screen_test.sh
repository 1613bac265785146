#!/usr/bin/env bash
# The player on a virtual X screen (Xvfb), with applications built from JSON projects:
#  1. a form of nested panels (a gradient, borders, a caption): the screen is grabbed and the
#     panels' colours are looked for where the form must be;
#  2. a form of every container and animated text (a header gradient under a FadeLabel, a tiled
#     picture, a tab notebook with a tab icon, a FadeButton, a group box), checked the same way;
#  3. a form with one object of each standard control kind;
#  4. an application that goes through its windows by itself (splash, start actions, a modal
#     form, a move to another form, an exit from another window, the exit actions and the exit
#     form) must end on its own with status 0.
#
#   player_screen_test.sh CLI PLAYER GRAB SCREEN_JSON LIFECYCLE_JSON SHOWCASE_JSON CONTROLS_JSON
#
# The screens grabbed are kept as $KS_SCREENSHOT (default /tmp/kestrel-player-screen.png) and the
# same name ending in -showcase.png and -controls.png.
set -u
cli=$1
player=$2
grab=$3
json=$4
lifecycle=$5
showcase=$6
controls=$7
shot=${KS_SCREENSHOT:-/tmp/kestrel-player-screen.png}

command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# Imports a JSON project, builds it and plays it on a virtual screen; once the form shows, the
# given screen points must have the given colours.
#   show_and_check NAME JSON SHOT CHECK...
show_and_check() {
  local name=$1 project=$2 image=$3
  shift 3
  "$cli" import "$project" -o "$work/$name.kesprj" >/dev/null || { echo "FAIL: import $name" >&2; return 1; }
  "$cli" build "$work/$name.kesprj" --player "$player" -o "$work/$name-app" >/dev/null ||
    { echo "FAIL: build $name" >&2; return 1; }
  timeout -s KILL 90 xvfb-run -a -s "-screen 0 1024x768x24 -br" \
    sh "$(dirname "$0")/../support/run_and_grab.sh" "$grab" "$image" 20 "$work/$name-app" "" "$@"
  local status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAIL: the screen does not show the form $name as expected (exit $status); see $image" >&2
    return 1
  fi
  echo "the player shows the form $name; screenshot in $image"
}

# The form is 400 x 300 without a frame at (100, 80). Screen points and their colours:
checks=(
  160,130=00C000      # Inner, green, inside Outer
  300,230=C00000      # Outer, red
  120,200=FFFFFF      # Outer's raised box border: highlight on the left
  319,200=404040      # and shadow on the right
  460,230=FFFF00      # Side, yellow, aligned to the right
  350,80=FFFFFF~8     # the root's gradient: white at the top
  350,379=000080~8    # navy at the bottom
  50,50=000000        # the screen outside the form
)
show_and_check screen "$json" "$shot" "${checks[@]}" || exit 1

# The showcase is 640 x 400 without a frame at (40, 40).
showcase_checks=(
  45,50=000040~24     # the header's gradient: navy at the left
  675,50=0080FF~24    # to blue at the right
  260,125=00A000~16   # the first sheet's tab icon, green
  139,380=FFFFFF~24   # the group box's inner panel: white in its middle column
)
show_and_check showcase "$showcase" "${shot%.png}-showcase.png" "${showcase_checks[@]}" || exit 1

# The controls form is 650 x 380 without a frame at (20, 20); every kind is built and shown.
controls_checks=(
  600,40=FFFFFF~8     # the date-time picker's field
  300,390=F0F0F0~16   # the root panel between the objects
)
show_and_check controls "$controls" "${shot%.png}-controls.png" "${controls_checks[@]}" || exit 1

"$cli" import "$lifecycle" -o "$work/lifecycle.kesprj" >/dev/null || { echo "FAIL: import" >&2; exit 1; }
"$cli" build "$work/lifecycle.kesprj" --player "$player" -o "$work/lifecycle-app" >/dev/null ||
  { echo "FAIL: build" >&2; exit 1; }
timeout -s KILL 60 xvfb-run -a -s "-screen 0 1024x768x24" "$work/lifecycle-app"
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: the application that closes itself ended with status $status" >&2
  exit 1
fi
echo "the application went through its windows and ended by itself"
