/*
 * Builds the main menu and sends the player on from it to an activity, the parents' area or the
 * way out of the app. The first menu of a process puts up a splash, warms the texture and font
 * caches behind it one step a frame, and then lets a timer build the buttons; later menus build
 * them at once. Exit and the activities are menu items told apart by their tags, while the two
 * hold buttons sit outside the menu and live on the touches this layer forwards to them. Leaving
 * goes through either a rating question or the more-apps overlay, with a pending flag that
 * swallows repeated exit presses.
 */
#include "Classes/ZuMenuScene.h"

#include "Classes/BMExternalServicesController.h"
#include "Classes/EMSoundManager.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabetScene.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuFindAlphabetScene.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuMatchMeScene.h"
#include "Classes/ZuMoreAppsScene.h"
#include "Classes/ZuNewGameButton.h"
#include "Classes/ZuParentButton.h"
#include "Classes/ZuParentControlScene.h"
#include "Classes/ZuParentGate.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/ZuScreens.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuUserData.h"
#include "Classes/localized.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/services/MessageBox.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>

// Static, so it outlives the scene: a menu rebuilt later in the same process skips the splash and
// the catalogue. It turns false once the catalogue has loaded, so after a failed load the next
// menu scene tries again.
bool ZuMenuScene::firstRun = true;
// True for the whole process in which the stored flag was still unset, not just for its first
// menu; it keeps the rating question away during that run.
bool ZuMenuScene::_firstRunEver = false;

namespace {

const char* const kFirstRunEverKey = "firstRunEver";
constexpr float kSplashSeconds = 0.5f;
// The first frame shows the splash as soon as it can; preparing starts in the
// second (a timer fires once its delay has passed, and 1.5 frames have by then).
constexpr float kPrepareDelay = 1.5f / 60;
const char* const kSplashPicture = "textures/SpashScreen.jpg";
const char* const kBackgroundPicture = "textures/menu/menu_screen_bg.jpg";
const char* const kMusic = "sound/bgsound";
const char* const kGreetingPattern = "sound/Quillo/%s-LetsLearnAlphabetsWithAnimals";

constexpr float kMargin = 0.02f; // m, of H

const char* const kExitPicture = "textures/gui/exit.png";
const char* const kExitPressedPicture = "textures/gui/exit_hover.png";
constexpr float kExitPressedScale = 0.9f;
// Half of what kExitPressedScale takes off: 1 - 0.9 = 0.1, and half of that is 0.05. The two
// constants have to change together.
constexpr float kExitPressedOffset = 0.05f; // of the normal picture's size

// Activity items: icon height (of H) and position (of W, of H).
constexpr float kMatchMeHeight = 0.225f;
// Match Me and Find Me mirror each other about the middle of the window (0.5 + 0.175 and 0.5 -
// 0.175) at one height, so moving one calls for moving the other.
constexpr engine::Vec2 kMatchMeAt{0.675f, 0.275f};
constexpr float kAlphabetsHeight = 0.35f;
constexpr engine::Vec2 kAlphabetsAt{0.5f, 0.725f};
constexpr float kFindMeHeight = 0.225f;
constexpr engine::Vec2 kFindMeAt{0.325f, 0.275f};

// Inside an activity item.
const char* const kButtonFolder = "textures/menu/";
// The fraction is cut off, not rounded: a window 800 points high gives 53, not 53.3. The font
// prepared behind the splash must come from the same sum as the one the captions use.
constexpr float kCaptionFontDivisor = 15;   // font size: whole part of H / 15
constexpr float kCaptionMostWidth = 1.5f;   // of the icon's scaled width
constexpr float kGap = 0.02f;               // g, of H
constexpr float kLineThickness = 0.0015f;   // t, of H
// Thinner than a point the line vanishes on small windows (540 points high gives 0.8).
constexpr float kThinnestLine = 1.0f;
constexpr std::uint8_t kLineOpacity = 200;
const char* const kLinePicture = "textures/pixel.png";

constexpr float kParentHeight = 0.175f;       // of H
constexpr float kNewGameHeightTablet = 0.2f;  // of H
constexpr float kNewGameHeightPhone = 0.3f;   // of H

// Compared for equality, so a run count that has gone past this number does not bring up the
// question either.
constexpr int kRatePromptRun = 3;

// The answer numbers that ui_on_yes_no_dialog switches on; any other number falls to its default
// case.
enum Answer { Yes = 0, No = 1, Cancel = 2 };

struct ButtonLook {
    const char* picture;
    const char* captionKey;
};

// Gives the picture and the caption key of an activity. The exit button is made elsewhere and has
// no look here, so it comes back with null pointers, which a caller must test before building a
// path from them.
ButtonLook lookOf(ZuMenuScene::ButtonType type) {
    switch (type) {
    case ZuMenuScene::AlphabetsButton: return {"Alphabet_btn.png", "Alphabets"};
    case ZuMenuScene::MatchMeButton: return {"MatchMe_btn.png", "Match Me"};
    case ZuMenuScene::FindMeButton: return {"FindMe_btn.png", "Find Me"};
    case ZuMenuScene::ExitButton: break;
    }
    return {nullptr, nullptr};
}

std::string text(const char* key) { return localized::shared()->getLocString(key); }

// The bounding box is in the coordinates of the node's parent, so the touch is converted to the
// space of the layer; this holds for direct children of the layer only. A null node contains
// nothing.
bool contains(const engine::Node* node, const engine::Layer& layer, const engine::Touch& touch) {
    return node && node->getBoundingBox().contains(layer.convertToNodeSpace(touch.getLocation()));
}

} // namespace

// If the menu cannot be made, the scene now showing stays.
void ZuScreens::goHome() {
    if (auto menu = ZuMenuScene::scene()) engine::Director::get().replaceScene(menu);
}

engine::Ref<engine::Scene> ZuMenuScene::scene() {
    return ZuScreenKit::sceneOf(create());
}

engine::Ref<ZuMenuScene> ZuMenuScene::create() { return engine::createWithInit<ZuMenuScene>(); }

// Undoes the setKeypadEnabled(true) of delayedInit; it also runs for a menu that never got that
// far.
ZuMenuScene::~ZuMenuScene() { setKeypadEnabled(false); }

// Settles the first-run flags and picks one of three ways: build at once, splash first, or stay
// empty when the catalogue fails. The last still returns true, so the caller gets a valid scene,
// though without buttons or input.
bool ZuMenuScene::init() {
    if (!engine::Layer::init()) return false;

    engine::SettingsStore& store = engine::SettingsStore::get();
    // The static flag is tested first, so later menus of the same run leave it alone. The stored
    // flag is written false straight away, which makes the next launch an ordinary one even if
    // this one ends early.
    if (!_firstRunEver && store.getBool(kFirstRunEverKey, true)) {
        _firstRunEver = true;
        store.setBool(kFirstRunEverKey, false);
    }

    if (!firstRun) {
        // Without a splash, splashSprite is still null and delayedInit skips its removal.
        delayedInit(0);
        return true;
    }
    if (!ZuAlphabetItems::getInst()->init()) {
        engine::logWarning("ZuMenuScene", "the item catalogue did not load; the menu stays empty");
        return true;
    }
    firstRun = false;
    addSplash();
    prepareBehindSplash();
    // The delay is fixed and does not wait for the preparing steps; any that are left run on after
    // the menu stands.
    scheduleOnce("delayedInit", [this](float dt) { delayedInit(dt); }, kSplashSeconds);
    return true;
}

void ZuMenuScene::prepareBehindSplash() {
    // What the frame that builds the menu would decode and open first, one
    // step a frame while the splash shows: the pictures wait in the texture
    // cache, the captions' font in the font cache.
    auto steps = std::make_shared<std::vector<std::function<void()>>>();
    // These must be the very paths that the building code asks for, or the cache is filled with
    // pictures nobody uses. With the three activity pictures below they make seven.
    std::vector<std::string> pictures = {kBackgroundPicture, kExitPicture, kExitPressedPicture, kLinePicture};
    // List only types for which lookOf has a picture: adding a null pointer to a std::string is
    // undefined behaviour.
    for (const ButtonType type : {AlphabetsButton, MatchMeButton, FindMeButton}) {
        pictures.push_back(std::string(kButtonFolder) + lookOf(type).picture);
    }
    for (const std::string& picture : pictures) {
        steps->push_back([picture] { engine::TextureCache::get().addImage(picture); });
    }
    const float H = ZuAppSettings::getInst()->winSize.height;
    const int captionSize = static_cast<int>(H / kCaptionFontDivisor);
    steps->push_back([captionSize] {
        engine::FontCache& fonts = engine::FontCache::get();
        fonts.font(fonts.resolve(ZuAppSettings::getInst()->uiFont), captionSize);
    });
    // The list and the index are shared pointers held by the timer's callback, since both must
    // outlive this method.
    auto next = std::make_shared<std::size_t>(0);
    // An interval of 0 means every frame, and the count is of repeats after the first call: seven
    // pictures and one font make 8 steps, so 7 repeats. The index check keeps a surplus call from
    // reading past the end.
    schedule("prepareBehindSplash", [steps, next](float) { if (*next < steps->size()) (*steps)[(*next)++](); }, 0,
             static_cast<unsigned>(steps->size() - 1), kPrepareDelay);
}

void ZuMenuScene::addSplash() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    auto splash = engine::Sprite::create(kSplashPicture);
    if (!splash) return;
    const engine::Size picture = splash->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        // Covers the window and lets the surplus hang over the edges. A 1000 x 500 picture on a
        // 1000 x 800 window starts at scale 1, is only 500 high, and so gets 800 / 500 = 1.6,
        // which makes it 1600 wide.
        float scale = win.width / picture.width;
        if (picture.height * scale < win.height) scale = win.height / picture.height;
        splash->setScale(scale);
    }
    splash->setPosition(win.width / 2, win.height / 2);
    addChild(splash);
    splashSprite = splash;
}

// Builds the whole menu in one call, either straight from init or from the splash timer; the time
// passed in is not used. Children are added from back to front: background, menu, hold buttons.
void ZuMenuScene::delayedInit(float) {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const float W = win.width;
    const float H = win.height;

    ZuUserData* settings = ZuUserData::getInst();
    EMSoundManager* sound = EMSoundManager::instance();
    if (settings->getBoolParam(ZuSettingsKeys::SETTINGS_PLAY_BG_MUSIC, false)) sound->playMusic(kMusic);
    sound->stopAllSounds();
    sound->playSound(StringHelper::format(kGreetingPattern, ZuLocale::getInst()->currLocale().code), false);
    // The mark lives in the shared user data and not in the scene, so coming back to the menu does
    // not count as another run. The rating question depends on this count.
    if (!settings->runCounted) {
        settings->runCounted = true;
        settings->increaseRunCount();
    }

    // Input is switched on here and not in init, so touches and the back key do nothing while the
    // splash shows.
    setTouchEnabled(true);
    setKeypadEnabled(true);

    addBackground();
    std::vector<engine::Ref<engine::MenuItem>> items;
    if (auto exit = makeExitButton()) items.push_back(exit);
    const struct {
        ButtonType type;
        float height;
        engine::Vec2 at;
    } activities[] = {{MatchMeButton, kMatchMeHeight, kMatchMeAt},
                      {AlphabetsButton, kAlphabetsHeight, kAlphabetsAt},
                      {FindMeButton, kFindMeHeight, kFindMeAt}};
    for (const auto& activity : activities) {
        auto item = createButton(activity.type, activity.height * H);
        // An activity whose picture cannot be had is left out and the others keep their places,
        // because each position is fixed and not worked out from its neighbours.
        if (!item) continue;
        item->setPosition(activity.at.x * W, activity.at.y * H);
        items.push_back(item);
    }
    auto menu = engine::Menu::create(items);
    menu->setPosition(0, 0);
    addChild(menu);

    addHoldButtons();

    // The splash goes last, in the same call that built the menu, so there is no empty frame
    // between the two. Clearing the pointer keeps it from naming a removed child.
    if (splashSprite) {
        removeChild(splashSprite);
        splashSprite = nullptr;
    }
}

void ZuMenuScene::addBackground() { ZuScreenKit::addBackground(*this, kBackgroundPicture); }

// Returns null when there is no usable picture, and the caller then builds the menu without an
// exit item. A missing pressed picture is tolerated.
engine::Ref<engine::MenuItem> ZuMenuScene::makeExitButton() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const float m = kMargin * win.height;
    auto normal = engine::Sprite::createOrStandIn(kExitPicture);
    if (!normal) return nullptr;
    const engine::Size picture = normal->getContentSize();
    auto pressed = engine::Sprite::create(kExitPressedPicture);
    if (pressed) {
        pressed->setScale(kExitPressedScale);
        pressed->setPosition(kExitPressedOffset * picture.width, kExitPressedOffset * picture.height);
    }
    auto item = engine::MenuItemSprite::create(normal, pressed, nullptr,
                                               [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!item || picture.height <= 0) return nullptr;
    // As high as the other screens' corner buttons, m in from the corner.
    item->setScale(ZuScreenKit::cornerButtonHeight() / picture.height);
    const engine::Size scaled = item->getScaledSize();
    // The position is that of the item's centre, so half the scaled size comes off as well as the
    // margin; the scale must therefore be set first. With a margin of 20, a button 100 wide has
    // its centre 70 from the right edge.
    item->setPosition(win.width - 0.5f * scaled.width - m, win.height - 0.5f * scaled.height - m);
    // onBtnPress chooses the action by this tag alone.
    item->setTag(ExitButton);
    return item;
}

// Stacks icon, line, caption and line in one holder node, measured from the bottom up. With H =
// 1000 the gap g is 20; a caption 60 high then spans 20 to 80, the lines lie at 0 and 100, and the
// icon starts at 120, which is 3g plus the caption's height.
engine::Ref<engine::MenuItem> ZuMenuScene::createButton(ButtonType type, float height) {
    const ButtonLook look = lookOf(type);
    if (!look.picture) return nullptr;
    const float H = ZuAppSettings::getInst()->winSize.height;

    auto icon = engine::Sprite::createOrStandIn(std::string(kButtonFolder) + look.picture);
    if (!icon || icon->getContentSize().height <= 0) return nullptr;
    icon->setScale(height / icon->getContentSize().height);
    const float iconWidth = icon->getScaledSize().width;
    const float iconHeight = icon->getScaledSize().height;

    auto caption = engine::Label::create(text(look.captionKey), ZuAppSettings::getInst()->uiFont,
                                         static_cast<float>(static_cast<int>(H / kCaptionFontDivisor)));
    ZuScreenKit::applyCaptionLook(*caption);
    const float captionWidth = caption->getContentSize().width;
    // Long captions, as translations can be, are shrunk and never cut. An icon 200 wide allows
    // 300, so a caption 400 wide is scaled by 0.75. Sizes are read after this, so the lines match
    // the shrunk caption.
    if (captionWidth > kCaptionMostWidth * iconWidth) caption->setScale(kCaptionMostWidth * iconWidth / captionWidth);
    const float captionScaledWidth = caption->getScaledSize().width;
    const float captionScaledHeight = caption->getScaledSize().height;

    const float g = kGap * H;
    const float t = std::max(kLineThickness * H, kThinnestLine);
    // The wider of the two sets the holder's width, and both are centred on half of it; a caption
    // wider than its icon would otherwise stick out on the left.
    const float widest = std::max(iconWidth, captionScaledWidth);
    icon->setPosition(widest / 2, iconHeight / 2 + 3 * g + captionScaledHeight);
    caption->setPosition(icon->getPosition().x, captionScaledHeight / 2 + g);

    auto holder = engine::Node::create();
    holder->setContentSize({widest, iconHeight + 3 * g + captionScaledHeight});
    holder->addChild(icon);
    const float captionTop = caption->getPosition().y + captionScaledHeight / 2;
    const float captionBottom = caption->getPosition().y - captionScaledHeight / 2;
    for (const float y : {captionTop + g, captionBottom - g}) {
        auto line = engine::Sprite::create(kLinePicture);
        // The lines are decoration: one that cannot be made is skipped and the button still works.
        // The size test also guards the divisions below.
        if (!line || line->getContentSize().width <= 0 || line->getContentSize().height <= 0) continue;
        line->setScaleX(captionScaledWidth / line->getContentSize().width);
        line->setScaleY(t / line->getContentSize().height);
        line->setOpacity(kLineOpacity);
        line->setColor(ZuScreenKit::kCaptionColor);
        line->setPosition(caption->getPosition().x, y);
        holder->addChild(line);
    }
    holder->addChild(caption);

    // The holder serves as the normal picture, and there is none for the pressed or disabled
    // state.
    auto item = engine::MenuItemSprite::create(holder, nullptr, nullptr,
                                               [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!item) return nullptr;
    item->setTag(type);
    return item;
}

// Puts the parents' button in the lower right corner and the new-game button in the lower left.
// They are children of the layer and not of the menu, so they react through onTouchesBegan and its
// companions. A button that could not be made leaves its pointer unset, which those methods test
// for.
void ZuMenuScene::addHoldButtons() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const float m = kMargin * win.height;

    if (auto parent = ZuParentButton::create(); parent && parent->getContentSize().height > 0) {
        parent->setScale(kParentHeight * win.height / parent->getContentSize().height);
        // The position is the button's lower left corner, unlike the exit item's centre, so the
        // full scaled width comes off here.
        parent->setPosition(win.width - parent->getScaledSize().width - m, m);
        addChild(parent);
        parentButton = parent;
        parent->addEventListener({ZuParentButton::EVENT_TOUCH, this, [this](GSEvent e) { onShortTap(e); }});
        parent->addEventListener({ZuParentButton::EVENT_LONG_TOUCH, this, [this](GSEvent e) { onLongTap(e); }});
    }

    if (auto newGame = ZuNewGameButton::create(); newGame && newGame->getContentSize().height > 0) {
        const float height = game_services::is_tablet() ? kNewGameHeightTablet : kNewGameHeightPhone;
        newGame->setScale(height * win.height / newGame->getContentSize().height);
        newGame->setPosition(m, m);
        addChild(newGame);
        newGameButton = newGame;
        newGame->addEventListener({ZuNewGameButton::EVENT_TOUCH, this, [this](GSEvent e) { onShortTap(e); }});
        newGame->addEventListener({ZuNewGameButton::EVENT_LONG_TOUCH, this, [this](GSEvent e) { onLongTap(e); }});
    }
}

// --- buttons

void ZuMenuScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    switch (sender->getTag()) {
    case AlphabetsButton: openAlphabets(); break;
    case ExitButton:
        // Further presses are dropped while an exit is under way, so a double tap cannot stack two
        // dialogs or overlays. The answer to the rating dialog clears the flag.
        if (exitPending) return;
        exitPending = true;
        onExitPressed();
        break;
    case MatchMeButton: openMatchMe(); break;
    case FindMeButton: openFindMe(); break;
    default: break;
    }
}

void ZuMenuScene::openAlphabets() {
    // A grid that could not be made is asked for once more; the menu never gives way to nothing.
    engine::Ref<engine::Scene> grid = ZuAlphabetScene::scene();
    if (!grid) grid = ZuAlphabetScene::scene();
    if (!grid) {
        engine::logWarning("ZuMenuScene", "the alphabet grid could not be made; the menu stays");
        return;
    }
    engine::Director::get().replaceScene(grid);
}

void ZuMenuScene::openMatchMe() {
    // A negative level opens the level selection instead of dealing cards.
    engine::Ref<engine::Scene> game = ZuMatchMeScene::scene(-1);
    if (!game) {
        engine::logWarning("ZuMenuScene", "Match Me could not be made; the menu stays");
        return;
    }
    engine::Director::get().replaceScene(game);
}

void ZuMenuScene::openFindMe() {
    // One of three ways to say "let's play", then the game, which leaves it room.
    static constexpr const char* kFindMePhrasePattern = "sound/minigames/findAlphabet/%s-%s";
    static constexpr const char* kFindMePhrases[] = {"lets_have_fun_with_alphabets", "lets_have_fun_with_letters",
                                                     "touch_the_correct_letter"};
    // lrand48 returns no negative numbers, so the cast keeps its value and the remainder is a
    // valid index: a draw of 7 gives 7 % 3 = 1, the second phrase.
    const char* phrase = kFindMePhrases[static_cast<std::size_t>(lrand48()) % std::size(kFindMePhrases)];
    EMSoundManager::instance()->playSound(
        StringHelper::format(kFindMePhrasePattern, ZuLocale::getInst()->currLocale().code, phrase), false);
    engine::Ref<engine::Scene> game = ZuFindAlphabetScene::scene(false);
    if (!game) {
        engine::logWarning("ZuMenuScene", "Find Me could not be made; the menu stays");
        return;
    }
    engine::Director::get().replaceScene(game);
}

void ZuMenuScene::openParentsArea() {
    if (auto parents = ZuParentControlScene::scene()) engine::Director::get().replaceScene(parents);
}

// --- leaving

void ZuMenuScene::onExitPressed() { showMoreAppsOrRateMe(); }

// Asks for a rating when the run count is exactly kRatePromptRun, the game is not marked as rated
// and this is not the first run ever; every other exit leads to the more-apps overlay.
void ZuMenuScene::showMoreAppsOrRateMe() {
    ZuUserData* settings = ZuUserData::getInst();
    if (settings->getRunCount() != kRatePromptRun || settings->isGameRated() || _firstRunEver) {
        showMoreApps();
        return;
    }
    // Reset before the dialog opens, so the count starts over whatever the answer is, and even if
    // no dialog appears.
    settings->resetRunCount();
    const std::string message =
        text("Rate on exit text1") + game_services::GetAppStoreName() + text("Rate on exit text2");
    const bool shown = game_services::open_yes_no_dialog(RATE_DIALOG_ID, this, message, text("Rate on exit title"),
                                                         text("Rate on exit no"), text("Rate on exit yes"),
                                                         text("Rate on exit cancel"));
    // Without a dialog no answer would ever clear exitPending: offer the way out instead.
    if (!shown) {
        engine::logWarning("ZuMenuScene", "the rating dialog could not be shown; showing the more-apps overlay");
        showMoreApps();
    }
}

// Lays the overlay over the menu as a child, so the menu stays alive beneath it. If the overlay
// fails, the app is left at once, so a press on exit is not lost.
void ZuMenuScene::showMoreApps() {
    auto overlay = ZuMoreAppsScene::create(true);
    if (!overlay) {
        engine::logWarning("ZuMenuScene", "the more-apps overlay could not be made; leaving at once");
        BMExternalServicesController::Inst()->ExitFromApp();
        return;
    }
    addChild(overlay, MORE_APPS_Z, MORE_APPS_TAG);
}

void ZuMenuScene::ui_on_yes_no_dialog(unsigned id, int answer) {
    if (id == 2) {
        engine::logInfo("ZuMenuScene", "ui_on_yes_no_dialog %d", answer);
        return;
    }
    // Answers to other dialogs must not touch exitPending, so they return before it is cleared.
    if (id != RATE_DIALOG_ID) return;
    ZuUserData* settings = ZuUserData::getInst();
    switch (answer) {
    case Yes:
        // The rating page is a page out of the game: it waits for a grown-up.
        ZuParentGate::show(*this, [] {
            // The mark is set inside the gate's callback: until the gate lets the player through,
            // the game stays unrated and can ask again on a later run.
            game_services::on_rate_me_pressed();
            ZuUserData::getInst()->setGameRated(true);
        });
        break;
    case No:
        // A refusal is stored as rated too, which stops the question for good. Cancel leaves
        // without storing anything, so the question can return.
        settings->setGameRated(true);
        BMExternalServicesController::Inst()->ExitFromApp();
        break;
    case Cancel: BMExternalServicesController::Inst()->ExitFromApp(); break;
    default: break; // an answer of no kind: the app stays
    }
    // Yes and unknown answers keep the app running, so the exit button has to work again.
    exitPending = false;
}

// --- hold buttons

void ZuMenuScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    for (const engine::Touch* touch : touches) {
        // A held button ignores further fingers, so one hold is not started twice. Each touch
        // starts at most one button, but two fingers can hold both at once.
        if (parentButton && !parentButton->isHeld() && contains(parentButton, *this, *touch)) {
            parentButton->onTouchBegan();
        } else if (newGameButton && !newGameButton->isHeld() && contains(newGameButton, *this, *touch)) {
            newGameButton->onTouchBegan();
        }
    }
}

void ZuMenuScene::onTouchesEnded(const std::vector<engine::Touch*>&) {
    // Any lift releases: a finger that slid off its button still lets go of it.
    if (parentButton && parentButton->isHeld()) parentButton->onTouchEnded();
    if (newGameButton && newGameButton->isHeld()) newGameButton->onTouchEnded();
}

// A cancelled touch is passed on as such and not as an end, so the button can tell an interruption
// from a lift. Unlike the lift, it is sent without asking whether the button is held.
void ZuMenuScene::onTouchesCancelled(const std::vector<engine::Touch*>&) {
    if (parentButton) parentButton->onTouchCancelled();
    if (newGameButton) newGameButton->onTouchCancelled();
}

// Both buttons report here and are told apart by the event's name. A short tap just explains the
// button in a message box; the action itself takes a long touch.
void ZuMenuScene::onShortTap(GSEvent event) {
    if (event.name == ZuParentButton::EVENT_TOUCH) {
        engine::showMessageBox(text("Parents"), text("Parent touch text"));
    } else if (event.name == ZuNewGameButton::EVENT_TOUCH) {
        engine::showMessageBox(text("New game touch title"), text("New game touch text"));
    }
}

void ZuMenuScene::onLongTap(GSEvent event) {
    if (event.name == ZuParentButton::EVENT_LONG_TOUCH) {
        openParentsArea();
    } else if (event.name == ZuNewGameButton::EVENT_LONG_TOUCH) {
        // The scene changes nothing itself here; the request goes to the external services
        // controller.
        BMExternalServicesController::Inst()->CallButNewGame();
    }
}

void ZuMenuScene::onBackKey() {
    // The callback is empty: the menu has no step of its own to add when back is pressed.
    ZuAppSettings::PressBackButton([] {});
}
