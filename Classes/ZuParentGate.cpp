/*
 * Builds a panel with a hold button and turns touches into one of two endings, passed or
 * dismissed. The parts are laid out from back to front, and the panel has to come before the texts
 * and the button, since both place themselves by the panelBox_ it fills in. The layer hands the
 * button the start, end or cancel of the finger that went down on it, and the button answers with
 * its short or long event. Those events, stray touches and the back key meet in close, which acts
 * only once.
 */
#include "Classes/ZuParentGate.h"

#include "Classes/ZuAppSettings.h"
#include "Classes/ZuParentButton.h"
#include "Classes/localized.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

const char* const kBackdropPicture = "textures/pixel.png";
constexpr engine::Color3B kBackdropColor{0, 0, 0};
constexpr std::uint8_t kBackdropOpacity = 150;

const char* const kPanelPicture = "textures/gui/grownups_panel.png";
constexpr float kPanelHeight = 0.74f;     // of H
constexpr float kPanelMostWidth = 0.94f;  // of W
constexpr float kStandInAspect = 1.4f;    // width by height, without the picture

const char* const kTitleKey = "Gate title";
constexpr float kTitleDrop = 0.144f;         // centre below the panel's top, of its height (the picture's band)
constexpr float kTitleFontDivisor = 12;      // font size: whole part of H / 12
constexpr float kTitleMostWidth = 0.85f;     // of the panel's width
constexpr engine::Color3B kTitleColor{255, 255, 255};
constexpr engine::Vec2 kTitleShadowOffset{0, -2};
constexpr std::uint8_t kTitleShadowOpacity = 120;

const char* const kMessageKey = "Gate text";
constexpr float kMessageDrop = 0.42f;        // centre below the panel's top, of its height
constexpr float kMessageWidth = 0.88f;       // of the panel's width
constexpr float kMessageFontDivisor = 20;    // font size: whole part of H / 20
constexpr engine::Color3B kMessageColor{61, 51, 86};

constexpr float kButtonHeight = 0.24f;       // of H
constexpr float kButtonRise = 0.25f;         // centre above the panel's bottom, of its height

std::string text(const char* key) { return localized::shared()->getLocString(key); }

} // namespace

void ZuParentGate::show(engine::Node& owner, std::function<void()> onPassed) {
    // The tag is looked up on the owner itself. When a gate is already there, the new action is
    // dropped and the first gate keeps its own.
    if (owner.getChildByTag(TAG)) return;
    if (auto gate = create(std::move(onPassed))) owner.addChild(gate, Z, TAG);
}

engine::Ref<ZuParentGate> ZuParentGate::create(std::function<void()> onPassed) {
    return engine::createWithInit<ZuParentGate>(std::move(onPassed));
}

bool ZuParentGate::init(std::function<void()> onPassed) {
    if (!engine::Layer::init()) return false;
    onPassed_ = std::move(onPassed);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(TOUCH_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    addBackdrop();
    addPanel();
    addTexts();
    addButton();
    return true;
}

void ZuParentGate::addBackdrop() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    auto backdrop = engine::Sprite::create(kBackdropPicture);
    if (!backdrop) return;
    const engine::Size picture = backdrop->getContentSize();
    if (picture.width <= 0 || picture.height <= 0) return;
    backdrop->setScaleX(win.width / picture.width);
    backdrop->setScaleY(win.height / picture.height);
    backdrop->setPosition(win.width / 2, win.height / 2);
    backdrop->setColor(kBackdropColor);
    backdrop->setOpacity(kBackdropOpacity);
    addChild(backdrop);
}

void ZuParentGate::addPanel() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    // The stand-in keeps the panel's place; the gate works without its picture.
    auto panel = engine::Sprite::createOrStandIn(kPanelPicture);
    const engine::Size picture = panel ? panel->getContentSize() : engine::Size{};
    const bool shaped = panel && panel->getImagePath() == kPanelPicture && picture.width > 0 && picture.height > 0;
    const float aspect = shaped ? picture.width / picture.height : kStandInAspect;
    float height = kPanelHeight * win.height;
    // The height is chosen first, and the width cap may shrink both. In a 768 by 1024 window
    // without the picture, the height 757.8 asks for a width of 1060.9; the cap gives 721.9, and
    // the height becomes 515.7.
    const float width = std::min(aspect * height, kPanelMostWidth * win.width);
    height = width / aspect;
    // Set before the early return below: the texts, the button and the outside-touch test need the
    // box even when no panel is drawn.
    panelBox_ = {win.width / 2 - width / 2, win.height / 2 - height / 2, width, height};
    if (!panel || picture.width <= 0 || picture.height <= 0) return;
    panel->setScaleX(width / picture.width);
    panel->setScaleY(height / picture.height);
    panel->setPosition(panelBox_.midX(), panelBox_.midY());
    addChild(panel);
}

void ZuParentGate::addTexts() {
    const float H = ZuAppSettings::getInst()->winSize.height;
    const engine::Rect& box = panelBox_;

    auto title = engine::Label::create(text(kTitleKey), ZuAppSettings::getInst()->mainFont,
                                       static_cast<float>(static_cast<int>(H / kTitleFontDivisor)));
    title->setColor(kTitleColor);
    title->enableShadow(kTitleShadowOffset, kTitleShadowOpacity, 0);
    const float titleWidth = title->getContentSize().width;
    // Only ever shrinks: in a box 800 wide the limit is 680, so a title 850 wide is scaled to 0.8
    // and one 600 wide keeps its size.
    if (titleWidth > kTitleMostWidth * box.size.width) title->setScale(kTitleMostWidth * box.size.width / titleWidth);
    title->setPosition(box.midX(), box.maxY() - kTitleDrop * box.size.height);
    addChild(title);

    auto message = engine::Label::create(text(kMessageKey), ZuAppSettings::getInst()->uiFont,
                                         static_cast<float>(static_cast<int>(H / kMessageFontDivisor)),
                                         {kMessageWidth * box.size.width, 0}, engine::TextHAlignment::Center,
                                         engine::TextVAlignment::Center);
    message->setColor(kMessageColor);
    message->setPosition(box.midX(), box.maxY() - kMessageDrop * box.size.height);
    addChild(message);
}

void ZuParentGate::addButton() {
    const float H = ZuAppSettings::getInst()->winSize.height;
    auto button = ZuParentButton::create();
    // Also guards the division by the height below. Without a button, button_ stays null, which
    // the touch handlers and close check for, and nothing can call close(true).
    if (!button || button->getContentSize().height <= 0) {
        engine::logWarning("ZuParentGate", "the hold button cannot be made; the gate only closes");
        return;
    }
    button->setScale(kButtonHeight * H / button->getContentSize().height);
    const engine::Size scaled = button->getScaledSize();
    // Half the scaled size comes off both axes because the position is the button's lower left
    // corner, while kButtonRise gives its centre.
    button->setPosition(panelBox_.midX() - scaled.width / 2,
                        panelBox_.minY() + kButtonRise * panelBox_.size.height - scaled.height / 2);
    addChild(button);
    button_ = button;
    button->addEventListener({ZuParentButton::EVENT_TOUCH, this, [this](GSEvent) { close(false); }});
    button->addEventListener({ZuParentButton::EVENT_LONG_TOUCH, this, [this](GSEvent) { close(true); }});
}

// Each path returns true, even one that closes the gate, so the touch is claimed and goes no
// further.
bool ZuParentGate::onTouchBegan(engine::Touch* touch) {
    if (closed_) return true;
    ++fingers_;
    // A second finger, such as a child's beside a grown-up's, ends the try.
    if (fingers_ > 1) {
        close(false);
        return true;
    }
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    if (!panelBox_.contains(at)) {
        close(false);
        return true;
    }
    // The holding finger is settled here, at its start. One that lands elsewhere on the panel is
    // counted, but holdingTouch_ stays -1 and its end does nothing to the button.
    if (button_ && button_->getBoundingBox().contains(at)) {
        holdingTouch_ = touch->getId();
        button_->onTouchBegan();
    }
    return true;
}

void ZuParentGate::onTouchEnded(engine::Touch* touch) {
    // Touches that arrive after closing are claimed but not counted, so their ends could take the
    // count below zero without the clamp.
    fingers_ = std::max(fingers_ - 1, 0);
    if (touch->getId() != holdingTouch_ || !button_) return;
    // Cleared before the button is told, because its event can close the gate and let go of it
    // during that call.
    holdingTouch_ = -1;
    // Before the three seconds this sends the button's short event: closed.
    button_->onTouchEnded();
}

// Only the holding finger's cancel closes the gate; another finger's just lowers the count.
void ZuParentGate::onTouchCancelled(engine::Touch* touch) {
    fingers_ = std::max(fingers_ - 1, 0);
    if (touch->getId() != holdingTouch_ || !button_) return;
    holdingTouch_ = -1;
    button_->onTouchCancelled();
    close(false);
}

void ZuParentGate::onBackKey() { close(false); }

void ZuParentGate::close(bool passed) {
    if (closed_) return;
    // Set before anything else, so that a close set off by the steps below returns at once.
    closed_ = true;
    // The action may take the owner away; the gate stays whole until it is done.
    const engine::Ref<ZuParentGate> keep(this);
    std::function<void()> action = std::move(onPassed_);
    onPassed_ = nullptr;
    // Ends a hold still under way, as when a second finger or the back key closes the gate
    // halfway. After a cancelled touch the button is told a second time.
    if (button_) button_->onTouchCancelled();
    // Leaving the owner before the action runs frees TAG, so the action may itself show a new gate
    // there.
    removeFromParent();
    // An empty action is allowed: a full hold then just closes the gate. When dismissed, the
    // action is discarded unrun as this function returns.
    if (passed && action) action();
}
