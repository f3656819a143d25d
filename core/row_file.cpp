#include "core/row_file.h"

#include <utility>

RowFile& RowFile::operator=(RowFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle = std::exchange(other.handle, -1);
        firstRowAt = other.firstRowAt;
    }
    return *this;
}
