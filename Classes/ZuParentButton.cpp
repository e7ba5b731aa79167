/*
 * Lays two pictures on the same spot and swaps their visibility when ZuHoldButton reports a press
 * or a release through showPressed.
 */
#include "Classes/ZuParentButton.h"

const char* const ZuParentButton::EVENT_TOUCH = "ZuParentButton_touch";
const char* const ZuParentButton::EVENT_LONG_TOUCH = "ZuParentButton_long_touch";

namespace {
const char* const kNormalPicture = "textures/menu/ParentalControlIcon.png";
const char* const kPressedPicture = "textures/menu/ParentalControlIcon_pressed.png";
} // namespace

engine::Ref<ZuParentButton> ZuParentButton::create() { return engine::createWithInit<ZuParentButton>(); }

bool ZuParentButton::init() {
    if (!engine::Node::init()) return false;
    normalSprite = engine::Sprite::createOrStandIn(kNormalPicture);
    if (!normalSprite) return false;
    normalSprite->setAnchorPoint({0, 0});
    normalSprite->setPosition(0, 0);
    addChild(normalSprite);
    // The normal picture alone sets the button's size; a pressed picture of another size would not
    // change it.
    setContentSize(normalSprite->getContentSize());

    pressedSprite = engine::Sprite::create(kPressedPicture);
    if (pressedSprite) {
        pressedSprite->setAnchorPoint({0, 0});
        pressedSprite->setPosition(0, 0);
        pressedSprite->setVisible(false);
        addChild(pressedSprite);
    }
    addHoldRing();
    return true;
}

void ZuParentButton::showPressed(bool pressed) {
    // Without a pressed picture the normal one stays.
    if (!pressedSprite) return;
    // One of the two shows at a time. init creates the normal sprite first, so a pressed sprite
    // implies a normal one.
    pressedSprite->setVisible(pressed);
    normalSprite->setVisible(!pressed);
}
