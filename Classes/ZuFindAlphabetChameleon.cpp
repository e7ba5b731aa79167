/*
 * Plays the letter hunt in which bees carry the letters and a chameleon catches the right one with
 * its tongue. The constants fill the record handed to the base scene, and the overridden steps add
 * the chameleon, its branch and the bees. makeAnswerButton draws a random side for each bee and
 * keeps it in beeSides, which a wrong press reads to send the bee on across the window. A right
 * press runs through onAnswerPress, chameleonCatch and pullStep. buzzSoundId remembers one buzz,
 * the latest.
 */
#include "Classes/ZuFindAlphabetChameleon.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/MenuItem.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using engine::Ref;
using engine::Size;
using engine::Vec2;
using Record = ZuFindAlphabetRecord;

constexpr const char* kModule = "ZuFindAlphabetChameleon";

// --- the record: answer points in fractions of the window W x H; the board
// in the lower-left corner, its texts 0.05 of its width left of its centre
constexpr Vec2 kAnswerPositions[] = {{0.11f, 0.45f}, {0.24f, 0.15f}, {0.34f, 0.47f}, {0.40f, 0.20f}, {0.54f, 0.60f}};
constexpr const char* kIdle = "idle";
constexpr const char* kEat = "eat";
constexpr const char* kTopJaw = "head_top";
constexpr const char* kBottomJaw = "head_bottom";
constexpr const char* kBranchPicture = "branch.png";
constexpr const char* kTonguePicture = "toungue.png";
constexpr const char* kBeePicture = "bee.png";
constexpr const char* kTongueSound = "chameleon-tounge";
constexpr const char* kBuzz = "bee-fly";
// These lists and the code below share the same name constants, so a renamed animation, slot,
// picture or sound is changed in one place.
constexpr Record::Animation kAnimations[] = {{kIdle, {}}, {kEat, {}}};
constexpr const char* kSlots[] = {kTopJaw, kBottomJaw};
constexpr const char* kPictures[] = {kBranchPicture, kTonguePicture, kBeePicture};
constexpr const char* kSounds[] = {kBuzz, kTongueSound};
constexpr Record kRecord{
    .folder = "chameleon",
    .background = "background.jpg",
    .backgroundAt = {.ofWindow = {0.5f, 0.5f}},
    .answersIn = Record::Frame::Window,
    .answerPoints = kAnswerPositions,
    // the caption a quarter of the board's height above its centre, the number on it
    .board = {.ofHeight = 0.2f,
              .ofBoard = {0.5f, 0.5f},
              .fontDivisor = 21,
              .caption = {.xOfBoard = -0.05f, .yOfBoard = 0.25f},
              .number = {.xOfBoard = -0.05f}},
    .skeletonScaleDivisor = 768,
    .animations = kAnimations,
    .slots = kSlots,
    .pictures = kPictures,
    .sounds = kSounds,
};

// --- the chameleon on its branch
constexpr Vec2 kChameleonAt{1.0f, 0.15f};
constexpr float kBranchOfHeight = 0.44f;
// An X anchor above 1 lies outside the picture: the branch's right edge ends 0.02 of its width
// short of the chameleon's point.
constexpr Vec2 kBranchAnchor{1.02f, 0.25f};
constexpr Vec2 kTongueAnchor{1.0f, 0.5f}; // the right end is the root at the mouth
constexpr float kTongueOutSeconds = 0.25f;
constexpr float kTongueHoldSeconds = 0.1f;
constexpr float kPullSeconds = 0.25f;
constexpr float kPulledOfWidth = 0.075f; // the shortened tongue's length a, of W

// --- the bees
constexpr int kBeeFrameCount = 3;                  // frames side by side in the picture
// Going back through the middle frame lets the repeated flap run without a jump from the last
// frame to the first. At 0.01 seconds a frame one flap takes 0.04 seconds.
constexpr int kBeeFrameOrder[] = {0, 1, 2, 1};     // one flap
constexpr float kBeeFrameSeconds = 0.01f;
constexpr Vec2 kBeeAnchor{0.6f, 0.0f};
// This is 1 - 0.6. Mirrored around it, the bee still reaches 0.6 of its width to the left of its
// point and 0.4 to the right, so both kinds fill the same box.
constexpr Vec2 kMirroredBeeAnchor{0.4f, 0.0f};
constexpr float kBeeOfHeight = 0.15f;
constexpr float kBeeFontDivisor = 5.3333335f;      // font size: whole part of H / 5.3333335
constexpr Vec2 kLetterAnchor{0.5f, 1.0f};
constexpr float kLetterRiseOfLetter = 0.39f;       // the letter's top this share of its height above the bee's foot
constexpr float kLeftStartOfWidth = -0.1f;         // a bee from the left starts here, of W
constexpr float kRightStartOfWidth = 1.1f;         // a bee from the right
constexpr float kFlyInSeconds = 2.0f;
constexpr float kHoverDropOfHeight = 0.01f;
constexpr float kHoverHalfSeconds = 0.5f;
// As long as the flight in, so the buzz fades out of the scene when the bees arrive.
constexpr float kBuzzSeconds = 2.0f;               // the bees' buzz lasts this long after they set off
constexpr float kFlyOutSeconds = 1.5f;

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

} // namespace

engine::Ref<ZuFindAlphabetChameleon> ZuFindAlphabetChameleon::create(bool restarted) {
    return engine::createWithInit<ZuFindAlphabetChameleon>(restarted);
}

const ZuFindAlphabetRecord& ZuFindAlphabetChameleon::record() { return kRecord; }

// The base is given the address of the record, which has static storage and so outlives every
// scene.
ZuFindAlphabetChameleon::ZuFindAlphabetChameleon() : ZuFindAlphabetScene(&kRecord) {}

bool ZuFindAlphabetChameleon::init(bool restarted) {
    if (!ZuFindAlphabetScene::init(restarted)) return false;
    playBuzz();
    return true;
}

// The id is kept because the buzz is ended by hand later; a second call replaces it, and the
// earlier buzz can no longer be stopped through it.
void ZuFindAlphabetChameleon::playBuzz() { buzzSoundId = playOwnSound(kBuzz, true); }

void ZuFindAlphabetChameleon::addCharacter() {
    const float W = winSize.width, H = winSize.height;
    const Vec2 at(kChameleonAt.x * W, kChameleonAt.y * H);
    // Made first but added to the scene last, after the branch and the tongue, so that the mouth
    // is drawn over the tongue's root.
    character = makeSkeleton();
    if (character) {
        character->setAnimation(0, kIdle, true);
        character->setPosition(at);
    } else {
        engine::logWarning(kModule, "no chameleon skeleton; the tongue starts at its place");
    }
    // The tongue uses the branch's scale too. At H = 800 a branch picture 440 high gets 352 / 440
    // = 0.8; without a usable branch picture both stay at 1.
    float branchScale = 1;
    if (auto branch = makePicture(kBranchPicture)) {
        const float height = branch->getContentSize().height;
        if (height > 0) branchScale = kBranchOfHeight * H / height;
        branch->setScale(branchScale);
        branch->setAnchorPoint(kBranchAnchor);
        branch->setPosition(at);
        addChild(branch);
    }
    tongue = makePicture(kTonguePicture);
    if (tongue) {
        tongue->setScale(branchScale);
        tongue->setAnchorPoint(kTongueAnchor);
        addChild(tongue);
    }
    if (character) addChild(character);
    answerLocked = false;
}

// --- the bees

void ZuFindAlphabetChameleon::addAnswerButtons(std::vector<engine::Ref<engine::MenuItem>>& list) {
    ZuFindAlphabetScene::addAnswerButtons(list);
    // The id is read when the timer fires, not when it is set, so the buzz that is stopped is the
    // latest one at that moment.
    after(kBuzzSeconds, [this] { EMSoundManager::instance()->stopSound(buzzSoundId); });
}

engine::Ref<engine::MenuItem> ZuFindAlphabetChameleon::makeAnswerButton(int index, engine::Vec2 at) {
    // The lowest random bit picks the side: 1 is a bee from the left, 0 one from the right.
    const int side = static_cast<int>(lrand48() & 1);
    auto item = makeBee(index, at, side);
    if (index < static_cast<int>(beeSides.size())) beeSides[static_cast<std::size_t>(index)] = side;
    flyIn(*item, at, side);
    return item;
}

engine::Ref<engine::Sprite> ZuFindAlphabetChameleon::makeFlappingBee() {
    const std::string path = addTexturePrefix(kBeePicture);
    Ref<engine::Texture> picture = engine::TextureCache::get().addImage(path);
    if (!picture) return nullptr; // logged by the cache
    // Whole-number division: a picture 200 pixels wide gives frames of 66 and leaves the last 2
    // columns unused, while one under 3 pixels wide gives 0 and is refused below.
    const float frameWidth = static_cast<float>(picture->pixelWidth() / kBeeFrameCount);
    const auto frameHeight = static_cast<float>(picture->pixelHeight());
    if (frameWidth <= 0 || frameHeight <= 0) {
        // Each answer asks for its own bee, so without this flag the same warning would be logged
        // once per letter.
        if (!tinyBeeLogged_) {
            engine::logWarning(kModule, "%s is too small for %d frames; the letters fly without bees", path.c_str(),
                               kBeeFrameCount);
            tinyBeeLogged_ = true;
        }
        return nullptr;
    }
    std::vector<Ref<engine::SpriteFrame>> frames;
    for (int frame : kBeeFrameOrder) {
        frames.push_back(engine::SpriteFrame::createWithTexture(
            picture, engine::Rect(static_cast<float>(frame) * frameWidth, 0, frameWidth, frameHeight)));
    }
    // The sprite takes its first frame before the list is moved into the animation, which leaves
    // the list unusable.
    auto bee = engine::Sprite::createWithSpriteFrame(frames.front());
    if (!bee) return nullptr;
    bee->runAction(engine::RepeatForever::create(engine::Animate::create(std::move(frames), kBeeFrameSeconds)));
    return bee;
}

engine::Ref<engine::MenuItem> ZuFindAlphabetChameleon::makeBee(int index, engine::Vec2 at, int side) {
    const float H = winSize.height;
    auto container = engine::Node::create();
    auto bee = makeFlappingBee();
    // Without its picture the bee takes no room and the letter still flies.
    Size beeSize;
    if (bee) {
        bee->setAnchorPoint(kBeeAnchor);
        // The height cannot be 0 here, because makeFlappingBee gives no bee for an empty frame.
        bee->setScale(kBeeOfHeight * H / bee->getContentSize().height);
        if (side == 1) {
            bee->setAnchorPoint(kMirroredBeeAnchor);
            bee->setScaleX(-bee->getScaleX());
        }
        beeSize = bee->getScaledSize();
        // The mirrored bee has a negative X scale, which would make its scaled width negative and
        // spoil the container's size.
        beeSize.width = std::fabs(beeSize.width);
    }
    auto letter = makeAnswerLetter(index, std::floor(H / kBeeFontDivisor));
    const Size letterSize = letter->getScaledSize();
    const float c = letterSize.height + beeSize.height;
    // Without a bee the letter alone is what a child sees and presses.
    const float width = bee ? beeSize.width : letterSize.width;
    // The bee's foot is one letter height above the container's bottom. With a letter 100 high and
    // a bee 120 high, c is 220, the foot is at 100 and the letter reaches from 39 to 139, so the
    // bee overlaps its top.
    const Vec2 beeAt(0.5f * width, c - beeSize.height);
    letter->setAnchorPoint(kLetterAnchor);
    letter->setPosition(beeAt.x, beeAt.y + kLetterRiseOfLetter * letterSize.height);
    if (auto outline = makeAnswerOutline(letter)) {
        // The letter is anchored at its top, so the outline is centred through the letter's box
        // instead of its position. It is added first to lie under the letter.
        const engine::Rect box = letter->getBoundingBox();
        outline->setPosition(box.midX(), box.midY());
        container->addChild(outline);
    }
    container->addChild(letter);
    if (bee) {
        bee->setPosition(beeAt);
        container->addChild(bee);
    }
    container->setContentSize({width, c});

    auto item = makeAnswerItem(index, container);
    item->setPosition(at);
    return item;
}

void ZuFindAlphabetChameleon::flyIn(engine::MenuItem& item, engine::Vec2 to, int side) {
    const float W = winSize.width;
    // Only X is moved off the window; Y stays at the answer's place, so the flight is level. At W
    // = 1000 it starts at -100 or 1100.
    item.setPositionX((side == 1 ? kLeftStartOfWidth : kRightStartOfWidth) * W);
    engine::Node* container = item.getChildren().empty() ? nullptr : item.getChildren().front().get();
    const float drop = kHoverDropOfHeight * winSize.height;
    // The hover starts once the flight has ended and moves the item's first child, not the item.
    // Stopping the item's own actions therefore leaves the bobbing alone. An item without children
    // does not hover.
    auto hover = LambdaAction::create(0, [container, drop] {
        if (!container) return;
        const Vec2 rest = container->getPosition();
        container->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(kHoverHalfSeconds, {rest.x, rest.y - drop}),
                                     engine::MoveTo::create(kHoverHalfSeconds, rest))));
    });
    item.runAction(engine::Sequence::create(engine::MoveTo::create(kFlyInSeconds, to), hover));
}

void ZuFindAlphabetChameleon::onWrongAnswerPress(engine::MenuItem* sender) {
    if (!sender) return;
    playBuzz();
    const int tag = sender->getTag();
    // The tag is used as the index under which makeAnswerButton stored the side. A tag outside the
    // array counts as a bee from the right.
    const bool fromLeft = tag >= 0 && tag < static_cast<int>(beeSides.size()) && beeSides[static_cast<std::size_t>(tag)] == 1;
    engine::MenuItem* item = sender;
    // Ends a flight in that may still be running, which would otherwise pull against the flight
    // out.
    item->stopAllActions();
    // The bee leaves on the side opposite to its start, so it goes on in the direction it came:
    // one from the left exits at 1.1 of the width.
    const Vec2 away((fromLeft ? kRightStartOfWidth : kLeftStartOfWidth) * winSize.width, item->getPosition().y);
    auto hush = engine::CallFunc::create([this] {
        // Only one buzz is remembered: this ends the latest, whichever bee it was for.
        EMSoundManager::instance()->stopSound(buzzSoundId);
    });
    item->runAction(
        engine::Sequence::create(engine::MoveTo::create(kFlyOutSeconds, away), hush, engine::RemoveSelf::create()));
}

// --- the catch

void ZuFindAlphabetChameleon::onAnswerPress(engine::MenuItem*) {
    if (character) character->setAnimation(0, kEat, false);
    chameleonCatch();
}

engine::Vec2 ZuFindAlphabetChameleon::mouth() const {
    if (!character) return {kChameleonAt.x * winSize.width, kChameleonAt.y * winSize.height};
    const engine::SkeletonSlot top = character->findSlot(kTopJaw);
    const engine::SkeletonSlot bottom = character->findSlot(kBottomJaw);
    // A slot without vertices has no centre to aim from, so the skeleton's own position stands in
    // for the mouth.
    if (top.vertices.empty() || bottom.vertices.empty()) {
        engine::logWarning(kModule, "the chameleon shows no %s or %s; the tongue starts at its place", kTopJaw,
                           kBottomJaw);
        return character->getPosition();
    }
    const Vec2 at = character->getPosition();
    // Slot centres are relative to the skeleton, so its position is added before the point halfway
    // between the jaws is taken.
    const Vec2 topCentre = top.center() + at, bottomCentre = bottom.center() + at;
    return {0.5f * (topCentre.x + bottomCentre.x), 0.5f * (topCentre.y + bottomCentre.y)};
}

void ZuFindAlphabetChameleon::chameleonCatch() {
    if (!correctButton) return;
    const Vec2 root = mouth();
    const Vec2 bee = correctButton->getPosition();
    // The angle runs from the bee to the root because the unrotated tongue lies to the left of its
    // root, which is angle 0. For a root at (1000, 200) and a bee at (700, 500) it is atan2(-300,
    // 300), or -45 degrees, and the tongue is rotated by +45.
    const float theta = std::atan2(root.y - bee.y, root.x - bee.x);
    playOwnSound(kTongueSound);
    const float width = tongue ? tongue->getContentSize().width : 0;
    // Without a tongue that has a width there is nothing to stretch and no width to divide by, so
    // the bee is pulled in at once.
    if (!tongue || width <= 0) {
        pullStep(theta);
        return;
    }
    tongue->setPosition(root);
    tongue->setScaleX(0);
    tongue->setRotation(-theta * kDegreesPerRadian);
    // Scaled by the picture's own width: the scaled width is 0 at this moment.
    const float dist = std::hypot(bee.x - root.x, bee.y - root.y);
    // The tongue reaches the bee after 0.25 seconds and holds for 0.1. The pull then takes another
    // 0.25, so the bee is gone 0.6 seconds after the catch began.
    tongue->runAction(engine::Sequence::create(engine::ScaleTo::create(kTongueOutSeconds, dist / width),
                                               engine::DelayTime::create(kTongueHoldSeconds),
                                               engine::CallFunc::create([this, theta] { pullStep(theta); })));
}

void ZuFindAlphabetChameleon::pullStep(float theta) {
    const float a = kPulledOfWidth * winSize.width;
    const Vec2 root = tongue ? tongue->getPosition() : mouth();
    if (tongue && tongue->getContentSize().width > 0) {
        // Takes as long as the bee's move below, so the tongue's end and the bee travel in
        // together. The present Y scale is kept, so only the length shrinks.
        tongue->runAction(
            engine::ScaleTo::create(kPullSeconds, a / tongue->getContentSize().width, tongue->getScaleY()));
    }
    // Checked again because this step usually runs 0.35 seconds after the catch began.
    if (correctButton) {
        engine::MenuItem* bee = correctButton;
        bee->stopAllActions();
        // A point at distance a from the root, on the line towards the bee. With W = 1000, a is
        // 75; for the root (1000, 200) and an angle of -45 degrees the tip is about (947, 253).
        const Vec2 tip(root.x - std::cos(theta) * a, root.y - std::sin(theta) * a);
        auto eaten = engine::CallFunc::create([this] {
            if (character) character->setAnimation(0, kIdle, true);
            if (tongue) tongue->setVisible(false);
        });
        // The sequence runs on the bee itself, so its removal has to come last, after the
        // chameleon is idle again and the tongue is hidden.
        bee->runAction(
            engine::Sequence::create(engine::MoveTo::create(kPullSeconds, tip), eaten, engine::RemoveSelf::create()));
    }
    // Called straight away, while the pull is still playing, and also when there was no bee to
    // pull.
    finishAfterCatch();
}
