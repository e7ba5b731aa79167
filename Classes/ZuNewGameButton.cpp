/*
 * Shows one sprite, sized as the button itself, and runs an endless frame loop on it; the hold and
 * its two events are left to ZuHoldButton, which gets the event names in the constructor.
 */
#include "Classes/ZuNewGameButton.h"

#include "Classes/StringHelper.h"
#include "Classes/ZuLocale.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/scene/Sprite.h"

const char* const ZuNewGameButton::EVENT_TOUCH = "ZuNewGameButton_touch";
const char* const ZuNewGameButton::EVENT_LONG_TOUCH = "ZuNewGameButton_long_touch";

namespace {
const char* const kFramePatterns[] = {
    "textures/menu/new_game1/%s_NewGame1.png",
    "textures/menu/new_game1/%s_NewGame2.png",
    "textures/menu/new_game1/%s_NewGame3.png",
};
constexpr float kSecondsPerFrame = 0.5f;
} // namespace

engine::Ref<ZuNewGameButton> ZuNewGameButton::create() { return engine::createWithInit<ZuNewGameButton>(); }

bool ZuNewGameButton::init() {
    if (!engine::Node::init()) return false;
    // Read once, so a button that already exists keeps its pictures when the language changes.
    const char* code = ZuLocale::getInst()->currLocale().code;
    auto picture = engine::Sprite::create(StringHelper::format(kFramePatterns[0], code));
    if (!picture) return false;
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    setContentSize(picture->getContentSize());
    // The first frame is shown, then the loop runs 2, 3, 1.
    const std::vector<std::string> loop = {StringHelper::format(kFramePatterns[1], code),
                                           StringHelper::format(kFramePatterns[2], code),
                                           StringHelper::format(kFramePatterns[0], code)};
    // One round lasts 3 * 0.5 = 1.5 seconds. It ends on frame 1, so the next round goes on with
    // frame 2 without a jump.
    picture->runAction(engine::RepeatForever::create(engine::Animate::create(loop, kSecondsPerFrame)));
    addChild(picture);
    addHoldRing();
    return true;
}
