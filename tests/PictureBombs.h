#pragma once
// Pictures that claim to be huge, made at test time: a real PNG of any size
// whose pixels are all black (one bit each, so 30000x30000 compresses to a
// few hundred KiB and decodes to gigabytes), and a JPEG whose frame header
// is rewritten to claim another size than its few bytes hold.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bombs {

inline void putBigEndian32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

inline void putPngChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian32(out, static_cast<std::uint32_t>(
                            crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A PNG's signature and IHDR chunk for width x height grey pixels of one bit.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    putBigEndian32(ihdr, width);
    putBigEndian32(ihdr, height);
    ihdr += std::string("\x01\x00\x00\x00\x00", 5); // bit depth 1, grey, deflate, no filter, no interlace
    putPngChunk(png, "IHDR", ihdr);
    return png;
}

// A whole, valid PNG of width x height grey pixels of one bit, all zero.
inline std::string blackPng(std::uint32_t width, std::uint32_t height) {
    std::string png = pngHeader(width, height);

    // Row by row, so the raw rows never exist in memory all at once.
    const std::vector<Bytef> row(1 + (width + 7) / 8, 0); // filter byte, then the bits
    std::string compressed;
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::vector<Bytef> chunk(1 << 16);
    for (std::uint32_t y = 0; y < height; ++y) {
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            deflate(&z, flush);
            compressed.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    putPngChunk(png, "IDAT", compressed);
    putPngChunk(png, "IEND", "");
    return png;
}

// The JPEG with its frame header claiming width x height, cut after the
// scan's header (a decoder fills in the rest); empty when it has no frame.
inline std::string lyingJpeg(const std::string& jpeg, int width, int height) {
    std::string out = jpeg;
    std::size_t at = 2;
    while (at + 4 <= out.size() && static_cast<unsigned char>(out[at]) == 0xff) {
        const auto marker = static_cast<unsigned char>(out[at + 1]);
        const std::size_t length = (static_cast<unsigned char>(out[at + 2]) << 8) | static_cast<unsigned char>(out[at + 3]);
        if (marker == 0xc0 || marker == 0xc1 || marker == 0xc2) {
            out[at + 5] = static_cast<char>(height >> 8);
            out[at + 6] = static_cast<char>(height & 0xff);
            out[at + 7] = static_cast<char>(width >> 8);
            out[at + 8] = static_cast<char>(width & 0xff);
        }
        if (marker == 0xda) return out.substr(0, at + 2 + length) + std::string("\x00\xff\xd9", 3);
        at += 2 + length;
    }
    return {};
}

} // namespace bombs
