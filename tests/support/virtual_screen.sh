# Sourced by the tests that run programs on a virtual X screen (Xvfb): fails when xvfb-run is
# missing, makes a temporary work folder $work (removed at exit) and gives Qt a private runtime
# folder in it.
command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing (scripts/install-deps.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
