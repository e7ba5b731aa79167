#pragma once
// Shared pieces of the desktop tests: a temporary folder per test, picture
// fixtures written with SDL at test time, and pixel reading in scene points.
#include "engine/base/Geometry.h"
#include "engine/render/SdlTexture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace desktoptest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Within tol of each channel: software sampling and rounding differ by a few.
inline bool near(Rgb a, Rgb b, int tol = 8) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::filesystem::path makeTempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("lettrova-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// A PNG of w x h pixels whose colour (with alpha) comes from fill(x, y), x
// right and y down as in the file.
inline void writePng(const std::filesystem::path& path, int w, int h,
                     const std::function<std::uint32_t(int x, int y)>& argb) {
    std::filesystem::create_directories(path.parent_path());
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = argb(x, y);
    }
    ASSERT_EQ(IMG_SavePNG(s.get(), path.string().c_str()), 0) << IMG_GetError();
}

inline void writeSolidPng(const std::filesystem::path& path, int w, int h, std::uint32_t argb) {
    writePng(path, w, h, [argb](int, int) { return argb; });
}

// The pixel under the scene point (x, y) (origin lower left) of a picture of
// the whole window.
inline Rgb pixelAt(const SDL_Surface* s, float x, float y) {
    const int col = static_cast<int>(x);
    const int row = s->h - 1 - static_cast<int>(y);
    if (col < 0 || row < 0 || col >= s->w || row >= s->h) return {-1, -1, -1};
    const auto* bytes = static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch +
                        col * s->format->BytesPerPixel;
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, static_cast<std::size_t>(s->format->BytesPerPixel));
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

} // namespace desktoptest
