#!/usr/bin/env bash
# scripts/install-deps.sh [play|test]: installs the Debian packages that a purpose needs.
#   play  building the game and its data set, and playing it (make play, make install)
#   test  that and everything the tests, benchmarks, fuzzing and tools need (make test; the
#         default)
# Skips the package manager entirely when everything is already there.
set -euo pipefail

purpose="${1:-test}"

# The compiler and make without the rest of build-essential (dpkg-dev and its Perl). The data
# set builder draws with DejaVu's faces: the plain ones are in fonts-dejavu-core, the condensed
# ones in fonts-dejavu-extra. SDL draws the error boxes itself on X11; xfonts-base gives the X
# server the Cyrillic glyphs for them.
play=(
  g++ make cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libepoxy-dev
  libminizip-dev zlib1g-dev libpugixml-dev libx11-dev
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libvorbis-dev
  libgl1-mesa-dri
  xfonts-base
)
test=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool zip unzip stress-ng
  # A window manager, for the tests that run the game as a desktop would.
  openbox
  desktop-file-utils appstream man-db groff-base libgtk-3-bin
  imagemagick python3
  # The locale sources, from which a test builds a locale with a decimal comma (localedef).
  locales
)

case "$purpose" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
