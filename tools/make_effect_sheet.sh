#!/usr/bin/env bash
# The README's sheet of the forty effects: the night sample picture through each effect with
# lumivert-cli, each tile labelled with its name, eight to a row (ImageMagick's montage).
# Usage: make_effect_sheet.sh LUMIVERT_CLI OUTPUT (.jpg or .png)
set -euo pipefail
cli="$1"
sheet="$2"
tools="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$tools/make_sample_picture.py" "$work/night.bmp"
tiles=()
while IFS=$'\t' read -r number name; do
  "$cli" -q "$work/night.bmp" "$work/$number.png" --effect "$number" --original-level 255 --lightness 520
  tiles+=(-label "$name" "$work/$number.png")
done < <("$cli" --list-effects)
montage -font IPAGothic -pointsize 13 -background '#202020' -fill '#e0e0e0' \
  -geometry 144x144+3+3 -tile 8x "${tiles[@]}" -depth 8 -quality 88 -strip "$sheet"
echo "$sheet"
