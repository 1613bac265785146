#!/usr/bin/env bash
# kestrel-cli under hostile input: hostile_test.sh CLI INPUT_MAKER FIXTURE_MAKER [PLAYER]
# Every case has its expected exit status and message. PLAYER, when given, builds applications.
set -u
cli=$1
maker=$2
fixtures=$3
player=${4:-}

# shellcheck source=tests/cli/test_lib.sh
source "$(dirname "$0")/test_lib.sh"

"$maker" "$work" || { echo "FAIL: the inputs could not be made" >&2; exit 1; }
"$fixtures" "$work" || { echo "FAIL: the fixtures could not be made" >&2; exit 1; }

# ---- JSON nested 100,000 deep is refused while it is parsed, with the place and the limit
for name in deep-arrays deep-actions; do
  run 1 "import-$name" import "$name.json" -o "$name.kesprj"
  contains "import-$name.err" "nested more than 256 deep"
  [[ -e $name.kesprj ]] && fail "a refused import left $name.kesprj"
done
contains import-deep-actions.err "OnStartActions.Actions[0].Actions1.Actions[0]"

# ---- one nesting limit for every reader and writer
# Panels 60 deep: every command takes them, and they round-trip through JSON.
run 0 validate-60 validate panels-60.kesprj
run 0 info-60 info panels-60.kesprj
contains info-60.out "Main: 60 objects"
run 0 export-60 export panels-60.kesprj -o panels-60.json
run 0 import-60 import panels-60.json -o panels-60-again.kesprj
run 0 export-60-again export panels-60-again.kesprj -o panels-60-again.json
same panels-60.json panels-60-again.json
run 0 run-60 run panels-60.kesprj
# Actions 31 deep likewise.
run 0 validate-actions validate actions-31.kesprj
run 0 export-actions export actions-31.kesprj -o actions-31.json
run 0 import-actions import actions-31.json -o actions-31-again.kesprj
same actions-31.kesprj actions-31-again.kesprj
# One level more is refused by every command, as a depth limit.
for command in validate info export run; do
  run 1 "$command-61" "$command" panels-61.kesprj
  contains "$command-61.err" "nested more than 64 deep"
  lacks "$command-61.err" "Bad message"
done
contains validate-61.err 'fails at object P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P/P: its fields, actions, popup menu or property block: records nested more than 64 deep'
run 1 import-deep-form-actions import deep-form-actions.json -o x.kesprj
contains import-deep-form-actions.err "records nested more than 64 deep"
# 100,000 deep: validate refuses at once (no walk down every level).
run 1 validate-100000 validate panels-100000.kesprj
contains validate-100000.err "nested more than 64 deep"

# ---- messages name the member and cut what they quote
run 1 import-wrong-member import wrong-member.json -o x.kesprj
contains import-wrong-member.err "Forms[1].Form.Root.Objects[1].ObjectName: a string expected"
lacks import-wrong-member.err "Bad message"
run 1 import-long-number import long-number.json -o x.kesprj
contains import-long-number.err "77777..."
(($(wc -c <import-long-number.err) < 400)) || fail "the long number is echoed: $(wc -c <import-long-number.err) bytes"

# ---- stored values survive a round trip: form-header offsets of -2147483648
run 0 export-offsets export min-offsets.kesprj -o min-offsets.json
contains min-offsets.json '"WebFormObjectsPosition": -2147483648'
run 0 import-offsets import min-offsets.json -o min-offsets-again.kesprj
same min-offsets.kesprj min-offsets-again.kesprj

# ---- export writes the document as it is made, a form at a time
# 1,000 headers sharing one block: 200 MB of JSON from a 94 KB file, under a 100 MB cap.
(ulimit -v 100000 && exec "$cli" export shared-block.kesprj 2>shared.err) |
  grep -c '^      "FormName": "Shared[0-9]*",$' >shared.count
[[ ${PIPESTATUS[0]} -eq 0 ]] || fail "export of shared blocks under a 100 MB cap: $(head -c 600 shared.err)"
[[ $(cat shared.count) -eq 1000 ]] || fail "the shared-block export holds $(cat shared.count) forms"
# Memory that runs out while a form is read is told as what it is. The tool maps about 57 MB
# before it reads anything (Qt's core and SQL libraries with their Unicode tables); the 16 MiB
# icon needs more than the 15 MB left above that.
(ulimit -v 72000 && exec "$cli" export big-icon.kesprj -o big-icon.json 2>big-icon.err)
contains big-icon.err "export: out of memory"
lacks big-icon.err "cannot be read"
[[ -e big-icon.json ]] && fail "an export out of memory left big-icon.json"
# A write that fails (here a file-size limit, as a full disk) fails the export and leaves the
# old output exactly as it was, with no temporary file.
run 0 export-limited export every.kesprj -o limited.json
cp limited.json limited.before
(ulimit -f 32 && exec "$cli" export every.kesprj -o limited.json 2>limited.err) &&
  fail "an export beyond the file-size limit succeeded"
contains limited.err 'cannot write "limited.json": File too large'
same limited.json limited.before
ls -A | grep -q '\.tmp-' && fail "a failed export left a temporary file: $(ls -A | grep '\.tmp-')"

# ---- run: limits end runaway actions with a message and status 3, output as it happens
run 3 loop-steps run loop-max.kesprj --max-steps 100000
contains loop-steps.err "more than 100000 steps"
contains loop-steps.out "form shown: Main"
run 3 loop-time run loop-max.kesprj --max-steps 0 --timeout 0.5
contains loop-time.err "longer than 0.5 seconds"
run 3 loop-reset run loop-reset.kesprj --max-steps 50000
contains loop-reset.err "more than 50000 steps"
run 3 grow run grow.kesprj
contains grow.err "A text grew beyond 16777216 characters"
run 2 bad-steps run loop-max.kesprj --max-steps many
run 2 bad-timeout run loop-max.kesprj --timeout -1

# ---- run: errors while actions run fail the run, each named as what it is
run 1 int-overflow run int-overflow.kesprj
contains int-overflow.out "error: Integer overflow"
run 1 div-zero run div-zero.kesprj
contains div-zero.out "error: Division by zero"
run 1 recursion run recursion.kesprj
contains recursion.out "error: Actions call each other too deeply."

# ---- standard output that cannot be written is a failure
if [[ -w /dev/full ]]; then
  for args in "kinds" "info every.kesprj" "validate every.kesprj" "run every.kesprj" "--version" \
    "export every.kesprj"; do
    # shellcheck disable=SC2086
    "$cli" $args >/dev/full 2>full.err
    status=$?
    [[ $status -eq 1 ]] || fail "kestrel-cli $args >/dev/full exited $status"
    contains full.err "cannot write the output"
  done
  # The export, the last of them, says so once.
  [[ $(grep -c "cannot write the output" full.err) -eq 1 ]] || fail "said more than once: $(cat full.err)"
fi

# ---- build: validates first, and a failed autorun.inf fails it
if [[ -n "$player" ]]; then
  run 1 build-broken build broken.kesprj --player "$player" -o broken-app
  contains build-broken.err 'form "Broken" fails at object Outer/Inner/Target'
  [[ -e broken-app ]] && fail "a project that does not validate was built"
  mkdir -p blocked/autorun.inf
  run 1 build-autorun build every.kesprj --player "$player" -o blocked/app
  contains build-autorun.err "autorun.inf"
fi

finish "kestrel-cli hostile input"
