#!/usr/bin/env bash
# A built application over an SQLite file on a virtual X screen (Xvfb): a DBTable, a DBGrid with
# stored columns, a navigator and a DBEdit. A name typed into the grid's first row is posted by
# moving down a row; a name typed into the edit is posted by the navigator's post button. Both
# must be in the file afterwards, as sqlite3 reads it.
#
#   data_screen_test.sh CLI PLAYER GRAB PROJECT_JSON
#
# The grab is kept as $KS_SCREENSHOT (default /tmp/kestrel-data-screen.png).
set -u

cli=$1 player=$2 grab=$3 json=$4
shot=${KS_SCREENSHOT:-/tmp/kestrel-data-screen.png}
source "$(dirname "$0")/../support/virtual_screen.sh"
export HOME=$work
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (scripts/install-deps.sh)" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "FAIL: sqlite3 is missing (scripts/install-deps.sh)" >&2; exit 1; }

"$cli" import "$json" -o "$work/shop.kesprj" >/dev/null || { echo "FAIL: import" >&2; exit 1; }
"$cli" build "$work/shop.kesprj" --player "$player" -o "$work/shop" >/dev/null ||
  { echo "FAIL: build" >&2; exit 1; }
# The connection is stored as "\shop.db": beside the application.
sqlite3 "$work/shop.db" "CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(40), city VARCHAR(40));
  INSERT INTO people VALUES (1, 'Smith', 'Paris'), (2, 'Jones', 'Rome'), (3, 'Brown', 'Oslo');" ||
  { echo "FAIL: sqlite3" >&2; exit 1; }

# Runs on the virtual screen: the positions are the form's (the window is placed at the screen's
# top left by the window manager-less X server, its client area where xdotool finds it).
cat >"$work/drive.sh" <<'DRIVE'
set -u
app=$1 grab=$2 shot=$3
"$app" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Shop$' | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
# The grid's first row, name column: 10 (grid) + 1 (frame) + 12 (indicator) + 40 (id) + 60.
click 123 40
xdotool type --delay 40 "Zed"
xdotool key Return
sleep 0.2
xdotool key Down
sleep 0.5
# The edit now shows the second record; its text replaced and posted with the navigator's post
# button (the eighth of ten buttons across 240 pixels).
click 100 225
xdotool key ctrl+a
xdotool type --delay 40 "Quinn"
click 190 192
sleep 0.5
"$grab" "$shot" --wait 2
status=$?
kill -0 "$pid" 2>/dev/null || { echo "FAIL: the application ended by itself" >&2; status=1; }
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
DRIVE
timeout -s KILL 90 xvfb-run -a -s "-screen 0 1024x768x24 -br" \
  sh "$work/drive.sh" "$work/shop" "$grab" "$shot" || { echo "FAIL: the run failed; see $shot" >&2; exit 1; }

first=$(sqlite3 "$work/shop.db" "SELECT name FROM people WHERE id = 1")
second=$(sqlite3 "$work/shop.db" "SELECT name FROM people WHERE id = 2")
[[ $first == Zed ]] || { echo "FAIL: the grid's edit was not posted (first row: $first); see $shot" >&2; exit 1; }
[[ $second == Quinn ]] || { echo "FAIL: the edit's text was not posted (second row: $second); see $shot" >&2; exit 1; }
[[ $(sqlite3 "$work/shop.db" "SELECT COUNT(*) FROM people") == 3 ]] || { echo "FAIL: rows were added or lost" >&2; exit 1; }
echo "data controls post to the database; screenshot in $shot"
