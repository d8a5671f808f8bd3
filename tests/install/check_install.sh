#!/usr/bin/env bash
# Installs a build tree into a temporary DESTDIR and checks the desktop layout, its validators, and
# that the program finds its player and notes relative to itself, in the build tree and once
# installed, and nowhere else.
# Usage: check_install.sh BUILD_DIR SONDE_LECTEUR SANITIZED(0|1) SONDE_DEMARRAGE
set -euo pipefail
build=$1
sonde=$2
sanitized=$3
sonde_demarrage=$4
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# Stripped as a package is, so that only what the program itself holds is scanned below.
DESTDIR="$stage" cmake --install "$build" --prefix /opt/velmora-test --strip > /dev/null
root="$stage/opt/velmora-test"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [ -f "$root/$1" ] || fail "missing $1"; }

[ -x "$root/bin/velmora" ] || fail "bin/velmora is missing or not executable"
module=$(find "$root/lib" -path '*/velmora/libvelmora-lecteur.so')
[ -n "$module" ] || fail "the player module is not installed under lib/.../velmora"
for nom in detecteur progres; do
  [ -n "$(find "$root/lib" -path "*/velmora/libvelmora-$nom.so")" ] ||
    fail "the $nom module is not installed under lib/.../velmora"
done
expect_file share/applications/velmora.desktop
expect_file share/metainfo/org.example.velmora.metainfo.xml
expect_file share/icons/hicolor/32x32/apps/velmora.png
expect_file share/icons/hicolor/scalable/apps/velmora.svg
expect_file share/man/man6/velmora.6.gz

count=$(find "$root/share/velmora/sons" -maxdepth 1 -type f -name '*.WAV' | wc -l)
# The standard neck's 37 and the six only other tunings reach.
[ "$count" -eq 43 ] || fail "expected 43 sound files in share/velmora/sons, found $count"
for name in 01_MI1.WAV 12_RE#2.WAV 37_MI4.WAV M3_DO1.WAV 00_RE#1.WAV 39_FA#4.WAV; do
  expect_file "share/velmora/sons/$name"
done
file "$root/share/icons/hicolor/32x32/apps/velmora.png" | grep -q '32 x 32' || fail "icon is not 32x32"

desktop-file-validate "$root/share/applications/velmora.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/org.example.velmora.metainfo.xml" > /dev/null ||
  { appstreamcli validate --no-net "$root/share/metainfo/org.example.velmora.metainfo.xml"; fail "metainfo"; }
grep -qx 'Exec=velmora' "$root/share/applications/velmora.desktop" || fail "Exec"
grep -qx 'Icon=velmora' "$root/share/applications/velmora.desktop" || fail "Icon"

# No installed file may point back into the build folder, where anyone could have put code. A
# sanitizer build is never shipped, and names the files it was built from for its reports.
if [ "$sanitized" = 0 ] && grep -r -a -l -F "$(cd "$build" && pwd)" "$root"; then
  fail "installed files hold the build folder's path"
fi

# The probe plays notes through the player module as the program does; placed beside a program
# (in a bin/ folder) it is seen as that program. Each folder's note holds a value of its own, so
# the recording tells which played.
unrelated="$stage/ailleurs"
mkdir -p "$unrelated"
play_from() {
  local folder=$1 probe=$2
  rm -f "$stage/sortie.raw"
  # Bounded: a probe that hangs (an error box, a server that never answers) is stopped, and what
  # it did not play fails the check below.
  (cd "$folder" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$stage/sortie.raw" \
    timeout -k 5 60 "$probe" jouer 1)
  [ -f "$stage/sortie.raw" ] || return 0
  od -An -v -td2 "$stage/sortie.raw" | tr -s ' ' '\n' | grep -vx -e '' -e 0 | sort -u
}

# Run from the build tree, the program finds what the build wrote there.
[ -n "$(play_from "$unrelated" "$sonde")" ] || fail "from the build tree, the build's note was not heard"

# Installed, it plays from the current directory first (any letter case), else its installed notes.
cp "$sonde" "$root/bin/sonde_lecteur"
"$root/bin/sonde_lecteur" ecrire "$root/share/velmora/sons/01_MI1.WAV" 1111
heard=$(play_from "$unrelated" "$root/bin/sonde_lecteur")
[ "$heard" = 1111 ] || fail "from an unrelated folder, expected the installed note (1111), heard: $heard"
"$root/bin/sonde_lecteur" ecrire "$unrelated/01_mi1.wav" 2222
heard=$(play_from "$unrelated" "$root/bin/sonde_lecteur")
[ "$heard" = 2222 ] || fail "from a folder with its own note, expected it (2222), heard: $heard"

# Installed, the program loads its detector and its "Progrès" window from the installed tree,
# each when first used and none before the first paint.
cp "$sonde_demarrage" "$root/bin/sonde_demarrage"
run_program() {
  (cd "$unrelated" && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$stage/config" \
    XDG_DATA_HOME="$stage/donnees" XDG_RUNTIME_DIR="$stage" PULSE_SERVER="$stage/aucun-serveur" \
    SDL_AUDIODRIVER=dummy timeout -k 5 60 "$root/bin/sonde_demarrage" "$1" 2> "$stage/sonde.log") ||
    { cat "$stage/sonde.log" >&2; fail "the installed program did not run ($1)"; }
}
said=$(run_program guitare)
grep -qx 'premier-affichage: -' <<< "$said" || fail "heavy libraries before the first paint: $said"
grep -q '^guitare: .*libaubio.*libvelmora-detecteur' <<< "$said" || fail "installed detector: $said"
said=$(run_program progres)
grep -q '^progres 1: ouverte | active | .*libQt6Charts.*libvelmora-progres' <<< "$said" ||
  fail "installed Progrès window: $said"

# Without its installed module the program is silent: it loads no other copy, not even the
# build tree's, which is still there.
rm "$module"
heard=$(play_from "$unrelated" "$root/bin/sonde_lecteur")
[ -z "$heard" ] || fail "with the installed module removed, something still played: $heard"
echo "install layout, metadata, installed player and sounds valid"
