/*
 * Checks a BMP's two headers and later unpacks its rows, centred, into an n x n buffer of blue,
 * green, red bytes. OpenBmpFile has to succeed first: it fills the BmpFile and leaves the stream
 * at byte 54, from where DecodeBmpPixels goes on through the colour table, any gap and the rows.
 * Rows of 24 bits are first offered to ReadTrueColourRows; where that gives no answer they take
 * the block path of the other depths, read by one thread and unpacked in parallel. RowsInPlaceAt
 * only computes an offset and leaves the stream where it is.
 */
#include "image/bmp_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "core/little_endian.h"
#include "image/bmp_true_colour_rows.h"
#include "image/picture.h"
#include "core/parallel.h"

namespace {

constexpr int32_t largestSide = 8192;
constexpr uint32_t headerBytes = 14 + 40;
// At least one row is read even if it were longer. A 24-bit row of 8192 pixels has 24576 bytes, so
// a block then holds 85 rows.
constexpr size_t blockBytes = size_t(2) << 20; // rows read at once

// Negative sides fail too, so a top-down BMP, which has a negative height, is turned away and the
// rows can be taken as running bottom up.
bool SideAllowed(int32_t side) { return side > 0 && side <= largestSide; }

struct PaletteFormat {
    int32_t largestCount; // 0: no colour table
    ReadError countError;
};

// The error of the default case is never reported, as ReadPalette returns on a largestCount of 0
// before it looks at countError.
PaletteFormat PaletteOf(int32_t bitCount) {
    switch (bitCount) {
    case 1: return {2, ReadError::tooManyMonochromeColours};
    case 4: return {16, ReadError::tooManySixteenColours};
    case 8: return {256, ReadError::tooMany256Colours};
    default: return {0, ReadError::tooMany256Colours};
    }
}

bool BitCountSupported(int32_t bitCount) {
    switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
    }
}

// Entries as in the file: blue, green, red, reserved. Unsupplied entries stay black.
struct Palette {
    // There are 256 entries whatever the depth, so an index taken from a pixel byte stays inside
    // the array and DecodePixel needs no check.
    uint8_t entries[256][4] = {};
};

// Reads the colour table of a 1, 4 or 8-bit file, one entry per read.
Result ReadPalette(std::FILE* file, const char* path, const BmpHeaderInfo& info, Palette& palette,
                   uint32_t& consumed) {
    const PaletteFormat format = PaletteOf(info.bitCount);
    if (!format.largestCount) return {};
    // A count of 0 in the header stands for the full table: an 8-bit file then has 256 entries.
    const int32_t count = info.colorsUsed ? info.colorsUsed : format.largestCount;
    // The count is signed, so a header value of 2^31 or more shows up as negative and is refused
    // here, before it could run past the entries.
    if (count < 1 || count > format.largestCount) return Result(format.countError, path);
    for (int32_t i = 0; i < count; ++i)
        if (std::fread(palette.entries[i], 1, 4, file) != 4) return Result(ReadError::paletteCut, path);
    // Keeps the caller's position in step with the stream: a full 8-bit table moves it from 54 to
    // 54 + 1024 = 1078.
    consumed += 4 * uint32_t(count);
    return {};
}

// Where the rows start: bfOffBits where it lies beyond the colour table and the rows fit
// after it; a file whose offset points past its end has the rows right after the table.
uint32_t FirstRowAt(const BmpFile& bmp, uint32_t afterPalette, size_t rowBytes) {
    const uint32_t offset = bmp.info.pixelOffset;
    if (offset <= afterPalette) return afterPalette;
    // Summed in 64 bits, since an offset near 2^32 plus the rows would wrap in 32 and seem to fit.
    const uint64_t end = uint64_t(offset) + uint64_t(rowBytes) * uint64_t(bmp.info.height);
    return end <= uint64_t(bmp.size) ? offset : afterPalette;
}

// Reads and drops the bytes up to the first row; the file is read strictly forward.
bool SkipTo(std::FILE* file, uint32_t position, uint32_t target) {
    uint8_t discard[4096];
    // A target at or before the position gives 0; the bare unsigned difference would wrap to a
    // huge count.
    uint32_t remaining = target > position ? target - position : 0;
    while (remaining > 0) {
        const size_t chunk = remaining < sizeof discard ? remaining : sizeof discard;
        if (std::fread(discard, 1, chunk, file) != chunk) return false;
        remaining -= uint32_t(chunk);
    }
    return true;
}

// Pixel x of a file row as blue, green, red.
template <int bits>
void DecodePixel(const uint8_t* row, int32_t x, const Palette& palette, uint8_t* out) {
    const uint8_t* colour;
    if constexpr (bits == 1) {
        // The leftmost pixel is in the highest bit: x = 10 takes bit 5 of row[1].
        colour = palette.entries[(row[x / 8] >> (7 - x % 8)) & 1];
    } else if constexpr (bits == 4) {
        // The even pixel of each pair is in the high four bits, the odd one in the low four.
        colour = palette.entries[x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4];
    } else if constexpr (bits == 8) {
        colour = palette.entries[row[x]];
    } else if constexpr (bits == 16) {
        // Five bits a channel with blue lowest; the top bit is ignored. The shifts put each
        // channel in the upper five bits of its byte, so a full channel of 31 becomes 248, not
        // 255.
        const uint32_t v = ReadU16(row + 2 * x);
        out[0] = uint8_t((v & 0x1F) << 3);
        out[1] = uint8_t((v & 0x3E0) >> 2);
        out[2] = uint8_t((v & 0x7C00) >> 7);
        return;
    } else {
        // The colour is already stored as bytes in the output's order. At 32 bits the step is four
        // bytes and the fourth is not copied.
        colour = row + (bits / 8) * x;
    }
    out[0] = colour[0];
    out[1] = colour[1];
    out[2] = colour[2];
}

// Stores the picture columns [first, last) of one row into a destination row.
template <int bits>
void PlaceRow(const uint8_t* row, int32_t first, int32_t last, int32_t left,
              const Palette& palette, uint8_t* destinationRow) {
    // The caller has to choose first so that x + left is not negative, as the sum is converted to
    // size_t.
    for (int32_t x = first; x < last; ++x)
        DecodePixel<bits>(row, x, palette, destinationRow + 3 * size_t(x + left));
}

// Chooses the decoder once per row, which keeps the test of the depth out of the pixel loop.
// Another depth would place nothing; DecodeBmpPixels refuses those before it gets here.
void PlaceRow(int32_t bitCount, const uint8_t* row, int32_t first, int32_t last, int32_t left,
              const Palette& palette, uint8_t* destinationRow) {
    switch (bitCount) {
    case 1: PlaceRow<1>(row, first, last, left, palette, destinationRow); break;
    case 4: PlaceRow<4>(row, first, last, left, palette, destinationRow); break;
    case 8: PlaceRow<8>(row, first, last, left, palette, destinationRow); break;
    case 16: PlaceRow<16>(row, first, last, left, palette, destinationRow); break;
    case 24: PlaceRow<24>(row, first, last, left, palette, destinationRow); break;
    case 32: PlaceRow<32>(row, first, last, left, palette, destinationRow); break;
    }
}

} // namespace

Result OpenBmpFile(const InputFile& input, const char* path, BmpFile& bmp, ProgressReporter& reporter) {
    // Dropped first and set again only after the last check, so a failed open leaves IsOpen false
    // even if bmp held a file before.
    bmp.Close();
    std::FILE* const file = input.File();
    if (!input.Rewind()) return Failed(reporter, Result(ReadError::cannotOpen, path, 0, errno));
    const auto reject = [&](ReadError error) { return Failed(reporter, Result(error, path)); };
    uint8_t fileHeader[14];
    if (std::fread(fileHeader, 1, sizeof fileHeader, file) != sizeof fileHeader)
        return reject(ReadError::fileHeaderCut);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') return reject(ReadError::notBitmap);
    uint8_t infoHeader[40];
    if (std::fread(infoHeader, 1, sizeof infoHeader, file) != sizeof infoHeader)
        return reject(ReadError::headerCut);
    if (ReadU32(infoHeader) != 40) return reject(ReadError::notWindowsBitmap);
    if (ReadU32(infoHeader + 16) != 0) return reject(ReadError::compressed);
    const int32_t width = ReadI32(infoHeader + 4);
    const int32_t height = ReadI32(infoHeader + 8);
    if (!SideAllowed(width) || !SideAllowed(height)) return reject(ReadError::sizeOutOfRange);

    BmpHeaderInfo& info = bmp.info;
    info.width = width;
    info.height = height;
    // The depth is not checked here: a file with an unsupported one opens, and DecodeBmpPixels
    // refuses it.
    info.bitCount = int32_t(ReadU16(infoHeader + 14));
    info.colorsUsed = ReadI32(infoHeader + 32);
    info.xPelsPerMeter = ReadI32(infoHeader + 24);
    info.yPelsPerMeter = ReadI32(infoHeader + 28);
    info.pixelOffset = ReadU32(fileHeader + 10);
    bmp.size = input.Size();
    bmp.file = file;
    return {};
}

int64_t RowsInPlaceAt(const BmpFile& bmp, int32_t n) {
    const BmpHeaderInfo& info = bmp.info;
    if (!bmp.IsOpen() || info.bitCount != 24 || info.width != n || info.height != n) return -1;
    const size_t rowBytes = BmpRowBytes(n);
    if (rowBytes != 3 * size_t(n)) return -1; // padded rows
    const uint64_t at = FirstRowAt(bmp, headerBytes, rowBytes);
    // Still needed after FirstRowAt, which falls back to the end of the headers without checking
    // that the rows fit from there.
    return at + rowBytes * uint64_t(n) <= uint64_t(bmp.size) ? int64_t(at) : -1;
}

Result DecodeBmpPixels(BmpFile& bmp, const char* path, int32_t n, uint8_t* destination,
                       ProgressReporter& reporter) {
    const BmpHeaderInfo& info = bmp.info;
    std::FILE* const file = bmp.file;
    if (!BitCountSupported(info.bitCount))
        return Failed(reporter, Result(ReadError::unsupportedBitCount, path, info.bitCount));
    // The row length and every index below rely on the size OpenBmpFile accepted.
    if (!SideAllowed(info.width) || !SideAllowed(info.height))
        return Failed(reporter, Result(ReadError::sizeOutOfRange, path));
    // Rows are padded to whole groups of 32 bits: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 groups, 16 bytes.
    const size_t rowBytes = (size_t(info.width) * size_t(info.bitCount) + 31) / 32 * 4;

    Palette palette;
    // Counts the bytes taken from the stream so far, which SkipTo needs to know how many to drop.
    uint32_t position = headerBytes;
    if (Result read = ReadPalette(file, path, info, palette, position); !read)
        return Failed(reporter, read);

    // Negative where the picture is wider than the work area, which crops it on both sides: width
    // 300, n = 256 and a left of -22 keep columns 22 to 277.
    const int32_t left = PictureLeft(n, info.width);
    // Picture columns that land inside the work area.
    const RowPlacement place = {PictureBottom(n, info.height), left, left < 0 ? -left : 0,
                                n - left < info.width ? n - left : info.width};
    // An empty answer means nothing was read, so the stream is still just after the colour table
    // and the block path can go on from there.
    if (info.bitCount == 24) {
        if (std::optional<Result> read = ReadTrueColourRows(bmp, path, FirstRowAt(bmp, position, rowBytes),
                                                            rowBytes, place, n, destination, reporter))
            return *read;
    }

    // The rows are read a block at a time and each block decoded on every core.
    const int32_t blockRows = int32_t(std::clamp<size_t>(blockBytes / rowBytes, 1, size_t(info.height)));
    // Freed by hand, so each return below this point has to free it first.
    uint8_t* block = static_cast<uint8_t*>(std::malloc(rowBytes * size_t(blockRows)));
    if (!block) return Failed(reporter, Result(ReadError::rowBufferFailed, path));
    if (!SkipTo(file, position, FirstRowAt(bmp, position, rowBytes))) {
        std::free(block);
        return Failed(reporter, Result(ReadError::dataCut, path));
    }

    for (int32_t r0 = 0; r0 < info.height; r0 += blockRows) {
        const int32_t wanted = std::min(blockRows, info.height - r0);
        // Counted in bytes, not rows, so that a short read can be divided into the rows that
        // arrived whole.
        const size_t got = std::fread(block, 1, rowBytes * size_t(wanted), file);
        // The whole rows before a cut are kept, as when the rows are read one by one.
        const int32_t whole = int32_t(got / rowBytes);
        ParallelFor(whole, [&](int begin, int end) {
            for (int32_t i = begin; i < end; ++i) {
                const int32_t y = r0 + i + place.bottom;
                // Rows above or below the work area are read but not placed. The others each have
                // a destination row of their own, so the workers never write to the same bytes.
                if (y < 0 || y >= n) continue;
                PlaceRow(info.bitCount, block + size_t(i) * rowBytes, place.first, place.last, place.left,
                         palette, destination + 3 * size_t(y) * size_t(n));
            }
        });
        // Tested only after the whole rows of this block have been placed, which is what keeps
        // them on a failure.
        if (whole < wanted) {
            std::free(block);
            return Failed(reporter, Result(ReadError::dataCut, path));
        }
    }
    std::free(block);
    return {};
}
