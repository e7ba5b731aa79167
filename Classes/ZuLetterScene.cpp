/*
 * Steps a child through the letters of the alphabet and the pictures of each letter. The page is
 * in one of two states, glyph or picture, held in isLetterShown, while itemIndex remembers the
 * last picture reached. Moves by button, gesture, thumbnail or slideshow timer end in
 * showNewLetter or showItem, which swap the nodes, start the sounds and arm the next slideshow
 * step. Both rely on stopAll having cleared the earlier timers before new ones are armed, and on
 * letterIndex, items and itemIndex being set before the helpers that read them run.
 */
#include "Classes/ZuLetterScene.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLetterButtons.h"
#include "Classes/ZuLetterCaption.h"
#include "Classes/ZuLetterGlyphs.h"
#include "Classes/ZuLetterPicture.h"
#include "Classes/ZuLetterSoundPlan.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuProgress.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/ZuScreens.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuThumbnailStrip.h"
#include "Classes/ZuTraceScene.h"
#include "Classes/ZuUserData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Menu.h"
#include "platform_services/game_services.h"

#include <vector>

namespace {

using engine::Color3B;
using engine::Rect;

// --- the page, in fractions of the window W x H
constexpr float kItemGapOfWidth = 0.01f;
constexpr float kTabletStripOfHeight = 0.25f; // stripHeight; phones have no strip
constexpr float kItemOfStripHeight = 0.9f;    // itemHeight
// The rectangle is centred: 0.25 + 0.5 + 0.25 and 0.275 + 0.45 + 0.275 both make 1. In a 1000 x
// 800 window it covers x 250 to 750 and y 220 to 580.
constexpr float kCenterRectX = 0.25f, kCenterRectY = 0.275f;
constexpr float kCenterRectWidth = 0.5f, kCenterRectHeight = 0.45f;
constexpr float kSwipeThresholdOfHeight = 0.05f;
constexpr const char* kBackgroundImage = "textures/menu/menu_screen_bg.jpg";

// --- the picture
constexpr const char* kItemImagePattern = "textures/itemsImages/%s";

// --- catalogue keys (%s: the content language's name)
constexpr const char* kImageKey = "Object Image";

bool setting(const char* key, bool defaultValue) { return ZuUserData::getInst()->getBoolParam(key, defaultValue); }

void play(const std::string& path) { EMSoundManager::instance()->playSound(path, false); }

} // namespace

// --- construction

engine::Ref<engine::Scene> ZuLetterScene::scene(int letterIndex) {
    return ZuScreenKit::sceneOf(create(letterIndex));
}

engine::Ref<ZuLetterScene> ZuLetterScene::create(int letterIndex) {
    return engine::createWithInit<ZuLetterScene>(letterIndex);
}

// The width comes from the settings because the page's own winSize is not filled until setUpState
// runs.
ZuLetterScene::ZuLetterScene() : itemGap(kItemGapOfWidth * ZuAppSettings::getInst()->winSize.width) {}

ZuLetterScene::~ZuLetterScene() { setKeypadEnabled(false); }

// The order matters: the state gives the sizes, rootNode must exist before anything is added to
// it, the buttons are laid out from stripHeight, and showNewLetter uses imageContainer through
// hideImage without a null check.
bool ZuLetterScene::init(int index) {
    if (!engine::Layer::init()) return false;
    setUpState(index);
    rootNode = engine::Node::create();
    addChild(rootNode);
    addBackground();
    setStripHeights();
    imageContainer = engine::Node::create();
    rootNode->addChild(imageContainer);
    addButtons();
    showNewLetter(letterIndex, LetterAnimDir::FromRight, true);
    return true;
}

void ZuLetterScene::setUpState(int index) {
    setTouchEnabled(true);
    itemsView = nullptr;
    isTablet = game_services::is_tablet();
    const int letters = static_cast<int>(ZuAlphabets::getInst()->currAlphabet().size());
    // With 26 letters the valid indexes are 0 to 25, so 26 falls back to 0. The index is checked
    // before it is stored because letter() looks it up later without a check of its own.
    if (!engine::check(index >= 0 && index < letters, "ZuLetterScene: letter index outside the alphabet")) index = 0;
    letterIndex = index;
    setKeypadEnabled(true);
    winSize = ZuAppSettings::getInst()->winSize;

    const float W = winSize.width, H = winSize.height;
    swipe_.setArea(Rect(kCenterRectX * W, kCenterRectY * H, kCenterRectWidth * W, kCenterRectHeight * H),
                   kSwipeThresholdOfHeight * H);
    // Capitals and slideshow are read once and hold for the life of the page, while the sound and
    // caption settings are read again at each use.
    capitalize = setting(ZuSettingsKeys::SETTINGS_CAPITALIZATION, true);
    slideshow_ = setting(ZuSettingsKeys::SETTINGS_SLIDESHOW, false);
}

void ZuLetterScene::addBackground() { ZuScreenKit::addBackground(*rootNode, kBackgroundImage); }

void ZuLetterScene::setStripHeights() {
    // Zero on phones is meant to flow through the layout: stripY() then gives the full window
    // height.
    stripHeight = isTablet ? kTabletStripOfHeight * winSize.height : 0;
    itemHeight = isTablet ? kItemOfStripHeight * stripHeight : 0;
}

// --- buttons

void ZuLetterScene::addButtons() {
    // The callback holds a bare this; the menu it serves hangs below rootNode, which belongs to
    // this page.
    const auto onPress = [this](engine::MenuItem* sender) { onBtnPress(sender); };
    std::vector<engine::Ref<engine::MenuItem>> buttons = ZuLetterButtons::make(slideshow_, stripHeight, onPress);
    // Loaded before the menu is created, since the pencil joins the same button list, and kept in
    // a field because the trace button hands the strokes to the tracing scene.
    traceStrokes_ = ZuTraceStrokes::load();
    if (traceStrokes_) {
        if (auto pencil = ZuLetterButtons::makePencil(stripHeight, onPress)) buttons.push_back(pencil);
    }
    auto menu = engine::Menu::create(buttons);
    menu->setPosition(0, 0);
    rootNode->addChild(menu);
}

void ZuLetterScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    switch (sender->getTag()) {
    case HOME_TAG: GoBack(); break;
    case SOUND_TAG: replaySounds(); break;
    case PREVIOUS_TAG: showPrev(); break;
    case NEXT_TAG: showNext(); break;
    case TRACE_TAG:
        // If no tracing scene can be made, the letter page simply stays up.
        if (auto tracing = ZuTraceScene::scene(letterIndex, traceStrokes_)) engine::Director::get().replaceScene(tracing);
        break;
    default: break;
    }
}

void ZuLetterScene::GoBack() { ZuScreens::goToAlphabetGrid(); }

void ZuScreens::goToLetterPage(int letterIndex) {
    if (auto page = ZuLetterScene::scene(letterIndex)) engine::Director::get().replaceScene(page);
}

void ZuLetterScene::onBackKey() {
    ZuAppSettings::PressBackButton([this] { GoBack(); });
}

// --- letters

void ZuLetterScene::showNewLetter(int index, LetterAnimDir dir, bool resetItem) {
    // Compared before letterIndex is overwritten. The call from init passes the index already
    // stored and so counts as the same letter; the strip is still built then, because itemsView is
    // null.
    const bool sameLetter = index == letterIndex;
    // -1 stands for no picture reached yet, so the next step, itemIndex + 1, is picture 0.
    if (resetItem) itemIndex = -1;
    hideItemName();
    hideImage();
    // The old glyph has to leave before showBigLetter stores the new one in bigLetter, or the page
    // would lose its handle on a label still in the tree.
    hideBigLetter(dir);
    // From here on letter(), the label colour and the item lookup refer to the new letter, so
    // nothing that builds the new page may move above this line.
    letterIndex = index;
    showBigLetter(dir);
    updateSmallLetter();

    // Fetched before the strip and the sound: createItemsList counts these records, and
    // playLetterSound takes the letter's recording from the first one.
    items = ZuAlphabetItems::getInst()->getItemsByLetter(letterUpper().c_str());

    // The same letter keeps its strip and where the child scrolled it.
    if (itemsView && !sameLetter) {
        itemsView->removeFromParent();
        itemsView = nullptr;
        if (stripHint) stripHint->removeFromParent();
        stripHint = nullptr;
    }
    if (isTablet && !itemsView) {
        itemsView = ZuThumbnailStrip::makeView(itemHeight, stripY());
        rootNode->addChild(itemsView);
        // Both handles belonged to the strip just removed. Clearing itemsMenu also keeps
        // createItemsList from trying to detach the old menu.
        selectionFrame = nullptr;
        itemsMenu = nullptr;
        createItemsList();
        stripHint = ZuStripHint::create(itemsView.get());
        if (stripHint) rootNode->addChild(stripHint);
    }

    isLetterShown = true;
    // A new visit; back to the letter from its pictures is the same one.
    if (resetItem) ZuProgress::countVisit(letter());
    // Must come before continueSlideShow: it calls stopAll, which would cancel a slideshow step
    // armed earlier.
    playLetterSound();
    // 0 asks for the stored slideshow delay, as a glyph has no sound plan to give its length.
    continueSlideShow(0);
}

void ZuLetterScene::showBigLetter(LetterAnimDir dir) {
    auto label = makeLetterLabel(ZuLetterGlyphs::kBigFontSize);
    ZuLetterGlyphs::enter(*label, dir, winSize, stripHeight);
    rootNode->addChild(label);
    bigLetter = label;
}

void ZuLetterScene::hideBigLetter(LetterAnimDir dir) {
    // Null while a picture is shown, so moving from picture to picture passes through here without
    // effect.
    if (!bigLetter) return;
    ZuLetterGlyphs::leave(*bigLetter, dir, winSize);
    bigLetter = nullptr;
}

void ZuLetterScene::updateSmallLetter() {
    if (smallLetter) smallLetter->removeFromParent();
    smallLetter = makeLetterLabel(ZuLetterGlyphs::kSmallFontSize);
    ZuLetterGlyphs::placeSmall(*smallLetter, isTablet, winSize, stripHeight);
    rootNode->addChild(smallLetter);
}

// --- navigation

void ZuLetterScene::showNext() {
    // The slideshow timer calls this method too, so the step may be the one now running; its
    // handle is dropped before stopAll.
    slideshowStep = nullptr;
    stopAll();
    // With 3 items, itemIndex -1 leads to picture 0 and 1 leads to 2; at 2 the test 3 < 3 fails
    // and the next letter comes. A letter without items goes straight to the next letter, as 0 < 0
    // fails too.
    if (itemIndex + 1 < itemCount()) {
        showItem(itemIndex + 1);
    } else {
        showNextLetter();
    }
}

void ZuLetterScene::showNextLetter() {
    const int last = static_cast<int>(ZuAlphabets::getInst()->currAlphabet().size()) - 1;
    // Wraps round: after index 25 of 26 letters comes 0.
    showNewLetter(letterIndex >= last ? 0 : letterIndex + 1, LetterAnimDir::FromRight, true);
}

// Unlike showNext this does not step through pictures: from a picture too it goes to the previous
// letter's glyph, and from letter 0 to the last one.
void ZuLetterScene::showPrev() {
    stopAll();
    const int last = static_cast<int>(ZuAlphabets::getInst()->currAlphabet().size()) - 1;
    showNewLetter(letterIndex <= 0 ? last : letterIndex - 1, LetterAnimDir::FromLeft, true);
}

void ZuLetterScene::onCenterTap() {
    // With 2 items, taps run glyph, picture 0, glyph, picture 1, next letter. The glyph comes back
    // between pictures but not after the last one.
    if (isLetterShown) {
        showNext();
    } else if (itemIndex + 1 < itemCount()) {
        // Back to the letter; itemIndex stays, so the next step shows the following picture.
        showNewLetter(letterIndex, LetterAnimDir::InPlace, false);
    } else {
        showNextLetter();
    }
}

// Stops the actions run on this layer, which are the sound sequence and the slideshow step; the
// picture container's slide is stopped separately in showImage. The handles are cleared so that
// replaySounds and continueSlideShow do not try to stop an action that has already ended.
void ZuLetterScene::stopAll() {
    stopAllActions();
    soundSequence = nullptr;
    slideshowStep = nullptr;
    EMSoundManager::instance()->stopAllSounds();
}

// --- touches: one followed touch that began in the centre

void ZuLetterScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) { swipe_.began(touches); }

void ZuLetterScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) { follow(swipe_.moved(touches)); }

void ZuLetterScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) { follow(swipe_.ended(touches)); }

void ZuLetterScene::onTouchesCancelled(const std::vector<engine::Touch*>& touches) { swipe_.cancelled(touches); }

void ZuLetterScene::follow(ZuCenterSwipe::Gesture gesture) {
    switch (gesture) {
    case ZuCenterSwipe::Gesture::Forward: showNext(); break;
    case ZuCenterSwipe::Gesture::Back: showPrev(); break;
    case ZuCenterSwipe::Gesture::Tap: onCenterTap(); break;
    case ZuCenterSwipe::Gesture::None: break;
    }
}

// --- the thumbnail strip

void ZuLetterScene::createItemsList() {
    if (itemsView && itemsMenu) {
        itemsMenu->removeFromParent();
        itemsMenu = nullptr;
    }
    if (!itemsView) return;
    // The strip's thumbnails come from makePicture, the same source as the large pictures, so both
    // show the same image file. selectionFrame is handed over for moveSelection to use later.
    itemsMenu = ZuThumbnailStrip::fill(
        *itemsView, itemCount(), [this](int i) { return makePicture(i); }, itemHeight, itemGap,
        [this](engine::MenuItem* sender) { onImagePress(sender); }, selectionFrame);
}

void ZuLetterScene::onImagePress(engine::MenuItem* sender) {
    // A thumbnail's tag is its item index.
    if (sender) showItem(sender->getTag());
}

void ZuLetterScene::moveSelection(int index) {
    if (!selectionFrame || !itemsView) return;
    ZuThumbnailStrip::moveSelection(*itemsView, *selectionFrame, index, itemGap);
}

// --- showing a picture

void ZuLetterScene::showItem(int index) {
    // Checked before anything is stopped, so a bad index leaves the current picture, sounds and
    // slideshow as they were.
    if (!engine::check(static_cast<bool>(itemAt(index)), "ZuLetterScene: no item at that index")) return;
    stopAll();
    // Set before the sounds start, because the delayed name and item sounds look up itemIndex when
    // they fire, not when they are scheduled.
    itemIndex = index;
    hideItemName();
    hideBigLetter(LetterAnimDir::InPlace);
    // hideImage clears both handles, so the first picture after a glyph slides in. Later ones
    // cross-fade, even if the last picture was missing, as long as the shadow is there.
    if (imageShadow || itemImage) {
        changeImage(index);
    } else {
        showImage(index);
    }
    if (smallLetter) smallLetter->setVisible(true);
    addCaption(index);
    if (isTablet) moveSelection(index);
    isLetterShown = false;
    // false keeps the picture's own sound in the sequence. This call also arms the slideshow step
    // again after stopAll has ended it.
    playFullItemSound(false);
}

void ZuLetterScene::showImage(int index) {
    // The container may still be sliding out after hideImage. Without this stop, the end of that
    // slide would empty the container with the new picture in it.
    imageContainer->stopAllActions();
    imageContainer->removeAllChildren();
    const float shadowHeight = pictureShadowHeight();
    imageShadow = ZuLetterPicture::makeShadow(shadowHeight, winSize, isTablet);
    // Added before the picture, so the picture is drawn on top of it.
    if (imageShadow) imageContainer->addChild(imageShadow);
    itemImage = makePicture(index);
    if (itemImage) {
        placePicture(*itemImage, shadowHeight);
        imageContainer->addChild(itemImage);
    }
    ZuLetterPicture::slideIn(*imageContainer, winSize.height);
}

void ZuLetterScene::changeImage(int index) {
    if (itemImage) ZuLetterPicture::removeLater(*itemImage);
    itemImage = makePicture(index);
    // When the new picture is missing, the old one still goes and the shadow stays, which keeps
    // the next showItem on this cross-fade path.
    if (!itemImage) return;
    placePicture(*itemImage, pictureShadowHeight());
    // Made transparent before it joins the tree, so it cannot flash at full strength before the
    // fade.
    itemImage->setOpacity(0);
    imageContainer->addChild(itemImage);
    ZuLetterPicture::fadeIn(*itemImage);
}

void ZuLetterScene::placePicture(engine::Sprite& picture, float shadowHeight) {
    ZuLetterPicture::place(picture, shadowHeight, winSize, isTablet);
}

void ZuLetterScene::hideImage() {
    ZuLetterPicture::slideOut(*imageContainer, winSize.height);
    // The handles go at once although the slide out is still running; the container itself is kept
    // for the next picture.
    itemImage = nullptr;
    imageShadow = nullptr;
}

void ZuLetterScene::addBorderInsideSprite(engine::Sprite* sprite, Color3B colour, float thickness) {
    if (sprite) ZuScreenKit::addBorderInside(*sprite, colour, thickness);
}

// --- the caption

void ZuLetterScene::addCaption(int index) {
    // Replaces the handle without removing an earlier caption, so hideItemName has to run first,
    // as showItem sees to.
    captionNode = engine::Node::create();
    auto bar = ZuLetterCaption::makeBar(winSize.height);
    if (bar) captionNode->addChild(bar);

    const ZuCaptionParts parts = captionParts(index);
    const float fraction = ZuLetterCaption::heightFraction(isTablet);
    float width = 0;
    ShowItemCaption(parts.first, parts.rest, fraction, width);
    const float limit = captionLimit();
    // The first pass measures the caption, the second shrinks it in proportion. With a limit of
    // 400, a width of 500 and a fraction of 0.1, the labels are made again at 0.08. A limit of 0
    // means no limit.
    if (limit > 0 && width > limit) {
        captionNode->removeAllChildren();
        // removeAllChildren took the bar away as well; the local reference keeps it alive, and it
        // goes back first to stay behind the labels.
        if (bar) captionNode->addChild(bar);
        ShowItemCaption(parts.first, parts.rest, fraction * limit / width, width);
    }

    if (bar) ZuLetterCaption::stretchBar(*bar, width, winSize.width);
    captionNode->setPosition(ZuLetterCaption::position(width, winSize, isTablet));
    rootNode->addChild(captionNode);
}

ZuCaptionParts ZuLetterScene::captionParts(int index) const {
    // Empty parts still pass through addCaption, so the caption node exists even with the text
    // switched off.
    if (!setting(ZuSettingsKeys::SETTINGS_SHOWTEXT, true)) return {};
    auto item = itemAt(index);
    return item ? ZuLetterCaption::partsOf(*item, index, letter(), capitalize) : ZuCaptionParts{};
}

float ZuLetterScene::captionLimit() const { return ZuLetterButtons::captionRoom(stripHeight); }

void ZuLetterScene::ShowItemCaption(const std::string& first, const std::string& rest, float fraction,
                                    float& width) {
    width = ZuLetterCaption::addLabels(*captionNode, first, rest,
                                       ZuAlphabets::getInst()->getLetterColorByIndex(letterIndex),
                                       fraction * winSize.height);
}

void ZuLetterScene::hideItemName() {
    if (!captionNode) return;
    captionNode->removeFromParent();
    captionNode = nullptr;
}

// --- sounds: what the plan says

void ZuLetterScene::playLetterSound() {
    stopAll();
    play(ZuLetterSoundPlan::letterSound(locale(), letter(), itemAt(0).get()));
}

void ZuLetterScene::playLetterAsInSound() {
    if (!setting(ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND, true)) return;
    // The phrase belongs to the letter, so it is taken from the first record, whichever picture is
    // on show.
    const std::string path = ZuLetterSoundPlan::asInSound(locale(), letter(), itemAt(0).get(),
                                                          setting(ZuSettingsKeys::SETTINGS_AUDIO, true));
    if (!path.empty()) play(path);
}

void ZuLetterScene::playItemNameSound() {
    if (!setting(ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND, true)) return;
    if (auto item = itemAt(itemIndex)) play(ZuLetterSoundPlan::nameSound(locale(), *item));
}

void ZuLetterScene::playItemSound() {
    if (!setting(ZuSettingsKeys::SETTINGS_PLAY_ALPHBATE_SOUND, true)) return;
    if (auto item = itemAt(itemIndex)) play(ZuLetterSoundPlan::itemSound(*item));
}

void ZuLetterScene::playFullItemSound(bool withoutItemSound) {
    using Plan = ZuLetterSoundPlan;
    // The item sound setting is not asked here. With it off the step stays in the plan and
    // playItemSound keeps silent, so the picture's time on screen does not change.
    const Plan::Plan plan = Plan::forPicture(setting(ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND, true),
                                             !withoutItemSound, Plan::namePause(locale(), letter()));
    // The sequence's first step is due at once; later ones wait.
    if (plan.asInAtOnce) playLetterAsInSound();
    std::vector<engine::Ref<engine::FiniteTimeAction>> steps;
    for (const Plan::Step& step : plan.steps) {
        // The step's sound is copied into the lambda because plan is a local and is gone by the
        // time the action fires.
        steps.push_back(LambdaAction::create(step.pause, [this, sound = step.sound] {
            if (sound == Plan::Sound::Name) {
                playItemNameSound();
            } else {
                playItemSound();
            }
        }));
    }
    if (!steps.empty()) {
        soundSequence = engine::Sequence::create(steps);
        runAction(soundSequence);
    }
    // plan.seconds is 0 when the plan has no steps, and continueSlideShow then takes the stored
    // delay.
    continueSlideShow(plan.seconds);
}

void ZuLetterScene::replaySounds() {
    // Steps still waiting from the first playing would otherwise sound in the middle of the
    // replay.
    if (soundSequence) {
        stopAction(soundSequence);
        soundSequence = nullptr;
    }
    EMSoundManager::instance()->stopAllSounds();
    if (itemIndex == -1) {
        playLetterSound();
    } else {
        playFullItemSound(false);
    }
}

// --- slideshow

void ZuLetterScene::continueSlideShow(float delay) {
    if (!slideshow_) return;
    // One step may be pending at a time; a second timer would turn the page twice.
    if (slideshowStep) stopAction(slideshowStep);
    const float seconds = delay != 0 ? delay : slideshowDelay();
    // The chain feeds itself: showNext ends in showItem or showNewLetter, and both come back here
    // to arm the following step.
    slideshowStep = LambdaAction::create(seconds, [this] { showNext(); });
    runAction(slideshowStep);
}

float ZuLetterScene::slideshowDelay() {
    return ZuLetterSoundPlan::slideshowSeconds(ZuUserData::getInst()->getSlideshowDelay(), delayLogged_);
}

// --- small helpers

engine::Ref<engine::Dictionary> ZuLetterScene::itemAt(int index) const {
    if (!items || index < 0 || index >= itemCount()) return nullptr;
    return items->at(static_cast<size_t>(index)).asDictionary();
}

int ZuLetterScene::itemCount() const { return items ? static_cast<int>(items->size()) : 0; }

const AlphabetLetter& ZuLetterScene::letter() const {
    // Relies on letterIndex staying in range, which setUpState and the wrap-round in
    // showNextLetter and showPrev see to.
    return ZuAlphabets::getInst()->currAlphabet().at(static_cast<size_t>(letterIndex));
}

const std::string& ZuLetterScene::letterUpper() const { return letter().upper; }
const std::string& ZuLetterScene::letterLower() const { return letter().lower; }

engine::Ref<engine::Label> ZuLetterScene::makeLetterLabel(float fontSize) const {
    auto label = engine::Label::create(capitalize ? letterUpper() : letterLower(), ZuAppSettings::getInst()->mainFont,
                                       fontSize);
    label->setColor(ZuAlphabets::getInst()->getLetterColorByIndex(letterIndex));
    return label;
}

engine::Ref<engine::Sprite> ZuLetterScene::makePicture(int index) const {
    auto item = itemAt(index);
    if (!item) return nullptr;
    return engine::Sprite::create(StringHelper::format(kItemImagePattern, item->stringFor(kImageKey).c_str()));
}

float ZuLetterScene::stripY() const {
    // Half of the spare strip height is left above the thumbnails. In a window 1000 high the strip
    // is 250 and an item 225, so this gives 1000 - 12.5 - 225 = 762.5.
    return winSize.height - 0.5f * (stripHeight - itemHeight) - itemHeight;
}

float ZuLetterScene::pictureShadowHeight() const { return isTablet ? stripY() : winSize.height; }

const Locale& ZuLetterScene::locale() { return ZuLocale::getInst()->currLocale(); }
