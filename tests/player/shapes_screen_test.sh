#!/usr/bin/env bash
# A built application of shapes on a virtual X screen (Xvfb): a five-point star, a right arrow, a
# balloon for each of the eight arrows, a note with its shadow and a slide show playing the two
# pictures of a folder beside the application. The screen is grabbed and probed: the star's fill
# inside it and the form around it, the arrow, each balloon's body and arrow, the note's face and
# shadow, and the slide show's first picture; a second grab must find its second picture.
#
#   shapes_screen_test.sh CLI PLAYER GRAB PROJECT_JSON SLIDES_FOLDER
#
# The grabs are kept as $KS_SCREENSHOT (default /tmp/kestrel-shapes-screen.png) and the same
# name ending in -next.png.
set -u

# On the virtual screen: the application, the first grab once every point shows, then the next.
if [[ ${1:-} == --on-screen ]]; then
  app=$2 grab=$3 shot=$4 next=$5
  shift 5
  "$app" &
  pid=$!
  "$grab" "$shot" --wait 20 "$@"
  status=$?
  if [[ $status -eq 0 ]]; then
    "$grab" "$next" --wait 10 840,125=00FFFF || { echo "FAIL: the slide show did not move on" >&2; status=1; }
  fi
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: the application ended by itself" >&2; status=1; }
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit $status
fi

cli=$1 player=$2 grab=$3 json=$4 slides=$5
shot=${KS_SCREENSHOT:-/tmp/kestrel-shapes-screen.png}
source "$(dirname "$0")/../support/virtual_screen.sh"

"$cli" import "$json" -o "$work/shapes.kesprj" >/dev/null || { echo "FAIL: import" >&2; exit 1; }
"$cli" build "$work/shapes.kesprj" --player "$player" -o "$work/shapes-app" >/dev/null ||
  { echo "FAIL: build" >&2; exit 1; }
# The slide show's folder is stored as "\slides": beside the application.
cp -r "$slides" "$work/slides"

# The form is 940 x 560 without a frame at (20, 20), its colour E0E0E0. Screen points:
checks=(
  130,125=E00000      # inside the star: its fill
  130,45=E00000       # its top point
  45,45=E0E0E0        # the star's corner of its rectangle: the form shows
  130,200=E0E0E0      # between the star's lower points
  340,120=00A000      # the arrow's shaft
  435,65=E0E0E0       # beside the arrow's head
  600,140=2060C0      # the note's face
  708,100=C4C4C4~8    # its translucent shadow on the right
  840,125=FF00FF      # the slide show's first picture, stretched
  83,304=FFFF80       # the balloons' bodies, in their fill colour
  313,304=FFFF80
  525,313=FFFF80
  755,313=FFFF80
  65,454=FFFF80
  295,454=FFFF80
  525,445=FFFF80
  755,445=FFFF80
  54,343=D9D95A~8     # and each one's arrow: LeftDown, LeftUp, TopLeft, TopRight,
  284,271=B3B334~8
  521,264=B3B334~8
  923,264=D9D95A~8
  235,421=B3B334~8    # RightUp, RightDown, BottomRight, BottomLeft
  465,493=D9D95A~8
  693,495=D9D95A~8
  751,495=B3B334~8
  980,300=000000      # the screen beside the form
)
timeout -s KILL 90 xvfb-run -a -s "-screen 0 1024x768x24 -br" \
  bash "$0" --on-screen "$work/shapes-app" "$grab" "$shot" "${shot%.png}-next.png" "${checks[@]}"
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: the shapes are not on the screen as expected (exit $status); see $shot" >&2
  exit 1
fi
echo "the player shows the shapes, balloons, note and a slide show that moves on; screenshots in $shot"
