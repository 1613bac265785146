#!/usr/bin/env bash
# A built application with two WebBrowser objects on a virtual X screen (Xvfb): one shows a page
# of the project (a blue page with an orange box), the other lists the page's folder. The build
# puts the web module beside the application, where the player loads it; the screen is grabbed
# and probed.
#
#   web_screen_test.sh CLI PLAYER GRAB PROJECT_JSON SITE_FOLDER
#
# The grab is kept as $KS_SCREENSHOT (default /tmp/kestrel-web-screen.png).
set -u

cli=$1 player=$2 grab=$3 json=$4 site=$5
shot=${KS_SCREENSHOT:-/tmp/kestrel-web-screen.png}
source "$(dirname "$0")/../support/virtual_screen.sh"
export HOME=$work

"$cli" import "$json" -o "$work/web.kesprj" >/dev/null || { echo "FAIL: import" >&2; exit 1; }
"$cli" build "$work/web.kesprj" --player "$player" -o "$work/web-app" >/dev/null ||
  { echo "FAIL: build" >&2; exit 1; }
[[ -f $work/libks_web.so ]] || { echo "FAIL: the build left the web module behind" >&2; exit 1; }
# The browsers' addresses are stored as "\site\page.html" and "\site": beside the application.
cp -r "$site" "$work/site"

# The form is 760 x 300 without a frame at (20, 20); the browsers at (40, 40) and (420, 40),
# each 340 x 240. Screen points:
checks=(
  100,220=3060C0      # the page's own background
  240,170=F0A000      # the orange box the page places at (150, 100)
  30,30=E0E0E0        # the form around the browsers
  600,220=FFFFFF      # the folder's listing page
)
play_and_probe 120 40 "$work/web-app" \
  "the web pages are not on the screen as expected" \
  "the player shows a project page and a folder's listing" "${checks[@]}"
