#include "Classes/ZuLetterScene.h"

#include "Classes/EMSoundManager.h"
#include "Classes/LambdaAction.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuCaptionText.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuProgress.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/ZuScreens.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuTraceScene.h"
#include "Classes/ZuUserData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "platform_services/game_services.h"

#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Ref;
using engine::Size;
using engine::Vec2;

// --- the page, in fractions of the window W x H
constexpr float kItemGapOfWidth = 0.01f;
constexpr float kTabletStripOfHeight = 0.25f; // stripHeight; phones have no strip
constexpr float kItemOfStripHeight = 0.9f;    // itemHeight
constexpr float kCenterRectX = 0.25f, kCenterRectY = 0.275f;
constexpr float kCenterRectWidth = 0.5f, kCenterRectHeight = 0.45f;
constexpr float kSwipeThresholdOfHeight = 0.05f;
constexpr const char* kBackgroundImage = "textures/menu/menu_screen_bg.jpg";

// --- buttons: the screens' corner buttons, in the corners of what the strip leaves
struct ButtonImages {
    int tag;
    const char* normal;
    const char* pressed;
};
constexpr ButtonImages kButtons[] = {
    {ZuLetterScene::HOME_TAG, "textures/gui/home.png", "textures/gui/home_pressed.png"},
    {ZuLetterScene::SOUND_TAG, "textures/gui/sound.png", "textures/gui/sound_pressed.png"},
    {ZuLetterScene::PREVIOUS_TAG, "textures/gui/previous.png", "textures/gui/previous_pressed.png"},
    {ZuLetterScene::NEXT_TAG, "textures/gui/next.png", "textures/gui/next_pressed.png"},
};
// The pencil stands in the right-hand column, halfway between the sound and
// the next button, where the page has nothing else.
constexpr ButtonImages kPencilButton{ZuLetterScene::TRACE_TAG, "textures/gui/pencil.png",
                                     "textures/gui/pencil_pressed.png"};

// --- the big and the small letter
constexpr float kBigLetterFontSize = 256;
constexpr float kBigLetterOfPageHeight = 1.2f; // x (H - stripHeight)
constexpr float kSmallLetterFontSize = 96;
constexpr float kTabletSmallLetterOfStrip = 1.2f; // x stripHeight
constexpr float kTabletSmallLetterX = 0.11f;      // x W: the strip's left end
constexpr float kPhoneSmallLetterOfHeight = 0.5f;
constexpr float kPhoneSmallLetterX = 0.03f, kPhoneSmallLetterY = 0.52f;
constexpr float kLetterSlideSeconds = 0.3f;
constexpr float kLetterSlideEaseRate = 1.5f;
// Where a big letter starts and where the old one goes, in (W, H) fractions.
struct LetterPath {
    Vec2 start;
    Vec2 end;
};
constexpr LetterPath kFromLeftPath{{-0.5f, 0.5f}, {1.5f, 0.5f}};
constexpr LetterPath kFromRightPath{{1.5f, 0.5f}, {-0.5f, 0.5f}};
constexpr LetterPath kInPlacePath{{0.5f, 0.5f}, {0.5f, 1.5f}};
constexpr Vec2 kLetterCentre{0.5f, 0.5f};

// --- the thumbnail strip
constexpr float kStripWidthOfWidth = 0.75f;
constexpr float kStripXOfWidth = 0.22f;
constexpr Color3B kThumbnailBorderColour{125, 125, 125};
constexpr float kThumbnailBorderOfHeight = 0.02f; // x the picture's own height
constexpr Color3B kSelectionColour{0, 255, 0};
constexpr float kSelectionThicknessOfItem = 0.05f; // x itemHeight
constexpr int kSelectionFrameZ = 2;
constexpr int kStripTouchPriority = -130; // ahead of the menus
constexpr int kThumbnailsLeftOfSelection = 2;

// --- the picture
constexpr const char* kItemImagePattern = "textures/itemsImages/%s";
constexpr const char* kShadowImage = "textures/shadow.png";
constexpr const char* kPixelImage = "textures/pixel.png";
// A phone's picture keeps a quarter of the height free: narrow enough to stand between the small
// letter at the left edge and the buttons at the right.
constexpr float kTabletPictureOfShadow = 0.89f, kPhonePictureOfShadow = 0.75f;
constexpr Color3B kPhonePictureBorderColour{125, 125, 125};
constexpr float kPhonePictureBorderOfHeight = 0.01f; // x the picture's scaled height
constexpr float kPictureSlideSeconds = 0.3f;
constexpr float kOldPictureSeconds = 1.0f;
constexpr float kPictureFadeSeconds = 0.5f;

// --- the caption
constexpr const char* kCaptionBarImage = "textures/pixel1x1.png";
constexpr float kCaptionBarOfHeight = 0.16f;
constexpr float kCaptionBarYOfBar = -0.11f; // x the bar's scaled height
constexpr Color3B kCaptionBarColour{255, 255, 255};
constexpr std::uint8_t kCaptionBarOpacity = 122;
constexpr float kCaptionBarExtraOfWidth = 0.1f; // the bar reaches past the text by 0.1 W
constexpr float kCaptionFontSize = 64;
constexpr float kTabletCaptionOfHeight = 0.175f, kPhoneCaptionOfHeight = 0.25f; // f
constexpr float kFirstPartWidening = 1.2f;
constexpr float kRestXOfFirst = 0.85f; // x the first label's scaled width
constexpr Color3B kRestColour{0, 30, 255};
constexpr float kOutlineOfLabelHeight = 0.04f;
constexpr Color3B kOutlineColour{255, 255, 255};
constexpr std::uint8_t kOutlineOpacity = 255;
constexpr float kCaptionFitOfButtonGap = 0.88f;
constexpr float kTabletCaptionY = 0.085f, kPhoneCaptionY = 0.125f; // x H

// --- catalogue keys (%s: the content language's name)
constexpr const char* kImageKey = "Object Image";
constexpr const char* kNameKey = "%s Object Name";
constexpr const char* kNameSoundKey = "%s Object Pro";
constexpr const char* kLetterSoundKey = "%s Letter Pro";
constexpr const char* kAsInSoundKey = "AS %s Letter Pro";
constexpr const char* kEnglishNameKey = "Object Name";

// --- sounds
constexpr const char* kLetterSoundPattern = "sound/%s Audio/Alphabets Pro Audio/Alphabet Audio/%s";
constexpr const char* kFallbackLetterSoundPattern = "sound/%s Audio/Alphabets Pro Audio/Alphabet Audio/%s_%s";
constexpr const char* kAsInSoundPattern = "sound/%s Audio/Alphabets Pro Audio/As in Audio/%s";
constexpr const char* kForSoundPattern = "sound/English Audio/Alphabets Pro Audio/A for Audio/%s_for_en";
constexpr const char* kNameSoundPattern = "sound/%s Audio/Objects Pro Audio/%s";
constexpr const char* kItemSoundPattern = "sound/Sounds/%s";
constexpr const char* kEnglishCode = "en";
constexpr const char* kSpanishCode = "es";
constexpr float kNamePauseSeconds = 1.5f;        // D
constexpr float kSpanishNamePauseSeconds = 2.0f; // D in Spanish
constexpr float kSpanishLongNamePauseSeconds = 2.5f;
constexpr const char* kSpanishLongPauseLetters[] = {"w", "u", "x", "y", "z"};
constexpr float kAfterNamePauseSeconds = 0.5f; // T += D + 0.5
constexpr float kNameSeconds = 2.5f;           // T += 2.5
constexpr float kItemSoundPauseSeconds = 1.0f;
constexpr float kItemSoundSeconds = 2.5f; // T += 2.5

// The previous and next buttons' boxes of the last page that made them,
// shared by every page of the process: captions fit between them.
Rect prevButtonRect;
Rect nextButtonRect;

const LetterPath& pathOf(LetterAnimDir dir) {
    switch (dir) {
    case LetterAnimDir::FromLeft: return kFromLeftPath;
    case LetterAnimDir::FromRight: return kFromRightPath;
    default: return kInPlacePath;
    }
}

const char* buttonImage(int tag) {
    for (const ButtonImages& b : kButtons) {
        if (b.tag == tag) return b.normal;
    }
    return "";
}

bool isEmpty(const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }

// A bar of the pixel picture in a colour, size points wide and high, centred
// at a point of its parent. Null when the picture is missing.
Ref<engine::Sprite> makeBar(Color3B colour, Size size, Vec2 centre) {
    Ref<engine::Sprite> bar = engine::Sprite::create(kPixelImage);
    if (!bar) return nullptr;
    const Size own = bar->getContentSize();
    if (own.width > 0) bar->setScaleX(size.width / own.width);
    if (own.height > 0) bar->setScaleY(size.height / own.height);
    bar->setColor(colour);
    bar->setPosition(centre);
    return bar;
}

bool currentLanguageIs(const char* code) { return std::strcmp(ZuLocale::getInst()->currLocale().code, code) == 0; }

bool setting(const char* key, bool defaultValue) { return ZuUserData::getInst()->getBoolParam(key, defaultValue); }

void play(const std::string& path) { EMSoundManager::instance()->playSound(path, false); }

} // namespace

// --- construction

engine::Ref<engine::Scene> ZuLetterScene::scene(int letterIndex) {
    auto layer = create(letterIndex);
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

engine::Ref<ZuLetterScene> ZuLetterScene::create(int letterIndex) {
    return engine::createWithInit<ZuLetterScene>(letterIndex);
}

ZuLetterScene::ZuLetterScene() : itemGap(kItemGapOfWidth * ZuAppSettings::getInst()->winSize.width) {}

ZuLetterScene::~ZuLetterScene() { setKeypadEnabled(false); }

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
    if (!engine::check(index >= 0 && index < letters, "ZuLetterScene: letter index outside the alphabet")) index = 0;
    letterIndex = index;
    setKeypadEnabled(true);
    winSize = ZuAppSettings::getInst()->winSize;

    const float W = winSize.width, H = winSize.height;
    centerRect = Rect(kCenterRectX * W, kCenterRectY * H, kCenterRectWidth * W, kCenterRectHeight * H);
    swipeThreshold = kSwipeThresholdOfHeight * H;
    capitalize = setting(ZuSettingsKeys::SETTINGS_CAPITALIZATION, true);
    slideshow_ = setting(ZuSettingsKeys::SETTINGS_SLIDESHOW, false);
}

void ZuLetterScene::addBackground() {
    auto background = engine::Sprite::create(kBackgroundImage);
    if (!background) return;
    ZuScreenKit::stretchTo(*background, winSize);
    background->setPosition(0.5f * winSize.width, 0.5f * winSize.height);
    rootNode->addChild(background);
}

void ZuLetterScene::setStripHeights() {
    stripHeight = isTablet ? kTabletStripOfHeight * winSize.height : 0;
    itemHeight = isTablet ? kItemOfStripHeight * stripHeight : 0;
}

// --- buttons

void ZuLetterScene::addButtons() {
    std::vector<engine::Ref<engine::MenuItem>> buttons;
    for (const ButtonImages& b : kButtons) {
        // A slideshow page has only the home button.
        if (slideshow_ && b.tag != HOME_TAG) continue;
        auto button = makeButton(b.normal, b.pressed, b.tag);
        if (!button) continue;
        if (b.tag == PREVIOUS_TAG) prevButtonRect = button->getBoundingBox();
        if (b.tag == NEXT_TAG) nextButtonRect = button->getBoundingBox();
        buttons.push_back(button);
    }
    traceStrokes_ = ZuTraceStrokes::load();
    if (traceStrokes_) {
        if (auto pencil = makeButton(kPencilButton.normal, kPencilButton.pressed, TRACE_TAG)) buttons.push_back(pencil);
    }
    auto menu = engine::Menu::create(buttons);
    menu->setPosition(0, 0);
    rootNode->addChild(menu);
}

engine::Ref<engine::MenuItem> ZuLetterScene::makeButton(const char* normal, const char* pressed, int tag) {
    auto button = ZuScreenKit::makeCornerButton(normal, pressed, tag,
                                                [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!button) return nullptr;
    button->setPosition(buttonPosition(tag, button->getScaledSize()));
    return button;
}

Vec2 ZuLetterScene::buttonPosition(int tag, Size scaled) const {
    using Corner = ZuScreenKit::Corner;
    const Size area(winSize.width, winSize.height - stripHeight);
    switch (tag) {
    case HOME_TAG: return ZuScreenKit::cornerPosition(Corner::UpperLeft, scaled, area);
    case SOUND_TAG: return ZuScreenKit::cornerPosition(Corner::UpperRight, scaled, area);
    case PREVIOUS_TAG: return ZuScreenKit::cornerPosition(Corner::LowerLeft, scaled, area);
    case TRACE_TAG: {
        const Vec2 top = ZuScreenKit::cornerPosition(Corner::UpperRight, scaled, area);
        const Vec2 bottom = ZuScreenKit::cornerPosition(Corner::LowerRight, scaled, area);
        return {top.x, 0.5f * (top.y + bottom.y)};
    }
    default: return ZuScreenKit::cornerPosition(Corner::LowerRight, scaled, area);
    }
}

Rect ZuLetterScene::buttonBox(const char* image, int tag) const {
    auto picture = engine::Sprite::create(image);
    if (!picture) return {};
    const float scale = ZuScreenKit::scaleForHeight(*picture, ZuScreenKit::cornerButtonHeight());
    const Size scaled(picture->getContentSize().width * scale, picture->getContentSize().height * scale);
    const Vec2 centre = buttonPosition(tag, scaled);
    return {centre.x - 0.5f * scaled.width, centre.y - 0.5f * scaled.height, scaled.width, scaled.height};
}

void ZuLetterScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    switch (sender->getTag()) {
    case HOME_TAG: GoBack(); break;
    case SOUND_TAG: replaySounds(); break;
    case PREVIOUS_TAG: showPrev(); break;
    case NEXT_TAG: showNext(); break;
    case TRACE_TAG:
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
    const bool sameLetter = index == letterIndex;
    if (resetItem) itemIndex = -1;
    hideItemName();
    hideImage();
    hideBigLetter(dir);
    letterIndex = index;
    showBigLetter(dir);
    updateSmallLetter();

    items = ZuAlphabetItems::getInst()->getItemsByLetter(letterUpper().c_str());

    // The same letter keeps its strip and where the child scrolled it.
    if (itemsView && !sameLetter) {
        itemsView->removeFromParent();
        itemsView = nullptr;
        if (stripHint) stripHint->removeFromParent();
        stripHint = nullptr;
    }
    if (isTablet && !itemsView) {
        itemsView = ZuItemsScrollView::create({kStripWidthOfWidth * winSize.width, itemHeight});
        itemsView->setPosition(kStripXOfWidth * winSize.width, stripY());
        rootNode->addChild(itemsView);
        selectionFrame = nullptr;
        itemsMenu = nullptr;
        createItemsList();
        stripHint = ZuStripHint::create(itemsView.get());
        if (stripHint) rootNode->addChild(stripHint);
    }

    isLetterShown = true;
    // A new visit; back to the letter from its pictures is the same one.
    if (resetItem) ZuProgress::countVisit(letter());
    playLetterSound();
    continueSlideShow(0);
}

void ZuLetterScene::showBigLetter(LetterAnimDir dir) {
    auto label = makeLetterLabel(kBigLetterFontSize);
    label->setScale(ZuScreenKit::scaleForHeight(*label, kBigLetterOfPageHeight * (winSize.height - stripHeight)));
    label->setPosition(inWindow(pathOf(dir).start));
    label->runAction(engine::EaseOut::create(engine::MoveTo::create(kLetterSlideSeconds, inWindow(kLetterCentre)),
                                             kLetterSlideEaseRate));
    rootNode->addChild(label);
    bigLetter = label;
}

void ZuLetterScene::hideBigLetter(LetterAnimDir dir) {
    if (!bigLetter) return;
    Ref<engine::ActionInterval> leave =
        engine::EaseOut::create(engine::MoveTo::create(kLetterSlideSeconds, inWindow(pathOf(dir).end)),
                                kLetterSlideEaseRate);
    bigLetter->runAction(engine::Sequence::create(leave, engine::RemoveSelf::create()));
    bigLetter = nullptr;
}

void ZuLetterScene::updateSmallLetter() {
    if (smallLetter) smallLetter->removeFromParent();
    smallLetter = makeLetterLabel(kSmallLetterFontSize);
    const float W = winSize.width, H = winSize.height;
    if (isTablet) {
        smallLetter->setScale(ZuScreenKit::scaleForHeight(*smallLetter, kTabletSmallLetterOfStrip * stripHeight));
        smallLetter->setPosition(kTabletSmallLetterX * W, H - 0.5f * stripHeight);
    } else {
        // At the left edge beside the picture; the letter view has the big one.
        smallLetter->setAnchorPoint({0, 0.5f});
        smallLetter->setScale(ZuScreenKit::scaleForHeight(*smallLetter, kPhoneSmallLetterOfHeight * H));
        smallLetter->setPosition(kPhoneSmallLetterX * W, kPhoneSmallLetterY * H);
        smallLetter->setVisible(false);
    }
    rootNode->addChild(smallLetter);
}

// --- navigation

void ZuLetterScene::showNext() {
    slideshowStep = nullptr;
    stopAll();
    if (itemIndex + 1 < itemCount()) {
        showItem(itemIndex + 1);
    } else {
        showNextLetter();
    }
}

void ZuLetterScene::showNextLetter() {
    const int last = static_cast<int>(ZuAlphabets::getInst()->currAlphabet().size()) - 1;
    showNewLetter(letterIndex >= last ? 0 : letterIndex + 1, LetterAnimDir::FromRight, true);
}

void ZuLetterScene::showPrev() {
    stopAll();
    const int last = static_cast<int>(ZuAlphabets::getInst()->currAlphabet().size()) - 1;
    showNewLetter(letterIndex <= 0 ? last : letterIndex - 1, LetterAnimDir::FromLeft, true);
}

void ZuLetterScene::onCenterTap() {
    if (isLetterShown) {
        showNext();
    } else if (itemIndex + 1 < itemCount()) {
        // Back to the letter; itemIndex stays, so the next step shows the following picture.
        showNewLetter(letterIndex, LetterAnimDir::InPlace, false);
    } else {
        showNextLetter();
    }
}

void ZuLetterScene::stopAll() {
    stopAllActions();
    soundSequence = nullptr;
    slideshowStep = nullptr;
    EMSoundManager::instance()->stopAllSounds();
}

// --- touches: one followed touch that began in centerRect

void ZuLetterScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (isTracking || touches.empty()) return;
    engine::Touch* touch = touches.front();
    if (!centerRect.contains(touch->getLocation())) return;
    trackedTouch = touch;
    dragDistance = 0;
    isTracking = true;
}

void ZuLetterScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    engine::Touch* touch = trackedAmong(touches);
    if (!touch) return;
    const Vec2 previous = touch->getPreviousLocation(), now = touch->getLocation();
    dragDistance += now.distance(previous);
    if (dragDistance <= swipeThreshold) return;
    endTracking();
    // Only the last step decides: a finger moving left turns forward.
    if (previous.x - now.x > 0) {
        showNext();
    } else {
        showPrev();
    }
}

void ZuLetterScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    engine::Touch* touch = trackedAmong(touches);
    if (!touch) return;
    const Vec2 at = touch->getLocation();
    endTracking();
    if (dragDistance < swipeThreshold && centerRect.contains(at)) onCenterTap();
}

void ZuLetterScene::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    if (trackedAmong(touches)) endTracking();
}

engine::Touch* ZuLetterScene::trackedAmong(const std::vector<engine::Touch*>& touches) const {
    if (!isTracking) return nullptr;
    const auto it = std::find(touches.begin(), touches.end(), trackedTouch.get());
    return it == touches.end() ? nullptr : *it;
}

void ZuLetterScene::endTracking() {
    isTracking = false;
    trackedTouch = nullptr;
}

// --- the thumbnail strip

void ZuLetterScene::createItemsList() {
    if (itemsView && itemsMenu) {
        itemsMenu->removeFromParent();
        itemsMenu = nullptr;
    }
    if (!itemsView) return;
    engine::Node* container = itemsView->getContainer();
    std::vector<engine::Ref<engine::MenuItem>> thumbnails;
    float offset = 0;
    for (int i = 0; i < itemCount(); ++i) {
        auto picture = makePicture(i);
        if (!picture) continue; // logged by the engine; the strip closes up
        addBorderInsideSprite(picture, kThumbnailBorderColour,
                              kThumbnailBorderOfHeight * picture->getContentSize().height);
        auto thumbnail = engine::MenuItemSprite::create(picture, nullptr, nullptr,
                                                        [this](engine::MenuItem* sender) { onImagePress(sender); });
        thumbnail->setTag(i);
        thumbnail->setScale(ZuScreenKit::scaleForHeight(*thumbnail, itemHeight));
        const float width = thumbnail->getScaledSize().width;
        thumbnail->setPosition(offset + 0.5f * width, 0.5f * itemHeight);
        if (!selectionFrame) addSelectionFrame(width);
        offset += width + itemGap;
        thumbnails.push_back(thumbnail);
    }
    auto menu = engine::Menu::create(thumbnails);
    menu->setPosition(0, 0);
    container->addChild(menu);
    itemsMenu = menu;
    itemsView->setContentSize({offset, itemHeight});

    if (offset < kStripWidthOfWidth * winSize.width) {
        itemsView->setTouchEnabled(false);
    } else {
        itemsView->setTouchPriority(kStripTouchPriority);
        itemsView->setTouchEnabled(true);
        itemsView->setDirection(engine::ScrollDirection::Horizontal);
    }
}

void ZuLetterScene::addSelectionFrame(float width) {
    auto frame = engine::Node::create();
    frame->setContentSize({width, itemHeight});
    const float t = kSelectionThicknessOfItem * itemHeight;
    const float h = itemHeight;
    const Rect bars[] = {
        {0.5f * t, 0.5f * h, t, h},             // left
        {0.5f * width, 0.5f * t, width, t},     // bottom
        {0.5f * width, h - 0.5f * t, width, t}, // top
        {width - 0.5f * t, 0.5f * h, t, h},     // right
    };
    for (const Rect& b : bars) {
        if (auto bar = makeBar(kSelectionColour, b.size, b.origin)) frame->addChild(bar);
    }
    frame->setVisible(false);
    itemsView->getContainer()->addChild(frame, kSelectionFrameZ);
    selectionFrame = frame;
}

void ZuLetterScene::onImagePress(engine::MenuItem* sender) {
    if (sender) showItem(sender->getTag());
}

void ZuLetterScene::moveSelection(int index) {
    if (!selectionFrame || !itemsView) return;
    selectionFrame->setVisible(true);
    const float span = selectionFrame->getContentSize().width + itemGap;
    selectionFrame->setPositionX(static_cast<float>(index) * span);
    // Far enough right that it would leave the view: two thumbnails stay to its left.
    if (static_cast<float>(index + 1) * span > itemsView->getViewSize().width) {
        itemsView->setContentOffset({-static_cast<float>(index - kThumbnailsLeftOfSelection) * span, 0}, false);
    }
}

// --- showing a picture

void ZuLetterScene::showItem(int index) {
    if (!engine::check(static_cast<bool>(itemAt(index)), "ZuLetterScene: no item at that index")) return;
    stopAll();
    itemIndex = index;
    hideItemName();
    hideBigLetter(LetterAnimDir::InPlace);
    if (imageShadow || itemImage) {
        changeImage(index);
    } else {
        showImage(index);
    }
    if (smallLetter) smallLetter->setVisible(true);
    addCaption(index);
    if (isTablet) moveSelection(index);
    isLetterShown = false;
    playFullItemSound(false);
}

void ZuLetterScene::showImage(int index) {
    imageContainer->stopAllActions();
    imageContainer->removeAllChildren();
    imageContainer->setPositionY(winSize.height);
    const float shadowHeight = isTablet ? stripY() : winSize.height;
    const Vec2 centre(0.5f * winSize.width, 0.5f * shadowHeight);

    imageShadow = engine::Sprite::create(kShadowImage);
    if (imageShadow) {
        imageShadow->setScale(ZuScreenKit::scaleForHeight(*imageShadow, shadowHeight));
        imageShadow->setPosition(centre);
        imageContainer->addChild(imageShadow);
        if (!isTablet) imageShadow->setVisible(false);
    }
    itemImage = makePicture(index);
    if (itemImage) {
        placePicture(*itemImage, shadowHeight);
        imageContainer->addChild(itemImage);
    }
    imageContainer->runAction(
        engine::MoveTo::create(kPictureSlideSeconds, {imageContainer->getPosition().x, 0}));
}

void ZuLetterScene::changeImage(int index) {
    if (itemImage) {
        itemImage->runAction(
            engine::Sequence::create(engine::DelayTime::create(kOldPictureSeconds), engine::RemoveSelf::create()));
    }
    itemImage = makePicture(index);
    if (!itemImage) return;
    placePicture(*itemImage, isTablet ? stripY() : winSize.height);
    itemImage->setOpacity(0);
    imageContainer->addChild(itemImage);
    itemImage->runAction(engine::FadeIn::create(kPictureFadeSeconds));
}

void ZuLetterScene::placePicture(engine::Sprite& picture, float shadowHeight) {
    // Sized by the shadow's height, also when the shadow picture is missing.
    const float height = (isTablet ? kTabletPictureOfShadow : kPhonePictureOfShadow) * shadowHeight;
    picture.setScale(ZuScreenKit::scaleForHeight(picture, height));
    picture.setPosition(0.5f * winSize.width, 0.5f * shadowHeight);
    if (isTablet) return;
    const float scaledHeight = picture.getScaledSize().height;
    // Phones: standing on the bottom edge, with a frame of its own.
    picture.setPositionY(0.5f * scaledHeight);
    addBorderInsideSprite(&picture, kPhonePictureBorderColour, kPhonePictureBorderOfHeight * scaledHeight);
}

void ZuLetterScene::hideImage() {
    engine::Node* container = imageContainer;
    imageContainer->runAction(engine::Sequence::create(
        engine::MoveTo::create(kPictureSlideSeconds, {container->getPosition().x, winSize.height}),
        engine::CallFunc::create([container] { container->removeAllChildren(); })));
    itemImage = nullptr;
    imageShadow = nullptr;
}

void ZuLetterScene::addBorderInsideSprite(engine::Sprite* sprite, Color3B colour, float thickness) {
    if (!sprite) return;
    const float w = sprite->getContentSize().width, h = sprite->getContentSize().height;
    const Rect bars[] = {
        {0.5f * w, h - 0.5f * thickness, w, thickness}, // top
        {0.5f * w, 0.5f * thickness, w, thickness},     // bottom
        {0.5f * thickness, 0.5f * h, thickness, h},     // left
        {w - 0.5f * thickness, 0.5f * h, thickness, h}, // right
    };
    for (const Rect& b : bars) {
        if (auto bar = makeBar(colour, b.size, b.origin)) sprite->addChild(bar);
    }
}

// --- the caption

void ZuLetterScene::addCaption(int index) {
    const float W = winSize.width, H = winSize.height;
    captionNode = engine::Node::create();
    auto bar = engine::Sprite::create(kCaptionBarImage);
    if (bar) {
        bar->setScaleY(ZuScreenKit::scaleForHeight(*bar, kCaptionBarOfHeight * H));
        bar->setColor(kCaptionBarColour);
        bar->setOpacity(kCaptionBarOpacity);
        bar->setPositionY(kCaptionBarYOfBar * kCaptionBarOfHeight * H);
        captionNode->addChild(bar);
    }

    const ZuCaptionParts parts = captionParts(index);
    const float fraction = isTablet ? kTabletCaptionOfHeight : kPhoneCaptionOfHeight;
    float width = 0;
    ShowItemCaption(parts.first, parts.rest, fraction, width);
    const float limit = captionLimit();
    if (limit > 0 && width > limit) {
        captionNode->removeAllChildren();
        if (bar) captionNode->addChild(bar);
        ShowItemCaption(parts.first, parts.rest, fraction * limit / width, width);
    }

    if (bar) {
        bar->setPositionX(0.5f * width);
        const float barWidth = bar->getContentSize().width;
        if (barWidth > 0) bar->setScaleX((width + kCaptionBarExtraOfWidth * W) / barWidth);
    }
    captionNode->setPosition((W - width) * 0.5f, H * (isTablet ? kTabletCaptionY : kPhoneCaptionY));
    rootNode->addChild(captionNode);
}

ZuCaptionParts ZuLetterScene::captionParts(int index) const {
    if (!setting(ZuSettingsKeys::SETTINGS_SHOWTEXT, true)) return {};
    auto item = itemAt(index);
    if (!item) return {};
    const std::string& name = item->stringFor(localKey(kNameKey));
    if (!utf8::is_valid(name.begin(), name.end())) {
        engine::logWarning("ZuLetterScene", "the name of item %d of letter %s is not UTF-8; shown as it is", index,
                           letterUpper().c_str());
    }
    return ZuCaptionText::split(name, letterLower(), capitalize, currentLanguageIs(kSpanishCode));
}

float ZuLetterScene::captionLimit() const {
    // A page without the buttons (slideshow) fits to where they would be.
    const Rect previous = isEmpty(prevButtonRect) ? buttonBox(buttonImage(PREVIOUS_TAG), PREVIOUS_TAG)
                                                  : prevButtonRect;
    const Rect next = isEmpty(nextButtonRect) ? buttonBox(buttonImage(NEXT_TAG), NEXT_TAG) : nextButtonRect;
    if (isEmpty(previous) || isEmpty(next)) return 0;
    return (next.minX() - previous.maxX()) * kCaptionFitOfButtonGap;
}

void ZuLetterScene::ShowItemCaption(const std::string& first, const std::string& rest, float fraction,
                                    float& width) {
    const std::string& font = ZuAppSettings::getInst()->mainFont;
    const float height = fraction * winSize.height;

    auto firstLabel = engine::Label::create(first, font, kCaptionFontSize);
    firstLabel->setColor(ZuAlphabets::getInst()->getLetterColorByIndex(letterIndex));
    firstLabel->setAnchorPoint({0, 0.5f});
    const Size firstSize = firstLabel->getContentSize();
    firstLabel->setContentSize({kFirstPartWidening * firstSize.width, firstSize.height});
    firstLabel->setScale(ZuScreenKit::scaleForHeight(*firstLabel, height));
    firstLabel->setPosition(0, 0);
    const float firstWidth = firstLabel->getScaledSize().width;

    auto restLabel = engine::Label::create(rest, font, kCaptionFontSize);
    restLabel->setColor(kRestColour);
    restLabel->setAnchorPoint({0, 0.5f});
    restLabel->setScale(ZuScreenKit::scaleForHeight(*restLabel, height));
    restLabel->setPosition(kRestXOfFirst * firstWidth, 0);
    const float restWidth = restLabel->getScaledSize().width;

    for (engine::Label* label : {firstLabel.get(), restLabel.get()}) {
        const float scaledHeight = label->getScaledSize().height;
        auto outline = ZuAppSettings::createStrokeForSprite(label, kOutlineOfLabelHeight * scaledHeight,
                                                            kOutlineColour, kOutlineOpacity);
        if (outline) captionNode->addChild(outline);
        captionNode->addChild(label);
    }
    width = firstWidth + restWidth;
}

void ZuLetterScene::hideItemName() {
    if (!captionNode) return;
    captionNode->removeFromParent();
    captionNode = nullptr;
}

// --- sounds

void ZuLetterScene::playLetterSound() {
    stopAll();
    const Locale& locale = ZuLocale::getInst()->currLocale();
    std::string recording;
    if (auto first = itemAt(0)) recording = first->stringFor(localKey(kLetterSoundKey));
    if (!recording.empty()) {
        play(StringHelper::format(kLetterSoundPattern, locale.name, recording.c_str()));
    } else {
        // No items (or no recording named): the letter's own file.
        play(StringHelper::format(kFallbackLetterSoundPattern, locale.name, letterUpper().c_str(), locale.code));
    }
}

void ZuLetterScene::playLetterAsInSound() {
    if (!setting(ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND, true)) return;
    if (currentLanguageIs(kEnglishCode) && !setting(ZuSettingsKeys::SETTINGS_AUDIO, true)) {
        play(StringHelper::format(kForSoundPattern, letterUpper().c_str()));
        return;
    }
    auto first = itemAt(0);
    if (!first) return;
    play(StringHelper::format(kAsInSoundPattern, ZuLocale::getInst()->currLocale().name,
                              first->stringFor(localKey(kAsInSoundKey)).c_str()));
}

void ZuLetterScene::playItemNameSound() {
    if (!setting(ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND, true)) return;
    auto item = itemAt(itemIndex);
    if (!item) return;
    play(StringHelper::format(kNameSoundPattern, ZuLocale::getInst()->currLocale().name,
                              item->stringFor(localKey(kNameSoundKey)).c_str()));
}

void ZuLetterScene::playItemSound() {
    if (!setting(ZuSettingsKeys::SETTINGS_PLAY_ALPHBATE_SOUND, true)) return;
    auto item = itemAt(itemIndex);
    if (!item) return;
    std::string name = item->stringFor(kEnglishNameKey);
    StringHelper::Replace(name, " ", "");
    play(StringHelper::format(kItemSoundPattern, name.c_str()));
}

void ZuLetterScene::playFullItemSound(bool withoutItemSound) {
    std::vector<engine::Ref<engine::FiniteTimeAction>> steps;
    float total = 0; // T: how long the picture stays in a slideshow
    if (setting(ZuSettingsKeys::SETTINGS_PLAY_PRONOUNCE_SOUND, true)) {
        // The sequence's first step is due at once; later ones wait.
        playLetterAsInSound();
        const float pause = pauseBeforeName();
        steps.push_back(LambdaAction::create(pause, [this] { playItemNameSound(); }));
        total += pause + kAfterNamePauseSeconds + kNameSeconds;
    }
    if (!withoutItemSound) {
        steps.push_back(LambdaAction::create(kItemSoundPauseSeconds, [this] { playItemSound(); }));
        total += kItemSoundSeconds;
    }
    if (!steps.empty()) {
        soundSequence = engine::Sequence::create(steps);
        runAction(soundSequence);
    }
    continueSlideShow(total);
}

float ZuLetterScene::pauseBeforeName() const {
    if (!currentLanguageIs(kSpanishCode)) return kNamePauseSeconds;
    for (const char* letter : kSpanishLongPauseLetters) {
        if (letterLower() == letter) return kSpanishLongNamePauseSeconds;
    }
    return kSpanishNamePauseSeconds;
}

void ZuLetterScene::replaySounds() {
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
    if (slideshowStep) stopAction(slideshowStep);
    const float seconds = delay != 0 ? delay : slideshowDelay();
    slideshowStep = LambdaAction::create(seconds, [this] { showNext(); });
    runAction(slideshowStep);
}

float ZuLetterScene::slideshowDelay() {
    const float stored = ZuUserData::getInst()->getSlideshowDelay();
    if (stored > 0) return stored;
    // Only a damaged store holds such a value; it would turn a page every frame.
    if (!delayLogged_) {
        engine::logWarning("ZuLetterScene", "stored SlideshowDelay %g is not above 0; using %g s",
                           static_cast<double>(stored), static_cast<double>(ZuUserData::kDefaultSlideshowDelaySeconds));
        delayLogged_ = true;
    }
    return ZuUserData::kDefaultSlideshowDelaySeconds;
}

// --- small helpers

engine::Ref<engine::Dictionary> ZuLetterScene::itemAt(int index) const {
    if (!items || index < 0 || index >= itemCount()) return nullptr;
    return items->at(static_cast<size_t>(index)).asDictionary();
}

int ZuLetterScene::itemCount() const { return items ? static_cast<int>(items->size()) : 0; }

const AlphabetLetter& ZuLetterScene::letter() const {
    return ZuAlphabets::getInst()->currAlphabet().at(static_cast<size_t>(letterIndex));
}

const std::string& ZuLetterScene::letterUpper() const { return letter().upper; }
const std::string& ZuLetterScene::letterLower() const { return letter().lower; }

std::string ZuLetterScene::localKey(const char* pattern) const {
    return StringHelper::format(pattern, ZuLocale::getInst()->currLocale().name);
}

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
    return winSize.height - 0.5f * (stripHeight - itemHeight) - itemHeight;
}

Vec2 ZuLetterScene::inWindow(Vec2 fraction) const { return {fraction.x * winSize.width, fraction.y * winSize.height}; }
