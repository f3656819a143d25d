#include "image/jpeg_profile.h"

#include <algorithm>
#include <cstring>

#include "image/jpeg_header.h"

namespace {

constexpr uint8_t app2 = 0xE2;
constexpr char signature[] = "ICC_PROFILE"; // with its terminator
// The signature, the part's sequence number and the count of parts.
constexpr size_t overhead = sizeof signature + 2;
// A segment's payload is at most 65533 bytes.
constexpr size_t largestPart = 0xFFFF - 2 - overhead;
// What libjpeg writes (the number is one byte) and what libvips reads.
constexpr size_t mostParts = 255, mostPartsRead = 100;

// The parts met so far, each in its number's place.
class ProfileParts {
public:
    // libvips looks at the signature's letters only, and passes over a part with no byte.
    void Take(std::vector<uint8_t>& payload) {
        if (payload.size() <= overhead || std::memcmp(payload.data(), signature, sizeof signature - 1) != 0) return;
        const size_t number = payload[overhead - 2];
        if (number >= 1 && number <= mostPartsRead) parts_[number - 1] = std::move(payload);
    }
    std::vector<uint8_t> Joined() const {
        std::vector<uint8_t> profile;
        for (const std::vector<uint8_t>& part : parts_) {
            if (part.empty()) break;
            profile.insert(profile.end(), part.begin() + overhead, part.end());
        }
        return profile;
    }

private:
    std::vector<uint8_t> parts_[mostPartsRead];
};

} // namespace

bool IsProfilePart(const uint8_t* payload, size_t size) {
    return size >= overhead && std::memcmp(payload, signature, sizeof signature) == 0;
}

std::vector<uint8_t> JoinedProfile(const std::vector<std::vector<uint8_t>>& app2Payloads) {
    ProfileParts parts;
    for (std::vector<uint8_t> payload : app2Payloads) parts.Take(payload);
    return parts.Joined();
}

std::vector<uint8_t> JpegProfile(std::FILE* file) {
    ProfileParts parts;
    ForEachJpegSegment(file, [&](uint8_t marker, std::vector<uint8_t>& payload) {
        if (marker == app2) parts.Take(payload);
        return true;
    });
    return parts.Joined();
}

std::vector<std::vector<uint8_t>> ProfilePayloads(const std::vector<uint8_t>& profile) {
    const size_t count = (profile.size() + largestPart - 1) / largestPart;
    std::vector<std::vector<uint8_t>> payloads;
    if (count == 0 || count > mostParts) return payloads;
    for (size_t number = 1; number <= count; ++number) {
        const auto from = profile.begin() + std::ptrdiff_t((number - 1) * largestPart);
        const auto to = profile.begin() + std::ptrdiff_t(std::min(profile.size(), number * largestPart));
        std::vector<uint8_t> payload(signature, signature + sizeof signature);
        payload.push_back(uint8_t(number));
        payload.push_back(uint8_t(count));
        payload.insert(payload.end(), from, to);
        payloads.push_back(std::move(payload));
    }
    return payloads;
}
