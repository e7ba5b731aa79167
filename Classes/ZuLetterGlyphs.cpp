/*
 * Sizes and places the letter page's big and small glyphs and animates the big one. enter and
 * leave look the direction up in the same paths, so an old and a new letter given the same
 * direction travel the same way in the same time. The paths are fractions of the window, which
 * inWindow turns into points.
 */
#include "Classes/ZuLetterGlyphs.h"

#include "Classes/ZuScreenKit.h"

#include "engine/actions/Actions.h"

namespace {

using engine::Size;
using engine::Vec2;

constexpr float kBigLetterOfPageHeight = 1.2f;    // x (H - stripHeight)
constexpr float kTabletSmallLetterOfStrip = 1.2f; // x stripHeight
constexpr float kTabletSmallLetterX = 0.11f;      // x W: the strip's left end
constexpr float kPhoneSmallLetterOfHeight = 0.5f;
constexpr float kPhoneSmallLetterX = 0.03f, kPhoneSmallLetterY = 0.52f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideEaseRate = 1.5f;

// Where a big letter starts and where the old one goes, in (W, H) fractions.
struct LetterPath {
    Vec2 start;
    Vec2 end;
};
// Fractions of -0.5 and 1.5 put the centre half a window outside: at a width of 1000 the letter
// enters from x = -500 and leaves to 1500.
constexpr LetterPath kFromLeftPath{{-0.5f, 0.5f}, {1.5f, 0.5f}};
constexpr LetterPath kFromRightPath{{1.5f, 0.5f}, {-0.5f, 0.5f}};
// The start is already the centre, so enter's move goes nowhere and the letter simply appears.
constexpr LetterPath kInPlacePath{{0.5f, 0.5f}, {0.5f, 1.5f}};
constexpr Vec2 kCentre{0.5f, 0.5f};

const LetterPath& pathOf(LetterAnimDir dir) {
    switch (dir) {
    case LetterAnimDir::FromLeft: return kFromLeftPath;
    case LetterAnimDir::FromRight: return kFromRightPath;
    default: return kInPlacePath;
    }
}

Vec2 inWindow(Vec2 fraction, Size window) { return {fraction.x * window.width, fraction.y * window.height}; }

} // namespace

void ZuLetterGlyphs::enter(engine::Label& big, LetterAnimDir dir, Size window, float stripHeight) {
    // Larger than the space it stands in: a window of 768 with a strip of 100 gives a letter about
    // 802 high.
    big.setScale(ZuScreenKit::scaleForHeight(big, kBigLetterOfPageHeight * (window.height - stripHeight)));
    // Has to come before the action, since MoveTo sets out from the label's current position.
    big.setPosition(inWindow(pathOf(dir).start, window));
    big.runAction(engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, inWindow(kCentre, window)),
                                          kSlideEaseRate));
}

void ZuLetterGlyphs::leave(engine::Label& big, LetterAnimDir dir, Size window) {
    engine::Ref<engine::ActionInterval> away =
        engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, inWindow(pathOf(dir).end, window)), kSlideEaseRate);
    // RemoveSelf comes second in the sequence, so the label stays on the page until its slide has
    // ended.
    big.runAction(engine::Sequence::create(away, engine::RemoveSelf::create()));
}

void ZuLetterGlyphs::placeSmall(engine::Label& small, bool tablet, Size window, float stripHeight) {
    const float W = window.width, H = window.height;
    if (tablet) {
        small.setScale(ZuScreenKit::scaleForHeight(small, kTabletSmallLetterOfStrip * stripHeight));
        // Centred on the strip and taller than it: with a strip of 100 the letter is 120 high and
        // reaches 10 points past it above and below.
        small.setPosition(kTabletSmallLetterX * W, H - 0.5f * stripHeight);
        return;
    }
    // At the left edge beside the picture; the letter view has the big one.
    small.setAnchorPoint({0, 0.5f});
    small.setScale(ZuScreenKit::scaleForHeight(small, kPhoneSmallLetterOfHeight * H));
    small.setPosition(kPhoneSmallLetterX * W, kPhoneSmallLetterY * H);
    small.setVisible(false);
}
