#include "Classes/ZuFindAlphabetFrog.h"

#include "Classes/EMSoundManager.h"
#include "Classes/ZuAppSettings.h"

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

constexpr const char* kModule = "ZuFindAlphabetFrog";
constexpr const char* kFolder = "frog";

// --- where things are, in fractions of the background's scaled width and height
constexpr Vec2 kAnswerPositions[] = {{0.16f, 0.13f}, {0.285f, 0.215f}, {0.33f, 0.055f}, {0.42f, 0.275f}, {0.46f, 0.145f}};
constexpr std::size_t kHighestRow = 3; // the entry of answerPositions that lies highest
constexpr const char* kBackgroundPicture = "background.jpg";
constexpr float kBackgroundY = 0.5f;
// A background wider than the window by this much is shifted left by a tenth of its width.
constexpr float kWideShareOfBackground = 0.7f;
constexpr Vec2 kWideBackgroundAnchor{0.1f, 0.5f};
constexpr Vec2 kBackgroundAnchor{0.0f, 0.5f};

// --- the score board
constexpr float kBoardOfHeight = 0.2f;
constexpr Vec2 kBoardAt{0.1f, 0.7f};
constexpr const char* kScoreCaption = "score";
constexpr float kScoreFontDivisor = 21;      // font size: whole part of H / 21
constexpr float kNumberDropOfNumber = 0.9f;  // the number this share of its own height below the board's centre

// --- the frog
constexpr float kSkeletonScaleDivisor = 1536; // skeleton scale H / 1536
constexpr Vec2 kFrogOfBackground{0.7f, 0.0625f};
constexpr int kFrogZ = 2; // over the letters
constexpr const char* kIdle = "idle";
constexpr const char* kJump = "jump";
constexpr const char* kJumpSound = "frog-jump";
constexpr float kLeapSeconds = 0.5f;        // rise and hop of the leap, and its travel
constexpr float kRiseOfHighestRow = 0.15f;  // the rise's seconds for the highest row
constexpr float kHopOfHeight = 0.25f;       // how high a hop goes, of H
constexpr float kHopEaseRate = 1.5f;
constexpr float kHopOnPlaceSeconds = 0.35f;
constexpr float kFinishSeconds = 1.0f;
constexpr float kFadeSeconds = 0.5f;

// --- the letters
constexpr float kLetterFontDivisor = 7.804878f; // font size: whole part of H / 7.804878
constexpr float kLiftOfLetter = 0.5f;           // a letter sits half its height above its point

} // namespace

engine::Ref<ZuFindAlphabetFrog> ZuFindAlphabetFrog::create(bool restarted) {
    return engine::createWithInit<ZuFindAlphabetFrog>(restarted);
}

void ZuFindAlphabetFrog::setLocation() {
    const float W = winSize.width, H = winSize.height;
    characterFolder = kFolder;
    background = makePicture(kBackgroundPicture);
    Size size = winSize; // the window stands in for a missing picture
    if (background) {
        const float height = background->getContentSize().height;
        if (height > 0) background->setScale(H / height);
        size = scaledSizeOf(*background);
        background->setAnchorPoint(kWideShareOfBackground * size.width > W ? kWideBackgroundAnchor : kBackgroundAnchor);
        background->setPosition(0, kBackgroundY * H);
        addChild(background);
    }
    for (const Vec2& p : kAnswerPositions) answerPositions.emplace_back(p.x * size.width, p.y * size.height);
}

// Without its picture the pond stands in as the window, so the answers keep their spread.
engine::Rect ZuFindAlphabetFrog::backgroundBox() const {
    return background ? background->getBoundingBox() : engine::Rect(0, 0, winSize.width, winSize.height);
}

engine::Vec2 ZuFindAlphabetFrog::restingPlace() const {
    const engine::Rect box = backgroundBox();
    return {box.minX() + kFrogOfBackground.x * box.size.width, box.minY() + kFrogOfBackground.y * box.size.height};
}

void ZuFindAlphabetFrog::createScoreView() {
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
    caption->setPosition(at);
    addChild(caption);
    scoreLabel = engine::Label::create("0", font, fontSize);
    scoreLabel->setPosition(at.x, at.y - kNumberDropOfNumber * scaledSizeOf(*scoreLabel).height);
    addChild(scoreLabel);
    updateScore();
}

void ZuFindAlphabetFrog::addCharacter() {
    answerLocked = false;
    character = makeSkeleton(kSkeletonScaleDivisor);
    if (!character) {
        engine::logWarning(kModule, "no frog skeleton; the right letter finishes the game at once");
        return;
    }
    character->setAnimation(0, kIdle, true);
    character->setPosition(restingPlace());
    addChild(character, kFrogZ);
}

// --- the letters

void ZuFindAlphabetFrog::addAnswerButtons(std::vector<engine::Ref<engine::MenuItem>>& list) {
    for (std::size_t i = 0; i < answerPositions.size() && i < answers.size(); ++i) {
        const int index = static_cast<int>(i);
        if (answers[i] == targetLetter) targetIndex = index;
        auto item = makeLetter(index, answerPositions[i]);
        list.push_back(item);
        if (index == targetIndex) correctButton = item;
    }
}

engine::Ref<engine::MenuItem> ZuFindAlphabetFrog::makeLetter(int index, engine::Vec2 p) {
    auto letter = makeAnswerLetter(index, std::floor(winSize.height / kLetterFontDivisor));
    const Size size = scaledSizeOf(*letter);
    letter->setPosition(0.5f * size.width, 0.5f * size.height);
    auto container = engine::Node::create();
    auto item = makeAnswerItem(index, container, letter, size);
    const engine::Rect box = backgroundBox();
    item->setPosition(box.minX() + p.x, box.minY() + kLiftOfLetter * scaledSizeOf(*item).height + p.y);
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
    EMSoundManager::instance()->playSound(addSoundPrefix(kJumpSound), false);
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
        stopAllActions();
        after(kFinishSeconds, [this] { finishGame(); });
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
    EMSoundManager::instance()->playSound(addSoundPrefix(kJumpSound), false);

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
