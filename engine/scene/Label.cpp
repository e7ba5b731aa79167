/*
 * Turns a string into a picture sized to stay near the screen's pixel limit, then draws it with an
 * optional shadow beneath. init() and a changed setString() both go through render(), which sets
 * the picture, its scale, the content size and the text's place in the box. renderShadow() derives
 * the blurred copy from that picture and scale, so it has to run after them. draw() uses these
 * stored results and renders no text itself.
 */
#include "engine/scene/Label.h"

#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/TextPictures.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shifts m by an offset given in the node's own space, so the offset is scaled and turned with the
// node: with m.a = 2 and m.b = 0, by = (3, 0) adds 6 to tx.
Affine translated(const Affine& m, Vec2 by) {
    Affine t = m;
    t.tx += m.a * by.x + m.c * by.y;
    t.ty += m.b * by.x + m.d * by.y;
    return t;
}

double areaOf(Size s) { return static_cast<double>(s.width) * static_cast<double>(s.height); }

// Measuring may come out a wrapped line short: a picture this much over the
// screen's pixels is drawn once more, smaller.
constexpr double kMeasureSlack = 1.25;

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
    // A negative side becomes 0, which render() takes as "use the measured size".
    dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::render() {
    int pixelSize = static_cast<int>(std::lround(fontSize_));
    if (pixelSize < 1) {
        logWarning("label", "font size %g is too small, using 1", static_cast<double>(fontSize_));
        pixelSize = 1;
    }
    const int wrap = static_cast<int>(std::lround(dimensions_.width));
    // Text with more pixels than the whole screen (a font sized by the long
    // side of a thin window) is drawn smaller and shown scaled up.
    const double limit = Screen::get().pictureLimit();
    textScale_ = 1;
    int drawnSize = pixelSize;
    // This first area is an estimate at full size; after each drawing the real picture's area
    // replaces it.
    double area = areaOf(text_pictures::measure(font_, pixelSize, text_, wrap));
    TextPicture rendered;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (area > limit) {
            // Area grows with the square of the font size, hence the root. With a limit of
            // 1,000,000 and an area of 4,000,000, size 48 becomes 24 and textScale_ 0.5. A second
            // pass shrinks from the size last drawn, as its area was taken at that size.
            drawnSize = std::max(1, static_cast<int>(std::floor(static_cast<double>(drawnSize) * std::sqrt(limit / area))));
            textScale_ = static_cast<float>(drawnSize) / static_cast<float>(pixelSize);
        }
        // The wrap width shrinks with the font so that lines break at about the same words: 600 at
        // scale 0.5 wraps at 300. Zero stays zero, meaning no fixed width.
        const int drawnWrap = wrap > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(wrap) * textScale_))) : 0;
        rendered = text_pictures::render(font_, drawnSize, text_, drawnWrap, hAlignment_);
        if (!rendered.picture) break;
        area = static_cast<double>(rendered.picture->pixelWidth()) * rendered.picture->pixelHeight();
        if (area <= limit * kMeasureSlack || drawnSize == 1) break;
    }
    const Ref<Texture>& picture = rendered.picture;
    // Empty text keeps a line's height.
    const Size textSize = picture ? Size(static_cast<float>(picture->pixelWidth()) / textScale_,
                                         static_cast<float>(picture->pixelHeight()) / textScale_)
                                  : Size(0, rendered.lineHeight / textScale_);
    textSize_ = textSize;
    // The picture goes in through Sprite so draw calls and dumps see it; the
    // box is then set to what the label covers.
    if (picture) {
        setTexture(picture);
    } else {
        // Drops the previous text's picture, so draw() returns early.
        setTexture(Ref<Texture>());
    }
    const Size box(dimensions_.width > 0 ? dimensions_.width : textSize.width,
                   dimensions_.height > 0 ? dimensions_.height : textSize.height);
    setContentSize(box);

    // The origin is the text's lower-left corner with y up, so Left and Bottom keep 0. Text 120
    // wide centred in a box of 200 starts at x = 40; text larger than the box gets a negative
    // origin and sticks out.
    float x = 0, y = 0;
    if (hAlignment_ == TextHAlignment::Center) x = (box.width - textSize.width) * 0.5f;
    if (hAlignment_ == TextHAlignment::Right) x = box.width - textSize.width;
    if (vAlignment_ == TextVAlignment::Top) y = box.height - textSize.height;
    if (vAlignment_ == TextVAlignment::Center) y = (box.height - textSize.height) * 0.5f;
    textOrigin_ = Vec2(std::round(x), std::round(y)); // whole pixels keep the glyphs sharp

    // The blurred copy still shows the previous picture and has to be made again.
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

// Leaves shadowTexture_ null when there is no blur, no text or no blurred picture; draw() then
// uses the text picture itself as a hard shadow.
void Label::renderShadow() {
    shadowTexture_.reset();
    shadowPad_ = 0;
    const Texture* text = getTexture();
    if (shadowBlur_ <= 0 || !text) return;
    // Two box passes each way reach about `blur` out (in the picture's pixels).
    const int radius = std::max(1, static_cast<int>(std::lround(shadowBlur_ * 0.5f * textScale_)));
    const int pad = 2 * radius;
    shadowTexture_ = text_pictures::blurredShadow(*text, radius, pad);
    if (shadowTexture_) shadowPad_ = static_cast<float>(pad) / textScale_;
}

void Label::draw(Renderer& renderer, const Affine& nodeToTarget) {
    Texture* text = getTexture();
    if (!text) return;
    const Size size = textSize_;
    if (shadow_ && shadowOpacity_ > 0) {
        // The shadow fades with the node: 128 on a node at 128 gives 64.
        const auto opacity = static_cast<std::uint8_t>(shadowOpacity_ * getOpacity() / 255);
        const Vec2 at = textOrigin_ + shadowOffset_;
        if (shadowTexture_) {
            // The copy is larger by the pad on each side, so it is drawn that much further left
            // and down to keep its text at the shadow's offset. Text of 100 by 20 with pad 4 is
            // drawn as 108 by 28.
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
