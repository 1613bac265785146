#!/usr/bin/env bash
# End-to-end tests of kestrel-cli: kestrel_cli_test.sh CLI FIXTURE_MAKER [PLAYER]
# PLAYER, when given, is a program with a version block to build applications with.
set -u
cli=$1
maker=$2
player=${3:-}

# shellcheck source=tests/cli/test_lib.sh
source "$(dirname "$0")/test_lib.sh"

"$maker" "$work" || { echo "FAIL: the fixtures could not be made" >&2; exit 1; }

# ---- a new project: info, validate, export, import, export again
run 0 new new -o new.kesprj --title "Shop floor" --web
run 0 info info new.kesprj
contains info.out "Title: Shop floor"
contains info.out "Type: web application"
contains info.out "Form1: 0 objects"
run 0 validate-new validate new.kesprj
run 0 export-new export new.kesprj -o new.json
run 0 import-new import new.json -o new2.kesprj
same new.kesprj new2.kesprj
run 0 export-new2 export new2.kesprj -o new2.json
same new.json new2.json
contains new.json '"AppTitle": "Shop floor"'

# ---- the every-kind project: byte for byte through JSON, and stdout equals -o
run 0 info-every info every.kesprj
contains info-every.out "Form1: 0 objects"
contains info-every.out "Every: "
run 0 validate-every validate every.kesprj
contains validate-every.out "2 forms read"
run 0 export-every export every.kesprj -o every.json
run 0 export-every-stdout export every.kesprj
same every.json export-every-stdout.out
run 0 import-every import every.json -o every2.kesprj
same every.kesprj every2.kesprj
run 0 export-every2 export every2.kesprj -o every2.json
same every.json every2.json
# Import reads its input as a stream: a pipe will do.
run 0 import-pipe import <(cat every.json) -o every3.kesprj
same every.kesprj every3.kesprj
contains every.json '"ClassName": "TIcon"'
contains every.json '"@base64": "AAABAAEA"'
contains every.json '"VisibleHint": "Closes"'

# ---- a child-objects file
run 0 info-children info children.ksobj
contains info-children.out "Child objects: "

# ---- a corrupted form: validate names the form and the object path
run 1 validate-broken validate broken.kesprj
contains validate-broken.err 'form "Broken" fails at object Outer/Inner/Target'
run 1 info-broken info broken.kesprj
contains info-broken.out "Broken: unreadable"
run 1 export-broken export broken.kesprj -o broken.json
contains export-broken.err 'form "Broken" cannot be read'

# ---- failures the program reports
run 1 info-missing info no-such-file.kesprj
echo '{"Settings": {"WebPort": "eighty"}}' >wrong-type.json
run 1 import-wrong-type import wrong-type.json -o wrong.kesprj
echo '{"Forms": [{"Form": {"Caption": {"@double": "soon"}}}]}' >bad-double.json
run 1 import-bad-double import bad-double.json -o wrong.kesprj
contains import-bad-double.err "Forms[0].Form.Caption"
mkdir folder.json
run 1 import-folder import folder.json -o wrong.kesprj
contains import-folder.err 'cannot read "folder.json": Is a directory'
echo '{"Forms": [' >truncated.json
run 1 import-truncated import truncated.json -o wrong.kesprj
[[ -e wrong.kesprj ]] && fail "a failed import left wrong.kesprj behind"
printf 'not a project at all' >plain.txt
run 1 info-plain info plain.txt
contains info-plain.err "Invalid file format."

# ---- output files: written whole under a name of their own, never over what is not theirs
# Files named like the temporary of an earlier scheme belong to someone else and stay.
printf 'unrelated\n' >out._
printf 'unrelated\n' >out.kesprj._
run 0 import-beside import new.json -o out.kesprj
run 0 new-beside new -o out2.kesprj
same out.kesprj new.kesprj
for f in out._ out.kesprj._; do
  [[ "$(cat "$f")" == unrelated ]] || fail "$f was overwritten or removed"
done
ls -A | grep -q '\.tmp-' && fail "a temporary file was left: $(ls -A | grep '\.tmp-')"
# An existing project is not replaced by new without --force.
cp new.kesprj keep.kesprj
run 1 new-exists new -o keep.kesprj --title Other
contains new-exists.err "--force"
same keep.kesprj new.kesprj
run 0 new-force new -o keep.kesprj --title Other --force
cmp -s keep.kesprj new.kesprj && fail "new --force did not replace keep.kesprj"
# Outputs that are not regular files are refused and stay what they are; a symbolic link to a
# regular file is followed, and the file it names is replaced.
mkfifo pipe.kesprj
ln -s /dev/null null.kesprj
mkdir folder.kesprj
for out in pipe.kesprj null.kesprj folder.kesprj; do
  run 1 new-special new -o "$out" --force
  contains new-special.err "is not a regular file"
  run 1 import-special import new.json -o "$out"
  run 1 export-special export new.kesprj -o "$out"
done
[[ -p pipe.kesprj && -d folder.kesprj && "$(readlink null.kesprj)" == /dev/null ]] ||
  fail "a special output was replaced"
cp every.kesprj linked-file.kesprj
ln -s linked-file.kesprj link.kesprj
run 0 import-link import new.json -o link.kesprj
[[ -L link.kesprj ]] || fail "the symbolic link was replaced by a file"
same linked-file.kesprj new.kesprj
# An output that is the input is refused, and the input stays.
cp new.json input.json
run 1 import-self import input.json -o input.json
same input.json new.json
cp new.kesprj self.kesprj
run 1 export-self export self.kesprj -o self.kesprj
contains export-self.err "is the input"
same self.kesprj new.kesprj
ln -s self.kesprj self-link.kesprj
run 1 export-self-link export self.kesprj -o self-link.kesprj
same self.kesprj new.kesprj

# ---- usage errors: exit 2 with a hint to --help
usage_cases=(
  "frobnicate"
  "new"
  "new -o"
  "new -o x.kesprj --colour red"
  "info"
  "info a b"
  "export"
  "import new.json"
  "build new.kesprj"
  "version"
  "kinds extra"
)
for args in "${usage_cases[@]}"; do
  # shellcheck disable=SC2086
  run 2 usage $args
  contains usage.err 'kestrel-cli --help'
done

# ---- building applications
if [[ -n "$player" ]]; then
  run 0 build build every.kesprj --player "$player" -o app
  [[ -x app ]] || fail "the built application is not executable"
  run 0 info-app info app
  contains info-app.out "Title: Every kind"
  run 0 validate-app validate app
  # A built application carries the same project: its export is the project's.
  run 0 export-app export app -o app.json
  run 0 export-every export every.kesprj -o every-again.json
  cmp -s app.json every-again.json || fail "the built application exports another project"
  contains app.json '"AppTitle": "Every kind"'
  run 0 version version app
  contains version.out "FileVersion: 1.0.0.0"
  contains version.out "Fixed file version: 1.0.0.0"
  run 1 version-plain version plain.txt
  # A build that fails leaves the earlier application exactly as it was: a player that is a
  # folder, a player without a version block, a disk that fills while the application is written.
  cp app app.before
  mkdir player-folder
  run 1 build-folder-player build every.kesprj --player player-folder -o app
  same app app.before
  run 1 build-plain-player build every.kesprj --player plain.txt -o app
  same app app.before
  (
    trap '' XFSZ
    ulimit -f $(($(stat -c %s "$player") / 2048))
    exec "$cli" build every.kesprj --player "$player" -o app >build-full.out 2>build-full.err
  ) && fail "a build onto a full disk succeeded"
  contains build-full.err "could not be written"
  same app app.before
  ls -A | grep -q '\.tmp-' && fail "a failed build left a temporary file: $(ls -A | grep '\.tmp-')"

  # ---- publishing to a folder: the build, the autorun files, then the folder without the project
  mkdir -p pub/media/deep pub/empty usb pub2
  run 0 new-pub new -o pub/Menu.kesprj --title Menu
  printf 'clip' >pub/media/deep/clip.ogv
  printf 'names' >"pub/media/Grüße.txt"
  : >pub/zero
  run 0 publish publish pub/Menu.kesprj --folder usb --label "My Disc" --player "$player"
  built=$(sed -n 's/^Built //p' publish.out)
  [[ -n $built && -x $built ]] || fail "publish built no application: $(cat publish.out)"
  [[ -x usb/$(basename "$built") ]] || fail "the published application is not executable"
  diff -r pub usb >publish.diff
  has publish.diff "Only in pub: Menu.kesprj"
  [[ $(wc -l <publish.diff) -eq 1 ]] || fail "published folder differs: $(cat publish.diff)"
  has usb/autorun.inf "label=My Disc"
  has usb/autorun.inf "open=$(basename "$built")"
  [[ -x usb/autorun.sh ]] || fail "autorun.sh is missing or not executable"
  # Targets in the project folder, by any path, are refused; a folder beside it with a longer
  # name is not.
  ln -s pub pub-link
  for target in pub pub/media pub-link pub/media/..; do
    run 1 publish-inside publish pub/Menu.kesprj --folder "$target" --player "$player"
    contains publish-inside.err "Selected folder can not be in the current project folder."
  done
  run 0 publish-beside publish pub/Menu.kesprj --folder pub2 --player "$player"
  [[ -f pub2/autorun.sh ]] || fail "publishing beside the project folder copied nothing"
  run 1 publish-pulled publish pub/Menu.kesprj --folder pulled-drive --player "$player"
  contains publish-pulled.err "can not be found"
  # ---- publishing an ISO image, saved inside the project folder (it must not land in itself)
  run 0 publish-iso publish pub/Menu.kesprj --iso pub/disc.iso --label "ISO Disc" --player "$player"
  contains publish-iso.out "========== ADD FILES TO CD/DVD LAYOUT"
  xorriso -indev pub/disc.iso -pvd_info 2>/dev/null | grep -q "^Volume Id    : ISO Disc$" ||
    fail "the image's volume id is not the label"
  mkdir iso-out
  xorriso -osirrox on -indev pub/disc.iso -extract / iso-out >/dev/null 2>&1 ||
    fail "the image does not extract"
  diff -r pub iso-out >iso.diff
  has iso.diff "Only in pub: Menu.kesprj"
  has iso.diff "Only in pub: disc.iso"
  [[ $(wc -l <iso.diff) -eq 2 ]] || fail "the image differs from the folder: $(cat iso.diff)"
  [[ -x iso-out/$(basename "$built") ]] || fail "the image's application is not executable"
  xorriso -md5 on -indev pub/disc.iso -check_md5 FAILURE -- >iso-md5.out 2>&1 ||
    fail "the image's MD5 check failed: $(tail -5 iso-md5.out)"
  run 2 publish-both publish pub/Menu.kesprj --iso x.iso --folder usb --player "$player"
  # A file name that would build outside the project folder is refused at build and publish.
  run 0 export-pub export pub/Menu.kesprj -o pub.json
  sed 's/"AppFileName": "[^"]*"/"AppFileName": "..\/evil"/' pub.json >evil.json
  contains evil.json '"AppFileName": "../evil"'
  mkdir -p evil
  run 0 import-evil import evil.json -o evil/Evil.kesprj
  run 1 publish-evil publish evil/Evil.kesprj --folder usb --player "$player"
  contains publish-evil.err "Invalid file name!"
  run 1 build-evil build evil/Evil.kesprj --player "$player"
  contains build-evil.err "Invalid file name!"
  [[ $(ls -A evil) == Evil.kesprj ]] || fail "a refused build wrote: $(ls -A evil)"
fi

finish "kestrel-cli"
