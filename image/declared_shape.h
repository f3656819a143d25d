#pragma once
// The frame a JPEG's or PNG's header declares, read by the program itself with a bounded
// number of bytes, for decoders that decode the whole frame as soon as they open a file.
#include <optional>
#include <string>

#include "image/decode_budget.h"

// None for another format or a header that declares no frame.
std::optional<DecodeShape> DeclaredShape(const std::string& path);
