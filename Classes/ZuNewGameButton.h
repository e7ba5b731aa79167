#pragma once
// The menu's advertisement of the maker's new game: a three-frame animation
// in the content language that opens the game's page only after three
// seconds of holding (EVENT_LONG_TOUCH); a shorter hold sends EVENT_TOUCH.
#include "Classes/ZuHoldButton.h"

class ZuNewGameButton : public ZuHoldButton {
public:
    static const char* const EVENT_TOUCH;      // "ZuNewGameButton_touch"
    static const char* const EVENT_LONG_TOUCH; // "ZuNewGameButton_long_touch"

    static engine::Ref<ZuNewGameButton> create();
    ZuNewGameButton() : ZuHoldButton(EVENT_TOUCH, EVENT_LONG_TOUCH) {}
    // False when the first frame cannot be loaded.
    bool init() override;
    std::string typeName() const override { return "ZuNewGameButton"; }
};
