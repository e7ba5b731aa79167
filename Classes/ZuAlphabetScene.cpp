#include "Classes/ZuAlphabetScene.h"

#include "Classes/ZuAlphabets.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLetterScene.h"
#include "Classes/ZuScreenKit.h"
#include "Classes/ZuScreens.h"
#include "Classes/ZuSettingsKeys.h"
#include "Classes/ZuUserData.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemImage.h"

#include <cstdint>
#include <vector>

namespace {

// The layout, in the quantities the grid is described in: W and H are the
// window's width and height.
constexpr const char* kBackgroundPicture = "textures/match/level3_bg.jpg"; // stretched to the window
constexpr int kColumns = 7;              // letters in a row
constexpr float kGridWidth = 0.8f;       // gw, of W: from the first column's centre to the last one's
constexpr float kGridHeight = 0.55f;     // gh, of H: from the first row's centre to the last one's
// The part of H outside the grid is 0.45 H, so the first row's centre lies 0.65 * 0.45 = 0.2925 H
// below the top and the last one's 0.8425 H.
constexpr float kFirstRowDrop = 0.65f;   // the first row lies this share of H − gh below the top
constexpr float kLetterFontSize = 96;
constexpr float kLetterHeight = 1.4f;    // a letter's height, in row steps rs
constexpr engine::Vec2 kShadowOffset{2, 2};
constexpr std::uint8_t kShadowOpacity = 255;
constexpr float kShadowBlur = 0;

} // namespace

engine::Ref<engine::Scene> ZuAlphabetScene::scene() {
    return ZuScreenKit::sceneOf(create());
}

engine::Ref<ZuAlphabetScene> ZuAlphabetScene::create() { return engine::createWithInit<ZuAlphabetScene>(); }

ZuAlphabetScene::~ZuAlphabetScene() { setKeypadEnabled(false); }

bool ZuAlphabetScene::init() {
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    // Added before the menu, so that the picture lies behind the buttons.
    addBackground();
    std::vector<engine::Ref<engine::MenuItem>> items;
    addHomeButton(items);
    addLetterGrid(items);
    addMenu(items);
    return true;
}

engine::Size ZuAlphabetScene::window() { return ZuAppSettings::getInst()->winSize; }

engine::MenuItem::Callback ZuAlphabetScene::pressHandler() {
    // The handler holds a plain pointer to this layer, so it must not be called after the layer is
    // gone. The menu holding the items is the layer's own child.
    return [this](engine::MenuItem* sender) { onBtnPress(sender); };
}

void ZuAlphabetScene::addBackground() { ZuScreenKit::addBackground(*this, kBackgroundPicture); }

void ZuAlphabetScene::addHomeButton(std::vector<engine::Ref<engine::MenuItem>>& items) {
    auto home = ZuScreenKit::makeCornerButton(ZuScreenKit::kHomePicture, ZuScreenKit::kHomePressedPicture, HOME_TAG,
                                              pressHandler());
    if (!home) return;
    ZuScreenKit::placeInCorner(*home, ZuScreenKit::Corner::UpperLeft);
    items.push_back(home);
}

void ZuAlphabetScene::addLetterGrid(std::vector<engine::Ref<engine::MenuItem>>& items) {
    const float W = window().width;
    const float H = window().height;
    const auto& letters = ZuAlphabets::getInst()->currAlphabet();
    const int n = static_cast<int>(letters.size());
    const float gw = kGridWidth * W;
    const float gh = kGridHeight * H;
    const float cs = gw / static_cast<float>(kColumns - 1);
    const int rows = (n + kColumns - 1) / kColumns;
    // One row would divide by zero; no alphabet is that short, but keep a step.
    const float rs = rows > 1 ? gh / static_cast<float>(rows - 1) : gh;
    const std::string& font = ZuAppSettings::getInst()->mainFont;

    for (int i = 0; i < n; ++i) {
        const bool capitals = ZuUserData::getInst()->getBoolParam(ZuSettingsKeys::SETTINGS_CAPITALIZATION, true);
        const std::string& text = capitals ? letters[static_cast<size_t>(i)].upper : letters[static_cast<size_t>(i)].lower;

        auto label = engine::Label::create(text, font, kLetterFontSize);
        if (!label) continue;
        label->setColor(ZuAlphabets::getInst()->getLetterColorByIndex(i));
        label->enableShadow(kShadowOffset, kShadowOpacity, kShadowBlur);
        const engine::Size labelSize = label->getContentSize();
        auto holder = engine::Node::create();
        holder->setContentSize(labelSize);
        label->setPosition(labelSize.width / 2, labelSize.height / 2);
        holder->addChild(label);

        auto item = engine::MenuItemSprite::create(holder, nullptr, nullptr, pressHandler());
        if (labelSize.height > 0) item->setScale(kLetterHeight * rs / labelSize.height);
        item->setPosition((W - gw) / 2 + static_cast<float>(i % kColumns) * cs,
                          H - kFirstRowDrop * (H - gh) - static_cast<float>(i / kColumns) * rs);
        item->setTag(i);
        items.push_back(item);
    }
}

void ZuAlphabetScene::addMenu(const std::vector<engine::Ref<engine::MenuItem>>& items) {
    auto menu = engine::Menu::create(items);
    // At the origin, the item positions worked out above count as window coordinates.
    menu->setPosition(0, 0);
    addChild(menu);
}

void ZuAlphabetScene::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    const int tag = sender->getTag();
    if (tag == HOME_TAG) {
        GoBack();
        return;
    }
    engine::Director::get().replaceScene(ZuLetterScene::scene(tag));
}

void ZuAlphabetScene::GoBack() { ZuScreens::goHome(); }

// The director logs a grid that cannot be made and keeps the page.
void ZuScreens::goToAlphabetGrid() { engine::Director::get().replaceScene(ZuAlphabetScene::scene()); }

void ZuAlphabetScene::onBackKey() {
    ZuAppSettings::PressBackButton([this] { GoBack(); });
}
