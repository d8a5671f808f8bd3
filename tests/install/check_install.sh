#!/usr/bin/env bash
# Installs a build tree into a temporary DESTDIR and checks the desktop layout and its validators.
# Usage: check_install.sh BUILD_DIR SONDE_LECTEUR
set -euo pipefail
build=$1
sonde=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /opt/velmora-test > /dev/null
root="$stage/opt/velmora-test"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [ -f "$root/$1" ] || fail "missing $1"; }

[ -x "$root/bin/velmora" ] || fail "bin/velmora is missing or not executable"
expect_file share/applications/velmora.desktop
expect_file share/metainfo/org.example.velmora.metainfo.xml
expect_file share/icons/hicolor/32x32/apps/velmora.png
expect_file share/icons/hicolor/scalable/apps/velmora.svg

count=$(find "$root/share/velmora/sons" -maxdepth 1 -type f -name '*.WAV' | wc -l)
[ "$count" -eq 37 ] || fail "expected 37 sound files in share/velmora/sons, found $count"
for name in 01_MI1.WAV 12_RE#2.WAV 37_MI4.WAV; do expect_file "share/velmora/sons/$name"; done
file "$root/share/icons/hicolor/32x32/apps/velmora.png" | grep -q '32 x 32' || fail "icon is not 32x32"

desktop-file-validate "$root/share/applications/velmora.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/org.example.velmora.metainfo.xml" > /dev/null ||
  { appstreamcli validate --no-net "$root/share/metainfo/org.example.velmora.metainfo.xml"; fail "metainfo"; }
grep -qx 'Exec=velmora' "$root/share/applications/velmora.desktop" || fail "Exec"
grep -qx 'Icon=velmora' "$root/share/applications/velmora.desktop" || fail "Icon"

# The installed program plays from the current directory first (any letter case), else from its
# installed sounds, wherever it is started from. The probe stands beside it in bin/ to be seen
# as the program; each folder holds a note of its own value, so the recording tells which played.
cp "$sonde" "$root/bin/sonde_lecteur"
"$root/bin/sonde_lecteur" ecrire "$root/share/velmora/sons/01_MI1.WAV" 1111
unrelated="$stage/ailleurs"
mkdir -p "$unrelated"
play_from() {
  rm -f "$stage/sortie.raw"
  (cd "$1" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$stage/sortie.raw" "$root/bin/sonde_lecteur" jouer 1)
  od -An -v -td2 "$stage/sortie.raw" | tr -s ' ' '\n' | grep -vx -e '' -e 0 | sort -u
}
heard=$(play_from "$unrelated")
[ "$heard" = 1111 ] || fail "from an unrelated folder, expected the installed note (1111), heard: $heard"
"$root/bin/sonde_lecteur" ecrire "$unrelated/01_mi1.wav" 2222
heard=$(play_from "$unrelated")
[ "$heard" = 2222 ] || fail "from a folder with its own note, expected it (2222), heard: $heard"
echo "install layout, metadata and installed sounds valid"
