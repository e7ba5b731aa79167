/*
 * Lets a child trace a letter stroke by stroke with one finger, the capital first and then the
 * small form. The strokes are laid out in window points; touches go to the follower, which judges
 * them, and to the ink, which draws them. When the finger lifts, the share of the stroke covered
 * decides whether the next stroke comes up or the same one is tried again. The index of the
 * current stroke ties together what the sheet shows, where the start dot sits and which path the
 * follower holds, so it changes only together with a call that refreshes all three.
 */
#include "Classes/ZuTraceScene.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuFindAlphabetScene.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuProgress.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/ZuScreens.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuUserData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdlib>

namespace {

using engine::Color3B;
using engine::Ref;
using engine::Size;
using engine::Vec2;

// --- the letter, in fractions of the window W x H
constexpr float kBoxOfHeight = 0.84f;    // S: the unit box of the strokes
// On a window 1000 wide this allows 700 points, whatever the number of glyphs.
constexpr float kSpanOfWidth = 0.7f;     // the case's glyphs side by side are at most this wide
constexpr float kGlyphGap = 0.1f;        // between the two letters of "Ch" and "LL", in S
constexpr float kToleranceOfHeight = 0.07f; // how far from a stroke a finger may be
constexpr float kCoverageNeeded = 0.85f;    // of a stroke's length

// --- the board: the box's height and a little more, centred in the window
constexpr const char* kBackgroundPicture = "textures/menu/menu_screen_bg.jpg";
constexpr float kBoardOfBox = 1.06f;

// --- the finger's ink and the start dot, widths in fractions of H
constexpr float kStartDotWidth = 0.06f;
constexpr float kStartDotCentreWidth = 0.022f;
constexpr Color3B kStartDotColour{46, 184, 92};
constexpr std::size_t kInkPoints = 4096; // room for the longest drag; past it the ink stops growing

// --- feedback
constexpr float kPulseScale = 1.7f;
constexpr float kPulseSeconds = 0.15f;   // each way
constexpr float kRefusedFadeSeconds = 0.35f;
constexpr float kPraiseAfterSeconds = 1.0f;
constexpr float kNextCaseAfterSeconds = 3.0f;
constexpr float kLetterPulseScale = 1.08f;
constexpr float kLetterPulseSeconds = 0.2f;
constexpr const char* kStarPicture = "textures/match/effects/star_yellow0.png";
constexpr int kStars = 12;
constexpr float kStarOfHeight = 0.07f;
constexpr float kStarFlightOfBox = 0.55f;
constexpr float kStarSeconds = 0.9f;
constexpr float kStarTurnDegrees = 180;
constexpr float kStarEaseRate = 2.0f;
constexpr const char* kLetterSoundPattern = "sound/%s Audio/Alphabets Pro Audio/Alphabet Audio/%s_%s";
constexpr const char* kPraisePattern = "sound/minigames/success/%s-%s";

// --- buttons: home in the upper left corner, next in the lower right
constexpr const char* kNextPicture = "textures/gui/next.png";
constexpr const char* kNextPressedPicture = "textures/gui/next_pressed.png";

constexpr double kPi = 3.14159265358979323846;

bool pronunciationOn() {
    return ZuUserData::getInst()->getBoolParam(ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND, true);
}

} // namespace

// --- construction

engine::Ref<engine::Scene> ZuTraceScene::scene(int letterIndex, Ref<ZuTraceStrokes> strokes) {
    return ZuScreenKit::sceneOf(create(letterIndex, std::move(strokes)));
}

engine::Ref<ZuTraceScene> ZuTraceScene::create(int letterIndex, Ref<ZuTraceStrokes> strokes) {
    return engine::createWithInit<ZuTraceScene>(letterIndex, std::move(strokes));
}

// Takes back the key handling that init switched on.
ZuTraceScene::~ZuTraceScene() { setKeypadEnabled(false); }

// Fails without strokes, or when the letter lacks glyphs in either case; an index outside the
// alphabet falls back to the first letter.
bool ZuTraceScene::init(int index, Ref<ZuTraceStrokes> strokes) {
    if (!engine::Layer::init() || !strokes) return false;
    const auto& alphabet = ZuAlphabets::getInst()->currAlphabet();
    if (!engine::check(index >= 0 && index < static_cast<int>(alphabet.size()),
                       "ZuTraceScene: letter index outside the alphabet"))
        index = 0;
    const AlphabetLetter& letter = alphabet[static_cast<std::size_t>(index)];
    // Both cases are checked now because the small form is shown later without another check, and
    // layOutStrokes counts on at least one glyph: it takes 1 from an unsigned count, which would
    // wrap at zero.
    if (strokes->glyphsOf(letter.upper).empty() || strokes->glyphsOf(letter.lower).empty()) return false;
    letterIndex_ = index;
    data_ = std::move(strokes);
    winSize_ = ZuAppSettings::getInst()->winSize;
    tolerance_ = kToleranceOfHeight * winSize_.height;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    // The window size must be known by now, as the sheet and the dot are sized from it. showCase
    // comes last because it uses the sheet, the ink and the dot.
    addBackground();
    addSheet();
    addButtons();
    showCase(true);
    return true;
}

void ZuTraceScene::addBackground() { ZuScreenKit::addBackground(*this, kBackgroundPicture); }

void ZuTraceScene::addSheet() {
    const float H = winSize_.height;
    sheet_ = ZuTraceSheet::create(winSize_, kBoardOfBox * kBoxOfHeight * H);
    sheet_->setTag(SHEET_TAG);
    addChild(sheet_);
    // Ink and dot are children of the sheet, so they pulse with it. Their positions therefore have
    // to pass through the sheet's local(), while the follower works in window points.
    ink_ = ZuInkNode::create();
    ink_->setTag(INK_TAG);
    ink_->reserve(kInkPoints);
    sheet_->addChild(ink_);
    startDot_ = ZuInkNode::create();
    startDot_->setTag(START_DOT_TAG);
    // Both lines are a single point at the node's own origin, so the dot stays centred on the
    // stroke's start when the node is moved there or scaled by the hint.
    const Vec2 origin{0, 0};
    startDot_->addLine({&origin, 1}, {kStartDotColour, 255, kStartDotWidth * H});
    startDot_->addLine({&origin, 1}, {engine::colors::White, 255, kStartDotCentreWidth * H});
    sheet_->addChild(startDot_);
}

void ZuTraceScene::addButtons() {
    std::vector<Ref<engine::MenuItem>> buttons;
    if (auto home = makeButton(ZuScreenKit::kHomePicture, ZuScreenKit::kHomePressedPicture, HOME_TAG, false)) {
        buttons.push_back(home);
    }
    // Kept as a member because it stays hidden until the small form is traced. It is null when the
    // button could not be made, and onCaseTraced allows for that.
    nextButton_ = makeButton(kNextPicture, kNextPressedPicture, NEXT_LETTER_TAG, true);
    if (nextButton_) {
        nextButton_->setVisible(false);
        buttons.push_back(nextButton_);
    }
    auto menu = engine::Menu::create(buttons);
    menu->setPosition(0, 0);
    addChild(menu);
}

Ref<engine::MenuItem> ZuTraceScene::makeButton(const char* normal, const char* pressed, int tag, bool bottomRight) {
    auto button = ZuScreenKit::makeCornerButton(normal, pressed, tag,
                                                [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!button) return nullptr;
    ZuScreenKit::placeInCorner(*button, bottomRight ? ZuScreenKit::Corner::LowerRight : ZuScreenKit::Corner::UpperLeft);
    return button;
}

// --- the case on the board

const std::string& ZuTraceScene::form() const {
    const AlphabetLetter& letter = ZuAlphabets::getInst()->currAlphabet()[static_cast<std::size_t>(letterIndex_)];
    return upper_ ? letter.upper : letter.lower;
}

// The order matters: layOutStrokes reads upper_ through form(), and the sheet's lines and the
// current stroke need the box and strokes it works out. Clearing tracked_ drops a finger that is
// still down, so its later moves do not count for the new case.
void ZuTraceScene::showCase(bool upper) {
    upper_ = upper;
    current_ = 0;
    done_ = false;
    tracked_ = nullptr;
    layOutStrokes();
    ink_->clear();
    sheet_->setLines(data_->lines(), boxOrigin_.y, boxSide_);
    showCurrentStroke();
}

void ZuTraceScene::layOutStrokes() {
    const std::vector<const ZuTraceStrokes::Glyph*> glyphs = data_->glyphsOf(form());
    // The span is in units of the box: glyphs 0.5 and 0.4 wide with one gap of 0.1 make 1.0.
    float span = kGlyphGap * static_cast<float>(glyphs.size() - 1);
    for (const auto* g : glyphs) span += g->right - g->left;
    const float W = winSize_.width, H = winSize_.height;
    // The smaller of two limits wins. On a 1000 x 700 window a span of 1.0 gives min(588, 700) =
    // 588, and the box starts at (206, 56); a span of 1.5 gives 1000 x 0.7 / 1.5, about 467. A
    // span of zero skips the division and takes the full height.
    boxSide_ = std::min(kBoxOfHeight * H, span > 0 ? kSpanOfWidth * W / span : kBoxOfHeight * H);
    boxOrigin_ = {0.5f * (W - span * boxSide_), 0.5f * (H - boxSide_)};
    // The follower still refers to the old points after this, so showCurrentStroke has to hand it
    // a new path before the next touch.
    strokes_.clear();
    float x = boxOrigin_.x;
    for (const auto* g : glyphs) {
        for (const ZuTraceStrokes::Stroke& s : g->strokes) {
            std::vector<Vec2> points;
            points.reserve(s.size());
            // Taking off the glyph's left edge makes it start exactly at x. The height is not
            // shifted in the same way, so glyphs side by side keep their places relative to the
            // writing lines.
            for (const Vec2 p : s) points.push_back({x + (p.x - g->left) * boxSide_, boxOrigin_.y + p.y * boxSide_});
            strokes_.push_back(std::move(points));
        }
        x += (g->right - g->left + kGlyphGap) * boxSide_;
    }
}

void ZuTraceScene::showCurrentStroke() {
    const Color3B colour = ZuAlphabets::getInst()->getLetterColorByIndex(letterIndex_);
    sheet_->show(strokes_, done_ ? static_cast<int>(strokes_.size()) : current_, colour);
    const bool tracing = !done_ && current_ < static_cast<int>(strokes_.size());
    // A hint may still be pulsing from the last drag; left running, it would carry on at the new
    // stroke, and stopping it alone could leave the dot enlarged.
    startDot_->stopAllActions();
    startDot_->setScale(1);
    startDot_->setVisible(tracing);
    if (!tracing) return;
    const std::vector<Vec2>& stroke = strokes_[static_cast<std::size_t>(current_)];
    // The follower only refers to these points, so strokes_ must not change while a finger is
    // being followed. Setting the path also puts its progress back to zero.
    follower_.setPath(stroke, tolerance_);
    startDot_->setPosition(sheet_->local(stroke.front()));
}

// --- buttons and keys

void ZuTraceScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    switch (sender->getTag()) {
    case HOME_TAG: GoBack(); break;
    case NEXT_LETTER_TAG: {
        const int letters = static_cast<int>(ZuAlphabets::getInst()->currAlphabet().size());
        // The last letter wraps round to the first: with 26 letters, index 25 leads to 0. The
        // strokes are passed on instead of being loaded again, and when no scene comes back this
        // one stays.
        if (auto next = scene((letterIndex_ + 1) % letters, data_)) engine::Director::get().replaceScene(next);
        break;
    }
    default: break;
    }
}

void ZuTraceScene::GoBack() { ZuScreens::goToLetterPage(letterIndex_); }

// Unlike the other screens, the back key leaves this one: it is a step down
// from the letter's page, and a child expects it to go back there.
void ZuTraceScene::onBackKey() { GoBack(); }

// --- touches: one finger traces the current stroke

engine::Touch* ZuTraceScene::trackedAmong(const std::vector<engine::Touch*>& touches) const {
    if (!tracked_) return nullptr;
    const auto it = std::find(touches.begin(), touches.end(), tracked_.get());
    return it == touches.end() ? nullptr : *it;
}

void ZuTraceScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Further fingers are ignored until the first one lifts, and a finished case takes none, which
    // also covers the wait before the small form.
    if (tracked_ || done_ || touches.empty()) return;
    engine::Touch* touch = touches.front();
    tracked_ = touch;
    hinted_ = false;
    // Refused ink may still be fading. Without stopping that and restoring the opacity, the new
    // line would fade away under the finger.
    ink_->stopAllActions();
    ink_->clear();
    ink_->setOpacity(255);
    if (follower_.begin(touch->getLocation())) {
        const Color3B colour = ZuAlphabets::getInst()->getLetterColorByIndex(letterIndex_);
        ink_->startLine(sheet_->local(touch->getLocation()), {colour, 255, ZuTraceSheet::INK_OF_HEIGHT * winSize_.height});
    } else {
        // The finger stays tracked although its drag is already over, so it has to lift before
        // another try can begin.
        hintStart();
    }
}

void ZuTraceScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    engine::Touch* touch = trackedAmong(touches);
    // Once the finger has strayed, its moves add neither ink nor progress; what it covered before
    // that still counts when it lifts.
    if (!touch || !follower_.isFollowing()) return;
    if (follower_.moveTo(touch->getLocation())) {
        ink_->extendLine(sheet_->local(touch->getLocation()));
    } else {
        hintStart();
    }
}

void ZuTraceScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (trackedAmong(touches)) endDrag(false);
}

void ZuTraceScene::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    if (trackedAmong(touches)) endDrag(true);
}

// Only the coverage decides, not whether the finger was still on the stroke: one that strays after
// 350 of 400 points has 0.875 and passes, while 330 gives 0.825 and is refused. A cancelled touch
// is refused whatever it covered.
void ZuTraceScene::endDrag(bool cancelled) {
    tracked_ = nullptr;
    // Read before the stroke is accepted, because moving on to the next stroke resets the
    // follower's progress.
    const float coverage = follower_.coverage();
    const bool accepted = !cancelled && coverage >= kCoverageNeeded;
    engine::Trace::get().record("trace", {{"stroke", current_}, {"accepted", accepted}, {"coverage", coverage}});
    if (accepted) {
        acceptStroke();
    } else {
        refuseStroke();
    }
}

void ZuTraceScene::acceptStroke() {
    ink_->clear();
    // Both the index and done_ must be up to date before showCurrentStroke, which uses them to
    // choose the next path or to hide the dot.
    ++current_;
    done_ = current_ == static_cast<int>(strokes_.size());
    showCurrentStroke();
    if (done_) onCaseTraced();
}

// The current stroke stays as it is, and the follower starts from zero at the next touch. The ink
// is empty when the finger never started on the stroke, so there is nothing to fade.
void ZuTraceScene::refuseStroke() {
    if (!hinted_) hintStart();
    if (ink_->isEmpty()) return;
    ink_->runAction(engine::FadeOut::create(kRefusedFadeSeconds));
}

// Pulses the dot at most once a drag. A bad start or a finger that strays shows the hint at once,
// and the flag keeps the lift that follows from showing it again; a drag that merely stopped short
// gets it on lifting.
void ZuTraceScene::hintStart() {
    if (hinted_) return;
    hinted_ = true;
    startDot_->stopAllActions();
    startDot_->setScale(1);
    startDot_->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                                  engine::ScaleTo::create(kPulseSeconds, 1)));
}

// --- a traced case

void ZuTraceScene::onCaseTraced() {
    ZuProgress::countTraced(ZuAlphabets::getInst()->currAlphabet()[static_cast<std::size_t>(letterIndex_)], upper_);
    celebrate();
    if (upper_) {
        // The wait leaves time for the letter's sound, the praise and the stars before the board
        // changes.
        runAction(LambdaAction::create(kNextCaseAfterSeconds, [this] { showNextCase(); }));
    } else if (nextButton_) {
        nextButton_->setVisible(true);
    }
}

void ZuTraceScene::showNextCase() { showCase(false); }

void ZuTraceScene::celebrate() {
    EMSoundManager* sounds = EMSoundManager::instance();
    // Silences whatever is still playing first, so that the letter's sound is heard alone.
    sounds->stopAllSounds();
    const Locale& locale = ZuLocale::getInst()->currLocale();
    const AlphabetLetter& letter = ZuAlphabets::getInst()->currAlphabet()[static_cast<std::size_t>(letterIndex_)];
    if (pronunciationOn()) {
        // The recording is looked up by the capital form for both cases.
        sounds->playSound(StringHelper::format(kLetterSoundPattern, locale.name, letter.upper.c_str(), locale.code),
                          false);
        const auto phrases = ZuFindAlphabetScene::successPhrases();
        // lrand48 gives no negative numbers, so the remainder is a valid index as long as there is
        // at least one phrase.
        const char* phrase = phrases[static_cast<std::size_t>(lrand48()) % phrases.size()];
        const std::string praise = StringHelper::format(kPraisePattern, locale.code, phrase);
        // The finished name is captured by value, since the local phrases are gone when this runs.
        // The setting is read again then, so switching pronunciation off in the meantime silences
        // the praise.
        runAction(LambdaAction::create(kPraiseAfterSeconds, [praise] {
            if (pronunciationOn()) EMSoundManager::instance()->playSound(praise, false);
        }));
    }

    sheet_->runAction(engine::Sequence::create(engine::ScaleTo::create(kLetterPulseSeconds, kLetterPulseScale),
                                                  engine::ScaleTo::create(kLetterPulseSeconds, 1)));
    const float H = winSize_.height;
    const Vec2 centre = sheet_->getPosition();
    // The stars start at the sheet's centre but belong to the scene, so the sheet's pulse does not
    // move them. Without the picture only the stars are missing, as nothing follows the loop.
    for (int i = 0; i < kStars; ++i) {
        auto star = engine::Sprite::create(kStarPicture);
        if (!star) return;
        star->setScale(ZuScreenKit::scaleForHeight(*star, kStarOfHeight * H));
        star->setPosition(centre);
        // Twelve stars lie 30 degrees apart: star 0 flies right and star 3 straight up, 330 points
        // far when the box is 600.
        const double angle = 2 * kPi * i / kStars;
        const Vec2 flight{static_cast<float>(std::cos(angle)) * kStarFlightOfBox * boxSide_,
                          static_cast<float>(std::sin(angle)) * kStarFlightOfBox * boxSide_};
        // Flight, turn and fade run together for the same time; removal comes after them in the
        // sequence, so no used star stays in the scene.
        star->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseOut::create(engine::MoveBy::create(kStarSeconds, flight), kStarEaseRate),
                                  engine::RotateBy::create(kStarSeconds, kStarTurnDegrees),
                                  engine::FadeOut::create(kStarSeconds)),
            engine::RemoveSelf::create()));
        addChild(star);
    }
}

// --- the dump

void ZuTraceScene::describe(nlohmann::json& out) const {
    engine::Layer::describe(out);
    out["letter"] = form();
    out["case"] = upper_ ? "upper" : "lower";
    nlohmann::json strokes = nlohmann::json::array();
    for (const auto& s : strokes_) {
        nlohmann::json points = nlohmann::json::array();
        for (const Vec2 p : s) points.push_back({p.x, p.y});
        strokes.push_back(std::move(points));
    }
    out["strokes"] = std::move(strokes);
    out["current"] = current_;
    out["done"] = done_;
}
