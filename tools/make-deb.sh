#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage, from a
# copy of the clone's files (what git tracks, changed or not, and new files it
# does not ignore) in a folder of its own, so the clone stays clean:
#   <folder>/poron_VERSION.orig.tar.xz, poron_VERSION-1.dsc, .debian.tar.xz,
#   poron_VERSION-1_amd64.deb, poron-dbgsym_VERSION-1_amd64.deb, .buildinfo, .changes
# Installs what the build needs first (the package group of install-deps.sh,
# which holds the Build-Depends of debian/control) when any of it is missing.
# Builds in parallel on every core unless DEB_BUILD_OPTIONS says.
# Usage: tools/make-deb.sh [folder]   (default: build-deb/ in the clone)
# Prints the binary package's path as its last line.
set -euo pipefail
"$(dirname "$0")"/install-deps.sh package
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$src/build-deb}" && cd "${1:-$src/build-deb}" && pwd)

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
upstream=${version%-*}
tree=$out/poron-$upstream
rm -rf "$tree" "$out"/poron_"$upstream"* "$out"/poron-dbgsym_"$upstream"*
mkdir -p "$tree"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$src" --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$tree"
fi

# The upstream tarball: the same files less debian/, the same bytes from any
# clone (names in order, one time stamp, no owners, one set of modes).
stamp=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)
tar -C "$out" --sort=name --mtime="@$stamp" --owner=0 --group=0 --numeric-owner \
  --mode='u+rwX,go+rX,go-w' --exclude="poron-$upstream/debian" -cf - "poron-$upstream" |
  xz -6 -T1 >"$out/poron_$upstream.orig.tar.xz"

export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
(cd "$tree" && dpkg-buildpackage -us -uc)
ls "$out"/poron_"$version"_"$(dpkg --print-architecture)".deb
