#include "engine/render/PictureHeader.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kPngIhdrLength = 13;
// Signature, the chunk's length and type, then width and height.
constexpr std::size_t kPngSizeEnd = 8 + 4 + 4 + 8;
// PNG's own bound on a dimension (2^31 - 1).
constexpr std::uint32_t kPngMaxDimension = 0x7fffffffu;

constexpr std::uint8_t kJpegMarker = 0xff;
constexpr std::uint8_t kJpegStart = 0xd8;     // SOI
constexpr std::uint8_t kJpegEnd = 0xd9;       // EOI
constexpr std::uint8_t kJpegScan = 0xda;      // SOS: the pixels begin
constexpr std::uint8_t kJpegTemporary = 0x01; // TEM, no length
constexpr std::uint8_t kJpegRestart0 = 0xd0, kJpegRestart7 = 0xd7;
// A frame segment: length (2), precision (1), height (2), width (2).
constexpr std::size_t kJpegFrameBytes = 7;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int bigEndian16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

PictureHeader problem(PictureFormat format, const char* what) {
    PictureHeader h;
    h.format = format;
    h.problem = what;
    return h;
}

PictureHeader pngHeader(std::span<const std::uint8_t> b) {
    if (b.size() < kPngSizeEnd) return problem(PictureFormat::Png, "its PNG header is cut short");
    const std::uint8_t* chunk = b.data() + kPngSignature.size();
    const bool ihdr = chunk[4] == 'I' && chunk[5] == 'H' && chunk[6] == 'D' && chunk[7] == 'R';
    if (bigEndian32(chunk) != kPngIhdrLength || !ihdr) {
        return problem(PictureFormat::Png, "its PNG header does not begin with the IHDR chunk");
    }
    const std::uint32_t w = bigEndian32(chunk + 8), h = bigEndian32(chunk + 12);
    if (w == 0 || h == 0 || w > kPngMaxDimension || h > kPngMaxDimension) {
        return problem(PictureFormat::Png, "its PNG header gives an impossible size");
    }
    PictureHeader out;
    out.format = PictureFormat::Png;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return out;
}

// The frame markers (SOF0 to SOF15) but DHT (c4), JPG (c8) and DAC (cc).
bool isFrameMarker(std::uint8_t m) { return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc; }

// Walks the segments the way a decoder reads them, up to the first frame
// marker; anything out of order is refused rather than guessed past.
PictureHeader jpegHeader(std::span<const std::uint8_t> b) {
    std::size_t at = 2; // past SOI
    while (true) {
        if (at >= b.size()) return problem(PictureFormat::Jpeg, "its JPEG header ends before the frame size");
        if (b[at] != kJpegMarker) return problem(PictureFormat::Jpeg, "its JPEG header is damaged");
        while (at < b.size() && b[at] == kJpegMarker) ++at; // fill bytes
        if (at >= b.size()) return problem(PictureFormat::Jpeg, "its JPEG header ends before the frame size");
        const std::uint8_t marker = b[at++];
        if (marker == kJpegStart || marker == kJpegTemporary || (marker >= kJpegRestart0 && marker <= kJpegRestart7)) {
            continue;
        }
        if (marker == kJpegScan || marker == kJpegEnd || marker == 0) {
            return problem(PictureFormat::Jpeg, "its JPEG header has no frame size");
        }
        if (at + 2 > b.size()) return problem(PictureFormat::Jpeg, "its JPEG header ends before the frame size");
        const int length = bigEndian16(b.data() + at);
        if (length < 2) return problem(PictureFormat::Jpeg, "its JPEG header is damaged");
        if (isFrameMarker(marker)) {
            if (static_cast<std::size_t>(length) < kJpegFrameBytes || at + kJpegFrameBytes > b.size()) {
                return problem(PictureFormat::Jpeg, "its JPEG frame header is cut short");
            }
            PictureHeader out;
            out.format = PictureFormat::Jpeg;
            out.height = bigEndian16(b.data() + at + 3);
            out.width = bigEndian16(b.data() + at + 5);
            // A height of 0 is given later in the scan (DNL), which decoders refuse.
            if (out.width == 0 || out.height == 0) return problem(PictureFormat::Jpeg, "its JPEG frame has no size");
            return out;
        }
        at += static_cast<std::size_t>(length);
    }
}

} // namespace

PictureHeader readPictureHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kPngSignature.size() &&
        std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return pngHeader(bytes);
    }
    if (bytes.size() >= 3 && bytes[0] == kJpegMarker && bytes[1] == kJpegStart && bytes[2] == kJpegMarker) {
        return jpegHeader(bytes);
    }
    return problem(PictureFormat::None, "it is no PNG or JPEG picture");
}

bool withinPictureLimits(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           std::int64_t{width} * height <= kMaxPicturePixels;
}

} // namespace engine
