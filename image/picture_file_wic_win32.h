#pragma once
// What only the WIC side of the picture seam offers: the window's open dialog lists what the
// system's decoders read.
#include <string>
#include <vector>

// The extensions of every installed decoder, lower case with their dots (".png", ".jpg",
// ...), each once, in the order WIC lists them.
std::vector<std::string> DecoderExtensions();
