# Sourced by the tests that run programs on a virtual X screen (Xvfb): fails when xvfb-run is
# missing, makes a temporary work folder $work (removed at exit) and gives Qt a private runtime
# folder in it.
command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# Plays PROGRAM on a virtual screen (killed after LIMIT seconds), grabs the screen into $shot with
# the grab tool $grab once the program shows (waiting up to WAIT seconds) and checks the points.
# Fails the test with "FAIL: WHAT ..." when they are not as given; else prints DONE.
#   play_and_probe LIMIT WAIT PROGRAM WHAT DONE CHECK...
play_and_probe() {
  local limit=$1 wait=$2 program=$3 what=$4 done=$5
  shift 5
  timeout -s KILL "$limit" xvfb-run -a -s "-screen 0 1024x768x24 -br" \
    sh "$(dirname "${BASH_SOURCE[0]}")/run_and_grab.sh" "$grab" "$shot" "$wait" "$program" "" "$@"
  local status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAIL: $what (exit $status); see $shot" >&2
    exit 1
  fi
  echo "$done; screenshot in $shot"
}
