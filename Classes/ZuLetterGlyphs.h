#pragma once
// The letter page's two glyphs of its letter: the big one that slides in
// from a side (or appears in the centre) and leaves the other way, and the
// small one, at the strip's left end on tablets, beside the picture on
// phones (shown only with a picture). The page makes the labels and keeps them.
#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"

// How the big letter enters and leaves.
enum class LetterAnimDir {
    FromLeft = 0,  // enters from the left, leaves to the right
    FromRight = 1, // enters from the right, leaves to the left
    InPlace = 2,   // appears in the centre, leaves upwards
};

class ZuLetterGlyphs {
public:
    static constexpr float kBigFontSize = 256;
    static constexpr float kSmallFontSize = 96;

    // Sizes the big letter to the page below the strip, puts it where dir
    // starts and slides it to the centre.
    static void enter(engine::Label& big, LetterAnimDir dir, engine::Size window, float stripHeight);
    // Slides the big letter out the way dir sends it, then removes it.
    static void leave(engine::Label& big, LetterAnimDir dir, engine::Size window);
    // Sizes and places the small letter; hidden on phones until a picture shows.
    static void placeSmall(engine::Label& small, bool tablet, engine::Size window, float stripHeight);
};
