#pragma once
// An ICC profile in a JPEG's APP2 "ICC_PROFILE" segments: each holds a sequence number and
// the count of the set beside its part of the profile, so a profile of any size fits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Whether an APP2 payload is a part of a profile.
bool IsProfilePart(const uint8_t* payload, size_t size);

// The profile of the set of APP2 payloads, as libvips joins them (not libjpeg's stricter
// way): a part ("ICC_PROFILE", whatever byte follows) numbered 1 to 100 holding at least one
// byte takes that place, a later one
// replacing an earlier; the profile is the parts from number 1 up to the first one missing.
// The counts the parts give are not looked at; other APP2 payloads are passed over.
std::vector<uint8_t> JoinedProfile(const std::vector<std::vector<uint8_t>>& app2Payloads);

// The file's profile, from the APP2 segments before its image data, so at most 100 parts of
// 65519 bytes; empty where it has none or is no JPEG. file is left where it was.
std::vector<uint8_t> JpegProfile(std::FILE* file);

// The APP2 payloads that carry the profile, as libjpeg writes them: parts of 65519 bytes, the
// last one shorter; none for an empty profile or one needing more than 255 parts.
std::vector<std::vector<uint8_t>> ProfilePayloads(const std::vector<uint8_t>& profile);
