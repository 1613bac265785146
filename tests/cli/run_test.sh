#!/usr/bin/env bash
# kestrel-cli run end to end on the bundled welcome project: run_test.sh CLI PROJECT_JSON
set -u
cli=$1
json=$2

# shellcheck source=tests/cli/test_lib.sh
source "$(dirname "$0")/test_lib.sh"

"$cli" import "$json" -o welcome.kesprj >/dev/null || { echo "FAIL: import" >&2; exit 1; }

# The main form opens; the about form opens modally from a click and closes from its button;
# the variables of the forms still open are listed with their six fields.
run 0 about run welcome.kesprj --event ShowAbout:click --event About/Close:click --trace
has about.out "form shown: Main"
has about.out "form shown: About (modal)"
has about.out "form closed: About"
has about.out "trace: CloseForm \"\" \"\" \"\" \"\" false 0"
has about.out "Main/Greeting.StringValue=Hello from a project that plays itself."
has about.out "Main/Clicks.BooleanValue=False"
has about.out "Main/Clicks.ColorValue=536870911"
grep -qx "Main/Clicks.IntegerValue=-\?[0-9]*" about.out || fail "no integer line for Clicks"
grep -qx "Main/Clicks.DateTimeValue=.*" about.out || fail "no date-time line for Clicks"
lacks about.out "About/"
# Lines come in the order things happened.
[[ $(grep -n "form shown: About" about.out | cut -d: -f1) -lt $(grep -n "form closed: About" about.out | cut -d: -f1) ]] ||
  fail "the about form closed before it was shown"

# Another start form by name; an object or form that is not open fails the run but not the rest.
run 0 start-about run welcome.kesprj --form About
has start-about.out "form shown: About"
run 1 no-object run welcome.kesprj --event Nothing:click --event ShowAbout:click
has no-object.out "form shown: About (modal)"
grep -qF 'Nothing:click' no-object.err || fail "the missing object is not named"
run 1 no-form run welcome.kesprj --form Nowhere

# An event of a form that is not open fails.
run 1 not-open run welcome.kesprj --event About/Close:click
run 2 bad-event run welcome.kesprj --event ShowAbout:press
run 2 bad-answer run welcome.kesprj --answer maybe
run 2 no-file run
run 1 missing run "$work/none.kesprj"

finish "kestrel-cli run"
