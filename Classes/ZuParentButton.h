#pragma once
// The menu's gate to the parents' area: it shows its pressed picture while
// held and sends EVENT_LONG_TOUCH after three seconds of holding; a shorter
// hold sends EVENT_TOUCH (the menu then explains the hold).
#include "Classes/ZuHoldButton.h"

#include "engine/scene/Sprite.h"

class ZuParentButton : public ZuHoldButton {
public:
    static const char* const EVENT_TOUCH;      // "ZuParentButton_touch"
    static const char* const EVENT_LONG_TOUCH; // "ZuParentButton_long_touch"

    static engine::Ref<ZuParentButton> create();
    ZuParentButton() : ZuHoldButton(EVENT_TOUCH, EVENT_LONG_TOUCH) {}
    // A normal picture that cannot be loaded gives way to the stand-in: the
    // parents' area must stay reachable.
    bool init() override;
    std::string typeName() const override { return "ZuParentButton"; }

private:
    void showPressed(bool pressed) override;

    engine::Ref<engine::Sprite> pressedSprite;
    engine::Ref<engine::Sprite> normalSprite;
};
