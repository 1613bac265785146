#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the bundled example project.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh

# The example is kept as JSON (readable and diffable); its project file is made from it.
mkdir -p build/examples/welcome
build/tools/kestrel-cli import examples/welcome/autorun.json -o build/examples/welcome/autorun.kesprj

# The designer opens the project (its windows come later), then the project is built into an
# application, which is a copy of the same program playing the appended project.
build/app/KestrelStudio build/examples/welcome/autorun.kesprj
build/tools/kestrel-cli build build/examples/welcome/autorun.kesprj --player build/app/KestrelStudio \
  -o build/examples/welcome/welcome
exec build/examples/welcome/welcome
