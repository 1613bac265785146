#!/usr/bin/env bash
# A built application with two FlashPlayers on a virtual X screen (Xvfb): the movie of the first,
# made here, is one frame that sets its background colour, and Ruffle paints it; the second names
# a movie that is not there and says so on its white box. The build puts the web module
# and Ruffle's folder beside the application, where the player finds them; the screen is grabbed
# and probed.
#
#   flash_screen_test.sh CLI PLAYER GRAB PROJECT_JSON
#
# The grab is kept as $KS_SCREENSHOT (default /tmp/kestrel-flash-screen.png).
set -u

cli=$1 player=$2 grab=$3 json=$4
shot=${KS_SCREENSHOT:-/tmp/kestrel-flash-screen.png}
source "$(dirname "$0")/../support/virtual_screen.sh"
export HOME=$work

[[ -f $(dirname "$player")/ruffle/ruffle.js ]] ||
  { echo "FAIL: Ruffle is not beside $player (scripts/install-deps.sh fetches it)" >&2; exit 1; }
"$cli" import "$json" -o "$work/flash.kesprj" >/dev/null || { echo "FAIL: import" >&2; exit 1; }
"$cli" build "$work/flash.kesprj" --player "$player" -o "$work/flash-app" >/dev/null ||
  { echo "FAIL: build" >&2; exit 1; }
[[ -f $work/libks_web.so && -f $work/ruffle/ruffle.js ]] ||
  { echo "FAIL: the build left the web module or Ruffle behind" >&2; exit 1; }

# The movie, stored as "\movie.swf": beside the application. Uncompressed ("FWS"), version 10,
# 30 bytes long; frame rectangle 0..6800 x 0..4800 twips (340 x 240 pixels, 15 bits a field);
# 12 frames a second, one frame; SetBackgroundColor (code 9, 3 bytes) 3080E0; ShowFrame; End.
printf '\x46\x57\x53\x0a\x1e\x00\x00\x00''\x78\x00\x03\x52\x00\x00\x09\x60\x00''\x00\x0c\x01\x00' \
  >"$work/movie.swf"
printf '\x43\x02\x30\x80\xe0''\x40\x00''\x00\x00' >>"$work/movie.swf"

# The form is 760 x 280 without a frame at (20, 20); the players at (40, 40) and (420, 40), each
# 340 x 240 with a two-pixel sunken border. Screen points:
checks=(
  210,160=3080E0      # the movie's background, in the middle of the first player
  44,44=3080E0        # and just inside its border
  30,30=E0E0E0        # the form around the players
  430,50=FFFFFF       # the second player's white box around its message
)
play_and_probe 90 30 "$work/flash-app" \
  "the movie is not on the screen as expected" \
  "the player shows the Flash movie's background" "${checks[@]}"
