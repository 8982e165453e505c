#!/usr/bin/env bash
# Wraps a PNG image in a Windows icon file (one image, stored as PNG, as Windows Vista and
# later read it): png-to-ico.sh ICON.png ICON.ico
set -euo pipefail
png=$1 ico=$2
read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')
[ "$width" -le 256 ] && [ "$height" -le 256 ] || { echo "png-to-ico.sh: $png is larger than 256 pixels" >&2; exit 1; }
size=$(stat -c %s "$png")
byte() { printf "\\$(printf '%03o' $(($1 & 255)))"; }
le16() { byte "$1"; byte $(($1 >> 8)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
{
  le16 0; le16 1; le16 1               # reserved, type icon, one image
  byte $((width % 256)); byte $((height % 256))  # 256 is written as 0
  byte 0; byte 0                       # no palette, reserved
  le16 1; le16 32                      # planes, bits per pixel
  le32 "$size"; le32 22                # the image's size and where it starts
  cat "$png"
} >"$ico.tmp"
mv "$ico.tmp" "$ico"
