// The grown-ups' gate as a child and a parent meet it: before each app of the
// menu's more-apps overlay, behind the rating prompt's "rate" answer and
// before every link of the parents' area laid over Match Me. Only three
// seconds of holding its button open the link, once; every other way out
// closes it and opens nothing. The parents' area of the menu, behind its own
// hold, keeps opening its links at once.
#include "tests/app/match_me/MatchMeTable.h"
#include "tests/app/support/AppTestSupport.h"
#include "tests/app/support/GameRun.h"
#include "tests/app/support/GameSession.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using json = nlohmann::json;

// Tags that findItem looks up. They are unique within one screen at best: 3 is the menu's exit
// button here, but also the fourth app of the overlay, so a search has to start from the right
// subtree.
constexpr int kExit = 3;
constexpr int kMatchMeSettings = 102;
constexpr int kParentsMoreApps = 8;
constexpr double kFullHold = 3.05; // a little over the three seconds
// Waited after a launch before the menu is dumped and tapped.
constexpr double kSplash = 0.55;
// Indexed by the app's tag, 0 to 3, so the order here has to match the order of the apps in the
// overlay.
const std::string kLinks[] = {LETTROVA_MORE_APPS_LINK_1, LETTROVA_MORE_APPS_LINK_2, LETTROVA_MORE_APPS_LINK_3,
                              LETTROVA_MORE_APPS_LINK_4};

// The pointer leads into the dump it was given. Keep that dump in a named variable when the gate
// is read later; a temporary dump will do when the result is compared with null in the same
// statement.
const json* gateOf(const json& dump) { return findByType(dump, "ZuParentGate"); }

// Keeps the order of the trace and turns an event without a link into an empty string, so
// comparing the whole vector checks the number of openings as well as their targets.
std::vector<std::string> openedLinks(const json& trace) {
    std::vector<std::string> links;
    for (const auto& e : eventsOf(trace, "open")) links.push_back(e.value("link", ""));
    return links;
}

// Taps a node of a dump and hands back the dump a frame later; a missing
// node fails the test and taps nothing.
json tapped(GameSession& game, const json* node) {
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. The
    // test therefore runs on after a missing node, with the dump of an unchanged screen.
    EXPECT_NE(node, nullptr);
    if (node) game.send("tap " + centreOf(*node) + "\nframes 1");
    return game.dump();
}

// Reads the file the game left on disk, so call it after finish(). The last argument of parse
// turns exceptions off: a missing or broken file gives a discarded value.
json storedSettings(const TempDir& data) {
    std::ifstream in(data.path() / "settings.json");
    return json::parse(in, nullptr, false);
}

// A first run's menu with the more-apps overlay its exit button shows.
struct Overlay {
    // Leaves the overlay open and the trace empty. The closing trace() call drops the events of
    // start-up and of the exit tap, so the first trace a test takes holds just what the test did
    // itself.
    explicit Overlay(const std::vector<std::string>& more = {}) : game(args(more)) {
        game.send("wait " + std::to_string(kSplash));
        const json menu = game.dump();
        const json* exit = findItem(menu, kExit);
        EXPECT_NE(exit, nullptr);
        if (exit) game.send("tap " + centreOf(*exit) + "\nframes 1");
        game.trace();
    }
    // Runs in the constructor's initializer list while game is still being built, so it may touch
    // no member but data.
    std::vector<std::string> args(const std::vector<std::string>& more) {
        std::vector<std::string> all = {"--data-dir", data.path().string()};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
    // Taps app k where the dump shows it and hands back the dump after.
    json tapApp(int k) {
        // Dumps afresh for each tap and searches below the overlay's node. Searching the whole
        // dump for k = 3 could meet the menu's exit button, which has the same tag.
        const json shown = game.dump();
        const json* overlay = findByType(shown, "ZuMoreAppsScene");
        return tapped(game, overlay ? findItem(*overlay, k) : nullptr);
    }
    // Has to stay declared before game: members are built in this order, and args() reads the
    // directory's path to start the session.
    TempDir data;
    GameSession game;
};

} // namespace

// One session serves the four apps. That works because the back key at the end of a round removes
// the gate and leaves the overlay open for the next tap.
TEST(ParentGate, EachAppOfTheMenusOverlayShowsTheGateAndAsksTheHostNothing) {
    Overlay menu;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const json shown = menu.tapApp(k);
        // Taken right after the tap, so it covers that tap alone; the back key's events are
        // collected separately below.
        const json events = menu.game.trace();
        const json* overlay = findByType(shown, "ZuMoreAppsScene");
        ASSERT_NE(overlay, nullptr);
        const json* gate = gateOf(*overlay);
        ASSERT_NE(gate, nullptr) << "the gate lies over the overlay";
        EXPECT_TRUE(eventsOf(events, "open").empty());
        EXPECT_TRUE(eventsOf(events, "host").empty()) << events.dump();
        for (const char* key : {"Gate title", "Gate text"}) {
            std::string wanted = localizedText("en", key);
            // The file writes a line break as a backslash and an n.
            for (auto i = wanted.find("\\n"); i != std::string::npos; i = wanted.find("\\n")) wanted.replace(i, 2, "\n");
            // Compares the whole text of a node inside the gate, so a text that is cut, or one
            // shown elsewhere on the screen, does not count.
            EXPECT_NE(findNode(*gate, [&](const json& n) { return n.value("text", "") == wanted; }), nullptr) << key;
        }
        const json* ring = findByType(*gate, "ZuHoldRing");
        ASSERT_NE(ring, nullptr);
        // The default is true so that a ring without the field fails the check instead of passing
        // as hidden.
        EXPECT_FALSE(ring->value("visible", true)) << "no ring before a hold";

        // The back key closes it, and only it: no warning box.
        menu.game.send("back\nframes 1");
        const json after = menu.game.trace();
        EXPECT_EQ(gateOf(menu.game.dump()), nullptr);
        EXPECT_TRUE(eventsOf(after, "messageBox").empty());
        EXPECT_TRUE(eventsOf(after, "open").empty());
    }
    ASSERT_EQ(menu.game.finish().exitCode, 0);
}

// The clock of a round: dump at 1.5 s, trace at 1.5 + 1.45 = 2.95 s, just short of the limit, then
// 0.1 s more to reach 3.05 s with the finger still down.
TEST(ParentGate, ThreeSecondsOfHoldingOpenTheAppsOwnLinkOnceWithoutWaitingForTheLift) {
    Overlay menu;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const json shown = menu.tapApp(k);
        const json* button = gateButtonOf(shown);
        ASSERT_NE(button, nullptr);
        // Kept as text because the lift is sent to this point after the gate and its button are
        // gone.
        const std::string at = centreOf(*button);
        menu.game.trace();
        menu.game.send("down " + at + "\nwait 1.5");
        const json half = menu.game.dump();
        menu.game.send("wait 1.45");
        const json before = menu.game.trace();
        const json* ring = findByType(*gateOf(half), "ZuHoldRing");
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->value("visible", false));
        // The tolerance of 1/180 of the ring is 1/60 of a second out of three seconds, which
        // leaves room for the hold to be counted in whole frames.
        EXPECT_NEAR(ring->value("progress", 0.0), 0.5, 1.0 / 180) << "half of the three seconds";
        EXPECT_TRUE(eventsOf(before, "open").empty()) << "nothing before three seconds";

        menu.game.send("wait 0.1");
        const json opened = menu.game.trace();
        // Comparing with a vector of one link fails on a second opening as well as on another
        // app's link.
        EXPECT_EQ(openedLinks(opened), std::vector<std::string>{kLinks[k]});
        EXPECT_EQ(hostCalls(opened, "open_url").size(), 1u);
        EXPECT_EQ(gateOf(menu.game.dump()), nullptr) << "the gate goes as the link opens";
        menu.game.send("up " + at + "\nframes 2");
        EXPECT_TRUE(eventsOf(menu.game.trace(), "open").empty()) << "the lift opens nothing more";
        // The next round needs this too, since tapApp looks for the app inside the overlay.
        EXPECT_NE(findByType(menu.game.dump(), "ZuMoreAppsScene"), nullptr) << "the overlay stays";
    }
    ASSERT_EQ(menu.game.finish().exitCode, 0);
}

TEST(ParentGate, EveryOtherWayOutOfTheGateOpensNothing) {
    // {at} is the gate's button, {panel} a point of its panel beside the
    // button, {out} a point outside the panel.
    const struct {
        const char* name;
        // Commands for the session, with marks in place of points because the gate's position is
        // known only once it is up. A trailing 1 names the second finger; lines without it belong
        // to the first. The waits add up to more than three seconds after a broken hold, such as 1
        // + 2.5 = 3.5 s, so a hold that was still counting would open the link and be caught.
        std::string script;
        bool stays; // the gate is still up afterwards
    } cases[] = {
        {"let go after 2.9 s", "down {at}\nwait 2.9\nup {at}", false},
        {"a tap outside the panel", "tap {out}", false},
        {"a second finger while the button is held", "down {at}\nwait 1\ndown {panel} 1\nwait 2.5\nup {panel} 1\nup {at}",
         false},
        {"a second finger on the button beside a resting one",
         "down {panel}\nwait 0.5\ndown {at} 1\nwait 3.5\nup {at} 1\nup {panel}", false},
        {"a touch begun beside the button and slid onto it", "down {panel}\nmove {at}\nwait 3.5\nup {at}", true},
        {"the back key while the button is held", "down {at}\nwait 1\nback\nwait 2.5\nup {at}", false},
        {"the system cancels the hold", "down {at}\nwait 1\ncancel {at}\nwait 2.5", false},
        {"the app goes to the background while held", "down {at}\nwait 1\nbackground\nforeground\nwait 2.5\nup {at}",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A session for each case, so a finger or a hold left over from one script cannot reach
        // the next.
        Overlay menu;
        const json shown = menu.tapApp(0);
        const json* gate = gateOf(shown);
        const json* button = gateButtonOf(shown);
        ASSERT_TRUE(gate && button);
        const json* panel = findNode(*gate, [](const json& n) { return n.value("image", "") == "textures/gui/grownups_panel.png"; });
        ASSERT_NE(panel, nullptr);
        // {panel} lies halfway between the left edges of panel and button, at the button's height;
        // {out} lies halfway between the window's left edge and the panel. With the panel at x =
        // 200 and the button at 400 they get x = 300 and x = 100.
        const Box p = boxOf(*panel), b = boxOf(*button);
        std::string script = c.script;
        for (const auto& [mark, value] :
             {std::pair{std::string("{at}"), centreOf(*button)},
              std::pair{std::string("{panel}"), std::to_string((p.x + b.x) / 2) + " " + std::to_string(b.cy())},
              std::pair{std::string("{out}"), std::to_string(p.x / 2) + " " + std::to_string(p.cy())}}) {
            // Searches again from the start after each replacement, since a mark may stand in a
            // script several times. It ends because the values are plain coordinates and hold no
            // mark.
            for (auto i = script.find(mark); i != std::string::npos; i = script.find(mark)) script.replace(i, mark.size(), value);
        }
        // The extra second carries even the case let go at 2.9 s past the three-second mark, so a
        // late opening would still land in this trace.
        menu.game.send(script + "\nwait 1");
        const json events = menu.game.trace();
        const json after = menu.game.dump();
        EXPECT_TRUE(eventsOf(events, "open").empty()) << events.dump();
        EXPECT_TRUE(hostCalls(events, "open_url").empty());
        EXPECT_TRUE(eventsOf(events, "messageBox").empty());
        EXPECT_EQ(gateOf(after) != nullptr, c.stays);
        EXPECT_NE(findByType(after, "ZuMoreAppsScene"), nullptr) << "the overlay stays";
        if (!c.stays) {
            // Shows that a dismissed gate leaves nothing behind that blocks the next one or lets
            // the app through without it.
            EXPECT_NE(gateOf(menu.tapApp(0)), nullptr) << "the app asks again";
        }
        ASSERT_EQ(menu.game.finish().exitCode, 0);
    }
}

TEST(ParentGate, TheRatingPromptsRateAnswerOpensTheRatingPageOnlyAfterTheGate) {
    const struct {
        const char* name;
        double hold;
        bool opens;
    } cases[] = {{"let go early", 2.9, false}, {"held three seconds", kFullHold, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        // Has to be written before the session starts. With these two values the exit button
        // brings up the yes-no dialog instead of the overlay, as the check after the tap confirms.
        writeSettings(data, {{"firstRunEver", false}, {"runCount", 2}});
        GameSession game({"--data-dir", data.path().string()});
        game.send("wait " + std::to_string(kSplash));
        const json menu = game.dump();
        const json* exit = findItem(menu, kExit);
        ASSERT_NE(exit, nullptr);
        game.send("tap " + centreOf(*exit) + "\nframes 1");
        ASSERT_EQ(hostCalls(game.trace(), "open_yes_no_dialog").size(), 1u);

        game.send("answer 0\nframes 1");
        const json asked = game.trace();
        const json shown = game.dump();
        // Searches below the scene's first child, the menu's own layer, so a gate put up anywhere
        // else would fail.
        EXPECT_NE(gateOf(shown.at("children").at(0)), nullptr) << "the gate lies over the menu";
        EXPECT_TRUE(hostCalls(asked, "on_rate_me_pressed").empty());
        EXPECT_TRUE(eventsOf(asked, "open").empty());
        EXPECT_FALSE(game.store().value("isRated", false)) << "not rated before the gate";

        holdGateButton(game, c.hold);
        const json held = game.trace();
        EXPECT_EQ(hostCalls(held, "on_rate_me_pressed").size(), c.opens ? 1u : 0u);
        EXPECT_EQ(eventsOf(held, "open").size(), c.opens ? 1u : 0u);
        EXPECT_EQ(gateOf(game.dump()), nullptr);
        // The app stays, and its exit button works again (the count is 0 now: the overlay).
        game.send("tap " + centreOf(*exit) + "\nframes 1");
        EXPECT_NE(findByType(game.dump(), "ZuMoreAppsScene"), nullptr);
        ASSERT_EQ(game.finish().exitCode, 0);
        // Read from the file after the game has ended, so it proves that the answer was saved. A
        // key that is absent counts as not rated, which is what the early release expects.
        EXPECT_EQ(storedSettings(data).value("isRated", false), c.opens);
    }
}

TEST(ParentGate, OverMatchMeEveryLinkOfTheParentsAreaAndEveryAppWaitsForTheGate) {
    const struct {
        const char* name;
        int tag;
        const char* call;
    } links[] = {
        {"tell us", 1, "send_email"},        {"facebook", 2, "share_game_score_facebook"},
        {"twitter", 3, "open_url"},          {"google+", 4, "open_google_plus_page"},
        {"mail", 5, "send_email"},           {"website", 6, "open_url"},
        {"rate", 7, "on_rate_me_pressed"},
    };
    TempDir data;
    GameSession game({"--data-dir", data.path().string()});
    matchme::openMatchMe(game);
    const json selection = game.dump();
    // area lives to the end of the test, and overlay points into it. The positions from this one
    // dump serve all the taps below, since the page stays where it is while gates come and go.
    const json area = tapped(game, findItem(selection, kMatchMeSettings));
    const json* overlay = findByType(area, "ZuParentControlScene");
    ASSERT_NE(overlay, nullptr);
    game.trace();
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        const json* item = findItem(*overlay, link.tag);
        ASSERT_NE(item, nullptr);
        game.send("tap " + centreOf(*item) + "\nframes 1");
        // This local hides the function tapped() for the rest of the loop body, which is why the
        // tap above is sent by hand.
        const json tapped = game.trace();
        EXPECT_TRUE(eventsOf(tapped, "host").empty()) << tapped.dump();
        ASSERT_NE(gateOf(*findByType(game.dump(), "ZuParentControlScene")), nullptr);
        holdGateButton(game, kFullHold);
        // The trace was emptied after the tap, so the one call counted here comes from the hold.
        EXPECT_EQ(hostCalls(game.trace(), link.call).size(), 1u);
    }
    // Its more-apps overlay opens at once; its apps wait for the gate.
    const json withApps = tapped(game, findItem(*overlay, kParentsMoreApps));
    const json* apps = findByType(withApps, "ZuMoreAppsScene");
    ASSERT_NE(apps, nullptr);
    // The returned dump is not needed: the next two traces show that the tap opened nothing and
    // the hold opened app 2.
    tapped(game, findItem(*apps, 2));
    EXPECT_TRUE(eventsOf(game.trace(), "open").empty());
    holdGateButton(game, kFullHold);
    EXPECT_EQ(openedLinks(game.trace()), std::vector<std::string>{kLinks[2]});
    ASSERT_EQ(game.finish().exitCode, 0);
}

TEST(ParentGate, InTheMenusParentsAreaBehindItsHoldTheAppsOpenAtOnce) {
    TempDir data;
    GameSession game({"--data-dir", data.path().string()});
    game.send("wait " + std::to_string(kSplash));
    const json menu = game.dump();
    const json* parents = findByType(menu, "ZuParentButton");
    ASSERT_NE(parents, nullptr);
    const std::string at = centreOf(*parents);
    // The same kind of three-second hold, here on the menu's own button. It leads to a new screen,
    // so the area is dumped only after waitForNewScreen.
    game.send("down " + at + "\nwait " + std::to_string(kFullHold) + "\nup " + at + "\nframes 1");
    waitForNewScreen(game);
    const json area = game.dump();
    const json withApps = tapped(game, findItem(area, kParentsMoreApps));
    const json* apps = findByType(withApps, "ZuMoreAppsScene");
    ASSERT_NE(apps, nullptr);
    game.trace();
    const json after = tapped(game, findItem(*apps, 1));
    EXPECT_EQ(openedLinks(game.trace()), std::vector<std::string>{kLinks[1]});
    // Checked on the dump taken right after the tap: the link went out without a hold, and no gate
    // was put up beside it.
    EXPECT_EQ(gateOf(after), nullptr);
    ASSERT_EQ(game.finish().exitCode, 0);
}
