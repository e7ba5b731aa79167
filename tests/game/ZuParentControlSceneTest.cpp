// The parents' area as the Match Me game lays it over itself, on the content
// pack the build made, in a stand-in for the game: the two Match Me sections
// in a panel as tall as its view, the radio group of the modes, the hint box,
// and the back button that tells the game and takes the overlay away from
// inside its own handler.
#include "WidgetTestSupport.h"

#include "Classes/GSEventListerner.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuCheckbox.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuParentControlScene.h"
#include "Classes/ZuUserData.h"
#include "Classes/localized.h"

#include "engine/base/Trace.h"
#include "engine/scene/Label.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "platform_services/DesktopHost.h"
#include "platform_services/game_services.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Scene = ZuParentControlScene;

// Stands in for Match Me: holds the overlay at z-order 10 and listens to its close.
class MatchMeStandIn : public engine::Layer, public GSEventListerner {
public:
    void showSettings() {
        auto overlay = Scene::create(Scene::MatchMe);
        ASSERT_NE(overlay, nullptr);
        overlay->addEventListener({Scene::EVENT_CLOSE, this, [this](GSEvent e) {
                                       auto* sender = dynamic_cast<Scene*>(e.sender);
                                       // Looks at the parent at the moment of the event, so
                                       // "attached" means the overlay told its listener before it
                                       // was removed.
                                       const bool here = sender && sender->getParent() == this;
                                       closes.push_back(here ? "attached" : "detached");
                                       // The flag is read at the close itself, so a test may set
                                       // it after show(). The entry is written first because
                                       // removing the child can free the sender.
                                       if (removesOnClose && sender) removeChild(sender);
                                   }});
        addChild(overlay, 10);
    }
    // Searches the children on each call instead of keeping a pointer, so null means the overlay
    // is gone. The result is a plain pointer and must not be used after a tap that closes the
    // overlay.
    Scene* overlay() const {
        for (const auto& child : getChildren()) {
            if (auto* found = dynamic_cast<Scene*>(child.get())) return found;
        }
        return nullptr;
    }
    std::vector<std::string> closes; // whether the overlay was still here when it told
    bool removesOnClose = false;     // takes the overlay away itself when told
};

class MatchMeOverlay : public widgettest::WidgetTest {
protected:
    // GTEST_SKIP leaves this function at once, so without the pack the file services are never
    // pointed at it. The search path lets pictures be named from "textures/" on.
    void SetUp() override {
        pack = std::filesystem::path(LETTROVA_ASSETS_DIR);
        if (!std::filesystem::exists(pack / "assets_common" / "textures" / "parent")) GTEST_SKIP() << "no content pack";
        WidgetTest::SetUp();
        engine::FileUtils::get().setContentRoot(pack.string());
        engine::FileUtils::get().addSearchPath("assets_common");
        engine::Trace::get().setEnabled(true);
    }
    void TearDown() override {
        game.reset();
        ZuAppSettings::releaseInstance();
        ZuUserData::releaseInstance();
        ZuLocale::releaseInstance();
        game_services::set_host(nullptr);
        engine::Trace::get().take();
        engine::Trace::get().setEnabled(false);
        engine::SettingsStore::releaseInstance();
        engine::FileUtils::releaseInstance();
        WidgetTest::TearDown();
    }

    // The stand-in running at the window size with the overlay shown.
    void show(int width, int height, bool tablet, Language language) {
        // A test may call this several times. The director is purged and ZuAppSettings released
        // before the new host goes in, so a phone case does not run on the settings object of the
        // tablet case before it. The window size is set ahead of the overlay, whose layout is made
        // of fractions of it.
        engine::Director::purge();
        engine::Director::get().setWinSize({static_cast<float>(width), static_cast<float>(height)});
        ZuAppSettings::releaseInstance();
        game_services::install_desktop_host({tablet, "", true});
        // The language is set in both places: in ZuLocale and in localized, where text() fetches
        // the strings the labels are compared with.
        ZuLocale::getInst()->setCurrLocale(language);
        localized::shared()->setLocalization(language);
        scene = engine::Scene::create();
        game = engine::createWithInit<MatchMeStandIn>();
        scene->addChild(game);
        engine::Director::get().runWithScene(scene);
        game->showSettings();
        // One frame runs with the overlay up, then the trace is emptied, so events() reports what
        // the test does and not what showing the overlay caused.
        frames(1);
        engine::Trace::get().take();
    }

    Scene* overlay() const { return game->overlay(); }
    // The overlay must be there, since it is used unchecked; null here means that it has no scroll
    // view among its direct children.
    engine::ScrollView* panel() const {
        for (const auto& child : overlay()->getChildren()) {
            if (auto* view = dynamic_cast<engine::ScrollView*>(child.get())) return view;
        }
        return nullptr;
    }
    // Collects the nodes of one type in the order of the container's children. The tests rely on
    // that order: index 0 to 3 are the modes and 4 is the hint, for labels and boxes alike.
    template <class T>
    std::vector<T*> inPanel() const {
        std::vector<T*> found;
        for (const auto& child : panel()->getContainer()->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child.get())) found.push_back(node);
        }
        return found;
    }
    std::vector<ZuCheckbox*> boxes() const { return inPanel<ZuCheckbox>(); }
    static std::vector<bool> checkedOf(const std::vector<ZuCheckbox*>& group) {
        std::vector<bool> checked;
        for (const ZuCheckbox* box : group) checked.push_back(box->getState() == ZuCheckbox::Checked);
        return checked;
    }
    // Where a box shows: its pictures are centred on its position.
    static engine::Vec2 centreOf(const ZuCheckbox* box) { return box->convertToWorldSpace({0, 0}); }
    // For nodes whose own space starts at a corner, unlike the boxes: half the content size is the
    // middle, and the conversion to world space applies the scales and positions of the parents.
    static engine::Vec2 middleOf(const engine::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
    }
    // Passes over children that are not menus, then asks each menu for the tag Back. A menu
    // without that tag gives a null cast and the search goes on.
    engine::MenuItem* backButton() const {
        for (const auto& child : overlay()->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child.get()) == nullptr) continue;
            if (auto* item = dynamic_cast<engine::MenuItem*>(child->getChildByTag(Scene::Back))) return item;
        }
        return nullptr;
    }
    // Gives -1 when no mode was ever written, which no box has as its tag.
    static int storedMode() { return engine::SettingsStore::get().getInt(Scene::SETTINGS_MATCH_ME_MODE, -1); }
    // Takes the whole trace and not just the kind asked for, so a second call sees only newer
    // events.
    std::vector<std::string> events(const std::string& kind) {
        std::vector<std::string> found;
        for (const auto& e : engine::Trace::get().take()) {
            if (e.value("kind", "") == kind) found.push_back(e.dump());
        }
        return found;
    }

    std::filesystem::path pack;
    engine::Ref<MatchMeStandIn> game;
};

std::string text(const char* key) { return localized::shared()->getLocString(key); }

// The content size is the size before scaling, so the size on screen needs the node's own scale.
float scaledWidth(const engine::Node& n) { return n.getContentSize().width * n.getScaleX(); }
float scaledHeight(const engine::Node& n) { return n.getContentSize().height * n.getScaleY(); }

// Works the layout out again from the window size and compares it with the nodes. On the 1280 x
// 800 tablet the panel is 0.7875 * 800 = 630 high, its view 504 high and C = 736 wide; on the 960
// x 540 phone these are 392.04, 313.63 and 552.
TEST_F(MatchMeOverlay, ShowsOnlyTheTwoMatchMeSectionsInAPanelAsTallAsItsViewWithoutAScrollBar) {
    const struct {
        const char* name;
        int width, height;
        bool tablet;
        Language language;
    } cases[] = {{"tablet, French", 1280, 800, true, 2}, {"phone, French", 960, 540, false, 2},
                 {"tablet, English", 1280, 800, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.width, c.height, c.tablet, c.language);
        const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
        const float panelHeight = (c.tablet ? 0.9f * 0.875f : 1.1f * 0.66f) * H;
        const float C = 0.575f * W;

        ASSERT_NE(panel(), nullptr);
        EXPECT_NEAR(panel()->getViewSize().width, C, 0.01f);
        EXPECT_NEAR(panel()->getViewSize().height, 0.8f * panelHeight, 0.01f);
        // Equal sizes leave nothing to scroll, which is why the bar below is expected to be
        // hidden.
        EXPECT_EQ(panel()->getContentSize(), panel()->getViewSize()) << "the content as tall as the view";
        EXPECT_EQ(panel()->getContentOffset(), (engine::Vec2{0, 0}));

        // The scroll bar stays hidden, its thumb at the top, frame after frame.
        frames(3);
        std::vector<engine::Sprite*> bar;
        for (const auto& child : overlay()->getChildren()) {
            if (child->typeName() == "ZuScrollBar") {
                for (const auto& part : child->getChildren()) bar.push_back(dynamic_cast<engine::Sprite*>(part.get()));
            }
        }
        ASSERT_EQ(bar.size(), 2u);
        EXPECT_FALSE(bar[0]->isVisible());
        EXPECT_FALSE(bar[1]->isVisible());
        // The thumb's position is its lower edge, so its scaled height is added to reach the top:
        // 0.9 * 630 = 567 on the tablet.
        EXPECT_NEAR(bar[1]->getPosition().y + scaledHeight(*bar[1]), 0.9f * panelHeight, 0.01f);

        // Rows: the four modes from 0.5 H down, the hint at 0.04 H; no titles, no language buttons.
        const auto labels = inPanel<engine::Label>();
        const auto group = boxes();
        const char* const keys[] = {"matchme_capital", "matchme_small", "matchme_images", "matchme_images_n_letters",
                                    "matchme_hint"};
        ASSERT_EQ(labels.size(), 5u);
        ASSERT_EQ(group.size(), 5u);
        EXPECT_TRUE(inPanel<engine::Menu>().empty()) << "no language buttons";
        // On the tablet the modes stand at 400, 310, 220 and 130, a step of 1.25 * 72 = 90. The
        // hint does not follow that step: y is set afresh to 0.04 * 800 = 32.
        float y = 0.5f * H;
        for (size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(keys[i]);
            if (i == 4) y = 0.04f * H;
            const engine::Label* label = labels[i];
            const ZuCheckbox* box = group[i];
            EXPECT_EQ(label->getString(), text(keys[i]));
            EXPECT_EQ(label->getFontName(), "Arial");
            EXPECT_NEAR(label->getPosition().x, 0.025f * W, 0.01f);
            EXPECT_NEAR(label->getPosition().y, y, 0.01f);
            // A mode's tag is the number stored for it. The hint has tag 0 like the first mode, so
            // the tag alone does not tell the two apart.
            EXPECT_EQ(box->getTag(), i < 4 ? static_cast<int>(i) : 0);
            EXPECT_NEAR(scaledHeight(*box), 0.09f * H, 0.01f);
            EXPECT_NEAR(box->getPosition().x, 0.525f * W, 0.01f);
            EXPECT_NEAR(box->getPosition().y, y + 0.25f * 0.09f * H, 0.01f);
            const auto* picture = dynamic_cast<const engine::Sprite*>(box->getUncheckedItem()->getNormalImage());
            EXPECT_EQ(picture->getImagePath(),
                      i < 4 ? "textures/gui/radiobutton.png" : "textures/gui/checkbox_unchecked.png");

            // The height rule, then 0.8 of the panel, then clear of the box.
            float scale = 0.06f * H / label->getContentSize().height;
            // Each rule can only act on the scale left by the one before, so the order matters. On
            // the tablet a long label is first cut to 588.8 wide and, from x = 32, ends at 620.8.
            // With a box 72 wide its left edge is 636 and the limit 600, so the last rule applies:
            // 0.85 * 672 = 571.2 wide, ending at 603.2.
            if (label->getContentSize().width * scale > 0.8f * C) scale = 0.8f * C / label->getContentSize().width;
            const float boxLeft = box->getPosition().x - 0.5f * scaledWidth(*box);
            if (label->getPosition().x + label->getContentSize().width * scale > boxLeft - 0.5f * scaledWidth(*box)) {
                scale = 0.85f * box->getPosition().x / label->getContentSize().width;
            }
            EXPECT_NEAR(label->getScaleX(), scale, 1e-5f);
            EXPECT_NEAR(label->getScaleY(), scale, 1e-5f);
            EXPECT_LT(label->getPosition().x + scaledWidth(*label), boxLeft) << "ends before its box";
            y -= 1.25f * 0.09f * H;
        }
    }
    // French's hint is the long one: shrunk to keep clear of its box.
    show(1280, 800, true, 2);
    const engine::Label* hint = inPanel<engine::Label>().back();
    // By the height rule alone the hint would be 48 high; being more than 1 below that shows that
    // a width rule really came into play.
    EXPECT_LT(scaledHeight(*hint), 0.06f * 800 - 1);
}

// With nothing stored, the fourth mode and the hint are on. Each list of expected states holds the
// four modes first and the hint last.
TEST_F(MatchMeOverlay, TheStoredModeAloneIsCheckedAndTheHintByItsSetting) {
    const struct {
        const char* name;
        int mode; // -1: never stored
        bool hint;
        std::vector<bool> checked;
    } cases[] = {{"nothing stored", -1, true, {false, false, false, true, true}},
                 {"mode 1, no hint", 1, false, {false, true, false, false, false}},
                 {"mode 0", 0, true, {true, false, false, false, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case: otherwise the hint switched off in the second case would
        // still be off in the third, which expects it on. The values are written before show(), so
        // they are there when the overlay is made.
        engine::SettingsStore::releaseInstance();
        if (c.mode >= 0) engine::SettingsStore::get().setInt(Scene::SETTINGS_MATCH_ME_MODE, c.mode);
        if (!c.hint) engine::SettingsStore::get().setBool(Scene::SETTINGS_MATCH_ME_HINT, false);
        show(1280, 800, true, 0);
        EXPECT_EQ(checkedOf(boxes()), c.checked);
    }
}

TEST_F(MatchMeOverlay, TheModesAreOneChoiceAndPressingTheCheckedOneKeepsItAndWritesItAgain) {
    show(1280, 800, true, 0);
    // The boxes are fetched once and read after every tap, which holds because the overlay stays
    // up throughout this test.
    const auto group = boxes();
    tap(centreOf(group[1]));
    EXPECT_EQ(checkedOf(group), (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(storedMode(), 1);
    tap(centreOf(group[2]));
    EXPECT_EQ(checkedOf(group), (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(storedMode(), 2);

    // Pressed again, the checked box stays the choice, and the mode is written again.
    engine::SettingsStore::get().setInt(Scene::SETTINGS_MATCH_ME_MODE, 9);
    // The 9 written by hand belongs to none of the boxes. Without it the store would hold 2 before
    // and after, and a press that wrote nothing would pass.
    tap(centreOf(group[2]));
    EXPECT_EQ(checkedOf(group), (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(storedMode(), 2);

    // The hint box writes its own setting and leaves the modes alone.
    tap(centreOf(group[4]));
    // The default passed is true, so false can only come from a value that was written.
    EXPECT_FALSE(engine::SettingsStore::get().getBool(Scene::SETTINGS_MATCH_ME_HINT, true));
    EXPECT_EQ(checkedOf(group), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(storedMode(), 2);
}

TEST_F(MatchMeOverlay, BackTellsTheGameThenTakesTheOverlayAwayFromInsideItsOwnButton) {
    show(1280, 800, true, 0);
    engine::MenuItem* back = backButton();
    ASSERT_NE(back, nullptr);
    // The stand-in holds the only handle: the press frees the overlay while its button runs.
    const engine::Vec2 at = middleOf(back);
    // The point was worked out before the press, because back may not be touched once the overlay
    // is freed; at is a copy and serves again below.
    tap(at);
    EXPECT_EQ(game->closes, std::vector<std::string>{"attached"});
    EXPECT_EQ(overlay(), nullptr);
    // Further frames run without the overlay, so anything still scheduled for it would show up
    // here.
    frames(2);
    EXPECT_EQ(engine::Director::get().getRunningScene(), scene.get()) << "the game stays";
    // A press on the same spot must reach no button: the count of closes stays at 1.
    tap(at);
    EXPECT_EQ(game->closes.size(), 1u);

    // A game that takes the overlay away itself when told frees it inside the
    // dispatch; the back button's handler still ends cleanly.
    show(1280, 800, true, 0);
    game->removesOnClose = true;
    tap(middleOf(backButton()));
    EXPECT_EQ(game->closes, std::vector<std::string>{"attached"});
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(MatchMeOverlay, TheBackKeyOnlyWarns) {
    show(1280, 800, true, 0);
    // The warning is counted from the trace that show() emptied, so exactly one box belongs to
    // this key press.
    engine::Director::get().getTouchDispatcher().dispatchBackKey();
    EXPECT_EQ(events("messageBox").size(), 1u);
    EXPECT_NE(overlay(), nullptr);
    EXPECT_TRUE(game->closes.empty());
}

} // namespace
