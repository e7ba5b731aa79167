#pragma once
// Text turned into pictures for labels: the text in white (the label tints it
// when drawing) and a blurred copy of its alpha for a soft drop shadow. Fonts
// come from the FontCache by the label's font name.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextPicture {
    Ref<Texture> picture;  // null for empty text or when it cannot be drawn (logged)
    float lineHeight = 0;  // one line of the font; 0 when there is no font at all
};

namespace text_pictures {

// About the size in pixels render() would give, from the glyphs' advances
// alone (nothing is drawn); wrapping is counted line by line, so it may come
// out a line short. Zero without a font.
Size measure(const std::string& fontName, int pixelSize, const std::string& text, int wrapWidth);

// Wraps at wrapWidth pixels (0: at line feeds only), lines aligned as asked.
TextPicture render(const std::string& fontName, int pixelSize, const std::string& text, int wrapWidth,
                   TextHAlignment alignment);

// The alpha of a picture made by render(), blurred by about `radius` pixels
// and padded by `pad` pixels on every side; white. Null for other textures.
Ref<Texture> blurredShadow(const Texture& text, int radius, int pad);

} // namespace text_pictures
} // namespace engine
