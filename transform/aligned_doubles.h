#pragma once
// Work vectors of doubles on 64-byte boundaries, as the lane kernels' loads want them.
#include <cstddef>
#include <memory>
#include <new>

struct AlignedDelete {
    void operator()(double* data) const { ::operator delete[](data, std::align_val_t(64)); }
};
using AlignedDoubles = std::unique_ptr<double[], AlignedDelete>;

inline AlignedDoubles AllocateAligned(size_t count) {
    return AlignedDoubles(static_cast<double*>(::operator new[](count * sizeof(double), std::align_val_t(64))));
}
