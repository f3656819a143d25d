#pragma once
// A loaded file's samples wider than 8 bits, kept beside the window's picture for its 16-bit
// saves (each as Picture::targetDeep holds them). The picture itself keeps none: its plane,
// view and 8-bit saves come from its bytes, as for any file.
#include <cstdint>
#include <utility>

#include "image/picture.h"

struct KeptSamples {
    uint16_t* target = nullptr; // null: the file had none, or they did not fit
    uint16_t* background = nullptr;

    KeptSamples() = default;
    KeptSamples(KeptSamples&& other) noexcept { *this = std::move(other); }
    KeptSamples& operator=(KeptSamples&& other) noexcept {
        std::swap(target, other.target);
        std::swap(background, other.background);
        return *this;
    }
    KeptSamples(const KeptSamples&) = delete;
    KeptSamples& operator=(const KeptSamples&) = delete;
    ~KeptSamples() { Release(); }
    void Release() {
        ReleaseBuffer(target);
        ReleaseBuffer(background);
    }
    bool Any() const { return target || background; }
};
