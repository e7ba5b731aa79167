// A damaged or missing picture never takes a way through the game with it:
// each control whose picture cannot be loaded shows the stand-in in its
// place, names the file in a log line, and still does its work. One case per
// screen's own way of making its controls.
#include "tests/app/support/FixturePack.h"
#include "tests/app/support/GameSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using nlohmann::json;

const char* const kStandIn = "(stand-in)";
constexpr int kAlphabets = 0, kExit = 3;     // the menu's items
constexpr int kGridHome = 1000;
constexpr int kParentsBack = 0;
constexpr int kSpanish = 5;                  // a language button's tag is its language
constexpr int kMoreAppsClose = 100;
constexpr int kFirstApp = 0;                 // the overlay's apps are tagged 0 to 3
constexpr double kHoldSeconds = 3.05;        // the parents' button acts after three

// The layer of the running screen.
std::string screenOf(const json& dump) {
    // An empty string stands for a dump without a running screen, so it matches no screen name a
    // case asks for.
    if (!dump.is_object() || dump.value("children", json::array()).empty()) return "";
    return dump["children"][0].value("type", "");
}

bool showsStandIn(const json& node) {
    return findNode(node, [](const json& n) { return n.value("image", "") == kStandIn; }) != nullptr;
}

// Only messages of log events in the trace are gathered, one per line; other kinds of event are
// passed over.
std::string stderrAndLogOf(GameSession& game) {
    std::string text;
    for (const auto& e : game.trace()) {
        if (e.value("kind", "") == "log") text += e.value("message", "") + "\n";
    }
    return text;
}

// The control the case is about, found where the screen shows it.
using Find = std::function<const json*(const json&)>;
// Brings the game to the screen with the control (from the menu).
using Reach = std::function<void(GameSession&)>;
// Uses the control; true when it did its work.
using Use = std::function<bool(GameSession&, const json&)>;

// The test calls reach first, takes a dump, gives it to find, and hands the control found to use
// while that dump is still alive.
struct Case {
    const char* name;
    const char* picture; // below assets_common
    Reach reach;
    Find find;
    Use use;
};

void nothing(GameSession&) {}

void toGrid(GameSession& game) {
    const json menu = game.dump();
    const json* alphabets = findItem(menu, kAlphabets);
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // to look for its control.
    ASSERT_NE(alphabets, nullptr);
    game.send("tap " + centreOf(*alphabets) + "\nframes 1");
    waitForNewScreen(game);
}

void holdParentsButton(GameSession& game, const json& button) {
    const std::string at = centreOf(button);
    // The press and the release happen at the same point, with the wait between them slightly
    // longer than the three seconds the button asks for.
    game.send("down " + at + "\nwait " + std::to_string(kHoldSeconds) + "\nup " + at + "\nframes 1");
}

void toParents(GameSession& game) {
    const json menu = game.dump();
    const json* button = findByType(menu, "ZuParentButton");
    ASSERT_NE(button, nullptr);
    holdParentsButton(game, *button);
    waitForNewScreen(game);
}

// A checkbox's item shown while it is checked (tag 0), or null.
const json* checkedItem(const json& box) {
    // The type is not checked here, so the item is recognised by having an enabled field, being
    // visible and carrying tag 0.
    return findNode(box, [](const json& c) {
        return c.contains("enabled") && c.value("visible", false) && c.value("tag", -1) == 0;
    });
}

bool insideBox(const json& node, const json& outer) {
    const auto& a = node.at("box");
    const auto& b = outer.at("box");
    // Only the centre of the node counts, since that is where a tap lands. A node partly cut off
    // by the outer box still passes if its centre is strictly inside.
    const double x = a[0].get<double>() + a[2].get<double>() / 2, y = a[1].get<double>() + a[3].get<double>() / 2;
    return x > b[0].get<double>() && x < b[0].get<double>() + b[2].get<double>() && y > b[1].get<double>() &&
           y < b[1].get<double>() + b[3].get<double>();
}

// Opens the parents' area and drags its panel up past the language rows.
void scrollToTheBoxes(GameSession& game) {
    toParents(game);
    const json area = game.dump();
    const json* view = findByType(area, "ScrollView");
    ASSERT_NE(view, nullptr);
    const auto& b = view->at("box");
    const double x = b[0].get<double>() + b[2].get<double>() / 2;
    // The drag starts a fifth of the way up the view and rises by six steps of a tenth. For a view
    // at y 100 with height 400 it runs from 180 to 420, so it stays inside the view throughout.
    const double y0 = b[1].get<double>() + 0.2 * b[3].get<double>();
    std::string lines = "down " + std::to_string(x) + " " + std::to_string(y0) + "\n";
    for (int i = 1; i <= 6; ++i) {
        // A frame after each move lets the game handle the drag step by step instead of as one
        // jump.
        lines += "move " + std::to_string(x) + " " + std::to_string(y0 + i * 0.1 * b[3].get<double>()) + "\nframes 1\n";
    }
    game.send(lines + "up " + std::to_string(x) + " " + std::to_string(y0 + 0.6 * b[3].get<double>()) + "\nwait 0.5");
}

bool tapLeadsTo(GameSession& game, const json& control, const std::string& screen) {
    game.send("tap " + centreOf(control) + "\nframes 2");
    return screenOf(game.dump()) == screen;
}

const json* item(const json& dump, int tag) { return findItem(dump, tag); }

} // namespace

TEST(BrokenPictures, EachControlWithoutItsPictureShowsTheStandInNamesTheFileAndStillWorks) {
    const Case cases[] = {
        {"the grid's home button (a picture button of the engine)", "textures/gui/home.png", toGrid,
         [](const json& d) { return item(d, kGridHome); },
         [](GameSession& g, const json& c) { return tapLeadsTo(g, c, "ZuMenuScene"); }},
        {"the menu's Alphabets button (its icon)", "textures/menu/Alphabet_btn.png", nothing,
         [](const json& d) { return item(d, kAlphabets); },
         [](GameSession& g, const json& c) { return tapLeadsTo(g, c, "ZuAlphabetScene"); }},
        {"the menu's parents' button (held)", "textures/menu/ParentalControlIcon.png", nothing,
         [](const json& d) { return findByType(d, "ZuParentButton"); },
         [](GameSession& g, const json& c) {
             holdParentsButton(g, c);
             return screenOf(g.dump()) == "ZuParentControlScene";
         }},
        {"the parents' back button (a picture with its label)", "textures/parent/back-button_bg.png", toParents,
         [](const json& d) {
             // The area's own menu, not its panel's, holds the back button.
             return findNode(d, [](const json& n) {
                 // Tag 0 alone is not enough, because a checkbox's checked item has it too; the
                 // type and the nested Label narrow the search to the back button.
                 return n.value("tag", -1) == kParentsBack && n.contains("enabled") && n.value("type", "") == "MenuItemSprite" &&
                        findNode(n, [](const json& c) { return c.value("type", "") == "Label"; }) != nullptr;
             });
         },
         [](GameSession& g, const json& c) { return tapLeadsTo(g, c, "ZuMenuScene"); }},
        {"the parents' language button (a state button)", "textures/gui/checkbox_unchecked.png", toParents,
         [](const json& d) {
             return findNode(d, [](const json& n) {
                 return n.value("type", "") == "GSStateButton" && n.value("tag", -1) == kSpanish;
             });
         },
         [](GameSession& g, const json& c) {
             g.send("tap " + centreOf(c) + "\nframes 2");
             // The stored setting is the evidence here: the tap must have changed the language to
             // 5, not just the button's look.
             return g.store().value("language", -1) == kSpanish;
         }},
        {"a parents' checkbox", "textures/gui/checkbox_checked.png", scrollToTheBoxes,
         [](const json& d) -> const json* {
             const json* view = findByType(d, "ScrollView");
             if (!view) return nullptr;
             // The box must be checked, so that the broken picture is the one on show, and its
             // centre must lie in the scrolled view, so that a tap can reach it.
             return findNode(*view, [view](const json& n) {
                 const json* shown = n.value("type", "") == "ZuCheckbox" ? checkedItem(n) : nullptr;
                 return shown && insideBox(*shown, *view);
             });
         },
         [](GameSession& g, const json& box) {
             const json before = g.store();
             // The item cannot be null here, as find accepts only boxes that have a checked one.
             g.send("tap " + centreOf(*checkedItem(box)) + "\nframes 1");
             return g.store() != before;
         }},
        {"an app of the more-apps overlay (the way to its store page)", "textures/moreApps/App1.png",
         [](GameSession& g) {
             const json menu = g.dump();
             const json* exit = findItem(menu, kExit);
             ASSERT_NE(exit, nullptr);
             g.send("tap " + centreOf(*exit) + "\nframes 1");
         },
         [](const json& d) {
             const json* overlay = findByType(d, "ZuMoreAppsScene");
             // The search stays within the overlay because the menu's Alphabets button has tag 0
             // as well.
             return overlay ? findItem(*overlay, kFirstApp) : nullptr;
         },
         [](GameSession& g, const json& c) {
             g.send("tap " + centreOf(c) + "\nframes 2");
             return findByType(g.dump(), "ZuParentGate") != nullptr; // its link waits behind the gate
         }},
        {"the more-apps overlay's close button (the menu's way out)", "textures/gui/exit.png",
         [](GameSession& g) {
             const json menu = g.dump();
             const json* exit = findItem(menu, kExit);
             ASSERT_NE(exit, nullptr) << "the exit button shares the picture";
             // The broken file also belongs to the menu's exit button, so this case checks a
             // second control on its way to the overlay.
             EXPECT_TRUE(showsStandIn(*exit));
             g.send("tap " + centreOf(*exit) + "\nframes 1");
         },
         [](const json& d) {
             const json* overlay = findByType(d, "ZuMoreAppsScene");
             return overlay ? findItem(*overlay, kMoreAppsClose) : nullptr;
         },
         [](GameSession& g, const json& c) {
             g.send("tap " + centreOf(c) + "\nframes 2");
             // This tap ends the program, so the case waits for the exit status instead of asking
             // for another dump.
             return g.awaitEnd().exitCode == 0; // it closes the app
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pack and the data directory are declared before the game, so they are destroyed
        // after it and its files exist for the whole run.
        FixturePack pack;
        // The bytes open with the PNG signature but no chunk follows, so the file is present and
        // looks like a PNG until it is decoded.
        pack.write(std::string("assets_common/") + c.picture, "\x89PNG\r\n\x1a\n not a picture");
        TempDir data;
        std::vector<std::string> args = pack.args();
        args.insert(args.end(), {"--data-dir", data.path().string()});
        GameSession game(args);
        game.send("wait 0.6");
        c.reach(game);
        const json dump = game.dump();
        const json* control = c.find(dump);
        // A control that is not found ends the whole test, and the later cases do not run. The
        // checks after it use EXPECT, so a failure there still lets them run.
        ASSERT_NE(control, nullptr) << "the control is there";
        EXPECT_TRUE(showsStandIn(*control)) << control->dump();
        // The log has to be read before the control is used, because the last case closes the
        // program.
        EXPECT_NE(stderrAndLogOf(game).find(c.picture), std::string::npos) << "a log line names the file";
        EXPECT_TRUE(c.use(game, *control)) << "the control works";
    }
}
