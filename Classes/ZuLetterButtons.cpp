/*
 * Makes the letter page's buttons, stands them in the area below the strip, and works out how wide
 * a caption may be between the lower two. make records the boxes of the previous and next buttons
 * in variables shared by all pages, and captionRoom reads them; a box not yet recorded is worked
 * out from the button's picture instead. Both routes go through buttonPosition, so a change to the
 * placement reaches real and computed boxes alike.
 */
#include "Classes/ZuLetterButtons.h"

#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLetterCaption.h"
#include "Classes/ZuScreenKit.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// The tag does double duty: it goes to the button itself and selects the corner in buttonPosition.
struct ButtonImages {
    int tag;
    const char* normal;
    const char* pressed;
};
constexpr ButtonImages kButtons[] = {
    {ZuLetterButtons::HOME_TAG, ZuScreenKit::kHomePicture, ZuScreenKit::kHomePressedPicture},
    {ZuLetterButtons::SOUND_TAG, "textures/gui/sound.png", "textures/gui/sound_pressed.png"},
    {ZuLetterButtons::PREVIOUS_TAG, "textures/gui/previous.png", "textures/gui/previous_pressed.png"},
    {ZuLetterButtons::NEXT_TAG, "textures/gui/next.png", "textures/gui/next_pressed.png"},
};
// Kept out of kButtons so that make does not return it; buttonImage does not find it there either.
constexpr ButtonImages kPencilButton{ZuLetterButtons::TRACE_TAG, "textures/gui/pencil.png",
                                     "textures/gui/pencil_pressed.png"};

// The previous and next buttons' boxes of the last page that made them.
Rect prevButtonRect;
// A box without area means none is recorded yet. A slideshow page, or a button that cannot be
// made, leaves the earlier box in place.
Rect nextButtonRect;

bool isEmpty(const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }

const char* buttonImage(int tag) {
    for (const ButtonImages& b : kButtons) {
        if (b.tag == tag) return b.normal;
    }
    return "";
}

// Where a button stands: m x its scaled size in from the corner its tag names.
Vec2 buttonPosition(int tag, Size scaled, float stripHeight) {
    using Corner = ZuScreenKit::Corner;
    const Size window = ZuAppSettings::getInst()->winSize;
    // The strip comes off the top: in a window 768 high with a strip of 100, the upper corners are
    // those of an area 668 high.
    const Size area(window.width, window.height - stripHeight);
    switch (tag) {
    case ZuLetterButtons::HOME_TAG: return ZuScreenKit::cornerPosition(Corner::UpperLeft, scaled, area);
    case ZuLetterButtons::SOUND_TAG: return ZuScreenKit::cornerPosition(Corner::UpperRight, scaled, area);
    case ZuLetterButtons::PREVIOUS_TAG: return ZuScreenKit::cornerPosition(Corner::LowerLeft, scaled, area);
    case ZuLetterButtons::TRACE_TAG: {
        // Both right-hand corners are worked out for the same scaled size, and the pencil takes
        // the mean of their heights: centres at 600 and 60 put it at 330.
        const Vec2 top = ZuScreenKit::cornerPosition(Corner::UpperRight, scaled, area);
        const Vec2 bottom = ZuScreenKit::cornerPosition(Corner::LowerRight, scaled, area);
        return {top.x, 0.5f * (top.y + bottom.y)};
    }
    // The next button, and any tag not named above.
    default: return ZuScreenKit::cornerPosition(Corner::LowerRight, scaled, area);
    }
}

engine::Ref<engine::MenuItem> makeButton(const ButtonImages& images, float stripHeight,
                                         const engine::MenuItem::Callback& onPress) {
    auto button = ZuScreenKit::makeCornerButton(images.normal, images.pressed, images.tag, onPress);
    if (!button) return nullptr;
    // Set after the button exists, because the corner position depends on its scaled size.
    button->setPosition(buttonPosition(images.tag, button->getScaledSize(), stripHeight));
    return button;
}

// The box a button of this tag would have on a page; empty when its picture is missing.
Rect buttonBox(int tag, float stripHeight) {
    // Made only to be measured; it is not added to any node.
    auto picture = engine::Sprite::create(buttonImage(tag));
    if (!picture) return {};
    const float scale = ZuScreenKit::scaleForHeight(*picture, ZuScreenKit::cornerButtonHeight());
    const Size scaled(picture->getContentSize().width * scale, picture->getContentSize().height * scale);
    const Vec2 centre = buttonPosition(tag, scaled, stripHeight);
    // The position is the button's centre while a Rect starts at its lower left corner: centre
    // (100, 60) and size 80 x 80 give an origin of (60, 20).
    return {centre.x - 0.5f * scaled.width, centre.y - 0.5f * scaled.height, scaled.width, scaled.height};
}

} // namespace

std::vector<engine::Ref<engine::MenuItem>> ZuLetterButtons::make(bool slideshow, float stripHeight,
                                                                 const engine::MenuItem::Callback& onPress) {
    std::vector<engine::Ref<engine::MenuItem>> buttons;
    for (const ButtonImages& b : kButtons) {
        if (slideshow && b.tag != HOME_TAG) continue;
        auto button = makeButton(b, stripHeight, onPress);
        if (!button) continue;
        // makeButton has already scaled and placed the button, so this is its final box in its
        // parent's space.
        if (b.tag == PREVIOUS_TAG) prevButtonRect = button->getBoundingBox();
        if (b.tag == NEXT_TAG) nextButtonRect = button->getBoundingBox();
        buttons.push_back(button);
    }
    return buttons;
}

engine::Ref<engine::MenuItem> ZuLetterButtons::makePencil(float stripHeight, const engine::MenuItem::Callback& onPress) {
    return makeButton(kPencilButton, stripHeight, onPress);
}

// Each side falls back on its own, so a recorded box can be paired with a computed one.
float ZuLetterButtons::captionRoom(float stripHeight) {
    // A page without the buttons (slideshow) fits to where they would be.
    const Rect previous = isEmpty(prevButtonRect) ? buttonBox(PREVIOUS_TAG, stripHeight) : prevButtonRect;
    const Rect next = isEmpty(nextButtonRect) ? buttonBox(NEXT_TAG, stripHeight) : nextButtonRect;
    if (isEmpty(previous) || isEmpty(next)) return 0;
    return ZuLetterCaption::fitBetween(previous, next);
}
