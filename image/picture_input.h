#pragma once
// The file a load reads, by whichever reader its content calls for: the program's own BMP
// reader, or the platform's decoder for every other format and for the BMP variants the own
// reader refuses.
#include <cstdint>
#include <vector>

#include "core/progress_reporter.h"
#include "image/bmp_reader.h"
#include "core/input_file.h"
#include "image/picture_file.h"

// What a load takes from the file before its pixels.
struct PictureHeader {
    int32_t width = 0; // upright
    int32_t height = 0;
    int32_t xPelsPerMeter = 0; // as a BMP carries it
    int32_t yPelsPerMeter = 0;
    bool deepSamples = false; // more than 8 bits a sample
    double dpiX = 0.0; // 0: none known
    double dpiY = 0.0;
    std::vector<uint8_t> iccProfile;
    PictureMetadata metadata;
};

struct PictureInput {
    PictureHeader header;
    InputFile file;         // the one opening every reader below reads
    BmpFile bmp;            // open when the own reader reads the file
    OpenedPicture platform; // otherwise
};

// Opens the file (a regular file only) and reads its header; each failure is reported with
// its message. A BMP variant the platform cannot read gets the own reader's message.
Result OpenPictureInput(const char* path, PictureInput& input, ProgressReporter& reporter);

// The opened file's pixels into destination (N x N, zero-filled), centred; the file is
// closed after. Rows placed before a failure stay. A file written to while it was read is
// refused (ReadError::changedWhileRead).
Result DecodePictureInput(PictureInput& input, const char* path, int32_t n, const PlacedPixels& destination,
                          ProgressReporter& reporter);
