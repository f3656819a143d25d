#pragma once
// The frame a JPEG's or PNG's header declares, read by the program itself with a bounded
// number of bytes, for decoders that decode the whole frame as soon as they open a file.
#include <cstdio>
#include <optional>

#include "image/decode_budget.h"

// None for another format or a header that declares no frame. file: the program's opening of
// the picture, left where it was.
std::optional<DecodeShape> DeclaredShape(std::FILE* file);
