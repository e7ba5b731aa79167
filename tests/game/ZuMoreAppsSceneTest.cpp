// The more-apps overlay on the content pack the build made: its layout by
// the formulas, its two ways of closing, and that it keeps every touch.
#include "WidgetTestSupport.h"

#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuMoreAppsScene.h"
#include "Classes/ZuParentGate.h"
#include "Classes/GSEventListerner.h"
#include "Classes/localized.h"

#include "engine/base/Trace.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "platform_services/BuildSettings.h"
#include "platform_services/DesktopHost.h"
#include "platform_services/game_services.h"

#include <filesystem>

namespace {

// Everything below the overlay that could take a touch: a menu item and the
// layer's own all-at-once handler.
class Below : public engine::Layer {
public:
    // The item is centred at (640, 400) and is 1280 by 800, so it fills the tablet window that
    // SetUp opens. A tap that gets past the overlay there must therefore hit it.
    bool init() override {
        if (!engine::Layer::init()) return false;
        setTouchEnabled(true);
        item = engine::MenuItem::create([this](engine::MenuItem*) { ++itemPresses; });
        item->setContentSize({1280, 800});
        item->setPosition(640, 400);
        addChild(engine::Menu::create({item}));
        return true;
    }
    // This counts touches, not calls, so two fingers landing together add 2.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        touchesBegan += static_cast<int>(touches.size());
    }
    engine::Ref<engine::MenuItem> item;
    int itemPresses = 0;
    int touchesBegan = 0;
};

// Notes the overlay's state at the very moment of the event, since by the time the tap returns the
// overlay has already left the tree.
struct CloseListener : GSEventListerner {
    void listenTo(ZuMoreAppsScene* overlay) {
        overlay->addEventListener({ZuMoreAppsScene::EVENT_CLOSE, this, [this](GSEvent e) {
                                       auto* sender = dynamic_cast<ZuMoreAppsScene*>(e.sender);
                                       // A sender of another type also gives "detached", so
                                       // "attached" proves both that the overlay itself sent the
                                       // event and that it still had a parent.
                                       closes.push_back(sender && sender->getParent() ? "attached" : "detached");
                                   }});
    }
    std::vector<std::string> closes; // whether the overlay was still in the tree when it told
};

// SetUp shows an ungreedy default, a tablet window in language 0 with an overlay that does not
// quit, and a test that needs another calls show() again. The tests then drive the overlay by taps
// and read the results from the tree, the listener and the trace.
class MoreApps : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        pack = std::filesystem::path(LETTROVA_ASSETS_DIR);
        // GTEST_SKIP returns from SetUp, so the test body does not run, but TearDown still does.
        // Its resets therefore have to work on references that were never filled.
        if (!std::filesystem::exists(pack / "assets_common" / "textures" / "moreApps")) GTEST_SKIP() << "no content pack";
        WidgetTest::SetUp();
        engine::FileUtils::get().setContentRoot(pack.string());
        engine::FileUtils::get().addSearchPath("assets_common");
        engine::Trace::get().setEnabled(true);
        show(1280, 800, true, 0);
    }
    void TearDown() override {
        // The nodes are let go before the settings, locale and file services they were built with.
        overlay.reset();
        below.reset();
        ZuAppSettings::releaseInstance();
        ZuLocale::releaseInstance();
        game_services::set_host(nullptr);
        engine::Trace::get().take();
        engine::Trace::get().setEnabled(false);
        engine::SettingsStore::releaseInstance();
        engine::FileUtils::releaseInstance();
        WidgetTest::TearDown();
    }

    // A scene of the given size with the layer below and the overlay over it.
    void show(int width, int height, bool tablet, Language language, bool exitOnClose = false) {
        // The order matters: the old scene goes first, then the window size, host and language are
        // set, and only then is the overlay made, because its layout and titles depend on all
        // three. Settings are released so that their next use creates them afresh under the new
        // host.
        engine::Director::purge();
        engine::Director::get().setWinSize({static_cast<float>(width), static_cast<float>(height)});
        ZuAppSettings::releaseInstance();
        game_services::install_desktop_host({tablet, "", true});
        // The language is held in two places, the locale and the localized strings, and both have
        // to be given the same number.
        ZuLocale::getInst()->setCurrLocale(language);
        localized::shared()->setLocalization(language);
        scene = engine::Scene::create();
        below = engine::createWithInit<Below>();
        scene->addChild(below);
        engine::Director::get().runWithScene(scene);
        overlay = ZuMoreAppsScene::create(exitOnClose);
        // A fatal assertion inside a helper leaves only the helper. The test records the failure
        // but carries on after show() returns.
        ASSERT_NE(overlay, nullptr);
        // The overlay is a child of the layer below, not its sibling, so the touches it must hold
        // back are those of its own parent.
        below->addChild(overlay, 5, 1045);
        // Drops what building the scene traced, so that openedLinks() sees only what the test's
        // taps caused.
        engine::Trace::get().take();
    }

    // Searches each menu of the overlay, since the buttons are not its direct children. The app
    // buttons carry the tags 0 to 3. The result is null if no menu has a menu item with the tag.
    engine::MenuItem* button(int tag) const {
        for (const auto& child : overlay->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) {
                if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag))) return item;
            }
        }
        return nullptr;
    }
    // The box is in the coordinates of the node's parent, so its centre can serve as a touch point
    // only while the menu and the overlay are neither moved nor scaled.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    template <class T>
    std::vector<T*> childrenOf() const {
        std::vector<T*> found;
        for (const auto& child : overlay->getChildren()) {
            // The typeid comparison lets in exactly T, where the cast alone would also accept
            // classes derived from it. The results keep the order of the children, and the layout
            // test relies on that when it picks sprites and labels by index.
            if (auto* node = dynamic_cast<T*>(child.get()); node && typeid(*node) == typeid(T)) found.push_back(node);
        }
        return found;
    }
    // Reads the opened links from the host's traced calls and empties the trace with it, so a
    // second call reports only links opened since the first.
    std::vector<std::string> openedLinks() {
        std::vector<std::string> links;
        for (const auto& e : engine::Trace::get().take()) {
            if (e.value("kind", "") == "host" && e.value("call", "") == "open_url") links.push_back(e.value("url", ""));
        }
        return links;
    }

    std::filesystem::path pack;
    engine::Ref<Below> below;
    // This reference keeps the overlay alive after it has left its parent, which lets the closing
    // tests still ask it for getParent().
    engine::Ref<ZuMoreAppsScene> overlay;
};

TEST_F(MoreApps, LaysItselfOutByTheFormulasOnTabletAndPhone) {
    const struct {
        const char* name;
        int width, height;
        bool tablet;
        Language language;
        const char* heading;
        std::vector<std::string> titles;
    } cases[] = {
        {"tablet, English", 1280, 800, true, 0, "More apps", {"Numbers", "Shapes", "Colours", "Animal Sounds"}},
        {"phone, Spanish", 960, 540, false, 5, "Más aplicaciones", {"Números", "Formas", "Colores", "Sonidos de animales"}},
    };
    // Each case builds a new window, so the fractions are checked at two sizes with different
    // proportions. The expected values are worked out from W and H, not from the overlay's own
    // numbers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.width, c.height, c.tablet, c.language);
        const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
        EXPECT_EQ(overlay->typeName(), "ZuMoreAppsScene");

        const auto sprites = childrenOf<engine::Sprite>();
        ASSERT_EQ(sprites.size(), 5u) << "the background and four frames";
        const engine::Sprite* background = sprites[0];
        EXPECT_EQ(background->getImagePath(), "textures/moreApps/moreapps_bg-iPad.jpg");
        const engine::Size picture = background->getContentSize();
        // The larger ratio makes the picture cover the whole window. With the anchor and position
        // both in the upper-right corner, any excess hangs over the left and lower edges.
        const float fit = std::max(W / picture.width, H / picture.height);
        EXPECT_FLOAT_EQ(background->getScaleX(), fit);
        EXPECT_EQ(background->getAnchorPoint(), (engine::Vec2{1, 1}));
        EXPECT_EQ(background->getPosition(), (engine::Vec2{W, H}));
        // This can be wider than the window, and the app pictures below are sized from it, not
        // from W.
        const float backgroundWidth = picture.width * fit;

        const engine::MenuItem* close = button(ZuMoreAppsScene::CLOSE_TAG);
        ASSERT_NE(close, nullptr);
        const engine::Rect closeBox = close->getBoundingBox();
        // That is 88 on the tablet and 59.4 on the phone.
        EXPECT_NEAR(closeBox.size.height, 0.11f * H, 0.01f);
        EXPECT_NEAR(closeBox.origin.x + closeBox.size.width, W, 0.01f) << "in the upper-right corner";
        EXPECT_NEAR(closeBox.origin.y + closeBox.size.height, H, 0.01f);

        const auto labels = childrenOf<engine::Label>();
        ASSERT_EQ(labels.size(), 5u) << "the heading and four captions";
        const engine::Label* heading = labels[0];
        EXPECT_EQ(heading->getString(), c.heading);
        EXPECT_EQ(heading->getFontName(), "fonts/ChalkboardSE_Regular.ttf");
        EXPECT_EQ(heading->getFontSize(), 64);
        EXPECT_EQ(heading->getColor(), (engine::Color3B{0, 104, 74}));
        // The font size stays 64 and the label is scaled to its height: 0.2 of 800 is 160 on the
        // tablet, 0.175 of 540 is 94.5 on the phone.
        EXPECT_NEAR(heading->getContentSize().height * heading->getScaleY(), (c.tablet ? 0.2f : 0.175f) * H, 0.01f);
        EXPECT_EQ(heading->getPosition(), (engine::Vec2{0.5f * W, 0.9f * H}));

        // The centres are 0.24 W apart. At 1280 they are 179.2, 486.4, 793.6 and 1100.8, and
        // frames 0.225 W wide, here 288, leave gaps of 19.2.
        const float frameXs[] = {0.14f * W, 0.38f * W, 0.62f * W, 0.86f * W};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            // Index 0 is the background, so frame k is sprite k + 1. Labels are shifted the same
            // way by the heading, and the picture files count from 1.
            const engine::Sprite* frame = sprites[static_cast<size_t>(k) + 1];
            EXPECT_EQ(frame->getImagePath(), "textures/moreApps/icon" + std::to_string(k + 1) + "_bg.png");
            EXPECT_NEAR(frame->getPosition().x, frameXs[k], 0.01f);
            EXPECT_NEAR(frame->getPosition().y, 0.4f * H, 0.01f);
            EXPECT_NEAR(frame->getContentSize().width * frame->getScaleX(), 0.225f * W, 0.01f);

            const auto* app = dynamic_cast<const engine::MenuItemSprite*>(button(k));
            ASSERT_NE(app, nullptr);
            EXPECT_EQ(static_cast<engine::Sprite*>(app->getNormalImage())->getImagePath(),
                      "textures/moreApps/App" + std::to_string(k + 1) + ".png");
            const float appHeight = app->getContentSize().height * app->getScaleY();
            EXPECT_NEAR(appHeight, 0.13f * backgroundWidth, 0.01f);
            EXPECT_NEAR(app->getPosition().x, frameXs[k], 0.01f);
            // The app picture sits a twentieth of the frame's width above the frame's centre: at
            // 1280 by 800 that is 320 + 14.4 = 334.4.
            EXPECT_NEAR(app->getPosition().y, 0.4f * H + 0.05f * 0.225f * W, 0.01f);

            const engine::Label* caption = labels[static_cast<size_t>(k) + 1];
            EXPECT_EQ(caption->getString(), c.titles[static_cast<size_t>(k)]);
            EXPECT_EQ(caption->getFontName(), ZuAppSettings::ChalkboardFontPath);
            // Unlike the heading, captions get their size from the font, cut to a whole number: 40
            // at a height of 800, 27 at 540.
            EXPECT_EQ(caption->getFontSize(), static_cast<float>(static_cast<int>(H / 20)));
            // The box is as wide as the distance between two tiles, so neighbouring captions
            // cannot overlap. It is anchored at its top middle, so longer titles wrap downwards
            // from the position.
            EXPECT_EQ(caption->getDimensions(), (engine::Size{0.24f * W, H}));
            EXPECT_EQ(caption->getAnchorPoint(), (engine::Vec2{0.5f, 1}));
            EXPECT_EQ(caption->getColor(), (engine::Color3B{0, 0, 0}));
            EXPECT_NEAR(caption->getPosition().x, frameXs[k], 0.01f);
            EXPECT_NEAR(caption->getPosition().y, 0.4f * H - 0.85f * appHeight, 0.01f);
        }
    }
}

TEST_F(MoreApps, EachAppButtonOpensItsOwnLinkAtOnceOnlyWhereTheLinksAreNotGated) {
    EXPECT_TRUE(overlay->areLinksGated()) << "gated unless the caller says otherwise";
    // The gated round comes first, on the overlay as made, and the same overlay is then switched.
    // This also shows that the setting is read at the tap and not fixed at creation.
    for (const bool gated : {true, false}) {
        overlay->setLinksGated(gated);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::to_string(k) + (gated ? ", gated" : ", not gated"));
            tap(centreOf(button(k)));
            engine::Node* gate = overlay->getChildByTag(ZuParentGate::TAG);
            if (!gated) {
                EXPECT_EQ(gate, nullptr);
                // Exactly one link is expected, so both a wrong link and a doubled call would
                // fail.
                EXPECT_EQ(openedLinks(), std::vector<std::string>{build_settings::more_apps_links[k]});
                continue;
            }
            ASSERT_NE(gate, nullptr);
            EXPECT_EQ(gate->typeName(), "ZuParentGate");
            EXPECT_TRUE(openedLinks().empty());
            // The back key removes the gate before the dispatch returns, while the overlay stays
            // and can take the next tap. Leaving the gate this way must not open the link.
            engine::Director::get().getTouchDispatcher().dispatchBackKey();
            EXPECT_EQ(overlay->getChildByTag(ZuParentGate::TAG), nullptr);
            EXPECT_TRUE(openedLinks().empty());
        }
    }
    EXPECT_EQ(below->itemPresses + below->touchesBegan, 0);
}

TEST_F(MoreApps, TouchesOutsideTheButtonsNeverReachWhatLiesBelow) {
    const engine::Vec2 empty{640, 40}; // below the tiles, above nothing of the overlay's own
    tap(empty);
    // This touch starts near the top edge, is held for 120 frames and ends at x = 200, within the
    // first tile's frame, which spans 35.2 to 323.2. A touch that began outside a button must not
    // press the one it ends on.
    touch(engine::TouchPhase::Began, {640, 760});
    frames(120);
    touch(engine::TouchPhase::Moved, {200, 300});
    touch(engine::TouchPhase::Ended, {200, 300});
    EXPECT_EQ(below->itemPresses, 0);
    EXPECT_EQ(below->touchesBegan, 0);
    EXPECT_TRUE(openedLinks().empty());
}

TEST_F(MoreApps, ClosingWithoutQuittingTellsListenersThenLeavesAndTheSceneBelowWorksAgain) {
    CloseListener listener;
    listener.listenTo(overlay);
    tap(centreOf(button(ZuMoreAppsScene::CLOSE_TAG)));
    // One entry reading "attached" shows that listeners are told once, and before the overlay
    // leaves its parent.
    EXPECT_EQ(listener.closes, std::vector<std::string>{"attached"});
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_FALSE(engine::Director::get().hasEnded());
    // This is the centre of the item below, which can be pressed again now that the overlay is
    // gone.
    tap({640, 400});
    EXPECT_EQ(below->itemPresses, 1);
}

TEST_F(MoreApps, WhenItQuitsTheFirstCloseQuitsAndASecondOneBeforeTheEndCloses) {
    // Replaces the overlay that SetUp made, so the listener has to be added afterwards, to the new
    // one.
    show(1280, 800, true, 0, true);
    CloseListener listener;
    listener.listenTo(overlay);
    tap(centreOf(button(ZuMoreAppsScene::CLOSE_TAG)));
    EXPECT_TRUE(engine::Director::get().hasEnded());
    // Quitting does not count as closing: no event is sent and the overlay stays in the tree.
    EXPECT_TRUE(listener.closes.empty());
    EXPECT_NE(overlay->getParent(), nullptr);
    // The Director has been told to end but touches still arrive here, so a second press has to
    // take the ordinary way of closing.
    tap(centreOf(button(ZuMoreAppsScene::CLOSE_TAG)));
    EXPECT_EQ(listener.closes, std::vector<std::string>{"attached"});
    EXPECT_EQ(overlay->getParent(), nullptr);
}

} // namespace
