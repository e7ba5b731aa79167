#include "Classes/ZuFindAlphabetKangaroo.h"

#include "Classes/LambdaAction.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"

#include <cmath>

namespace {

using engine::Ref;
using engine::Size;
using engine::Vec2;
using Record = ZuFindAlphabetRecord;

constexpr const char* kModule = "ZuFindAlphabetKangaroo";

// --- the record: the background's left edge on the window's, answer points
// in fractions of its scaled width and height, the board in the lower-left corner
constexpr Vec2 kAnswerPositions[] = {{0.12f, 0.55f}, {0.20f, 0.275f}, {0.33f, 0.50f}, {0.425f, 0.63f}, {0.56f, 0.45f}};
constexpr const char* kJump = "jump";
constexpr const char* kIdle = "idle";
constexpr const char* kStandOnTail = "stand_on_tail";
constexpr const char* kJumpSound = "kangaroo-jump";
constexpr Record::Animation kAnimations[] = {{kJump, {}}, {kIdle, {}}, {kStandOnTail, {}}};
constexpr const char* kSounds[] = {kJumpSound};
constexpr Record kRecord{
    .folder = "kangaroo",
    .background = "background.jpg",
    .backgroundAt = {.ofWindow = {0.0f, 0.5f}, .ofOwnWidth = 0.5f},
    .answersIn = Record::Frame::Background,
    .answerPoints = kAnswerPositions,
    // the caption half its own height above the board's centre, the number a quarter of its own below
    .board = {.ofHeight = 0.15f,
              .ofBoard = {0.5f, 0.5f},
              .fontDivisor = 17,
              .colour = engine::colors::Black,
              .caption = {.yOfOwn = 0.5f},
              .number = {.yOfOwn = -0.25f}},
    .skeletonScaleDivisor = 768,
    .animations = kAnimations,
    .sounds = kSounds,
};

// --- the kangaroo
constexpr float kStartX = 1.1f;              // of W: it comes in from outside the right edge
constexpr float kFeetOfBackground = 0.0625f; // its feet, of the background's height
constexpr int kKangarooZ = 2;                // over the letters
constexpr float kWideAspect = 1.5f;          // windows wider than 3:2
constexpr float kStopXWide = 0.82f, kStopX = 0.7f;
constexpr float kBoundSeconds = 0.6f;
constexpr float kBoundOfHeight = 0.3f;
constexpr int kSettleTag = 6600;             // the step that ends the bound with "idle"
constexpr float kJumpSeconds = 0.62f;

// --- the letters
constexpr const char* kTouchPicture = "textures/pixel.png";
constexpr float kTouchOfHeight = 0.27f;
constexpr float kLetterFontDivisor = 4.923077f; // font size: whole part of H / 4.923077
constexpr float kLiftOfTouch = 0.2f;            // a letter sits this share of its area's height above its point
constexpr float kFadeSeconds = 0.5f;

} // namespace

engine::Ref<ZuFindAlphabetKangaroo> ZuFindAlphabetKangaroo::create(bool restarted) {
    return engine::createWithInit<ZuFindAlphabetKangaroo>(restarted);
}

const ZuFindAlphabetRecord& ZuFindAlphabetKangaroo::record() { return kRecord; }

ZuFindAlphabetKangaroo::ZuFindAlphabetKangaroo() : ZuFindAlphabetScene(&kRecord) {}

void ZuFindAlphabetKangaroo::addCharacter() {
    const float W = winSize.width, H = winSize.height;
    answerLocked = false;
    character = makeSkeleton();
    if (!character) {
        engine::logWarning(kModule, "no kangaroo skeleton; the right letter finishes the game at once");
        return;
    }
    const engine::Rect box = backgroundBox();
    character->setPosition(kStartX * W, box.minY() + kFeetOfBackground * box.size.height);
    character->setScaleX(-1); // it faces left, towards the letters
    addChild(character, kKangarooZ);

    playOwnSound(kJumpSound);
    character->setAnimation(0, kJump, true);
    const float stopX = (H > 0 && W / H > kWideAspect ? kStopXWide : kStopX) * W;
    const float bound = kBoundOfHeight * H;
    // The glide and the bound run together; their moves add up.
    character->runAction(engine::MoveTo::create(kBoundSeconds, {stopX, character->getPosition().y}));
    character->runAction(engine::Sequence::create(engine::MoveBy::create(kBoundSeconds / 2, {0, bound}),
                                                  engine::MoveBy::create(kBoundSeconds / 2, {0, -bound})));
    engine::SkeletonNode* kangaroo = character;
    auto settle = LambdaAction::create(kBoundSeconds, [kangaroo] { kangaroo->setAnimation(0, kIdle, true); });
    settle->setTag(kSettleTag);
    character->runAction(settle);
}

// --- the letters

engine::Ref<engine::MenuItem> ZuFindAlphabetKangaroo::makeAnswerButton(int index, engine::Vec2 at) {
    const float H = winSize.height;
    auto container = engine::Node::create();
    // Without its picture the area is still a 0.27 H square that takes presses.
    Size areaSize{kTouchOfHeight * H, kTouchOfHeight * H};
    auto area = engine::Sprite::create(kTouchPicture);
    if (area && area->getContentSize().height > 0) {
        area->setOpacity(0);
        area->setScale(kTouchOfHeight * H / area->getContentSize().height);
        areaSize = area->getScaledSize();
        area->setPosition(0.5f * areaSize.width, 0.5f * areaSize.height);
        container->addChild(area);
    }
    auto letter = makeAnswerLetter(index, std::floor(H / kLetterFontDivisor));
    letter->setPosition(0.5f * areaSize.width, 0.5f * areaSize.height);
    auto item = makeAnswerItem(index, container, letter, areaSize);
    placeOnBackground(*item, at, kLiftOfTouch);
    return item;
}

void ZuFindAlphabetKangaroo::onWrongAnswerPress(engine::MenuItem* sender) {
    fadeAwayParts(sender, 0, kFadeSeconds);
    playOwnSound(kJumpSound);
    // It keeps its last pose until the next animation is set, so a miss
    // during the bound also drops the bound's closing "idle".
    if (character) {
        character->stopActionByTag(kSettleTag);
        character->setAnimation(0, kStandOnTail, false);
    }
}

// --- the catch

void ZuFindAlphabetKangaroo::onAnswerPress(engine::MenuItem*) { kanagrooOnJump(); }

void ZuFindAlphabetKangaroo::kanagrooOnJump() {
    auto landed = [this] {
        if (correctButton) correctButton->setVisible(false);
        if (character) character->setAnimation(0, kIdle, true);
        finishAfterCatch();
    };
    playOwnSound(kJumpSound);
    if (!character || targetIndex < 0) {
        landed();
        return;
    }
    character->setAnimation(0, kJump, false);
    const Vec2 spot = answerPositions[static_cast<std::size_t>(targetIndex)];
    character->runAction(
        engine::Sequence::create(engine::MoveTo::create(kJumpSeconds, spot), engine::CallFunc::create(landed)));
}
