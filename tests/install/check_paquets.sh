#!/usr/bin/env bash
# Builds the Debian packages twice with the README's own lines, in two unrelated folders (the
# second naming its install folders absolute), and checks that they are bit-identical, complete,
# free of the building machine's paths, and that lintian finds no error or warning in them.
# Usage: check_paquets.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The README's own two lines, in another folder: what a user types is what is checked here.
readme_configure=$(grep -m1 '^cmake -S \. -B build/paquet ' "$source_dir/README.md") ||
  fail "README.md gives no line configuring build/paquet"
grep -qx 'cmake --build build/paquet --target package' "$source_dir/README.md" ||
  fail "README.md gives no line building build/paquet's packages"
read -r -a readme_options <<< "${readme_configure#cmake -S . -B build/paquet }"

build_packages() {
  local build=$1
  shift
  cmake -S "$source_dir" -B "$build" "${readme_options[@]}" "$@" > "$build.log" 2>&1 &&
    cmake --build "$build" --target package >> "$build.log" 2>&1 || { cat "$build.log"; fail "building in $build"; }
}
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
build_packages "$work/premier"
# Folders given absolute, as some packagers give them, must make no difference either.
build_packages "$work/second-dossier" -DCMAKE_INSTALL_BINDIR=/usr/bin -DCMAKE_INSTALL_LIBDIR="/usr/lib/$triplet" \
  -DCMAKE_INSTALL_DATADIR=/usr/share

for deb in "$work"/premier/*.deb; do
  name=$(basename "$deb")
  cmp "$deb" "$work/second-dossier/$name" || fail "$name differs between two builds in two folders"
done
program=$(find "$work/premier" -maxdepth 1 -name 'velmora_*_*.deb')
data=$(find "$work/premier" -maxdepth 1 -name 'velmora-data_*_all.deb')
[ -n "$program" ] && [ -n "$data" ] || fail "expected velmora and velmora-data, found: $(ls "$work/premier")"

version=$(dpkg-deb -f "$program" Version)
depends=$(dpkg-deb -f "$program" Depends)
echo "Depends: $depends"
for dependency in "velmora-data (= $version)" fonts-liberation2 libqt6widgets6 libqt6charts6 libqt6sql6 \
  libqt6sql6-sqlite libsdl2-mixer-2.0-0 libaubio5 libc6; do
  grep -qF "$dependency" <<< "$depends" || fail "Depends lacks $dependency"
done
[ "$(dpkg-deb -f "$program" Recommends)" = "qt6-wayland, qt6-translations-l10n" ] ||
  fail "velmora does not recommend qt6-wayland and qt6-translations-l10n"
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "velmora-data is not Architecture: all"
expect_in() {
  local deb=$1
  shift
  local contents
  contents=$(dpkg-deb -c "$deb")
  for path in "$@"; do grep -qF " ./usr/$path" <<< "$contents" || fail "$(basename "$deb") lacks /usr/$path"; done
}
expect_in "$program" bin/velmora "lib/$triplet/velmora/libvelmora-lecteur.so" \
  "lib/$triplet/velmora/libvelmora-detecteur.so" "lib/$triplet/velmora/libvelmora-progres.so" share/man/man6/velmora.6.gz \
  share/doc/velmora/changelog.Debian.gz share/doc/velmora/copyright share/applications/velmora.desktop \
  share/icons/hicolor/scalable/apps/velmora.svg share/metainfo/org.example.velmora.metainfo.xml
expect_in "$data" share/velmora/sons/01_MI1.WAV "share/velmora/sons/12_RE#2.WAV" share/velmora/sons/37_MI4.WAV \
  share/velmora/sons/M3_DO1.WAV "share/velmora/sons/39_FA#4.WAV" \
  share/doc/velmora-data/changelog.Debian.gz share/doc/velmora-data/copyright
dpkg-deb -c "$program" | grep -q '/share/velmora/sons/' && fail "the notes belong to velmora-data only"
[ -z "$(dpkg-deb --ctrl-tarfile "$program" | tar -t | grep -E 'postinst|postrm|preinst|prerm')" ] ||
  fail "the program's package carries maintainer scripts"

# Nothing installed may name the folders it was built in.
for deb in "$program" "$data"; do dpkg-deb -x "$deb" "$work/arbre"; done
if grep -r -a -l -e "$work" -e "$source_dir" "$work/arbre"; then fail "installed files hold a build path"; fi

lintian --pedantic -I --display-experimental "$program" "$data" 2>&1 | grep -v 'root privileges' | tee "$work/lintian.txt"
if grep -E '^(E|W):' "$work/lintian.txt"; then fail "lintian reports errors or warnings"; fi
echo "packages $(basename "$program") and $(basename "$data") are reproducible, complete and lintian-clean"
