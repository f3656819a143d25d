#pragma once
// Reading a fuzz input as a sequence of choices: past its end every read gives zeros, so a
// target never needs to check the length before it asks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return offset_ >= size_; }
    uint8_t Byte() { return Empty() ? 0 : data_[offset_++]; }
    uint16_t U16() { return uint16_t(Byte() | Byte() << 8); }
    // Up to count bytes, fewer at the end.
    std::string Take(size_t count) {
        const size_t available = Empty() ? 0 : size_ - offset_;
        const size_t taken = count < available ? count : available;
        std::string bytes(reinterpret_cast<const char*>(data_ + offset_), taken);
        offset_ += taken;
        return bytes;
    }
    std::string Rest() { return Take(size_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

// Present under the sanitizers: it writes where their reports go, which stays open when
// libFuzzer closes the target's standard error.
extern "C" void __sanitizer_report_error_summary(const char* summary) __attribute__((weak));

// A broken promise of the code under test: reported like a sanitizer finding.
inline void FuzzCheck(bool holds, const char* what) {
    if (holds) return;
    const std::string summary = std::string("fuzz check failed: ") + what;
    std::fprintf(stderr, "%s\n", summary.c_str());
    if (__sanitizer_report_error_summary) __sanitizer_report_error_summary(summary.c_str());
    std::abort();
}
