#include "Classes/ZuFindAlphabetKangaroo.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"
#include "Classes/ZuAppSettings.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"

#include <cmath>

namespace {

using engine::Ref;
using engine::Size;
using engine::Vec2;

constexpr const char* kModule = "ZuFindAlphabetKangaroo";
constexpr const char* kFolder = "kangaroo";

// --- where things are, in fractions of the background's scaled width and height
constexpr Vec2 kAnswerPositions[] = {{0.12f, 0.55f}, {0.20f, 0.275f}, {0.33f, 0.50f}, {0.425f, 0.63f}, {0.56f, 0.45f}};
constexpr const char* kBackgroundPicture = "background.jpg";
constexpr float kBackgroundY = 0.5f;

// --- the score board, in the lower-left corner
constexpr float kBoardOfHeight = 0.15f;
constexpr const char* kScoreCaption = "score";
constexpr float kScoreFontDivisor = 17; // font size: whole part of H / 17
constexpr engine::Color3B kScoreColour{0, 0, 0};
constexpr float kCaptionRiseOfCaption = 0.5f;  // the caption this share of its own height above the board's centre
constexpr float kNumberDropOfNumber = 0.25f;   // the number this share of its own height below

// --- the kangaroo
constexpr float kSkeletonScaleDivisor = 768; // skeleton scale H / 768
constexpr float kStartX = 1.1f;              // of W: it comes in from outside the right edge
constexpr float kFeetOfBackground = 0.0625f; // its feet, of the background's height
constexpr int kKangarooZ = 2;                // over the letters
constexpr float kWideAspect = 1.5f;          // windows wider than 3:2
constexpr float kStopXWide = 0.82f, kStopX = 0.7f;
constexpr float kBoundSeconds = 0.6f;
constexpr float kBoundOfHeight = 0.3f;
constexpr const char* kJump = "jump";
constexpr const char* kIdle = "idle";
constexpr const char* kStandOnTail = "stand_on_tail";
constexpr const char* kJumpSound = "kangaroo-jump";
constexpr int kSettleTag = 6600;             // the step that ends the bound with "idle"
constexpr float kJumpSeconds = 0.62f;
constexpr float kFinishSeconds = 1.0f;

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

void ZuFindAlphabetKangaroo::setLocation() {
    const float H = winSize.height;
    characterFolder = kFolder;
    background = makePicture(kBackgroundPicture);
    Size size = winSize; // the window stands in for a missing picture
    if (background) {
        const float height = background->getContentSize().height;
        if (height > 0) background->setScale(H / height);
        size = scaledSizeOf(*background);
        background->setPosition(0.5f * size.width, kBackgroundY * H);
        addChild(background);
    }
    for (const Vec2& p : kAnswerPositions) answerPositions.emplace_back(p.x * size.width, p.y * size.height);
}

// Without its picture the outback stands in as the window, so the answers keep their spread.
engine::Rect ZuFindAlphabetKangaroo::backgroundBox() const {
    return background ? background->getBoundingBox() : engine::Rect(0, 0, winSize.width, winSize.height);
}

void ZuFindAlphabetKangaroo::createScoreView() {
    const float H = winSize.height;
    Size boardSize;
    auto board = makeScoreBoard(kBoardOfHeight, boardSize);
    const Vec2 at(0.5f * boardSize.width, 0.5f * boardSize.height);
    if (board) {
        board->setPosition(at);
        addChild(board);
    }
    const std::string& font = ZuAppSettings::getInst()->mainFont;
    const float fontSize = std::floor(H / kScoreFontDivisor);
    auto caption = engine::Label::create(kScoreCaption, font, fontSize);
    caption->setColor(kScoreColour);
    caption->setPosition(at.x, at.y + kCaptionRiseOfCaption * scaledSizeOf(*caption).height);
    addChild(caption);
    scoreLabel = engine::Label::create("0", font, fontSize);
    scoreLabel->setColor(kScoreColour);
    scoreLabel->setPosition(at.x, at.y - kNumberDropOfNumber * scaledSizeOf(*scoreLabel).height);
    addChild(scoreLabel);
    updateScore();
}

void ZuFindAlphabetKangaroo::addCharacter() {
    const float W = winSize.width, H = winSize.height;
    answerLocked = false;
    character = makeSkeleton(kSkeletonScaleDivisor);
    if (!character) {
        engine::logWarning(kModule, "no kangaroo skeleton; the right letter finishes the game at once");
        return;
    }
    const engine::Rect box = backgroundBox();
    character->setPosition(kStartX * W, box.minY() + kFeetOfBackground * box.size.height);
    character->setScaleX(-1); // it faces left, towards the letters
    addChild(character, kKangarooZ);

    EMSoundManager::instance()->playSound(addSoundPrefix(kJumpSound), false);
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

void ZuFindAlphabetKangaroo::addAnswerButtons(std::vector<engine::Ref<engine::MenuItem>>& list) {
    for (std::size_t i = 0; i < answerPositions.size() && i < answers.size(); ++i) {
        const int index = static_cast<int>(i);
        if (answers[i] == targetLetter) targetIndex = index;
        auto item = makeLetter(index, answerPositions[i]);
        list.push_back(item);
        if (index == targetIndex) correctButton = item;
    }
}

engine::Ref<engine::MenuItem> ZuFindAlphabetKangaroo::makeLetter(int index, engine::Vec2 p) {
    const float H = winSize.height;
    auto container = engine::Node::create();
    // Without its picture the area is still a 0.27 H square that takes presses.
    Size areaSize{kTouchOfHeight * H, kTouchOfHeight * H};
    auto area = engine::Sprite::create(kTouchPicture);
    if (area && area->getContentSize().height > 0) {
        area->setOpacity(0);
        area->setScale(kTouchOfHeight * H / area->getContentSize().height);
        areaSize = scaledSizeOf(*area);
        area->setPosition(0.5f * areaSize.width, 0.5f * areaSize.height);
        container->addChild(area);
    }
    auto letter = makeAnswerLetter(index, std::floor(H / kLetterFontDivisor));
    letter->setPosition(0.5f * areaSize.width, 0.5f * areaSize.height);
    auto item = makeAnswerItem(index, container, letter, areaSize);
    const engine::Rect box = backgroundBox();
    item->setPosition(box.minX() + p.x, box.minY() + kLiftOfTouch * scaledSizeOf(*item).height + p.y);
    return item;
}

void ZuFindAlphabetKangaroo::onWrongAnswerPress(engine::MenuItem* sender) {
    fadeAwayParts(sender, 0, kFadeSeconds);
    EMSoundManager::instance()->playSound(addSoundPrefix(kJumpSound), false);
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
        stopAllActions();
        after(kFinishSeconds, [this] { finishGame(); });
    };
    EMSoundManager::instance()->playSound(addSoundPrefix(kJumpSound), false);
    if (!character || targetIndex < 0) {
        landed();
        return;
    }
    character->setAnimation(0, kJump, false);
    const Vec2 spot = answerPositions[static_cast<std::size_t>(targetIndex)];
    character->runAction(
        engine::Sequence::create(engine::MoveTo::create(kJumpSeconds, spot), engine::CallFunc::create(landed)));
}
