#pragma once
// The bytes of an Ogg Vorbis file as far as its length goes: the first page
// with the identification header (sample rate), a page without a granule
// position, and a last page whose granule position is the sample count. It
// decodes to nothing; a silent run times its sounds from exactly these.
#include <cstdint>
#include <string>

inline std::string oggPage(uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';  // version
    page += '\0';  // header type
    for (int i = 0; i < 8; ++i) page += char(granule >> (8 * i));
    page += std::string(12, '\0');  // serial, sequence, checksum: not read for a length
    page += char(1);
    page += char(packet.size());
    return page + packet;
}

inline std::string oggStub(double seconds, uint32_t rate = 22050) {
    std::string id = "\x01vorbis";
    id += std::string(4, '\0');  // version
    id += char(1);               // channels
    for (int i = 0; i < 4; ++i) id += char(rate >> (8 * i));
    id += std::string(30 - id.size(), '\0');
    const auto samples = static_cast<uint64_t>(seconds * rate + 0.5);
    return oggPage(0, id) + oggPage(~uint64_t(0), std::string(40, 'x')) + oggPage(samples, std::string(40, 'y')) +
           oggPage(~uint64_t(0), std::string(20, 'z'));
}
