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
constexpr size_t mostParts = 255;

} // namespace

bool IsProfilePart(const uint8_t* payload, size_t size) {
    return size >= overhead && std::memcmp(payload, signature, sizeof signature) == 0;
}

std::vector<uint8_t> JoinedProfile(const std::vector<std::vector<uint8_t>>& app2Payloads) {
    const std::vector<uint8_t>* parts[mostParts + 1] = {};
    size_t count = 0;
    for (const std::vector<uint8_t>& payload : app2Payloads) {
        if (!IsProfilePart(payload.data(), payload.size())) continue;
        const size_t number = payload[overhead - 2], declared = payload[overhead - 1];
        if (count == 0) count = declared;
        if (declared != count || number == 0 || number > count || parts[number]) return {};
        parts[number] = &payload;
    }
    std::vector<uint8_t> profile;
    for (size_t number = 1; number <= count; ++number) {
        if (!parts[number]) return {};
        profile.insert(profile.end(), parts[number]->begin() + overhead, parts[number]->end());
    }
    return profile;
}

std::vector<uint8_t> JpegProfile(std::FILE* file) {
    std::vector<std::vector<uint8_t>> payloads;
    ForEachJpegSegment(file, [&](uint8_t marker, std::vector<uint8_t>& payload) {
        if (marker == app2 && IsProfilePart(payload.data(), payload.size())) payloads.push_back(std::move(payload));
        // A set has at most 255 parts; any more make it broken whatever they say.
        return payloads.size() <= mostParts;
    });
    return JoinedProfile(payloads);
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
