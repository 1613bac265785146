#!/usr/bin/env bash
# Installs the Debian packages this project needs, and only those that are missing.
# This is the one place that lists packages; run.sh and test.sh call it. It also fetches, with
# npm, the one dependency that is no Debian package: Ruffle, the Flash player of FlashPlayer
# objects (at the end of this file).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Build tools and libraries, by purpose.
packages=(
  # compilers and build
  build-essential cmake ninja-build ccache pkg-config
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing: clang with its sanitizer and libFuzzer runtime
  clang libclang-rt-14-dev
  # the interpreter benchmark compares with Lua
  lua5.4
  # JSON for the command-line tool (header-only)
  nlohmann-json3-dev
  qt6-base-dev  # QtGui for painting into images (render/), QtWidgets for the windows
  # the form-building benchmark compares with Qt's run-time .ui loader
  qt6-tools-dev libqt6opengl6-dev
  # sound and media: Qt Multimedia on its GStreamer backend (Qt 6.4's default on Linux); the base
  # and good plugins decode WAV, MP3 and OGG and play through PulseAudio or PipeWire, or into a
  # sink that discards the sound where there is no audio device
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # Qt's platforms (offscreen for the widget tests, xcb for the player on a screen), and the
  # virtual X screen that the player's end-to-end test runs on
  qt6-qpa-plugins xvfb xauth
  # typing and clicking into a built application on the virtual screen (the data controls' test)
  xdotool
  # web pages of WebBrowser objects (the extension module libks_web.so)
  qt6-webengine-dev
  # fonts that measure like the ones forms were laid out with: Liberation Sans for "Arial", the
  # Tahoma of fonts-wine for "Tahoma" (objects/Fonts.cpp)
  fonts-liberation2 fonts-wine
  # the PDF reader object: Qt PDF's document and view
  qt6-pdf-dev
  # ISO images and disc writing (publish/); xorriso checks the images in tests and benchmarks
  libisofs-dev libburn-dev xorriso
  # the report tests read the exported PDF's pages and text back
  poppler-utils
  # databases (db/): Qt SQL with its SQLite, PostgreSQL and ODBC drivers, SQLite's and libpq's own
  # interfaces for reading rows fast; the sqlite3 tool checks files in tests, and the PostgreSQL server runs
  # the tests' temporary clusters; the MDB Tools ODBC driver reads the desktop database files of
  # Windows (read-only) and ODBC data sources named in connection strings
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc odbc-mdbtools sqlite3 libsqlite3-dev libpq-dev
  postgresql
)
# npm fetches Ruffle below; a Node.js that brings its own npm will do
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

install_packages() {
  echo "install-deps: installing ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "install-deps: these packages are missing and I am neither root nor able to use sudo: ${missing[*]}" >&2
    exit 1
  fi

  export DEBIAN_FRONTEND=noninteractive
  if ! "${as_root[@]}" apt-get update -q; then
    echo "install-deps: apt-get update failed; cannot install ${missing[*]}" >&2
    exit 1
  fi
  if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    echo "install-deps: apt-get install failed for ${missing[*]}" >&2
    exit 1
  fi
}
((${#missing[@]} == 0)) || install_packages

# Ruffle (the Flash player in WebAssembly) for FlashPlayer objects: a pinned release of the npm
# package, checked against its digest, unpacked into .deps/ruffle without its source maps. The
# build copies that folder beside KestrelStudio (build/app/ruffle) and builds copy it beside
# applications that hold a FlashPlayer; nothing is downloaded when a program runs.
ruffle_version=0.6.0
ruffle_sha256=f434cc95704c2cd594c8e0f06ae2dffa808b434da6723632c46b0e6a905c2a40
ruffle_dir=$root/.deps/ruffle
if [[ "$(cat "$ruffle_dir/.version" 2>/dev/null)" != "$ruffle_version" ]]; then
  echo "install-deps: fetching Ruffle $ruffle_version with npm"
  fetch=$(mktemp -d)
  trap 'rm -rf "$fetch"' EXIT
  (cd "$fetch" && npm pack --silent "@ruffle-rs/ruffle@$ruffle_version" >/dev/null) || {
    echo "install-deps: npm could not fetch @ruffle-rs/ruffle@$ruffle_version" >&2
    exit 1
  }
  tarball=$fetch/ruffle-rs-ruffle-$ruffle_version.tgz
  if ! echo "$ruffle_sha256  $tarball" | sha256sum -c --quiet -; then
    echo "install-deps: the Ruffle package does not have the expected digest" >&2
    exit 1
  fi
  mkdir "$fetch/unpacked" "$fetch/ruffle"
  tar -xzf "$tarball" -C "$fetch/unpacked"
  for file in "$fetch"/unpacked/package/*; do
    case $file in *.map) ;; *) cp "$file" "$fetch/ruffle/" ;; esac
  done
  echo "$ruffle_version" >"$fetch/ruffle/.version"
  mkdir -p "$root/.deps"
  rm -rf "$ruffle_dir.old"
  [[ ! -e $ruffle_dir ]] || mv "$ruffle_dir" "$ruffle_dir.old"
  mv "$fetch/ruffle" "$ruffle_dir"
  rm -rf "$ruffle_dir.old"
fi
