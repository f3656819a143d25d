#pragma once
// An ICC profile in a JPEG's APP2 "ICC_PROFILE" segments: each holds a sequence number and
// the count of the set beside its part of the profile, so a profile of any size fits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Whether an APP2 payload is a part of a profile.
bool IsProfilePart(const uint8_t* payload, size_t size);

// The profile of the set of APP2 payloads, as libjpeg joins them: the parts in their
// sequence numbers' order (1 to the count, whatever order the file gives them), other APP2
// payloads passed over. Empty for a broken set: a count that differs between parts, a
// number of 0, past the count, given twice or missing, or only empty parts.
std::vector<uint8_t> JoinedProfile(const std::vector<std::vector<uint8_t>>& app2Payloads);

// The file's profile, from the APP2 segments before its image data (at most 255 of 65519
// bytes each); empty where it has none or is no JPEG. file is left where it was.
std::vector<uint8_t> JpegProfile(std::FILE* file);

// The APP2 payloads that carry the profile, as libjpeg writes them: parts of 65519 bytes, the
// last one shorter; none for an empty profile or one needing more than 255 parts.
std::vector<std::vector<uint8_t>> ProfilePayloads(const std::vector<uint8_t>& profile);
