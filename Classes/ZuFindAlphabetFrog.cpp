#include "Classes/ZuFindAlphabetFrog.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using engine::Ref;
using engine::Size;
using engine::Vec2;
using Record = ZuFindAlphabetRecord;

constexpr const char* kModule = "ZuFindAlphabetFrog";

// --- the record: answer points in fractions of the background's scaled
// width and height; a background wider than the window by 0.7 of its width
// is shifted left by a tenth of its width
constexpr Vec2 kAnswerPositions[] = {{0.16f, 0.13f}, {0.285f, 0.215f}, {0.33f, 0.055f}, {0.42f, 0.275f}, {0.46f, 0.145f}};
constexpr std::size_t kHighestRow = 3; // the entry of answerPositions that lies highest
constexpr const char* kIdle = "idle";
constexpr const char* kJump = "jump"; // any of its events hides the letter or lets it go
constexpr const char* kJumpSound = "frog-jump";
constexpr Record::Animation kAnimations[] = {{kIdle, {}}, {kJump, {}, true}};
constexpr const char* kSounds[] = {kJumpSound};
constexpr Record kRecord{
    .folder = "frog",
    .background = "background.jpg",
    .backgroundAt = {.anchor = {0.0f, 0.5f}, .ofWindow = {0.0f, 0.5f}, .wideShare = 0.7f, .wideAnchor = {0.1f, 0.5f}},
    .answersIn = Record::Frame::Background,
    .answerPoints = kAnswerPositions,
    // the number 0.9 of its own height below the board's centre
    .board = {.ofHeight = 0.2f, .ofWindow = {0.1f, 0.7f}, .fontDivisor = 21, .number = {.yOfOwn = -0.9f}},
    .skeletonScaleDivisor = 1536,
    .animations = kAnimations,
    .sounds = kSounds,
};

// --- the frog
constexpr Vec2 kFrogOfBackground{0.7f, 0.0625f};
constexpr int kFrogZ = 2; // over the letters
constexpr float kLeapSeconds = 0.5f;        // rise and hop of the leap, and its travel
constexpr float kRiseOfHighestRow = 0.15f;  // the rise's seconds for the highest row
constexpr float kHopOfHeight = 0.25f;       // how high a hop goes, of H
constexpr float kHopEaseRate = 1.5f;
constexpr float kHopOnPlaceSeconds = 0.35f;
constexpr float kFadeSeconds = 0.5f;

// --- the letters
constexpr float kLetterFontDivisor = 7.804878f; // font size: whole part of H / 7.804878
constexpr float kLiftOfLetter = 0.5f;           // a letter sits half its height above its point

} // namespace

engine::Ref<ZuFindAlphabetFrog> ZuFindAlphabetFrog::create(bool restarted) {
    return engine::createWithInit<ZuFindAlphabetFrog>(restarted);
}

const ZuFindAlphabetRecord& ZuFindAlphabetFrog::record() { return kRecord; }

ZuFindAlphabetFrog::ZuFindAlphabetFrog() : ZuFindAlphabetScene(&kRecord) {}

engine::Vec2 ZuFindAlphabetFrog::restingPlace() const {
    const engine::Rect box = backgroundBox();
    return {box.minX() + kFrogOfBackground.x * box.size.width, box.minY() + kFrogOfBackground.y * box.size.height};
}

void ZuFindAlphabetFrog::addCharacter() {
    answerLocked = false;
    character = makeSkeleton();
    if (!character) {
        engine::logWarning(kModule, "no frog skeleton; the right letter finishes the game at once");
        return;
    }
    character->setAnimation(0, kIdle, true);
    character->setPosition(restingPlace());
    addChild(character, kFrogZ);
}

// --- the letters

engine::Ref<engine::MenuItem> ZuFindAlphabetFrog::makeAnswerButton(int index, engine::Vec2 at) {
    auto letter = makeAnswerLetter(index, std::floor(winSize.height / kLetterFontDivisor));
    const Size size = letter->getScaledSize();
    letter->setPosition(0.5f * size.width, 0.5f * size.height);
    auto item = makeAnswerItem(index, engine::Node::create(), letter, size);
    placeOnBackground(*item, at, kLiftOfLetter);
    return item;
}

// --- jumps

engine::Ref<engine::FiniteTimeAction> ZuFindAlphabetFrog::hop(float upSeconds) const {
    const float height = kHopOfHeight * winSize.height;
    return engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(upSeconds, {0, height}), kHopEaseRate),
        engine::EaseIn::create(engine::MoveBy::create(jumpDuration / 2, {0, -height}), kHopEaseRate));
}

void ZuFindAlphabetFrog::onWrongAnswerPress(engine::MenuItem* sender) { frogJumpOnPlace(sender); }

void ZuFindAlphabetFrog::frogJumpOnPlace(engine::MenuItem* item) {
    playOwnSound(kJumpSound);
    if (!character) {
        fadeAwayParts(item, 0, kFadeSeconds);
        return;
    }
    Ref<engine::TrackEntry> jump = character->setAnimation(0, kJump, false);
    jumpDuration = kHopOnPlaceSeconds;
    character->runAction(hop(kHopOnPlaceSeconds / 2));
    auto faded = std::make_shared<bool>(false);
    jump->setEventListener([this, item, faded](engine::TrackEntry&, const engine::SkeletonEvent&) {
        // Only the first event is heard: "idle" replaces the jump.
        *faded = true;
        fadeAwayParts(item, 0, kFadeSeconds);
        character->setAnimation(0, kIdle, true);
    });
    // Another jump that takes over before the first event still lets the letter go.
    jump->setEndListener([item, faded](engine::TrackEntry&) {
        if (!*faded) fadeAwayParts(item, 0, kFadeSeconds);
        *faded = true;
    });
}

void ZuFindAlphabetFrog::onAnswerPress(engine::MenuItem*) { frogOnJump(); }

void ZuFindAlphabetFrog::frogOnJump() {
    auto landed = [this] {
        if (character) character->setAnimation(0, kIdle, true);
        finishAfterCatch();
    };
    if (!character || !correctButton || targetIndex < 0) {
        if (correctButton) correctButton->setVisible(false);
        landed();
        return;
    }
    Ref<engine::TrackEntry> jump = character->setAnimation(0, kJump, false);
    jump->setEventListener([this](engine::TrackEntry&, const engine::SkeletonEvent&) {
        if (correctButton) correctButton->setVisible(false);
    });
    playOwnSound(kJumpSound);

    const Vec2 frog = character->getPosition();
    character->runAction(engine::MoveBy::create(kLeapSeconds, {correctButton->getPosition().x - frog.x, 0}));
    // Heights count from where the frog rests, not from where a hop left it,
    // so the leap takes its 0.5 s from the air as well.
    const float rest = restingPlace().y;
    const float targetY = answerPositions[static_cast<std::size_t>(targetIndex)].y;
    const float d3 = answerPositions[kHighestRow].y - rest;
    const float dT = targetY - rest;
    const float rise = d3 > 0 ? kRiseOfHighestRow * dT / d3 : 0;
    jumpDuration = kLeapSeconds - rise;
    // The rise ends on the row's height wherever it starts; a row below the
    // resting place gives a negative rise, which happens at once. A move by,
    // not a move to, so it leaves the travel beside it alone.
    character->runAction(engine::Sequence::create(engine::MoveBy::create(std::max(rise, 0.0f), {0, targetY - frog.y}),
                                                  hop(jumpDuration / 2), engine::CallFunc::create(landed)));
}
