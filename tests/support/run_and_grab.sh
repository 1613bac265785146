#!/bin/sh
# Run inside a virtual X screen: starts PROGRAM (with ARGUMENT when it is not empty), grabs the
# screen into SHOT once it shows (waiting up to WAIT seconds) and checks the given points, then
# ends the program. The program must still be running when it is ended (it did not crash).
#
#   run_and_grab.sh GRAB SHOT WAIT PROGRAM ARGUMENT CHECK...
grab=$1 shot=$2 wait=$3 program=$4 argument=$5
shift 5
if [ -n "$argument" ]; then "$program" "$argument" & else "$program" & fi
pid=$!
"$grab" "$shot" --wait "$wait" "$@"
status=$?
if ! kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: $(basename "$program") ended by itself" >&2
  status=1
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
