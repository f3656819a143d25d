#pragma once
// The IPTC block as each format holds it: a JPEG's Photoshop segment holds the records inside
// a Photoshop resource block ("Photoshop 3.0\0", resource 0x0404), a TIFF's tag the records
// alone. An input gives either.
#include <cstdint>
#include <vector>

// The IPTC records of the block: a resource block's 0x0404 resource (none where it has none or
// cannot be followed), anything else as it is. Nothing outside the block is read.
std::vector<uint8_t> IptcRecords(const std::vector<uint8_t>& iptc);

// The block as a Photoshop resource block: one already is as it is, records alone are wrapped.
std::vector<uint8_t> PhotoshopIptc(const std::vector<uint8_t>& iptc);
