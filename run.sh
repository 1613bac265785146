#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
# The designer does not exist yet: the command-line tool shows what it can do.
exec build/tools/kestrel-cli --help
