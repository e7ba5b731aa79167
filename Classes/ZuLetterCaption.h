#pragma once
// The pieces of a letter page's caption: the picture's name in two labels
// (the letter's part in the letter's colour, widened a little, the rest in
// blue), each over a white outline, on a pale bar that reaches a little past
// them; a caption is f x H high and shrinks once to fit between the page's
// previous and next buttons. The page puts them together in its caption node.
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuCaptionText.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

class ZuLetterCaption {
public:
    // The two parts of a picture's name in the content language (item index
    // of the letter, for the log line of a name that is not UTF-8).
    static ZuCaptionParts partsOf(const engine::Dictionary& item, int index, const AlphabetLetter& letter,
                                  bool capitalize);
    // f: the caption's height, of H.
    static float heightFraction(bool tablet);
    // The pale bar, 0.16 H high, below the labels' line; null (logged by the
    // engine) when its picture is missing.
    static engine::Ref<engine::Sprite> makeBar(float windowHeight);
    // Adds both labels and their outlines to the caption, `height` points
    // high; the labels' combined scaled width.
    static float addLabels(engine::Node& caption, const std::string& first, const std::string& rest,
                           engine::Color3B letterColour, float height);
    // Centres the bar under labels of this width and stretches it past them.
    static void stretchBar(engine::Sprite& bar, float width, float windowWidth);
    // Where a caption of this width stands: centred, near the bottom.
    static engine::Vec2 position(float width, engine::Size window, bool tablet);
    // How wide a caption may be between these two button boxes.
    static float fitBetween(const engine::Rect& previous, const engine::Rect& next);
};
