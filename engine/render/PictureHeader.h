#pragma once
// The size a picture file claims, read from its header alone (a PNG's IHDR
// chunk, a JPEG's first frame marker) before any decoder sees the file, so a
// picture that would decode to gigabytes is refused while it is still a few
// bytes. Bytes that are no PNG or JPEG, or whose header is cut short or
// malformed, give a problem instead of a size.
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

enum class PictureFormat { None, Png, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::None;
    int width = 0;
    int height = 0;
    const char* problem = nullptr; // set when there is no size to trust

    bool ok() const { return problem == nullptr; }
};

PictureHeader readPictureHeader(std::span<const std::uint8_t> bytes);

// Pictures the game may decode: at most this many pixels on a side and in all.
constexpr int kMaxPictureSide = 8192;
constexpr std::int64_t kMaxPicturePixels = 64'000'000;

bool withinPictureLimits(int width, int height);

} // namespace engine
