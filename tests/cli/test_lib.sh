# Shared by the kestrel-cli test scripts (sourced): a scratch folder to work in, failure counting
# and the checks. The script sets `cli` before it calls `run`.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run EXPECTED_EXIT NAME ARGS...: runs the tool, keeping its output in NAME.out and NAME.err.
run() {
  local expected=$1 name=$2
  shift 2
  "$cli" "$@" >"$name.out" 2>"$name.err"
  local status=$?
  [[ $status -eq $expected ]] ||
    fail "$name: kestrel-cli $* exited $status, expected $expected: $(head -c 600 "$name.err")"
}

# contains FILE TEXT: the file holds the text (fixed string).
contains() { grep -qF -- "$2" "$1" || fail "$1 lacks \"$2\": $(head -c 600 "$1")"; }
# has FILE LINE: the file holds exactly this line.
has() { grep -qxF -- "$2" "$1" || fail "$1 lacks the line \"$2\": $(head -c 600 "$1")"; }
lacks() { ! grep -qF -- "$2" "$1" || fail "$1 holds \"$2\""; }
same() { cmp -s "$1" "$2" || fail "$1 and $2 differ"; }

# finish NAME: the script's verdict and exit status.
finish() {
  if ((failures > 0)); then
    echo "$failures failure(s)" >&2
    exit 1
  fi
  echo "$1: all passed"
  exit 0
}
