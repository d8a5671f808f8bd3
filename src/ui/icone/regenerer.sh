#!/usr/bin/env bash
# Redraws the icon's pictures from velmora.svg (needs rsvg-convert and ImageMagick's convert).
# The program loads the raw RGBA copies: decoding a PNG at start-up costs Qt a scan of its
# image plugins, a few milliseconds before the window can show.
set -euo pipefail
cd "$(dirname "$0")"
for taille in 32 64; do
  rsvg-convert -w "$taille" -h "$taille" velmora.svg -o "icone-$taille.png"
  convert "icone-$taille.png" -depth 8 "rgba:icone-$taille.rgba"
done
