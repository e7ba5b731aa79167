// No touch crosses from one screen into the next, on every screen change of
// the game: the second tap of a double tap, a tap the moment the new screen
// shows and a finger that stayed down across the change all reach nothing;
// the new screen's buttons work once it has been up for a moment.
#include "tests/app/support/AppTestSupport.h"
#include "tests/app/support/GameRun.h"
#include "tests/app/support/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using json = nlohmann::json;

// Menu item tags of the screens.
constexpr int kMenuAlphabets = 0, kMenuMatchMe = 4, kMenuFindMe = 5;
constexpr int kGridHome = 1000, kLetterB = 1, kLetterD = 3;
constexpr int kLetterPageHome = 0;
constexpr int kMatchMeHome = 101;
constexpr int kFindMeHome = 1000;
constexpr int kParentsBack = 0;
constexpr double kSplash = 0.6;
constexpr double kHold = 3.05;        // a little over the parents' button's three seconds
constexpr double kDoubleTapGap = 0.05;
constexpr double kShowing = 0.15;     // the new screen has shown itself, buttons and all

std::string screenOf(const json& dump) { return dump.at("children").at(0).value("type", ""); }

bool isScreen(const json& dump, const std::string& screen) { return screenOf(dump).rfind(screen, 0) == 0; }

std::vector<std::string> scenesIn(const json& trace) {
    std::vector<std::string> scenes;
    for (const auto& e : eventsOf(trace, "scene")) scenes.push_back(e.value("scene", ""));
    return scenes;
}

// A point of the window on no button: where a finger can rest.
std::string restingPoint(const json& dump) {
    std::vector<Box> buttons;
    forEachNode(dump, [&](const json& n) {
        const std::string type = n.value("type", "");
        if (n.contains("enabled") || type == "ZuParentButton" || type == "ZuNewGameButton") buttons.push_back(boxOf(n));
    });
    const Box window = boxOf(dump);
    for (double fy = 0.05; fy < 1; fy += 0.1) {
        for (double fx = 0.05; fx < 1; fx += 0.1) {
            const Box spot{window.w * fx, window.h * fy, 0, 0};
            const bool free = std::none_of(buttons.begin(), buttons.end(), [&](const Box& b) {
                return spot.x >= b.x && spot.x <= b.right() && spot.y >= b.y && spot.y <= b.top();
            });
            if (free) return std::to_string(spot.x) + " " + std::to_string(spot.y);
        }
    }
    ADD_FAILURE() << "no free spot on " << screenOf(dump);
    return "1 1";
}

void tapTag(GameSession& game, int tag) {
    const json dump = game.dump();
    const json* item = findItem(dump, tag);
    ASSERT_NE(item, nullptr) << "no item " << tag << " on " << screenOf(dump);
    game.send("tap " + centreOf(*item) + "\nframes 1");
}

void toMenu(GameSession& game) { game.send("wait " + std::to_string(kSplash)); }
void toGrid(GameSession& game) { openGridFromMenu(game); }
void toLetterPage(GameSession& game) {
    openGridFromMenu(game);
    tapTag(game, kLetterB);
    game.send("wait 0.5");
}
// A screen of the menu's button `tag`, given `seconds` to settle.
void fromMenu(GameSession& game, int tag, double seconds) {
    toMenu(game);
    tapTag(game, tag);
    game.send("wait " + std::to_string(seconds));
}
void toMatchMe(GameSession& game) { fromMenu(game, kMenuMatchMe, 0.5); }
void toFindMe(GameSession& game) { fromMenu(game, kMenuFindMe, 1); }
void toParents(GameSession& game) {
    toMenu(game);
    const json menu = game.dump();
    const json* button = findByType(menu, "ZuParentButton");
    ASSERT_NE(button, nullptr);
    const std::string at = centreOf(*button);
    game.send("down " + at + "\nwait " + std::to_string(kHold) + "\nup " + at);
    waitForNewScreen(game);
}

struct Change {
    const char* name;
    std::function<void(GameSession&)> reach; // from the start to the old screen, settled
    int from;                                // the item of the old screen that changes it
    const char* to;                          // the new screen (a prefix of its layer's class)
    int probe;                               // an item of the new screen
    const char* probeTo;                     // where the probe leads
};

const Change kChanges[] = {
    {"menu to grid", toMenu, kMenuAlphabets, "ZuAlphabetScene", kLetterD, "ZuLetterScene"},
    {"grid to letter page", toGrid, kLetterB, "ZuLetterScene", kLetterPageHome, "ZuAlphabetScene"},
    {"menu to Match Me", toMenu, kMenuMatchMe, "ZuMatchMeScene", kMatchMeHome, "ZuMenuScene"},
    {"menu to Find Me", toMenu, kMenuFindMe, "ZuFindAlphabet", kFindMeHome, "ZuMenuScene"},
    {"home from the grid", toGrid, kGridHome, "ZuMenuScene", kMenuAlphabets, "ZuAlphabetScene"},
    {"home from the letter page", toLetterPage, kLetterPageHome, "ZuAlphabetScene", kLetterB, "ZuLetterScene"},
    {"home from Match Me", toMatchMe, kMatchMeHome, "ZuMenuScene", kMenuAlphabets, "ZuAlphabetScene"},
    {"home from Find Me", toFindMe, kFindMeHome, "ZuMenuScene", kMenuAlphabets, "ZuAlphabetScene"},
    {"back from the parents' area", toParents, kParentsBack, "ZuMenuScene", kMenuAlphabets, "ZuAlphabetScene"},
};

} // namespace

namespace {

// The game on a change's old screen, settled, its trace so far taken.
struct OnOldScreen {
    explicit OnOldScreen(const Change& c) : game({"--data-dir", data.path().string(), "--seed", "1"}) {
        c.reach(game);
        old = game.dump();
        game.trace();
    }
    TempDir data;
    GameSession game;
    json old;
};

// Each case runs on its own: a failed step ends that case, not the table.
void doubleTap(const Change& c) {
    OnOldScreen on(c);
    GameSession& game = on.game;
    const json* button = findItem(on.old, c.from);
    ASSERT_NE(button, nullptr);
    const std::string at = centreOf(*button);
    game.send("tap " + at + "\nwait " + std::to_string(kDoubleTapGap) + "\ntap " + at + "\nwait 0.5");
    const json events = game.trace();
    const auto scenes = scenesIn(events);
    ASSERT_EQ(scenes.size(), 1u) << events.dump();
    EXPECT_EQ(scenes[0].rfind(c.to, 0), 0u) << scenes[0];
    EXPECT_TRUE(isScreen(game.dump(), c.to));
    ASSERT_EQ(game.finish().exitCode, 0);
}

void earlyTapAndHeldFinger(const Change& c) {
    OnOldScreen on(c);
    GameSession& game = on.game;
    const json* button = findItem(on.old, c.from);
    ASSERT_NE(button, nullptr);
    // Finger 1 rests on the old screen while finger 0 changes it.
    game.send("down " + restingPoint(on.old) + " 1\ntap " + centreOf(*button) + "\nwait " + std::to_string(kShowing));
    const json shown = game.dump();
    ASSERT_TRUE(isScreen(shown, c.to)) << screenOf(shown);
    const json* probe = findItem(shown, c.probe);
    ASSERT_NE(probe, nullptr) << "the new screen shows item " << c.probe;
    const std::string at = centreOf(*probe);
    // A tap the moment the new screen shows; then, once the screen takes
    // touches, the resting finger slides onto the probe and lifts there.
    game.send("tap " + at + "\nwait 0.3\nmove " + at + " 1\nframes 1\nup " + at + " 1\nwait 0.3");
    const json events = game.trace();
    EXPECT_EQ(scenesIn(events).size(), 1u) << events.dump();
    EXPECT_TRUE(isScreen(game.dump(), c.to));

    // The same tap now does its work.
    game.send("tap " + at + "\nwait 0.3");
    const auto later = scenesIn(game.trace());
    ASSERT_FALSE(later.empty()) << "the probe works once the screen has settled";
    EXPECT_EQ(later.back(), c.probeTo);
    ASSERT_EQ(game.finish().exitCode, 0);
}

} // namespace

TEST(ScreenChangeTouch, TheSecondTapOfADoubleTapDoesNotLandOnTheNewScreen) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        doubleTap(c);
    }
}

TEST(ScreenChangeTouch, ATapAsTheNewScreenShowsAndAFingerHeldAcrossTheChangeReachNothing) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        earlyTapAndHeldFinger(c);
    }
}

TEST(ScreenChangeTouch, TheFingerThatHeldTheParentsButtonOpenDragsNothingInTheParentsArea) {
    TempDir data;
    GameSession game({"--data-dir", data.path().string()});
    toMenu(game);
    const json menu = game.dump();
    const json* button = findByType(menu, "ZuParentButton");
    ASSERT_NE(button, nullptr);
    const Box b = boxOf(*button);
    game.send("down " + centreOf(*button) + "\nwait " + std::to_string(kHold));
    const json area = game.dump();
    ASSERT_EQ(screenOf(area), "ZuParentControlScene");
    const json* view = findByType(area, "ScrollView");
    const json* back = findItem(area, kParentsBack);
    ASSERT_TRUE(view && back);
    // Still down, the finger drags up through the panel and lifts on the back button.
    const Box v = boxOf(*view);
    std::string drag;
    for (int i = 1; i <= 5; ++i) {
        const double y = b.cy() + i * (v.cy() - b.cy()) / 5;
        drag += "move " + std::to_string(v.cx()) + " " + std::to_string(y) + "\nframes 1\n";
    }
    game.send(drag + "move " + centreOf(*back) + "\nframes 1\nup " + centreOf(*back) + "\nwait 0.5");
    const json after = game.dump();
    EXPECT_EQ(screenOf(after), "ZuParentControlScene") << "the back button was not pressed";
    const json* moved = findByType(after, "ScrollView");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->at("offset"), view->at("offset")) << "the panel did not scroll";
    ASSERT_EQ(game.finish().exitCode, 0);
}
