#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the bundled example project.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh

# The examples are kept as JSON (readable and diffable); their project files are made from them.
mkdir -p build/examples/welcome build/examples/cdmenu
build/tools/kestrel-cli import examples/welcome/autorun.json -o build/examples/welcome/autorun.kesprj
build/tools/kestrel-cli import examples/cdmenu/autorun.json -o build/examples/cdmenu/autorun.kesprj
# The Gallery's slide show plays the pictures of the project's "pictures" folder, the Video
# page the clip of its "video" folder; the start actions play the tune of its "music" folder.
cp -r examples/cdmenu/pictures examples/cdmenu/music examples/cdmenu/video examples/cdmenu/catalogue build/examples/cdmenu/

# The designer opens on the CD-menu example; its Run command builds the application beside the
# project and plays it.
exec build/app/KestrelStudio build/examples/cdmenu/autorun.kesprj
