#!/usr/bin/env bash
# A built application with the media objects on a virtual X screen (Xvfb): a MediaPlayer that
# plays a clip once the form shows (a white ball on black), a PDFReader on a one-page document
# written here (a green page with an orange square) and a WebBrowser on a page of the project (a
# purple page). The build must put every extension module beside the application: the player
# loads them from its own folder only (KS_MODULE_DIR is not set). The screen is grabbed and the
# video frame, the document's page and the web page are probed.
#
#   media_screen_test.sh CLI PLAYER GRAB PROJECT_JSON CLIP
#
# The grab is kept as $KS_SCREENSHOT (default /tmp/kestrel-media-screen.png).
set -u

cli=$1 player=$2 grab=$3 json=$4 clip=$5
shot=${KS_SCREENSHOT:-/tmp/kestrel-media-screen.png}
source "$(dirname "$0")/../support/virtual_screen.sh"
export HOME=$work
unset KS_MODULE_DIR

# A PDF of one 200 x 300 page: green, with an orange square 100 wide whose top is 20 below the
# page's top. The cross-reference table holds each object's byte offset in ten digits.
write_pdf() {
  local out=$1 content='0 0.5 0 rg 0 0 200 300 re f 1 0.5 0 rg 50 180 100 100 re f'
  local objects=(
    '<< /Type /Catalog /Pages 2 0 R >>'
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>'
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Contents 4 0 R >>'
    "<< /Length ${#content} >>"$'\nstream\n'"$content"$'\nendstream'
  )
  local offsets=() i
  printf '%%PDF-1.4\n' >"$out"
  for i in "${!objects[@]}"; do
    offsets+=("$(stat -c %s "$out")")
    printf '%d 0 obj\n%s\nendobj\n' $((i + 1)) "${objects[i]}" >>"$out"
  done
  local xref
  xref=$(stat -c %s "$out")
  {
    printf 'xref\n0 %d\n0000000000 65535 f \n' $((${#objects[@]} + 1))
    printf '%010d 00000 n \n' "${offsets[@]}"
    printf 'trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' \
      $((${#objects[@]} + 1)) "$xref"
  } >>"$out"
}

"$cli" import "$json" -o "$work/media.kesprj" >/dev/null || { echo "FAIL: import" >&2; exit 1; }
"$cli" build "$work/media.kesprj" --player "$player" -o "$work/media-app" >/dev/null ||
  { echo "FAIL: build" >&2; exit 1; }
for module in "$(dirname "$player")"/libks_*.so; do
  [[ -e $module ]] || continue
  cmp -s "$module" "$work/$(basename "$module")" ||
    { echo "FAIL: the build left $(basename "$module") behind" >&2; exit 1; }
done
# The objects' files are stored as "\media\clip.ogv", "\docs\page.pdf" and "\site\page.html":
# beside the application.
mkdir "$work/media" "$work/docs" "$work/site"
cp "$clip" "$work/media/clip.ogv"
write_pdf "$work/docs/page.pdf"
printf '<!DOCTYPE html>\n<html><body style="margin:0; background:#8040C0"></body></html>\n' \
  >"$work/site/page.html"

# The form is 680 x 520 without a frame at (20, 20), its colour E0E0E0; the objects are 300 x 230
# at (20, 20), (360, 20) and (20, 270). The video (64 x 48) is stretched over the player's black
# client area above its bar; the document is shown fit to the reader's width from its top.
# Screen points:
checks=(
  195,90=FFFFFF~24    # the ball, which covers the middle of every frame of the clip, at its
  195,145=FFFFFF~24   # top, middle and bottom (a message in place of the video is a few lines
  195,200=FFFFFF~24   # of white text in the middle)
  60,143=000000~24    # the clip's black beside it
  520,165=FF8000      # the document's orange square
  400,85=008000       # its green page
  190,400=8040C0      # the web page
  520,400=E0E0E0      # the form, in the place left free for a FlashPlayer
)
play_and_probe 60 30 "$work/media-app" \
  "the media objects are not on the screen as expected" \
  "the player shows the video, the document and the web page" "${checks[@]}"
