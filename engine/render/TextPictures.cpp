/*
 * Measures text, renders it as white pictures and blurs their alpha into shadows. measure and
 * render look the font up the same way, so an estimate and its picture share one font.
 * blurredShadow reads the pixels that render told its picture to keep, spreads their alpha over a
 * padded grid with boxBlur, and writes the result out as a new white picture.
 */
#include "engine/render/TextPictures.h"

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/TtfApi.h"

#include <algorithm>
#include <vector>

namespace engine::text_pictures {

namespace {

// One box-blur pass of radius r along rows (step 1) or columns (step width).
void boxBlur(std::vector<int>& a, int width, int height, int r, bool rows) {
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int stride = rows ? 1 : width;
    std::vector<int> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const int base = rows ? l * width : l;
        int sum = 0;
        // The first window is centred on index 0. Positions beyond either end count as zero, so
        // alpha fades out at the borders.
        for (int i = -r; i <= r; ++i) {
            if (i >= 0 && i < length) sum += a[static_cast<std::size_t>(base + i * stride)];
        }
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = sum / (2 * r + 1);
            const int out = i - r, in = i + r + 1;
            // Slides the window one step, so the cost doesn't grow with r. Both reads need the old
            // values, which is why results wait in `line` until the whole line is done.
            if (out >= 0) sum -= a[static_cast<std::size_t>(base + out * stride)];
            if (in < length) sum += a[static_cast<std::size_t>(base + in * stride)];
        }
        for (int i = 0; i < length; ++i) a[static_cast<std::size_t>(base + i * stride)] = line[static_cast<std::size_t>(i)];
    }
}

int wrappedAlign(TextHAlignment alignment) {
    switch (alignment) {
    case TextHAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextHAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextHAlignment::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

Size measure(const std::string& fontName, int pixelSize, const std::string& text, int wrapWidth) {
    FontCache& fonts = FontCache::get();
    TTF_Font* font = fonts.font(fonts.resolve(fontName), pixelSize);
    if (!font || text.empty()) return {};
    const TtfApi& ttf = *TtfApi::get(); // found: the font opened through it
    int widest = 0;
    long rows = 0;
    // `<=` gives the text after a final line feed its own row: "a\n" counts two.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        int w = 0, h = 0;
        // An empty line, or one that can't be measured, has no width but still takes a row.
        if (end > start && ttf.sizeUtf8(font, text.substr(start, end - start).c_str(), &w, &h) != 0) w = 0;
        // Rounds up: 250 pixels wrapped at 100 make (250 + 99) / 100 = 3 rows.
        rows += wrapWidth > 0 && w > wrapWidth ? (w + wrapWidth - 1) / wrapWidth : 1;
        widest = std::max(widest, wrapWidth > 0 ? std::min(w, wrapWidth) : w);
        start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(rows * ttf.fontLineSkip(font))};
}

TextPicture render(const std::string& fontName, int pixelSize, const std::string& text, int wrapWidth,
                   TextHAlignment alignment) {
    TextPicture result;
    FontCache& fonts = FontCache::get();
    TTF_Font* font = fonts.font(fonts.resolve(fontName), pixelSize);
    if (!font) return result;
    const TtfApi& ttf = *TtfApi::get(); // found: the font opened through it
    // Set before the empty-text return, so a label without text still learns its line height.
    result.lineHeight = static_cast<float>(ttf.fontHeight(font));
    if (text.empty()) return result;
    // The alignment is state of the font, not of the call, so it is set before every render.
    ttf.setFontWrappedAlign(font, wrappedAlign(alignment));
    // A negative width becomes 0 here; cast to unsigned, it would be a huge one.
    SurfacePtr surface(ttf.renderUtf8BlendedWrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0)));
    if (!surface) {
        logWarning("label", "cannot render \"%s\": %s", text.c_str(), SDL_GetError());
        return result;
    }
    Ref<SdlTexture> picture = SdlTexture::fromSurface(std::move(surface), std::string());
    // Its shadow is made from its pixels, also after it was first drawn.
    if (picture) picture->setKeepsPixels(true);
    result.picture = std::move(picture);
    return result;
}

Ref<Texture> blurredShadow(const Texture& text, int radius, int pad) {
    const auto* sdl = dynamic_cast<const SdlTexture*>(&text);
    if (!sdl || !sdl->surface() || radius < 1 || pad < 0) return nullptr;
    const SDL_Surface* src = sdl->surface();
    const int w = src->w + 2 * pad, h = src->h + 2 * pad;
    std::vector<int> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < src->h; ++y) {
        // The pitch is in bytes, so the row is found on a byte pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < src->w; ++x) {
            alpha[static_cast<std::size_t>((y + pad) * w + x + pad)] = static_cast<int>(row[x] >> 24);
        }
    }
    // Two box passes each way come close to a gaussian.
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass carries alpha up to `radius` pixels further, so two reach twice that: with
        // radius 3, a pad under 6 can cut off the faint outer edge.
        boxBlur(alpha, w, h, radius, true);
        boxBlur(alpha, w, h, radius, false);
    }
    SurfacePtr blurred(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!blurred) {
        logWarning("label", "cannot make the shadow: %s", SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(blurred->pixels) + y * blurred->pitch);
        for (int x = 0; x < w; ++x) {
            // Averages of 0 to 255 stay in that range, so the shift loses no bits.
            row[x] = (static_cast<std::uint32_t>(alpha[static_cast<std::size_t>(y * w + x)]) << 24) | 0xffffffu;
        }
    }
    return SdlTexture::fromSurface(std::move(blurred), std::string());
}

} // namespace engine::text_pictures
