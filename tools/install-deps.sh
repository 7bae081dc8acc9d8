#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test, when
# any of them is missing. Uses sudo when not run as root.
set -euo pipefail
packages=(
  cmake g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev libx11-dev
  fonts-ipafont-gothic timgm6mb-soundfont librsvg2-bin
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick desktop-file-utils xxd
  openbox  # a window manager on the virtual screen, for the start-up measurement
  dpkg-dev debhelper lintian appstream man-db  # building and checking the Debian package
  fonts-vlgothic fonts-dejavu-core  # the game proven with another Japanese face, and refusing a Latin one
  # the browser build: the compiler, its JS optimiser's parser, the tune's
  # renderer and encoder, and the browser with Node for its driven test
  emscripten node-acorn fluidsynth vorbis-tools chromium nodejs curl
  firefox-esr webkit2gtk-driver  # the site also played in Firefox ESR and WebKitGTK, through their WebDriver
  g++-mingw-w64-x86-64 wine wine64 googletest unzip  # the Windows build and its tests under Wine
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
