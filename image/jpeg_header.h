#pragma once
// The segments of a JPEG's header, walked with bounded reads: each holds at most 65533 bytes.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

// Calls visit(marker, payload) for each segment with a length before the image data, in the
// file's order; visit returns false to end the walk. Nothing for a file that is not a JPEG or
// past where it is cut short. file: the program's opening of the picture, left where it was.
void ForEachJpegSegment(std::FILE* file,
                        const std::function<bool(uint8_t marker, std::vector<uint8_t>& payload)>& visit);
