#include "core/row_file.h"

// Windows' loads copy their rows: nothing is kept.
bool RowFile::Keep(const InputFile&, uint64_t) { return false; }

void RowFile::Read(uint64_t, size_t, uint8_t*) const {}
