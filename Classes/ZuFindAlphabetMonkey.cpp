#include "Classes/ZuFindAlphabetMonkey.h"

#include "Classes/LambdaAction.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Ref;
using engine::Size;
using engine::Vec2;
using Record = ZuFindAlphabetRecord;

constexpr const char* kModule = "ZuFindAlphabetMonkey";

// --- the record: answer points in fractions of the window W x H; the
// background's right edge on the window's; the board at the top, 0.775 W
constexpr Vec2 kAnswerPositions[] = {{0.10f, 0.70f}, {0.23f, 0.70f}, {0.37f, 0.70f}, {0.48f, 0.70f}, {0.64f, 0.70f}};
constexpr const char* kApplePicture = "apple.png";
constexpr const char* kStringPicture = "string.png";
constexpr const char* kSit = "sit";
constexpr const char* kJumpDown = "jump_down";
constexpr const char* kJumpDown1 = "jump_down_1";
constexpr const char* kJumpDown3 = "jump_down_3";
constexpr const char* kHaveFun = "have_fun";
constexpr const char* kCatch = "catch";
constexpr const char* kCatch1 = "catch_1";
constexpr const char* kCatch2 = "catch_2";
constexpr const char* kCatch4 = "catch_4";
constexpr const char* kLeftHand = "hand1_3";
constexpr const char* kRightHand = "hand1_6";
constexpr const char* kDance = "monkey-dance";
constexpr const char* kJumpDownEvents[] = {kJumpDown1, kJumpDown3};
constexpr const char* kCatchEvents[] = {kCatch1, kCatch2, kCatch4};
constexpr Record::Animation kAnimations[] = {
    {kSit, {}}, {kJumpDown, kJumpDownEvents}, {kHaveFun, {}}, {kCatch, kCatchEvents}};
constexpr const char* kSlots[] = {kLeftHand, kRightHand};
constexpr const char* kPictures[] = {kApplePicture, kStringPicture};
constexpr const char* kSounds[] = {kDance};
constexpr Record kRecord{
    .folder = "monkey",
    .background = "background.jpg",
    .backgroundAt = {.anchor = {1.0f, 0.5f}, .ofWindow = {1.0f, 0.5f}},
    .answersIn = Record::Frame::Window,
    .answerPoints = kAnswerPositions,
    // the number a quarter of the board's height below its centre
    .board = {.ofHeight = 0.35f,
              .ofWindow = {0.775f, 1.0f},
              .ofBoard = {0.0f, -0.5f},
              .fontDivisor = 17,
              .colour = engine::colors::Black,
              .number = {.yOfBoard = -0.25f}},
    .skeletonScaleDivisor = 1024,
    .animations = kAnimations,
    .slots = kSlots,
    .pictures = kPictures,
    .sounds = kSounds,
};

constexpr Vec2 kCardAt{0.2f, 0.0f}; // the letter card's lower-left corner
constexpr int kCardZ = 3;           // over the apples and the monkey
constexpr float kGroundY = 0.1f;    // where the monkey stands and wrong apples fall to

// --- the apples
constexpr float kAppleFontOfHeight = 0.125f; // font size: whole part of 0.125 H
constexpr float kAppleOfLetter = 0.9f;      // the apple's height, of the letter's
constexpr float kLetterRiseOfApple = 0.1f;  // the letter sits this share of the apple's height above its centre
constexpr float kFallSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;

// --- the monkey
constexpr Vec2 kTreeAt{0.85f, 0.6f};
constexpr float kDropSeconds = 0.5f;          // from the tree to the ground
constexpr float kDropEaseRate = 1.5f;
constexpr float kRunSecondsPerWidth = 2.0f;   // crossing the whole window takes 2 s
constexpr float kJumpUpSeconds = 0.5f;
constexpr float kJumpDownSeconds = 0.25f;
constexpr float kCatchEaseRate = 1.5f;
constexpr float kFinishSeconds = 1.0f;
constexpr const char* kCarryTimerKey = "updateCatchedAnswer";

} // namespace

engine::Ref<ZuFindAlphabetMonkey> ZuFindAlphabetMonkey::create(bool restarted) {
    return engine::createWithInit<ZuFindAlphabetMonkey>(restarted);
}

const ZuFindAlphabetRecord& ZuFindAlphabetMonkey::record() { return kRecord; }

ZuFindAlphabetMonkey::ZuFindAlphabetMonkey() : ZuFindAlphabetScene(&kRecord) {}

// The base init has to succeed first, because letterDisplay is read right after it. The card may
// be null, and the scene then starts without it.
bool ZuFindAlphabetMonkey::init(bool restarted) {
    if (!ZuFindAlphabetScene::init(restarted)) return false;
    // The card moves to the bottom, over everything; the handle keeps it while it is out.
    Ref<engine::Node> card = letterDisplay;
    if (card) {
        removeChild(card);
        card->setPosition(kCardAt.x * winSize.width, kCardAt.y * winSize.height);
        addChild(card, kCardZ);
    }
    return true;
}

void ZuFindAlphabetMonkey::addCharacter() {
    const float W = winSize.width, H = winSize.height;
    character = makeSkeleton();
    if (!character) {
        engine::logWarning(kModule, "no monkey skeleton; the answers open when the prompt ends");
        return;
    }
    character->setAnimation(0, kSit, true);
    character->setPosition(kTreeAt.x * W, kTreeAt.y * H);
    addChild(character);
}

// --- the apples

engine::Ref<engine::MenuItem> ZuFindAlphabetMonkey::makeAnswerButton(int index, engine::Vec2 at) {
    addString(at);
    return makeApple(index, at);
}

// The string belongs to the scene and not to the apple's item. With an apple at y 537.6 in a 768
// window it must span 230.4, so a picture 460.8 high is scaled by 0.5.
void ZuFindAlphabetMonkey::addString(engine::Vec2 at) {
    auto string = makePicture(kStringPicture);
    if (!string) return;
    const float height = string->getContentSize().height;
    // From the top edge down to the apple's centre; it stays when the apple falls.
    if (height > 0) string->setScale((winSize.height - at.y) / height);
    string->setAnchorPoint({0.5f, 0.0f});
    string->setPosition(at);
    addChild(string);
}

engine::Ref<engine::MenuItem> ZuFindAlphabetMonkey::makeApple(int index, engine::Vec2 at) {
    const float H = winSize.height;
    auto label = makeAnswerLetter(index, std::floor(kAppleFontOfHeight * H));
    const float letterHeight = label->getScaledSize().height;

    auto container = engine::Node::create();
    // Without its picture the apple takes the letter's size.
    Size appleSize = label->getScaledSize();
    auto apple = makePicture(kApplePicture);
    if (apple && apple->getContentSize().height > 0) {
        apple->setScale(kAppleOfLetter * letterHeight / apple->getContentSize().height);
        appleSize = apple->getScaledSize();
        apple->setPosition(0.5f * appleSize.width, 0.5f * appleSize.height);
        container->addChild(apple);
    }
    label->setPosition(0.5f * appleSize.width, (0.5f + kLetterRiseOfApple) * appleSize.height);
    auto item = makeAnswerItem(index, container, label, appleSize);
    item->setPosition(at);
    return item;
}

void ZuFindAlphabetMonkey::onWrongAnswerPress(engine::MenuItem* sender) {
    if (!sender) return;
    engine::MenuItem* item = sender; // the steps run on the item, so it outlives them
    auto fadeAway = LambdaAction::create(0, [item] { fadeAwayParts(item, 0, kFadeSeconds); });
    const Vec2 ground(item->getPosition().x, kGroundY * winSize.height);
    item->runAction(engine::Sequence::create(engine::MoveTo::create(kFallSeconds, ground), fadeAway));
}

// Asks for the dance again once the base class has dealt with the miss.
void ZuFindAlphabetMonkey::playWrongSound(int index) {
    ZuFindAlphabetScene::playWrongSound(index);
    playDance();
}

void ZuFindAlphabetMonkey::playDance() { playOwnSound(kDance, true); }

// --- down from the tree

void ZuFindAlphabetMonkey::onStartSoundComplete() { monkeyGetFromTree(); }

void ZuFindAlphabetMonkey::monkeyGetFromTree() {
    auto land = [this] {
        // Both the last jump event and the animation's completion call this, so whichever comes
        // second must do nothing.
        if (landed_) return;
        landed_ = true;
        answerLocked = false;
        playDance();
        if (character) character->setAnimation(0, kHaveFun, true);
    };
    if (!character || !character->hasAnimation(kJumpDown)) {
        land();
        return;
    }
    Ref<engine::TrackEntry> jump = character->setAnimation(0, kJumpDown, false);
    // The animation alone does not move the node: the drop from 0.6 H to 0.1 H begins at the first
    // event, keeping x. At H = 768 that is from 460.8 to 76.8.
    jump->setEventListener([this, land](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (event.name == kJumpDown1) {
            const Vec2 ground(character->getPosition().x, kGroundY * winSize.height);
            character->runAction(engine::EaseIn::create(engine::MoveTo::create(kDropSeconds, ground), kDropEaseRate));
        } else if (event.name == kJumpDown3) {
            land();
        }
    });
    // A jump that lacks its last event still lets the child play.
    jump->setCompleteListener([land](engine::TrackEntry&) { land(); });
}

// --- the catch

void ZuFindAlphabetMonkey::onAnswerPress(engine::MenuItem*) {
    // With no monkey or no target there is nowhere to run; monkeyCatch handles both cases by
    // celebrating at once.
    if (!character || targetIndex < 0) {
        monkeyCatch();
        return;
    }
    const Vec2 p = answerPositions[static_cast<std::size_t>(targetIndex)];
    const Vec2 below(p.x, kGroundY * winSize.height);
    // Time grows with distance, so the running speed is the same for every apple. From the tree at
    // 0.85 W to the apple at 0.10 W it takes 2 * 0.75 = 1.5 s, to the one at 0.64 W 0.42 s.
    const float seconds = kRunSecondsPerWidth * std::fabs(character->getPosition().x - p.x) / winSize.width;
    if (seconds <= 0) {
        // Already below the apple: no run.
        character->setPosition(below);
        monkeyCatch();
        return;
    }
    character->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, below),
                                                  engine::CallFunc::create([this] { monkeyCatch(); })));
}

void ZuFindAlphabetMonkey::monkeyCatch() {
    auto celebrate = [this] {
        // The last catch event and the completion listener can both arrive; a second pass would
        // start another countdown to finishGame.
        if (celebrated_) return;
        celebrated_ = true;
        if (character) character->setAnimation(0, kHaveFun, true);
        playDance();
        // Has to come before the closing delay is set up, so that the delay cannot be among the
        // things it stops.
        stopAllActions();
        after(kFinishSeconds, [this] {
            finishGame();
            playDance();
        });
    };
    if (!character || !character->hasAnimation(kCatch) || targetIndex < 0) {
        celebrate();
        return;
    }
    const Vec2 p = answerPositions[static_cast<std::size_t>(targetIndex)];
    Ref<engine::TrackEntry> grab = character->setAnimation(0, kCatch, false);
    grab->setEventListener([this, p, celebrate](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        const float ease = kCatchEaseRate;
        if (event.name == kCatch1) {
            // Ends any move still under way, so that two moves do not pull at the position
            // together. The leap then goes straight up to the apple's height, at H = 768 from 76.8
            // to 537.6.
            character->stopAllActions();
            const Vec2 up(character->getPosition().x, p.y);
            character->runAction(engine::EaseInOut::create(engine::MoveTo::create(kJumpUpSeconds, up), ease));
        } else if (event.name == kCatch2) {
            // From here the apple follows the hands, with an interval of 0 so that it is updated
            // every frame. Starting earlier would pull it off its string before the monkey has
            // reached it.
            schedule(kCarryTimerKey, [this](float dt) { updateCatchedAnswer(dt); }, 0);
            character->stopAllActions();
            const Vec2 down(character->getPosition().x, kGroundY * winSize.height);
            character->runAction(engine::EaseInOut::create(engine::MoveTo::create(kJumpDownSeconds, down), ease));
        } else if (event.name == kCatch4) {
            celebrate();
        }
    });
    // A catch that lacks its last event still ends the game.
    grab->setCompleteListener([celebrate](engine::TrackEntry&) { celebrate(); });
}

void ZuFindAlphabetMonkey::updateCatchedAnswer(float) {
    if (!correctButton) return;
    Vec2 left, right;
    if (!handCentre(kLeftHand, left) || !handCentre(kRightHand, right)) {
        if (!handMissingLogged_) {
            engine::logWarning(kModule, "the monkey shows no %s or %s; the apple stays where it is", kLeftHand,
                               kRightHand);
            handMissingLogged_ = true;
        }
        return;
    }
    // Between the hands, resting on the higher one: held up clear of the face, it comes down with the monkey.
    const float above = std::max(left.y, right.y) + 0.5f * correctButton->getScaledSize().height;
    correctButton->setPosition(0.5f * (left.x + right.x), above);
}

// Returns false and leaves centre untouched when there is no monkey or the slot has no vertices.
// The member hand_ is overwritten by each lookup, so the result is copied out before the other
// hand is asked for.
bool ZuFindAlphabetMonkey::handCentre(const char* slot, engine::Vec2& centre) {
    if (!character) return false;
    character->findSlot(slot, hand_);
    if (hand_.vertices.empty()) return false;
    // The slot's centre is relative to the skeleton; adding the node's position makes it follow
    // the monkey as it moves.
    centre = hand_.center() + character->getPosition();
    return true;
}
