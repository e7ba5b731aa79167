/*
 * Builds the two faces of a memory card and runs its flips. init makes the back and the front as
 * children and starts the first opening itself. open and close each squash one face to zero width
 * and then stretch the other, with the timing split over two action chains that start together.
 * The last action of the second chain sets the settled state and dispatches the matching event.
 * The widths saved while building are the targets that later flips return to.
 */
#include "Classes/ZuCard.h"

#include "Classes/EMSoundManager.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuUserData.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"

#include <nlohmann/json.hpp>

const char* const ZuCard::EVENT_OPENED = "ZuCard_opened";
const char* const ZuCard::EVENT_CLOSED = "ZuCard_closed";

namespace {

const char* const kCardPicture = "textures/match/card_bg.png";
const char* const kPanelPicture = "textures/pixel.png";
const char* const kTapSound = "sound/minigames/sfx/tap1";

constexpr float kFaceFill = 0.95f;          // the text panel and a picture cover this much of the card
constexpr float kSmallTextDivisor = 5;      // lower-case letters: whole part of H / 5
constexpr float kCapitalTextDivisor = 4;    // capitals: whole part of H / 4
constexpr float kLabelBoxHeight = 3;        // the label's box: this many panel heights
constexpr float kLabelRaise = 0.1f;         // of the front background's scaled height
constexpr engine::Color3B kTextColor{255, 0, 0};

constexpr float kFlipStep = 0.15f;          // seconds of each half of a flip
constexpr float kFlipEaseRate = 2.5f;

// Gives describe a readable name; a value outside the enum falls past the switch to the last
// return.
const char* stateName(ZuCard::State state) {
    switch (state) {
    case ZuCard::Opened: return "Opened";
    case ZuCard::Opening: return "Opening";
    case ZuCard::Closed: return "Closed";
    case ZuCard::Closing: return "Closing";
    case ZuCard::Paired: return "Paired";
    }
    return "unknown";
}

// A picture stretched to the given size, each axis on its own; a sprite
// without a picture (the file is logged as missing) so the face still exists.
engine::Ref<engine::Sprite> stretchedSprite(const std::string& path, engine::Size size) {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create(path);
    if (!sprite) return engine::Sprite::create();
    const engine::Size picture = sprite->getContentSize();
    // An axis without pixels keeps its scale, since there is nothing to divide by. A picture 400
    // wide on a card 200 wide gets an X scale of 0.5.
    if (picture.width > 0) sprite->setScaleX(size.width / picture.width);
    if (picture.height > 0) sprite->setScaleY(size.height / picture.height);
    return sprite;
}

// One half of a flip: scale X only, eased.
engine::Ref<engine::ActionInterval> flipTo(const engine::Node& face, float scaleX) {
    // The face's present Y scale is passed as the target again, so the height given by the
    // stretching stays while the width moves.
    return engine::EaseInOut::create(engine::ScaleTo::create(kFlipStep, scaleX, face.getScaleY()), kFlipEaseRate);
}

} // namespace

engine::Ref<ZuCard> ZuCard::create(ContentType type, engine::Size size, const std::string& content,
                                   const std::string& sound, bool smallText) {
    return engine::createWithInit<ZuCard>(type, size, content, sound, smallText);
}

bool ZuCard::init(ContentType type, engine::Size size, const std::string& cardContent,
                  const std::string& cardSound, bool smallText) {
    if (!engine::Node::init()) return false;
    sound = cardSound;
    // Must be stored before addFront, which reads it as the label's text or as the picture's path.
    content = cardContent;
    pair = nullptr;
    addBack(size);
    addFront(type, size, smallText);
    setContentSize(size);
    open();
    return true;
}

void ZuCard::addBack(engine::Size size) {
    back = stretchedSprite(kCardPicture, size);
    addChild(back);
    // Read after the stretching and before any flip, because a flip takes the face's X scale to 0
    // and the stretched value could not be read back then.
    backScaleX = back->getScaleX();
}

void ZuCard::addFront(ContentType type, engine::Size size, bool smallText) {
    front = engine::Node::create();
    front->addChild(stretchedSprite(kCardPicture, size));
    if (type == Text) {
        addTextPanel(size, smallText);
    } else {
        addPicture(size);
    }
    addChild(front); // after the back: it draws on top
    // The front is a plain holder and the stretching is on its children, so scaling the holder
    // squashes background and content as one.
    frontScaleX = front->getScaleX();
}

void ZuCard::addTextPanel(engine::Size size, bool smallText) {
    const engine::Size panel{kFaceFill * size.width, kFaceFill * size.height};
    front->addChild(stretchedSprite(kPanelPicture, panel));

    const float H = engine::Director::get().getWinSize().height;
    const float divisor = smallText ? kSmallTextDivisor : kCapitalTextDivisor;
    // H is the window's height, so the text does not follow the card's size: at H = 768 small
    // letters get 153 (153.6 cut) and capitals 192.
    const auto fontSize = static_cast<float>(static_cast<int>(H / divisor));
    auto label = engine::Label::create(content, ZuAppSettings::getInst()->mainFont, fontSize,
                                       {0, kLabelBoxHeight * panel.height}, engine::TextHAlignment::Center,
                                       engine::TextVAlignment::Center);
    label->setColor(kTextColor);
    // On a card 200 high the label sits 20 above the centre, in a box 3 * 190 = 570 high.
    label->setPosition(0, kLabelRaise * size.height);
    front->addChild(label);
}

void ZuCard::addPicture(engine::Size size) {
    front->addChild(stretchedSprite(content, {kFaceFill * size.width, kFaceFill * size.height}));
}

void ZuCard::describe(nlohmann::json& out) const {
    engine::Node::describe(out);
    out["state"] = stateName(state);
    out["content"] = content;
    out["sound"] = sound;
    out["pair"] = pair ? pair->getTag() : -1;
    out["letter"] = letter.lower;
}

void ZuCard::open() {
    state = Opening;
    // The front waits exactly as long as the back's squash takes, so its stretch begins when the
    // back has no width left. The completion runs after 0.3 seconds.
    back->runAction(flipTo(*back, 0));
    front->runAction(engine::Sequence::create(engine::DelayTime::create(kFlipStep), flipTo(*front, frontScaleX),
                                              engine::CallFunc::create([this] { onOpenComplete(); })));
}

void ZuCard::close(float delay) {
    state = Closing;
    // With a delay of 2 the front is squashed from 2.0 to 2.15 seconds and the back stretched
    // until 2.3. The state reads Closing during the whole wait.
    front->runAction(engine::Sequence::create(engine::DelayTime::create(delay), flipTo(*front, 0)));
    back->runAction(engine::Sequence::create(engine::DelayTime::create(delay + kFlipStep), flipTo(*back, backScaleX),
                                             engine::CallFunc::create([this] { onCloseComplete(); })));
}

void ZuCard::onOpenComplete() {
    // Set before the dispatch, so a listener sees the settled state, and a close called from
    // inside a listener is not overwritten afterwards.
    state = Opened;
    // A listener may replace the scene; the card stays whole until the dispatch is over.
    const engine::Ref<ZuCard> keep(this);
    dispatchEvent({this, EVENT_OPENED});
}

void ZuCard::onCloseComplete() {
    state = Closed;
    const engine::Ref<ZuCard> keep(this);
    dispatchEvent({this, EVENT_CLOSED});
}

void ZuCard::pairFound() {
    state = Paired;
    // The flips run on the two face nodes, not on the card node, so this call does not reach them.
    stopAllActions();
}

void ZuCard::playSound() {
    if (!ZuUserData::getInst()->getBoolParam(ZuSettingsKeys::SETTINGS_MATCH_ME_HINT, true)) return;
    // Stopping comes first; the other way round it would cut off the card's own sound.
    EMSoundManager::instance()->stopAllSounds();
    EMSoundManager::instance()->playSound(sound, false);
}

void ZuCard::playOpeningSound() { EMSoundManager::instance()->playSound(kTapSound, false); }
