#include "Classes/ZuAlphabetScene.h"

#include "Classes/ZuAlphabets.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLetterScene.h"
#include "Classes/ZuMenuScene.h"
#include "Classes/ZuParentControlScene.h"
#include "Classes/ZuUserData.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemImage.h"
#include "platform_services/game_services.h"

#include <vector>

engine::Ref<engine::Scene> ZuAlphabetScene::scene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

engine::Ref<ZuAlphabetScene> ZuAlphabetScene::create() { return engine::createWithInit<ZuAlphabetScene>(); }

ZuAlphabetScene::~ZuAlphabetScene() { setKeypadEnabled(false); }

bool ZuAlphabetScene::init() {
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);

    const engine::Size win = ZuAppSettings::getInst()->winSize;
    const float W = win.width;
    const float H = win.height;
    const bool tablet = game_services::is_tablet();

    if (auto background = engine::Sprite::create("textures/match/level3_bg.jpg")) {
        const engine::Size picture = background->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            background->setScaleX(W / picture.width);
            background->setScaleY(H / picture.height);
        }
        background->setPosition(W / 2, H / 2);
        addChild(background);
    }

    auto onPress = [this](engine::MenuItem* sender) { onBtnPress(sender); };
    std::vector<engine::Ref<engine::MenuItem>> items;

    if (auto home = engine::MenuItemImage::create("textures/gui/home.png", "textures/gui/home_pressed.png", onPress)) {
        home->setTag(HOME_TAG);
        const float itemHeight = home->getContentSize().height;
        if (itemHeight > 0) home->setScale((tablet ? 0.11f : 0.15f) * H / itemHeight);
        const float k = tablet ? 1.0f : 0.75f;
        const float sw = home->getContentSize().width * home->getScaleX();
        const float sh = itemHeight * home->getScaleY();
        home->setPosition(k * sw, H - k * sh);
        items.push_back(home);
    }

    const auto& letters = ZuAlphabets::getInst()->currAlphabet();
    const int n = static_cast<int>(letters.size());
    const float gw = 0.8f * W;
    const float gh = 0.55f * H;
    const float cs = gw / 6;
    const int rows = (n + 6) / 7;
    // One row would divide by zero; no alphabet is that short, but keep a step.
    const float rs = rows > 1 ? gh / static_cast<float>(rows - 1) : gh;
    const std::string& font = ZuAppSettings::getInst()->mainFont;

    for (int i = 0; i < n; ++i) {
        const bool capitals = ZuUserData::getInst()->getBoolParam(ZuParentControlScene::SETTINGS_CAPITALIZATION, true);
        const std::string& text = capitals ? letters[static_cast<size_t>(i)].upper : letters[static_cast<size_t>(i)].lower;

        auto label = engine::Label::create(text, font, 96);
        if (!label) continue;
        label->setColor(ZuAlphabets::getInst()->getLetterColorByIndex(i));
        label->enableShadow({2, 2}, 255, 0);
        const engine::Size labelSize = label->getContentSize();
        auto holder = engine::Node::create();
        holder->setContentSize(labelSize);
        label->setPosition(labelSize.width / 2, labelSize.height / 2);
        holder->addChild(label);

        auto item = engine::MenuItemSprite::create(holder, nullptr, nullptr, onPress);
        if (labelSize.height > 0) item->setScale(1.4f * rs / labelSize.height);
        item->setPosition((W - gw) / 2 + static_cast<float>(i % 7) * cs,
                          H - 0.65f * (H - gh) - static_cast<float>(i / 7) * rs);
        item->setTag(i);
        items.push_back(item);
    }

    auto menu = engine::Menu::create(items);
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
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

void ZuAlphabetScene::GoBack() {
    if (auto menu = ZuMenuScene::scene()) engine::Director::get().replaceScene(menu);
}

void ZuAlphabetScene::onBackKey() {
    ZuAppSettings::PressBackButton([this] { GoBack(); });
}
