#pragma once
// A line or block of true-type text. The text is rendered white at the font
// size in pixels (smaller, and drawn scaled up, when its picture would have
// more pixels than the screen) and tinted by the node's colour. Without dimensions the
// content size is the measured text; with dimensions it is the dimensions
// (a zero width or height stays the measured one), the text is aligned inside
// them and a fixed width wraps words. An optional drop shadow is drawn beneath.
#include "engine/render/TextPictures.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <string>

namespace engine {

class Label : public Sprite {
public:
    // font: a .ttf path in the assets or a family name (see FontCache). Never
    // null: a label whose font cannot be found uses the default font.
    static Ref<Label> create(const std::string& text, const std::string& font, float fontSize,
                             Size dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Center,
                             TextVAlignment vAlignment = TextVAlignment::Top);
    using Sprite::init;
    bool init(const std::string& text, const std::string& font, float fontSize, Size dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    // Renders the new text; the content size follows it.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return font_; }
    float getFontSize() const { return fontSize_; }
    Size getDimensions() const { return dimensions_; }

    // offset in points (y up), opacity 0..255, blur radius in points (0: a
    // hard shadow).
    void enableShadow(Vec2 offset, std::uint8_t opacity, float blur);
    void disableShadow();
    bool hasShadow() const { return shadow_; }

    void draw(Renderer& renderer, const Affine& nodeToTarget) override;
    void describe(nlohmann::json& out) const override;

private:
    void render();
    void renderShadow();

    std::string text_;
    std::string font_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Vec2 textOrigin_; // the text picture's lower-left corner in the node
    Size textSize_;   // the text picture's size in points
    float textScale_ = 1; // its pixels per point: below 1 for text larger than the screen

    bool shadow_ = false;
    Vec2 shadowOffset_;
    std::uint8_t shadowOpacity_ = 0;
    float shadowBlur_ = 0;
    Ref<Texture> shadowTexture_; // blurred copy; null for a hard shadow
    float shadowPad_ = 0;        // how far the blurred copy reaches past the text
};

} // namespace engine
