#!/usr/bin/env bash
# Builds the Debian package poron_VERSION_amd64.deb: a build of its own with
# the system layout (/usr/games/poron, /usr/share/games/poron/data), the
# hardening flags Debian builds with, then CPack's Debian generator.
# Usage: tools/make-deb.sh [build folder]   (default: build-deb/ in the clone)
# Prints the package's path as its last line.
set -euo pipefail
"$(dirname "$0")"/install-deps.sh package
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build-deb}
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPORON_SYSTEM_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)" --target poron poron_icons poron_docs >/dev/null
rm -f "$build"/poron_*.deb
# CPack's staging folders follow the umask; a package's folders must be 0755.
umask 022
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/poron_*_"$(dpkg --print-architecture)".deb
