#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks its contents and dependencies.
# Usage: check_deb.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb=$(find "$out" -maxdepth 1 -name 'velmora_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no package built" >&2; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in fonts-liberation2 libqt6widgets6 libsdl2-mixer-2.0-0 libc6; do
  grep -q "\b$lib\b" <<< "$depends" || fail "Depends lacks $lib"
done
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/velmora ./usr/share/applications/velmora.desktop \
  ./usr/share/velmora/sons/01_MI1.WAV ./usr/share/icons/hicolor/scalable/apps/velmora.svg; do
  grep -qF "$path" <<< "$contents" || fail "package lacks $path"
done
echo "package $(basename "$deb") is complete"
