#!/usr/bin/env bash
# Installs into a temporary prefix, checks the tree, starts the installed game
# through its launcher and saves a game there: record.dat must land in the
# installed program's own folder.
set -u
export PORON_NO_DIALOG=1  # a failure must end the test, not wait on a message box
build=$1
id=$2  # the game's one name: its menu entry and its icon
prefix=$(mktemp -d)
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
for f in lib/poron/poron lib/poron/data/Birdcrw2.wav lib/poron/data/d01.mid bin/poron \
         share/applications/$id.desktop share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
[ -L "$prefix/bin/poron" ] || { echo "FAIL: bin/poron is not a link to the program"; exit 1; }
entry=$prefix/share/applications/$id.desktop
desktop-file-validate "$entry" || { echo "FAIL: desktop entry"; exit 1; }
grep -q "^Exec=$prefix/bin/poron$" "$entry" || { echo "FAIL: desktop entry does not start the installed launcher"; exit 1; }
for key in Icon StartupWMClass; do
  grep -qx "$key=$id" "$entry" || { echo "FAIL: the desktop entry's $key is not $id"; exit 1; }
done
grep -q "$prefix/bin/poron" "$build/install_manifest.txt" || { echo "FAIL: launcher not in the manifest"; exit 1; }
echo "install tree: program, data, launcher, desktop entry and icons in place"
# A saved stage-2 game, continued, started and saved again from the launcher.
printf '%s' 020000001027000000000000000000000000000000000000 | xxd -r -p >"$prefix/lib/poron/record.dat"
exec xvfb-run -a -s "-screen 0 640x480x24" bash "$(dirname "$0")/save_inner.sh" "$prefix"
