#include "Classes/ZuFindAlphabetFish.h"

#include "Classes/LambdaAction.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"

#include <cmath>
#include <cstdlib>

namespace {

using engine::Ref;
using engine::Size;
using engine::Vec2;
using Record = ZuFindAlphabetRecord;

constexpr const char* kModule = "ZuFindAlphabetFish";

// --- the record: answer points in fractions of the window W x H, counted
// from the background's lower-left corner; the background's left edge on the window's
constexpr Vec2 kAnswerPositions[] = {{0.10f, 0.20f}, {0.145f, 0.04f}, {0.30f, 0.125f}, {0.32f, 0.29f}, {0.54f, 0.14f}};
constexpr const char* kIdle = "idle";
constexpr const char* kJump = "jump";
constexpr const char* kJump1 = "jump1";
constexpr const char* kJump2 = "jump2";
constexpr const char* kDive = "dive"; // its first event, whatever its name, brings the splash
constexpr const char* kWaterFrontPicture = "alpha_bg.png";
constexpr const char* kLeafPicture = "leaf.png";
constexpr const char* kSplashPicture = "water_splash.png";
constexpr const char* kSplashSounds[] = {"water-splash1", "water-splash2", "water-splash3"}; // one at random
constexpr const char* kJumpEvents[] = {kJump1, kJump2};
constexpr Record::Animation kAnimations[] = {{kIdle, {}}, {kJump, kJumpEvents}, {kDive, {}, true}};
constexpr const char* kPictures[] = {kWaterFrontPicture, kLeafPicture, kSplashPicture};
constexpr Record kRecord{
    .folder = "fish",
    .background = "background.jpg",
    .backgroundAt = {.ofWindow = {0.0f, 0.5f}, .ofOwnWidth = 0.5f},
    .answersIn = Record::Frame::Window,
    .answerPoints = kAnswerPositions,
    // the caption 0.75 of its own height above the board's centre, the number a quarter of its own below
    .board = {.ofHeight = 0.2f,
              .ofWindow = {0.15f, 0.7f},
              .fontDivisor = 21,
              .colour = engine::colors::Black,
              .rotation = -10,
              .caption = {.yOfOwn = 0.75f},
              .number = {.yOfOwn = -0.25f}},
    .skeletonScaleDivisor = 2048, // every fish
    .animations = kAnimations,
    .pictures = kPictures,
    .sounds = kSplashSounds,
};

constexpr int kWaterFrontZ = 3;
constexpr int kLeavesZ = kWaterFrontZ + 1; // the leaves float on the water, over its front

// --- the fish
constexpr float kFishX = 0.82f;               // of W, where it lives and dives
constexpr float kSurfaceSeconds = 2.0f;
constexpr float kLeapSeconds = 1.0f;
// The start fishes: the first from 0.82 W to 0.1 W at once, the second,
// mirrored, from a tenth into the background to 0.9 W a second later.
constexpr float kFirstStartX = 0.82f, kFirstTargetX = 0.1f;
constexpr float kSecondStartOfBackground = 0.1f, kSecondTargetX = 0.9f;
constexpr float kSecondStartSeconds = 1.0f;

// --- splashes
constexpr float kSplashOfHeight = 0.2f;
constexpr Vec2 kSplashAnchor{0.5f, 0.3f};
constexpr float kSplashNarrow = 0.3f;     // of its x scale, as it rises
constexpr float kSplashTall = 1.5f;       // of its y scale at the top
constexpr float kSplashWide = 2.0f;       // of its x scale as it falls flat
constexpr float kSplashRiseSeconds = 0.1f;
constexpr float kSplashFallSeconds = 0.35f;
constexpr float kSplashHoldSeconds = 0.17f;
constexpr float kSplashFadeSeconds = 0.17f;

// --- the leaves
constexpr float kLeafFontOfHeight = 0.125f; // font size: whole part of 0.125 H
// With H = 800 the smallest leaf is 140 high and a step is 6; the draw ends at 9, so the largest
// is 140 + 9 * 6 = 194.
constexpr float kLeafBaseOfHeight = 0.175f; // leaves are 0.175 H tall and up,
constexpr float kLeafStepOfHeight = 0.0075f; // in steps of 0.0075 H,
constexpr int kLeafSizes = 10;               // ten sizes
constexpr float kLetterRiseOfLetter = 0.3f;  // the letter sits this share of its height above the leaf's centre
constexpr float kLiftOfLeaf = 0.5f;          // a leaf sits half its height above its point
constexpr float kDriftOfWidth = 0.02f;
constexpr float kDriftBaseSeconds = 1.0f;
constexpr int kDriftSteps = 10;              // periods 1.0 s to 1.9 s, in tenths
constexpr float kDriftStepSeconds = 0.1f;
constexpr float kWrongLeafWaitSeconds = 1.0f;
constexpr float kWrongLeafFadeSeconds = 0.5f;

// Gives 0 to n - 1, since lrand48 is never negative. n must be above zero, because it is the
// divisor.
int randomBelow(int n) { return static_cast<int>(lrand48() % n); }

} // namespace

engine::Ref<ZuFindAlphabetFish> ZuFindAlphabetFish::create(bool restarted) {
    return engine::createWithInit<ZuFindAlphabetFish>(restarted);
}

const ZuFindAlphabetRecord& ZuFindAlphabetFish::record() { return kRecord; }

ZuFindAlphabetFish::ZuFindAlphabetFish() : ZuFindAlphabetScene(&kRecord) {}

// The base's background and points, then the water's front over them.
void ZuFindAlphabetFish::setLocation() {
    const float W = winSize.width;
    ZuFindAlphabetScene::setLocation();
    waterFront = makePicture(kWaterFrontPicture);
    if (waterFront) {
        const float width = waterFront->getContentSize().width;
        if (width > 0) waterFront->setScale(W / width);
        waterFront->setAnchorPoint({0, 0});
        waterFront->setPosition(0, 0);
        addChild(waterFront, kWaterFrontZ);
    }
    menuZ = kLeavesZ;
}

// Without the picture the line is 0, so fish surface and splashes rise at the window's lower edge.
float ZuFindAlphabetFish::waterLine() const { return waterFront ? waterFront->getBoundingBox().maxY() : 0.0f; }

// --- the fishes

void ZuFindAlphabetFish::addCharacter() {
    character = makeSkeleton();
    answerLocked = false;
    if (!character) {
        engine::logWarning(kModule, "no fish skeleton; the right leaf finishes the game at once");
        return;
    }
    character->setPosition(kFishX * winSize.width, 0);
    character->setVisible(false);
    addChild(character);
    engine::SkeletonNode* fish = character;
    character->runAction(LambdaAction::create(kSurfaceSeconds, [this, fish] {
        fish->setPositionY(waterLine());
        fish->setVisible(true);
        fish->setAnimation(0, kIdle, true);
    }));
    addStartFishes();
}

void ZuFindAlphabetFish::addStartFishes() {
    const float W = winSize.width;
    // Without its picture the water has no width: the second fish starts at the window's left edge.
    const engine::Rect box = background ? background->getBoundingBox() : engine::Rect{};
    Ref<engine::SkeletonNode> first = makeSkeleton();
    Ref<engine::SkeletonNode> second = makeSkeleton();
    if (!first || !second) return;
    first->setPosition(kFirstStartX * W, box.minY());
    addChild(first);
    fishJumpOnStart(first, {kFirstTargetX * W, first->getPosition().y});

    second->setScaleX(-1);
    second->setPosition(box.minX() + kSecondStartOfBackground * box.size.width, box.minY());
    second->setVisible(false);
    addChild(second);
    engine::SkeletonNode* late = second; // the layer holds it until its own leap removes it
    after(kSecondStartSeconds, [this, late, W] {
        late->setVisible(true);
        fishJumpOnStart(late, {kSecondTargetX * W, late->getPosition().y});
    });
}

// The travel waits for jump1, so the fish stays put while the animation gathers itself. The target
// has the fish's own height, which makes the move level; any arc comes from the animation.
void ZuFindAlphabetFish::fishJumpOnStart(engine::SkeletonNode* fish, engine::Vec2 target) {
    if (!fish) return;
    Ref<engine::TrackEntry> leap = fish->setAnimation(0, kJump, false);
    leap->setEventListener([this, fish, target](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (event.name == kJump1) {
            showSplashAt({fish->getPosition().x, waterLine()});
            fish->runAction(engine::MoveTo::create(kLeapSeconds, target));
        } else if (event.name == kJump2) {
            // The splash comes first because it needs the fish's position, and the fish is gone
            // after the next step.
            showSplashAt({fish->getPosition().x, waterLine()});
            fish->removeFromParent();
        }
    });
}

void ZuFindAlphabetFish::showSplashAt(engine::Vec2 point) {
    if (auto splash = makePicture(kSplashPicture)) {
        const float height = splash->getContentSize().height;
        if (height > 0) splash->setScale(kSplashOfHeight * winSize.height / height);
        splash->setPosition(point);
        splash->setAnchorPoint(kSplashAnchor);
        addChild(splash);
        const float sx = splash->getScaleX(), sy = splash->getScaleY();
        splash->setScaleX(kSplashNarrow * sx);
        splash->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kSplashRiseSeconds, kSplashNarrow * sx, kSplashTall * sy),
            engine::ScaleTo::create(kSplashFallSeconds, kSplashWide * sx, 0),
            engine::DelayTime::create(kSplashHoldSeconds), engine::FadeOut::create(kSplashFadeSeconds),
            engine::RemoveSelf::create()));
    }
    playOwnSound(kSplashSounds[randomBelow(static_cast<int>(std::size(kSplashSounds)))]);
}

// --- the leaves

engine::Ref<engine::MenuItem> ZuFindAlphabetFish::makeAnswerButton(int index, engine::Vec2 at) {
    return makeLeaf(index, at);
}

engine::Ref<engine::MenuItem> ZuFindAlphabetFish::makeLeaf(int index, engine::Vec2 p) {
    const float H = winSize.height;
    auto letter = makeAnswerLetter(index, std::floor(kLeafFontOfHeight * H));
    const float leafHeight = H * (kLeafBaseOfHeight + kLeafStepOfHeight * static_cast<float>(randomBelow(kLeafSizes)));
    auto container = engine::Node::create();
    // Without its picture the leaf takes the letter's size.
    Size leafSize = letter->getScaledSize();
    auto leaf = makePicture(kLeafPicture);
    if (leaf && leaf->getContentSize().height > 0) {
        leaf->setScale(leafHeight / leaf->getContentSize().height);
        leafSize = leaf->getScaledSize();
        leaf->setPosition(0.5f * leafSize.width, 0.5f * leafSize.height);
        container->addChild(leaf);
    }
    letter->setPosition(0.5f * leafSize.width, 0.5f * leafSize.height + kLetterRiseOfLetter * letter->getScaledSize().height);
    auto item = makeAnswerItem(index, container, letter, leafSize);
    placeOnBackground(*item, p, kLiftOfLeaf);
    const Vec2 at = item->getPosition();
    // Leaves further up the pond lie behind those below them, so no leaf covers a letter above it.
    item->setLocalZOrder(-static_cast<int>(std::lround(at.y)));
    const float period = kDriftBaseSeconds + kDriftStepSeconds * static_cast<float>(randomBelow(kDriftSteps));
    const Vec2 drifted(at.x + kDriftOfWidth * item->getScaledSize().width, at.y);
    item->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::MoveTo::create(period, drifted),
                                                                           engine::MoveTo::create(period, at))));
    return item;
}

void ZuFindAlphabetFish::onWrongAnswerPress(engine::MenuItem* sender) {
    fadeAwayParts(sender, kWrongLeafWaitSeconds, kWrongLeafFadeSeconds);
    fishDummyJump();
}

void ZuFindAlphabetFish::fishDummyJump() {
    if (!character) return;
    // Also drops a surfacing that is still pending, which would otherwise cut into the dive.
    character->stopAllActions();
    // Up on the water first: the dive may come before the fish has surfaced.
    character->setPosition(kFishX * winSize.width, waterLine());
    character->setVisible(true);
    Ref<engine::TrackEntry> dive = character->setAnimation(0, kDive, false);
    // Only the first event is heard: "idle" replaces the dive.
    dive->setEventListener([this](engine::TrackEntry&, const engine::SkeletonEvent&) {
        showSplashAt({character->getPosition().x, waterLine()});
        character->setAnimation(0, kIdle, true);
    });
}

// --- the catch

void ZuFindAlphabetFish::onAnswerPress(engine::MenuItem*) { fishOnJump(); }

void ZuFindAlphabetFish::fishOnJump() {
    auto landed = [this] {
        if (landed_) return;
        landed_ = true;
        if (correctButton) {
            correctButton->setVisible(false);
            showSplashAt(correctButton->getPosition());
        }
        finishAfterCatch();
    };
    if (!character || targetIndex < 0) {
        landed();
        return;
    }
    character->setVisible(true);
    character->stopAllActions();
    const Vec2 leaf = answerPositions[static_cast<std::size_t>(targetIndex)];
    Ref<engine::TrackEntry> leap = character->setAnimation(0, kJump, false);
    leap->setEventListener([this, leaf, landed](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (event.name == kJump1) {
            showSplashAt({character->getPosition().x, waterLine()});
            character->runAction(engine::MoveTo::create(kLeapSeconds, leaf));
        } else if (event.name == kJump2) {
            landed();
        }
    });
    // A leap that lacks its last event still ends the game.
    leap->setCompleteListener([landed](engine::TrackEntry&) { landed(); });
}
