/*
 * Draws text as a picture made once and reused each frame. A change of text runs render(), which
 * rasterises the string, hands the texture to the sprite, sizes the node and works out where the
 * text sits in its box. The shadow is derived from that texture, so it is rebuilt after each
 * render and whenever its settings change. draw() then only places the finished textures, shadow
 * first, and tints them.
 */
#include "engine/core/Label.h"

#include "engine/base/Log.h"
#include "engine/core/FontCache.h"
#include "engine/core/SdlTexture.h"

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Moves the origin by an offset given in m's own coordinates, so it is scaled and rotated along
// with the node: under a scale of 2, an offset of (3, 0) adds 6 to tx.
Affine translated(const Affine& m, Vec2 by) {
    Affine t = m;
    t.tx += m.a * by.x + m.c * by.y;
    t.ty += m.b * by.x + m.d * by.y;
    return t;
}

// One box-blur pass of radius r along rows (step 1) or columns (step width).
void boxBlur(std::vector<int>& a, int width, int height, int r, bool rows) {
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int stride = rows ? 1 : width;
    // Results collect here first, because the running sum still has to subtract original values
    // that the loop has already passed.
    std::vector<int> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const int base = rows ? l * width : l;
        int sum = 0;
        // Fills the window around index 0; positions off the line count as zero.
        for (int i = -r; i <= r; ++i) {
            if (i >= 0 && i < length) sum += a[static_cast<std::size_t>(base + i * stride)];
        }
        for (int i = 0; i < length; ++i) {
            // Divides by the full window even near the ends, so the values fade out towards the
            // border. A lone 255 with r = 1 becomes 85, 85, 85.
            line[static_cast<std::size_t>(i)] = sum / (2 * r + 1);
            // Slides the window one step instead of summing it again, so the cost does not grow
            // with r. With r = 1, going from index 2 to 3 drops item 1 and adds item 4.
            const int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= a[static_cast<std::size_t>(base + out * stride)];
            if (in < length) sum += a[static_cast<std::size_t>(base + in * stride)];
        }
        for (int i = 0; i < length; ++i) a[static_cast<std::size_t>(base + i * stride)] = line[static_cast<std::size_t>(i)];
    }
}

} // namespace

Ref<Label> Label::create(const std::string& text, const std::string& font, float fontSize, Size dimensions,
                         TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithInit<Label>(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const std::string& font, float fontSize, Size dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    text_ = text;
    font_ = font;
    fontSize_ = fontSize;
    // Zero on an axis means the text's own size is used there; negative input is treated the same
    // way.
    dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    render();
    return true;
}

// Rasterising is costly, so setting the same text again does nothing.
void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::render() {
    int pixelSize = static_cast<int>(std::lround(fontSize_));
    if (pixelSize < 1) {
        log("Label: font size %g is too small, using 1", static_cast<double>(fontSize_));
        pixelSize = 1;
    }
    FontCache& fonts = FontCache::get();
    TTF_Font* font = fonts.font(fonts.resolve(font_), pixelSize);

    // Stays null for empty text, a missing font or a failed render; the old texture is then
    // cleared so that stale text does not remain.
    Ref<Texture> picture;
    Size textSize;
    if (font && !text_.empty()) {
        TTF_SetFontWrappedAlign(font, hAlignment_ == TextHAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : hAlignment_ == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                             : TTF_WRAPPED_ALIGN_CENTER);
        // A wrap length of zero breaks at line feeds only.
        const auto wrap = static_cast<Uint32>(std::lround(dimensions_.width));
        // Rendered in white so that the colour can be applied as a tint in draw() without
        // rasterising again.
        SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255}, wrap));
        if (!surface) {
            log("Label: cannot render \"%s\": %s", text_.c_str(), TTF_GetError());
        } else {
            picture = SdlTexture::fromSurface(std::move(surface), std::string());
        }
    }
    if (picture) {
        textSize = Size(static_cast<float>(picture->pixelWidth()), static_cast<float>(picture->pixelHeight()));
    } else if (font) {
        textSize = Size(0, static_cast<float>(TTF_FontHeight(font))); // empty text keeps a line's height
    }
    // The picture goes in through Sprite so draw calls and dumps see it; the
    // box is then set to what the label covers.
    if (picture) {
        setTexture(picture);
    } else {
        setTexture(Ref<Texture>());
    }
    const Size box(dimensions_.width > 0 ? dimensions_.width : textSize.width,
                   dimensions_.height > 0 ? dimensions_.height : textSize.height);
    setContentSize(box);

    // The zeros stand for left and bottom, since y grows upwards. Text 41 wide centred in a box of
    // 100 starts at 29.5, which is rounded to 30. Text larger than its box gets a negative offset
    // when centred and sticks out on both sides.
    float x = 0, y = 0;
    if (hAlignment_ == TextHAlignment::Center) x = (box.width - textSize.width) * 0.5f;
    if (hAlignment_ == TextHAlignment::Right) x = box.width - textSize.width;
    if (vAlignment_ == TextVAlignment::Top) y = box.height - textSize.height;
    if (vAlignment_ == TextVAlignment::Center) y = (box.height - textSize.height) * 0.5f;
    textOrigin_ = Vec2(std::round(x), std::round(y)); // whole pixels keep the glyphs sharp

    // Has to come after setTexture, because the shadow is made from the current texture.
    if (shadow_) renderShadow();
}

void Label::enableShadow(Vec2 offset, std::uint8_t opacity, float blur) {
    shadow_ = true;
    shadowOffset_ = offset;
    shadowOpacity_ = opacity;
    shadowBlur_ = std::max(0.0f, blur);
    renderShadow();
}

void Label::disableShadow() {
    shadow_ = false;
    shadowTexture_.reset();
}

// Builds the blurred shadow from the text's alpha. Whenever it leaves early, shadowTexture_ stays
// null and draw() uses the sharp text picture as the shadow instead.
void Label::renderShadow() {
    shadowTexture_.reset();
    shadowPad_ = 0;
    const auto* text = dynamic_cast<const SdlTexture*>(getTexture());
    if (shadowBlur_ <= 0 || !text || !text->surface()) return;

    // Two box passes each way come close to a gaussian reaching `blur` out.
    const int radius = std::max(1, static_cast<int>(std::lround(shadowBlur_ * 0.5f)));
    // Each of the two passes spreads the alpha by radius, so this margin keeps the blur from being
    // cut off. A blur of 4 gives radius 2 and a margin of 4 pixels on each side.
    const int pad = 2 * radius;
    const SDL_Surface* src = text->surface();
    const int w = src->w + 2 * pad, h = src->h + 2 * pad;
    std::vector<int> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < src->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond the
        // visible width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < src->w; ++x) {
            alpha[static_cast<std::size_t>((y + pad) * w + x + pad)] = static_cast<int>(row[x] >> 24);
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        boxBlur(alpha, w, h, radius, true);
        boxBlur(alpha, w, h, radius, false);
    }
    SurfacePtr blurred(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!blurred) {
        log("Label: cannot make the shadow: %s", SDL_GetError());
        return;
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(blurred->pixels) + y * blurred->pitch);
        for (int x = 0; x < w; ++x) {
            // Only the alpha carries the shape; the colour is plain white, and draw() tints it
            // black.
            row[x] = (static_cast<std::uint32_t>(alpha[static_cast<std::size_t>(y * w + x)]) << 24) | 0xffffffu;
        }
    }
    shadowTexture_ = SdlTexture::fromSurface(std::move(blurred), std::string());
    // Set only once the texture exists, so the margin and the picture stay in step.
    shadowPad_ = static_cast<float>(pad);
}

void Label::draw(Renderer& renderer, const Affine& nodeToTarget) {
    Texture* text = getTexture();
    if (!text) return;
    const Size size = pictureSize();
    if (shadow_ && shadowOpacity_ > 0) {
        // The shadow fades with the label: 128 under a node opacity of 128 gives 64.
        const auto opacity = static_cast<std::uint8_t>(shadowOpacity_ * getOpacity() / 255);
        const Vec2 at = textOrigin_ + shadowOffset_;
        if (shadowTexture_) {
            // The blurred picture is larger by the margin on every side, so it is drawn at the
            // padded size and shifted back by the margin. The glyph shapes then land exactly at
            // the shadow offset.
            const Size padded(size.width + 2 * shadowPad_, size.height + 2 * shadowPad_);
            const Rect all(0, 0, padded.width, padded.height);
            renderer.drawTexture(*shadowTexture_, all, padded,
                                 translated(nodeToTarget, at - Vec2(shadowPad_, shadowPad_)), colors::Black,
                                 opacity, getBlendFunc());
        } else {
            renderer.drawTexture(*text, getTextureRect(), size, translated(nodeToTarget, at), colors::Black,
                                 opacity, getBlendFunc());
        }
    }
    // Drawn last so that the text covers its shadow.
    renderer.drawTexture(*text, getTextureRect(), size, translated(nodeToTarget, textOrigin_), getColor(),
                         getOpacity(), getBlendFunc());
}

void Label::describe(nlohmann::json& out) const {
    Node::describe(out); // a label's picture is its text, not an image file
    out["text"] = text_;
    out["font"] = font_;
    out["fontSize"] = fontSize_;
}

} // namespace engine
