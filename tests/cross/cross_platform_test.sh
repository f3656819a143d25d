#!/usr/bin/env bash
# lumivert-cli.exe (WIC, under Wine) against the native lumivert-cli (libvips) on the same
# pictures: identical files from PNG and TIFF inputs, from a PNG without a resolution
# identical BMP, PNG and TIFF files and JPEGs with the same resolution fields (as from one of
# 300 dpi), JPEGs' resolutions read the same, and identical 16-bit PNG and TIFF files (from a
# 16-bit PNG too, its samples kept); from a JPEG, whose decoders may differ, the largest
# channel difference is printed; the EXIF and XMP of a JPEG reach a PNG on both, they and its
# IPTC a JPEG, a PNG's EXIF and XMP a PNG, a TIFF's XMP and IPTC a JPEG, and --strip leaves
# them all out; a PNG and a TIFF with their metadata give identical TIFFs; a PNG's and a
# JPEG's EXIF orientation turns them on both; the profile of a JPEG, a PNG and a TIFF reaches
# their JPEG, PNG and TIFF outputs, with --strip too.
# Usage: cross_platform_test.sh NATIVE_CLI WINDOWS_BUILD WORK
# Exit code 77 (skipped) when the Windows build is missing.
set -euo pipefail
# shellcheck source=tests/cross/windows_cli_setup.sh
source "$(dirname "$0")/windows_cli_setup.sh" "$@" cross-platform
python3 "$source_dir/tests/cross/make_cross_fixtures.py" "$pictures"
# The PNG, TIFF and JPEG inputs come from the pattern through the native command line.
for name in pattern.png pattern.tif pattern.jpg; do
  "$native" "$pictures/pattern.bmp" "$pictures/$name" --save-mode trimmed
done

failures=0
run_both() { # input, output stem, options...; OUTPUT_EXTENSION (default bmp) names the format
  local input="$1" stem="$2" extension="${OUTPUT_EXTENSION:-bmp}"
  shift 2
  "$native" "$pictures/$input" "$pictures/$stem-linux.$extension" "$@"
  lumivert_wine "$exe" "$(windows_path "$pictures/$input")" "$(windows_path "$pictures/$stem-windows.$extension")" \
    "$@" 2>/dev/null
}

expect_identical() { # output stem, extension, what was run
  if cmp -s "$pictures/$1-linux.$2" "$pictures/$1-windows.$2"; then
    echo "ok   $3: identical on Linux and Windows"
  else
    echo "FAIL $3: the two files differ"
    failures=$((failures + 1))
  fi
}

expect_text() { # what was run, what came of it, what should have
  if [ "$2" = "$3" ]; then
    echo "ok   $1: $2"
  else
    echo "FAIL $1: $2, not $3"
    failures=$((failures + 1))
  fi
}

bmp_numbers() { # output stem, offset: the two 32-bit numbers there in its BMPs, Linux's first
  for platform in linux windows; do
    python3 -c 'import struct, sys
print(*struct.unpack_from("<ii", open(sys.argv[1], "rb").read(), int(sys.argv[2])))' "$pictures/$1-$platform.bmp" "$2"
  done | tr '\n' ' '
}

for input in pattern.png pattern16.png pattern.tif; do
  for options in "--save-mode internal" "--effect 3 --save-mode trimmed" "--effect 12:inverse --size 512 --save-mode internal"; do
    stem="${input%.*}-${input##*.}-$(printf '%s' "$options" | tr -c 'a-z0-9' '_')"
    # shellcheck disable=SC2086
    run_both "$input" "$stem" $options
    expect_identical "$stem" bmp "$input $options"
  done
done

for extension in bmp png tif; do
  OUTPUT_EXTENSION="$extension" run_both plain.png "plain-$extension" --effect 3
  expect_identical "plain-$extension" "$extension" "a PNG without a resolution to .$extension"
done

# Wine's JPEG encoder ignores the quality, so the JPEGs compare by their header's fields.
no_exif_resolution="EXIF XResolution none YResolution none ResolutionUnit none"
for input in "plain.png:units 0 density 1x1" "dense.png:units 1 density 300x300"; do
  expected="JFIF ${input#*:} ; $no_exif_resolution"
  input="${input%%:*}"
  OUTPUT_EXTENSION=jpg run_both "$input" "${input%.png}-fields" --effect 3
  for platform in linux windows; do
    expect_text "$input to .jpg on $platform" \
      "$(python3 "$source_dir/tests/cross/jpeg_fields.py" "$pictures/${input%.png}-fields-$platform.jpg")" "$expected"
  done
done

# A JPEG's resolution is read the same on both (WIC makes up 96 dpi for one without, libvips
# 72, and Wine's WIC reads no EXIF one): the BMPs' pixels per metre.
python3 "$source_dir/tests/cross/make_cross_fixtures.py" --exif-resolution "$pictures/dense-fields-linux.jpg" \
  "$pictures/exif-resolution.jpg"
for input in "plain-fields-linux.jpg:0" "dense-fields-linux.jpg:11811" "exif-resolution.jpg:7874"; do
  expected="${input#*:}"
  input="${input%%:*}"
  run_both "$input" "${input%.jpg}-read"
  expect_text "$input read in pixels per metre, Linux then Windows" "$(bmp_numbers "${input%.jpg}-read" 38)" \
    "$expected $expected $expected $expected "
done

for extension in png tif; do
  OUTPUT_EXTENSION="$extension" run_both pattern.png "deep-$extension" --effect 3 --depth 16 --save-mode internal
  expect_identical "deep-$extension" "$extension" "--depth 16 to .$extension"
done
# A 16-bit input keeps its samples on both, in every save mode.
for options in "--save-mode internal" "--save-mode trimmed" "--save-mode visible --view 150x100 --zoom 1 --shift 20,9"; do
  stem="deep16-$(printf '%s' "$options" | tr -c 'a-z0-9' '_')"
  # shellcheck disable=SC2086
  OUTPUT_EXTENSION=png run_both pattern16.png "$stem" --effect 3 --depth 16 $options
  expect_identical "$stem" png "pattern16.png --depth 16 $options"
done

python3 "$source_dir/tests/cross/make_cross_fixtures.py" --camera "$pictures/pattern.jpg" "$pictures/camera.jpg"
OUTPUT_EXTENSION=png run_both camera.jpg camera
for platform in linux windows; do
  if grep -q "Cross Camera" "$pictures/camera-$platform.png" && grep -q "adobe:ns:meta" "$pictures/camera-$platform.png"; then
    echo "ok   a JPEG's EXIF and XMP reach the PNG on $platform"
  else
    echo "FAIL a JPEG's EXIF and XMP are missing from the PNG on $platform"
    failures=$((failures + 1))
  fi
done

# A run keeps the blocks the output's format holds, as libvips reads them back (the camera,
# the date taken, the XMP, the IPTC and its caption's bytes; a TIFF's bare IPTC records go
# into the JPEG's Photoshop block); --strip writes none.
camera_fields='^exif-ifd0-Make: Cross Camera|^exif-ifd2-DateTimeOriginal: 2026:05:17 10:20:30|^xmp-data:|^iptc-data:'
count_fields() { # file
  { vipsheader -a "$1"; grep -ac "Cross caption" "$1" | sed 's/^[1-9].*/caption bytes/'; } |
    grep -cE "$camera_fields|^caption bytes" || true
}
for run in "camera.jpg jpg 5" "camera.jpg tif 3" "camera.png png 3" "camera.tif jpg 3"; do
  read -r input extension expected <<<"$run"
  for options in "" --strip; do
    stem="${input%.*}-${input##*.}-to-$extension${options:+-strip}"
    OUTPUT_EXTENSION="$extension" run_both "$input" "$stem" $options
    for platform in linux windows; do
      fields=$(count_fields "$pictures/$stem-$platform.$extension")
      if [ "$fields" -eq "$([ -z "$options" ] && echo "$expected" || echo 0)" ]; then
        echo "ok   $input to .$extension ${options:-without --strip} on $platform: $fields of the $expected fields"
      else
        echo "FAIL $input to .$extension ${options:-without --strip} on $platform: $fields of the $expected fields"
        failures=$((failures + 1))
      fi
    done
  done
done
expect_identical camera-png-to-png png "a PNG with EXIF and XMP to .png"
expect_identical camera-jpg-to-tif tif "a JPEG with EXIF, XMP and IPTC to .tif"
for input in camera.png camera.tif; do
  OUTPUT_EXTENSION=tif run_both "$input" "${input/./-}-to-tif"
  expect_identical "${input/./-}-to-tif" tif "$input (its metadata) to .tif"
done

# The JPEG's profile comes in two APP2 parts, the last one first; libvips reads the outputs'.
python3 "$source_dir/tests/cross/make_cross_fixtures.py" --profile "$pictures/pattern.jpg" "$pictures"
profile_read() { # file
  if vipsheader -f icc-profile-data "$1" 2>/dev/null | base64 -d | cmp -s - "$pictures/profile.icc"; then
    echo "the profile"
  else
    echo "not the profile"
  fi
}
for input in profiled.jpg profiled.png profiled.tif; do
  for extension in jpg png tif; do
    for options in "" --strip; do
      stem="${input/./-}-to-$extension${options:+-strip}"
      OUTPUT_EXTENSION="$extension" run_both "$input" "$stem" --effect 3 $options
      for platform in linux windows; do
        expect_text "$input to .$extension ${options:-without --strip} on $platform" \
          "$(profile_read "$pictures/$stem-$platform.$extension")" "the profile"
      done
    done
  done
done

OUTPUT_EXTENSION=tif run_both odd-parts.jpg odd-parts
expect_text "odd-parts.jpg to .tif on linux" "$(profile_read "$pictures/odd-parts-linux.tif")" "the profile"
expect_identical odd-parts tif "a JPEG whose profile's parts have counts that differ and a gap"

# The EXIF orientation of a PNG and of a JPEG turns the picture on both (its BMP 96 x 160).
python3 "$source_dir/tests/cross/make_cross_fixtures.py" --turned "$pictures/pattern.jpg" "$pictures/turned.jpg"
for input in turned.png turned.jpg; do
  run_both "$input" "${input/./-}" --save-mode trimmed
  expect_text "$input turned upright, Linux then Windows" "$(bmp_numbers "${input/./-}" 18)" "96 160 96 160 "
done
expect_identical turned-png bmp "a turned PNG"

run_both pattern.jpg jpeg --save-mode trimmed
python3 - "$pictures/jpeg-linux.bmp" "$pictures/jpeg-windows.bmp" <<'PY'
import sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
if a[18:26] != b[18:26]:
    sys.exit("FAIL the JPEG's two BMPs differ in size")
print("ok   from the JPEG: largest channel difference between Linux and Windows:",
      max(abs(x - y) for x, y in zip(a[54:], b[54:])))
PY
[ "$failures" -eq 0 ]
