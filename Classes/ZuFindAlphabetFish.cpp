#include "Classes/ZuFindAlphabetFish.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuAppSettings.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"

#include <cmath>
#include <cstdlib>

namespace {

using engine::Ref;
using engine::Size;
using engine::Vec2;

constexpr const char* kModule = "ZuFindAlphabetFish";
constexpr const char* kFolder = "fish";

// --- where things are; answers in fractions of the window W x H, from the background's lower-left corner
constexpr Vec2 kAnswerPositions[] = {{0.10f, 0.20f}, {0.145f, 0.04f}, {0.30f, 0.125f}, {0.32f, 0.29f}, {0.54f, 0.14f}};
constexpr const char* kBackgroundPicture = "background.jpg";
constexpr float kBackgroundY = 0.5f;
constexpr const char* kWaterFrontPicture = "alpha_bg.png";
constexpr int kWaterFrontZ = 3;
constexpr int kLeavesZ = kWaterFrontZ + 1; // the leaves float on the water, over its front

// --- the score board
constexpr float kBoardOfHeight = 0.2f;
constexpr Vec2 kBoardAt{0.15f, 0.7f};
constexpr const char* kScoreCaption = "score";
constexpr float kScoreFontDivisor = 21; // font size: whole part of H / 21
constexpr engine::Color3B kScoreColour{0, 0, 0};
constexpr float kCaptionRiseOfCaption = 0.75f; // the caption this share of its own height above the board's centre
constexpr float kNumberDropOfNumber = 0.25f;   // the number this share of its own height below
constexpr float kScoreRotation = -10;

// --- the fish
constexpr float kSkeletonScaleDivisor = 2048; // skeleton scale H / 2048, every fish
constexpr float kFishX = 0.82f;               // of W, where it lives and dives
constexpr float kSurfaceSeconds = 2.0f;
constexpr const char* kIdle = "idle";
constexpr const char* kJump = "jump";
constexpr const char* kJump1 = "jump1";
constexpr const char* kJump2 = "jump2";
constexpr const char* kDive = "dive";
constexpr float kLeapSeconds = 1.0f;
constexpr float kFinishSeconds = 1.0f;
// The start fishes: the first from 0.82 W to 0.1 W at once, the second,
// mirrored, from a tenth into the background to 0.9 W a second later.
constexpr float kFirstStartX = 0.82f, kFirstTargetX = 0.1f;
constexpr float kSecondStartOfBackground = 0.1f, kSecondTargetX = 0.9f;
constexpr float kSecondStartSeconds = 1.0f;

// --- splashes
constexpr const char* kSplashPicture = "water_splash.png";
constexpr float kSplashOfHeight = 0.2f;
constexpr Vec2 kSplashAnchor{0.5f, 0.3f};
constexpr float kSplashNarrow = 0.3f;     // of its x scale, as it rises
constexpr float kSplashTall = 1.5f;       // of its y scale at the top
constexpr float kSplashWide = 2.0f;       // of its x scale as it falls flat
constexpr float kSplashRiseSeconds = 0.1f;
constexpr float kSplashFallSeconds = 0.35f;
constexpr float kSplashHoldSeconds = 0.17f;
constexpr float kSplashFadeSeconds = 0.17f;
constexpr const char* kSplashSoundPattern = "water-splash%d";
constexpr int kSplashSounds = 3;

// --- the leaves
constexpr const char* kLeafPicture = "leaf.png";
constexpr float kLeafFontOfHeight = 0.125f; // font size: whole part of 0.125 H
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

int randomBelow(int n) { return static_cast<int>(lrand48() % n); }

} // namespace

engine::Ref<ZuFindAlphabetFish> ZuFindAlphabetFish::create(bool restarted) {
    return engine::createWithInit<ZuFindAlphabetFish>(restarted);
}

void ZuFindAlphabetFish::setLocation() {
    const float W = winSize.width, H = winSize.height;
    characterFolder = kFolder;
    for (const Vec2& p : kAnswerPositions) answerPositions.emplace_back(p.x * W, p.y * H);
    background = makePicture(kBackgroundPicture);
    if (background) {
        const float height = background->getContentSize().height;
        if (height > 0) background->setScale(H / height);
        background->setPosition(0.5f * scaledSizeOf(*background).width, kBackgroundY * H);
        addChild(background);
    }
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

float ZuFindAlphabetFish::waterLine() const { return waterFront ? waterFront->getBoundingBox().maxY() : 0.0f; }

engine::Rect ZuFindAlphabetFish::backgroundBox() const {
    return background ? background->getBoundingBox() : engine::Rect{};
}

void ZuFindAlphabetFish::createScoreView() {
    const float W = winSize.width, H = winSize.height;
    const Vec2 at(kBoardAt.x * W, kBoardAt.y * H);
    Size boardSize;
    if (auto board = makeScoreBoard(kBoardOfHeight, boardSize)) {
        board->setPosition(at);
        addChild(board);
    }
    const std::string& font = ZuAppSettings::getInst()->mainFont;
    const float fontSize = std::floor(H / kScoreFontDivisor);
    auto caption = engine::Label::create(kScoreCaption, font, fontSize);
    caption->setColor(kScoreColour);
    caption->setPosition(at.x, at.y + kCaptionRiseOfCaption * scaledSizeOf(*caption).height);
    caption->setRotation(kScoreRotation);
    addChild(caption);
    scoreLabel = engine::Label::create("0", font, fontSize);
    scoreLabel->setColor(kScoreColour);
    scoreLabel->setPosition(at.x, at.y - kNumberDropOfNumber * scaledSizeOf(*scoreLabel).height);
    scoreLabel->setRotation(kScoreRotation);
    addChild(scoreLabel);
    updateScore();
}

// --- the fishes

void ZuFindAlphabetFish::addCharacter() {
    character = makeSkeleton(kSkeletonScaleDivisor);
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
    const engine::Rect box = backgroundBox();
    Ref<engine::SkeletonNode> first = makeSkeleton(kSkeletonScaleDivisor);
    Ref<engine::SkeletonNode> second = makeSkeleton(kSkeletonScaleDivisor);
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

void ZuFindAlphabetFish::fishJumpOnStart(engine::SkeletonNode* fish, engine::Vec2 target) {
    if (!fish) return;
    Ref<engine::TrackEntry> leap = fish->setAnimation(0, kJump, false);
    leap->setEventListener([this, fish, target](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (event.name == kJump1) {
            showSplashAt({fish->getPosition().x, waterLine()});
            fish->runAction(engine::MoveTo::create(kLeapSeconds, target));
        } else if (event.name == kJump2) {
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
    const std::string sound = StringHelper::format(kSplashSoundPattern, 1 + randomBelow(kSplashSounds));
    EMSoundManager::instance()->playSound(addSoundPrefix(sound), false);
}

// --- the leaves

void ZuFindAlphabetFish::addAnswerButtons(std::vector<engine::Ref<engine::MenuItem>>& list) {
    for (std::size_t i = 0; i < answerPositions.size() && i < answers.size(); ++i) {
        const int index = static_cast<int>(i);
        if (answers[i] == targetLetter) targetIndex = index;
        auto item = makeLeaf(index, answerPositions[i]);
        list.push_back(item);
        if (index == targetIndex) correctButton = item;
    }
}

engine::Ref<engine::MenuItem> ZuFindAlphabetFish::makeLeaf(int index, engine::Vec2 p) {
    const float H = winSize.height;
    auto letter = makeAnswerLetter(index, std::floor(kLeafFontOfHeight * H));
    const float leafHeight = H * (kLeafBaseOfHeight + kLeafStepOfHeight * static_cast<float>(randomBelow(kLeafSizes)));
    auto container = engine::Node::create();
    // Without its picture the leaf takes the letter's size.
    Size leafSize = scaledSizeOf(*letter);
    auto leaf = makePicture(kLeafPicture);
    if (leaf && leaf->getContentSize().height > 0) {
        leaf->setScale(leafHeight / leaf->getContentSize().height);
        leafSize = scaledSizeOf(*leaf);
        leaf->setPosition(0.5f * leafSize.width, 0.5f * leafSize.height);
        container->addChild(leaf);
    }
    letter->setPosition(0.5f * leafSize.width, 0.5f * leafSize.height + kLetterRiseOfLetter * scaledSizeOf(*letter).height);
    auto item = makeAnswerItem(index, container, letter, leafSize);
    const engine::Rect box = backgroundBox();
    const Vec2 at(box.minX() + p.x, box.minY() + kLiftOfLeaf * scaledSizeOf(*item).height + p.y);
    item->setPosition(at);
    // Leaves further up the pond lie behind those below them, so no leaf covers a letter above it.
    item->setLocalZOrder(-static_cast<int>(std::lround(at.y)));
    const float period = kDriftBaseSeconds + kDriftStepSeconds * static_cast<float>(randomBelow(kDriftSteps));
    const Vec2 drifted(at.x + kDriftOfWidth * scaledSizeOf(*item).width, at.y);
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
        stopAllActions();
        after(kFinishSeconds, [this] { finishGame(); });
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
