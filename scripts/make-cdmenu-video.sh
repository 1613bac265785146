#!/usr/bin/env bash
# Writes the CD-menu example's video, five silent seconds made here (so it is ours to ship): the
# disc's title on moving blue light, a gold star crossing above it and the disc's contents
# scrolling below, faded in and out so that a repeating player starts again from black. 320 x 180
# Theora at 15 frames a second, about 110 KB.
#
#   scripts/make-cdmenu-video.sh examples/cdmenu/video/intro.ogv
#
# Needs ffmpeg (Debian's package of that name) with its DejaVu font; only to remake the file,
# which is kept in the repository, so scripts/install-deps.sh does not install it.
set -euo pipefail
out=${1:-examples/cdmenu/video/intro.ogv}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
text="drawtext=fontfile=$font"
mkdir -p "$(dirname "$out")"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "color=c=black:s=320x180:r=15:d=5" -vf "\
format=rgb24,\
geq=r='20+20*sin(X/53+T*1.3)':g='60+40*sin(Y/37+X/90+T*1.9)':b='150+70*sin((X-Y)/61+T*1.2)',\
format=yuv420p,\
$text:text='★':fontsize=40:fontcolor=0xFFD040:shadowcolor=black@0.4:shadowx=2:shadowy=2:\
x='10+(w-60)*t/5':y='12+10*sin(t*2.4)',\
$text:text='Demo Disc':fontsize=40:fontcolor=white:shadowcolor=black@0.5:shadowx=2:shadowy=2:\
x=(w-tw)/2:y=(h-th)/2,\
$text:text='pictures  ·  music  ·  video':fontsize=15:fontcolor=white:\
x='w-mod(t*110\,w+tw)':y=h-30,\
fade=t=in:st=0:d=0.6,fade=t=out:st=4.4:d=0.6" \
  -pix_fmt yuv420p -c:v libtheora -q:v 6 -f ogg "$out"
