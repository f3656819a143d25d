/*
 * Converts IPTC data between bare records and a Photoshop resource block. Both directions test for
 * the signature first, so input already in the wanted form comes back unchanged. IptcRecords walks
 * the resources until it meets the IPTC one and gives nothing if there is none; PhotoshopIptc
 * builds a block holding that single resource.
 */
#include "image/iptc_block.h"

#include <cstring>

namespace {

constexpr char photoshopSignature[] = "Photoshop 3.0"; // with its terminator
constexpr uint8_t resourceSignature[] = {'8', 'B', 'I', 'M'};
constexpr uint32_t iptcResource = 0x0404;

bool IsResourceBlock(const std::vector<uint8_t>& block) {
    return block.size() >= sizeof photoshopSignature &&
           std::memcmp(block.data(), photoshopSignature, sizeof photoshopSignature) == 0;
}

uint32_t BigEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

} // namespace

std::vector<uint8_t> IptcRecords(const std::vector<uint8_t>& iptc) {
    if (!IsResourceBlock(iptc)) return iptc;
    const uint8_t* bytes = iptc.data();
    const size_t size = iptc.size();
    // Each resource: "8BIM", its number, its name (a counted string padded to even), its
    // size and its data padded to even.
    for (size_t at = sizeof photoshopSignature; size - at >= 6 + 2 + 4;) {
        if (std::memcmp(bytes + at, resourceSignature, sizeof resourceSignature) != 0) break;
        const uint32_t id = BigEndian(bytes + at + 4, 2);
        // The count byte is included before rounding to even: no name takes 2 bytes, a name of 3
        // takes 4 and one of 4 takes 6.
        const size_t name = (size_t(bytes[at + 6]) + 2) & ~size_t(1);
        if (size - at - 6 < name + 4) break;
        const size_t data = at + 6 + name + 4;
        const size_t length = BigEndian(bytes + data - 4, 4);
        if (length > size - data) break;
        if (id == iptcResource) return std::vector<uint8_t>(bytes + data, bytes + data + length);
        // Stopping here keeps at below size, so size - at in the loop's condition cannot wrap. A
        // last resource of odd length without its pad byte ends here too.
        if (((length + 1) & ~size_t(1)) >= size - data) break;
        at = data + ((length + 1) & ~size_t(1));
    }
    return {};
}

std::vector<uint8_t> PhotoshopIptc(const std::vector<uint8_t>& iptc) {
    if (iptc.empty() || IsResourceBlock(iptc)) return iptc;
    std::vector<uint8_t> block(photoshopSignature, photoshopSignature + sizeof photoshopSignature);
    block.insert(block.end(), resourceSignature, resourceSignature + sizeof resourceSignature);
    const uint32_t length = uint32_t(iptc.size());
    const uint8_t header[] = {uint8_t(iptcResource >> 8), uint8_t(iptcResource), 0, 0, // no name
                              uint8_t(length >> 24),      uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
    block.insert(block.end(), header, header + sizeof header);
    block.insert(block.end(), iptc.begin(), iptc.end());
    // The pad byte is not counted in the length: 5 bytes of records take 6 but are declared as 5.
    if (iptc.size() % 2) block.push_back(0);
    return block;
}
