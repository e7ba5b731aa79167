/*
 * Builds a screen of app tiles over whatever lies beneath it and turns presses on them into store
 * links. init registers the touch handling, lays the background, the heading and the tiles, and
 * gathers the pressable parts in one menu. The background's scaled width is handed on to the tiles
 * because the app buttons are sized from it. A tile's number k is at once its button's tag and the
 * index of its link, and k + 1 is the number in its picture names, so onBtnPress needs nothing but
 * the tag. From there a press ends in close() or in a link, opened directly or through
 * ZuParentGate.
 */
#include "Classes/ZuMoreAppsScene.h"

#include "Classes/BMExternalServicesController.h"
#include "Classes/StringHelper.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuParentGate.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/localized.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform_services/BuildSettings.h"
#include "platform_services/game_services.h"

#include <cstring>

const char* const ZuMoreAppsScene::EVENT_CLOSE = "ZuMoreAppsScene_close";

namespace {

const char* const kBackgroundPicture = "textures/moreApps/moreapps_bg-iPad.jpg";

const char* const kClosePicture = "textures/gui/exit.png";
constexpr float kCloseHeight = ZuScreenKit::kCornerButtonHeightTablet; // of H, on phones too
constexpr float kClosePressedScale = 0.9f;   // the pressed picture shrinks about the centre:
// Half of what the pressed scale takes away: a picture 100 wide shrinks to 90 and starts at 5,
// leaving 5 on both sides. Change the two constants together.
constexpr float kClosePressedOffset = 0.05f; // placed at this fraction of the normal picture's size

const char* const kHeadingKey = "More apps";
constexpr float kHeadingFontSize = 64;
constexpr engine::Color3B kHeadingColor{0, 104, 74};
constexpr float kHeadingHeightTablet = 0.2f;  // of H
constexpr float kHeadingHeightPhone = 0.175f; // of H
constexpr float kHeadingX = 0.5f;             // of W
constexpr float kHeadingY = 0.9f;             // of H

const char* const kFramePattern = "textures/moreApps/icon%d_bg.png";
const char* const kAppPattern = "textures/moreApps/App%d.png";
constexpr float kFrameWidth = 0.225f;  // of W
constexpr float kTileGap = 0.04f;      // of W, before each tile
constexpr float kTileWidth = 0.2f;     // of W
constexpr float kTileY = 0.4f;         // of H
constexpr float kAppHeight = 0.13f;    // of the background's scaled width
constexpr float kAppRaise = 0.05f;     // of the frame width, above the frame's centre

constexpr float kCaptionFontDivisor = 20; // font size: whole part of H / 20
constexpr float kCaptionWidth = 0.24f;    // of W; the caption box is H high
constexpr float kCaptionDrop = 0.85f;     // of the app button's scaled height, below the frame's centre
constexpr engine::Color3B kCaptionColor{0, 0, 0};

// The title of tile k in the content language; empty (logged) when the table has none.
std::string titleOf(int k) {
    const char* code = ZuLocale::getInst()->currLocale().code;
    for (const auto& entry : build_settings::more_apps_titles) {
        // k indexes the titles without a check, so a language's entry needs a title for every tile
        // below more_apps_count.
        if (std::strcmp(entry.languageCode, code) == 0) return entry.titles[k];
    }
    engine::logWarning("ZuMoreAppsScene", "no app titles for the language '%s'; the tiles stay untitled", code);
    return {};
}

} // namespace

engine::Ref<ZuMoreAppsScene> ZuMoreAppsScene::create(bool exitOnClose) {
    return engine::createWithInit<ZuMoreAppsScene>(exitOnClose);
}

ZuMoreAppsScene::~ZuMoreAppsScene() { setTouchEnabled(false); }

bool ZuMoreAppsScene::init(bool quitsOnClose) {
    if (!engine::Layer::init()) return false;
    // Mode, priority and swallowing are set before touches are enabled, so that the handler
    // registers with them.
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(TOUCH_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    exitOnClose = quitsOnClose;
    exiting = false;

    const float backgroundWidth = addBackground();
    engine::Ref<engine::MenuItem> closeButton = makeCloseButton();
    addHeading();

    links.assign(std::begin(build_settings::more_apps_links), std::end(build_settings::more_apps_links));
    std::vector<engine::Ref<engine::MenuItem>> items;
    // addTile puts the frame and the caption on the layer itself; only the app button comes back,
    // and a tile without one is left out of the menu.
    for (int k = 0; k < build_settings::more_apps_count; ++k) {
        if (auto app = addTile(k, backgroundWidth)) items.push_back(app);
    }
    if (closeButton) items.push_back(closeButton);

    auto menu = engine::Menu::create(items);
    menu->setPosition(0, 0);
    // At the usual menu priority of -128 the overlay, which comes first at -140 and swallows what
    // it claims, would keep touches from its own buttons.
    menu->setTouchPriority(TOUCH_PRIORITY);
    menu->setTouchEnabled(true);
    addChild(menu);
    return true;
}

float ZuMoreAppsScene::addBackground() {
    const engine::Size window = engine::Director::get().getWinSize();
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    // Without a picture the app buttons are sized as if it filled the window's width.
    auto background = engine::Sprite::create(kBackgroundPicture);
    if (!background) return window.width;
    const engine::Size picture = background->getContentSize();
    if (picture.width <= 0 || picture.height <= 0) return window.width;
    // Fits the width first and switches to the height if that leaves a strip uncovered. A 1000 x
    // 500 picture in a 1000 x 800 window gets scale 1, is too low, and so takes 1.6; the width
    // returned is then 1600, and an app button becomes 0.13 * 1600 = 208 high.
    float scale = window.width / picture.width;
    if (picture.height * scale < window.height) scale = window.height / picture.height;
    background->setScale(scale);
    // Pinned by its top right corner, so whatever exceeds the window is cut off at the left and at
    // the bottom.
    background->setAnchorPoint({1, 1});
    background->setPosition(win.width, win.height);
    addChild(background);
    return picture.width * scale;
}

engine::Ref<engine::MenuItem> ZuMoreAppsScene::makeCloseButton() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    auto normal = engine::Sprite::createOrStandIn(kClosePicture);
    if (!normal) return nullptr;
    auto pressed = engine::Sprite::create(kClosePicture);
    const engine::Size picture = normal->getContentSize();
    if (pressed) {
        pressed->setScale(kClosePressedScale);
        pressed->setPosition(kClosePressedOffset * picture.width, kClosePressedOffset * picture.height);
    }
    auto item = engine::MenuItemSprite::create(normal, pressed, nullptr,
                                               [this](engine::MenuItem* sender) { onBtnPress(sender); });
    // The height is checked before it is used as a divisor below.
    if (!item || picture.height <= 0) return nullptr;
    item->setScale(kCloseHeight * win.height / picture.height);
    const engine::Size scaled = item->getScaledSize();
    // Half the scaled size in from the corner, so the button touches the top and right edges at
    // any window size.
    item->setPosition(win.width - 0.5f * scaled.width, win.height - 0.5f * scaled.height);
    item->setTag(CLOSE_TAG);
    return item;
}

void ZuMoreAppsScene::addHeading() {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    auto heading = engine::Label::create(localized::shared()->getLocString(kHeadingKey),
                                         ZuAppSettings::getInst()->mainFont, kHeadingFontSize);
    heading->setColor(kHeadingColor);
    const float labelHeight = heading->getContentSize().height;
    const float fraction = game_services::is_tablet() ? kHeadingHeightTablet : kHeadingHeightPhone;
    // The drawn height depends on the window alone, not on the font size: with H = 800 a tablet
    // gets 160 and a phone 140. A label without height keeps its scale, which avoids a division by
    // zero.
    if (labelHeight > 0) heading->setScale(win.height * fraction / labelHeight);
    heading->setPosition(kHeadingX * win.width, kHeadingY * win.height);
    addChild(heading);
}

engine::Ref<engine::MenuItem> ZuMoreAppsScene::addTile(int k, float backgroundWidth) {
    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const float W = win.width;
    const float H = win.height;
    // Centres lie at 0.14, 0.38, 0.62 and 0.86 of W for k = 0 to 3. The step of 0.24 W leaves
    // 0.015 W between frames 0.225 W wide, and equals the caption width, so neighbouring captions
    // meet but do not overlap.
    const float frameX = kTileGap * W * static_cast<float>(k + 1) + kTileWidth * W * (static_cast<float>(k) + 0.5f);
    const float frameY = kTileY * H;

    if (auto frame = engine::Sprite::create(StringHelper::format(kFramePattern, k + 1))) {
        const float width = frame->getContentSize().width;
        if (width > 0) frame->setScale(kFrameWidth * W / width);
        frame->setPosition(frameX, frameY);
        addChild(frame);
    }

    const std::string appPicture = StringHelper::format(kAppPattern, k + 1);
    engine::Ref<engine::MenuItemSprite> app;
    // A tile whose picture cannot be loaded still leads to its app.
    if (auto normal = engine::Sprite::createOrStandIn(appPicture)) {
        app = engine::MenuItemSprite::create(normal, engine::Sprite::create(appPicture), nullptr,
                                             [this](engine::MenuItem* sender) { onBtnPress(sender); });
    }
    // Stays 0 when there is no app button; the caption then starts at the frame's centre.
    float appScaledHeight = 0;
    if (app) {
        const float height = app->getContentSize().height;
        if (height > 0) app->setScale(kAppHeight * backgroundWidth / height);
        app->setPosition(frameX, frameY + kAppRaise * kFrameWidth * W);
        app->setTag(k);
        appScaledHeight = app->getScaledSize().height;
    }

    auto caption = engine::Label::create(titleOf(k), ZuAppSettings::ChalkboardFontPath,
                                         static_cast<float>(static_cast<int>(H / kCaptionFontDivisor)),
                                         {kCaptionWidth * W, H}, engine::TextHAlignment::Center,
                                         engine::TextVAlignment::Top);
    // The top edge is the fixed point, so a title that wraps grows downwards, away from the app
    // button.
    caption->setAnchorPoint({0.5f, 1.0f});
    caption->setColor(kCaptionColor);
    caption->setPosition(frameX, frameY - kCaptionDrop * appScaledHeight);
    addChild(caption);
    return app;
}

void ZuMoreAppsScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    if (tag == CLOSE_TAG) {
        close();
        return;
    }
    // Guards the lookup below: a tile beyond the end of the links does nothing when pressed.
    if (tag < 0 || static_cast<std::size_t>(tag) >= links.size()) return;
    // Copied, because the gate's callback may run later and must not depend on this overlay still
    // being there.
    const std::string link = links[static_cast<std::size_t>(tag)];
    if (!linksGated) {
        game_services::open_url(link);
        return;
    }
    ZuParentGate::show(*this, [link] { game_services::open_url(link); });
}

void ZuMoreAppsScene::close() {
    // The first press asks the app to quit and leaves the overlay standing. Once exiting is set, a
    // further press takes the ordinary way below.
    if (exitOnClose && !exiting) {
        exiting = true;
        BMExternalServicesController::Inst()->ExitFromApp();
        return;
    }
    // A listener may free the scene below; this overlay stays whole until it is done.
    const engine::Ref<ZuMoreAppsScene> keep(this);
    dispatchEvent({this, EVENT_CLOSE});
    removeFromParent();
}

bool ZuMoreAppsScene::onTouchBegan(engine::Touch*) { return true; }
