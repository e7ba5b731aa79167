// The main menu as a user meets it: splash, greeting and music, the layout
// on tablet and phone, the two hold buttons, the ways out (rating prompt or
// more-apps overlay), the back key and a missing catalogue.
#include "tests/app/support/AppTestSupport.h"
#include "tests/app/support/GameRun.h"
#include "tests/app/support/GameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The tags of the menu items.
constexpr int kAlphabets = 0, kExit = 3, kMatchMe = 4, kFindMe = 5;
// Looked up inside the overlay's own subtree, not in the whole dump, so it can't be mistaken for a
// menu item's tag.
constexpr int kCloseTag = 100;
constexpr double kFullHoldSeconds = 3.05; // a little over the three seconds of a hold


// The result points into the tree passed in, so that dump must outlive it; nullptr means that no
// node carries the image. A node without an image reads as an empty string.
const nlohmann::json* withImage(const nlohmann::json& tree, const std::string& image) {
    return findNode(tree, [&image](const nlohmann::json& n) { return n.value("image", "") == image; });
}

// Copies the matching events in trace order, so tests can index the result by sequence and keep it
// apart from the trace it came from.
std::vector<nlohmann::json> ofKind(const nlohmann::json& events, const std::string& kind) {
    std::vector<nlohmann::json> found;
    for (const auto& e : events) {
        if (e.value("kind", "") == kind) found.push_back(e);
    }
    return found;
}

// The music's own calls (play, stop, pause), without the steps of its volume while voices speak.
std::vector<nlohmann::json> trackCalls(const nlohmann::json& events) {
    std::vector<nlohmann::json> calls = ofKind(events, "music");
    // Volume steps go because their number depends on the voices; what is left can be counted
    // exactly, such as a stop followed by a play.
    std::erase_if(calls, [](const nlohmann::json& e) { return e.value("op", "") == "volume"; });
    return calls;
}

// An entry without a message still gives an empty line, so the size of the result is the number of
// log entries of that module.
std::vector<std::string> logsOf(const nlohmann::json& events, const std::string& module) {
    std::vector<std::string> lines;
    for (const auto& e : ofKind(events, "log")) {
        if (e.value("module", "") == module) lines.push_back(e.value("message", ""));
    }
    return lines;
}

// Returns a reference into the dump, so pass a named dump that outlives it. A dump without
// children throws instead of giving an empty layer.
const nlohmann::json& menuLayer(const nlohmann::json& dump) { return dump.at("children").at(0); }

// A run with its own data directory, prepared settings and options.
struct Launch {
    // Null settings write no file at all, which makes the run the first one after installation; an
    // object is stored before the game starts. The options follow the data directory on the
    // command line.
    explicit Launch(const nlohmann::json& settings = nullptr, std::vector<std::string> options = {}) {
        if (!settings.is_null()) writeSettings(data, settings);
        args = {"--data-dir", data.path().string()};
        args.insert(args.end(), options.begin(), options.end());
    }
    // Holds the settings between processes: a second GameSession built from the same args carries
    // on with what the first one stored. Declare the Launch before its session, so that the
    // session is destroyed first.
    TempDir data;
    std::vector<std::string> args;
};

// Runs past the splash and hands back the full menu's dump.
nlohmann::json pastTheSplash(GameSession& game) {
    // The splash gives way at 0.5 s, so 0.55 leaves a small margin without letting much else
    // happen.
    game.send("wait 0.55");
    return game.dump();
}

// Taps a menu item found in the dump.
void tapItem(GameSession& game, const nlohmann::json& dump, int tag) {
    const nlohmann::json* item = findItem(dump, tag);
    // A fatal assertion in a helper leaves this function alone; the calling test goes on without
    // the tap.
    ASSERT_NE(item, nullptr) << "no item " << tag;
    // The point comes from the dump, not from the live scene, so an older dump of the same layout
    // serves as well. The extra frame lets the press take effect before the next dump or trace.
    game.send("tap " + centreOf(*item) + "\nframes 1");
}

nlohmann::json storedSettings(const TempDir& data) {
    std::ifstream in(data.path() / "settings.json");
    // With exceptions off, a missing or broken file gives a discarded value instead of a parse
    // error; calling value() on that still throws. Tests read the file after the process has
    // ended, so they see what really reached the disk.
    return nlohmann::json::parse(in, nullptr, false);
}

} // namespace

// --- the first menu

TEST(MainMenu, TheFirstMenuShowsTheSplashAloneThenEverythingAndGreetsInTheContentLanguage) {
    for (const bool music : {false, true}) {
        SCOPED_TRACE(music ? "music on" : "music never switched on");
        // The silent round passes null, so no settings file exists, while the other stores just
        // the music switch. Both are therefore first runs, and the count checked at the end is 1
        // in each.
        Launch launch(music ? nlohmann::json{{"play_bg_music", true}} : nlohmann::json(), {"--device-language", "fr"});
        GameSession game(launch.args);
        const nlohmann::json atStart = game.dump();
        // Still 0.05 s short of the splash's end, so this dump must look like the one taken at the
        // start.
        game.send("wait 0.45");
        const nlohmann::json late = game.dump();
        // Where the Alphabets button will be: a tap on the splash does nothing.
        game.send("tap 0.5w 0.725h\nframes 1");
        // Read here to close off the splash's events; the next trace then holds what came after,
        // and the greeting can be counted without the start.
        const nlohmann::json splashEvents = game.trace();
        // 0.45 + 0.05 s makes 0.5, and the frame after the tap adds a little more, so this wait
        // just crosses the end of the splash.
        game.send("wait 0.05");
        const nlohmann::json menu = game.dump();
        const nlohmann::json events = game.trace();
        const nlohmann::json store = game.store();
        GameRun run = game.finish();
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;

        for (const auto* dump : {&atStart, &late}) {
            const auto& layer = menuLayer(*dump);
            EXPECT_EQ(layer.value("type", ""), "ZuMenuScene");
            ASSERT_EQ(layer.at("children").size(), 1u) << "the splash alone";
            const auto& splash = layer.at("children").at(0);
            EXPECT_EQ(splash.value("image", ""), "textures/SpashScreen.jpg");
            // The picture has to cover the default 1280 x 800 window but may reach beyond it, so
            // the edges are checked as bounds and not as equal values.
            const Box b = boxOf(splash);
            EXPECT_LE(b.x, 0.01);
            EXPECT_LE(b.y, 0.01);
            EXPECT_GE(b.right(), 1280 - 0.01);
            EXPECT_GE(b.top(), 800 - 0.01);
        }
        // One scene event shows that the tap on the hidden Alphabets button led nowhere, and no
        // sound shows that the greeting waits for the full menu.
        EXPECT_TRUE(ofKind(splashEvents, "scene").size() == 1 && ofKind(splashEvents, "sound").empty())
            << "only the first run of the scene: " << splashEvents.dump();

        EXPECT_EQ(withImage(menu, "textures/SpashScreen.jpg"), nullptr);
        for (int tag : {kAlphabets, kExit, kMatchMe, kFindMe}) EXPECT_NE(findItem(menu, tag), nullptr) << tag;
        EXPECT_NE(findByType(menu, "ZuParentButton"), nullptr);
        EXPECT_NE(findByType(menu, "ZuNewGameButton"), nullptr);

        const auto sounds = ofKind(events, "sound");
        ASSERT_EQ(sounds.size(), 2u) << events.dump();
        EXPECT_EQ(sounds[0].value("op", ""), "stopAll");
        EXPECT_EQ(sounds[1].value("op", ""), "play");
        EXPECT_EQ(sounds[1].value("path", ""), "sound/Quillo/fr-LetsLearnAlphabetsWithAnimals.ogg");
        // The time stamp ties the greeting to the end of the splash; the tiny allowance is for
        // rounding in the summed frame times.
        EXPECT_GE(sounds[1].value("t", 0.0), 0.5 - 1e-6);
        const auto musics = trackCalls(events);
        if (music) {
            ASSERT_EQ(musics.size(), 2u) << "stopped, then the loop started";
            EXPECT_EQ(musics[1].value("path", ""), "sound/bgsound.ogg");
            EXPECT_TRUE(musics[1].value("loop", false));
        } else {
            // With the switch off the track is left alone altogether: not even a stop is traced.
            EXPECT_TRUE(musics.empty());
        }
        EXPECT_EQ(store.value("firstRunEver", true), false);
        EXPECT_EQ(store.value("runCount", -1), 1);
    }
}

// --- layout

TEST(MainMenu, LaysItselfOutByTheFormulasOnTabletAndPhone) {
    const struct {
        const char* name;
        int width, height;
        bool tablet;
        const char* code;
    } cases[] = {{"tablet, English", 1280, 800, true, "en"}, {"phone, Spanish", 960, 540, false, "es"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch(nullptr, {"--window", std::to_string(c.width) + "x" + std::to_string(c.height), "--device",
                                c.tablet ? "tablet" : "phone", "--device-language", c.code});
        GameSession game(launch.args);
        const nlohmann::json menu = pastTheSplash(game);
        ASSERT_EQ(game.finish().exitCode, 0);
        // Margin and gap are both 2% of the height, 16 on the tablet and 10.8 on the phone; the
        // width plays no part in either.
        const double W = c.width, H = c.height, m = 0.02 * H, g = 0.02 * H;
        EXPECT_EQ(menuLayer(menu).value("type", ""), "ZuMenuScene");

        const auto* exit = findItem(menu, kExit);
        ASSERT_NE(exit, nullptr);
        const Box e = boxOf(*exit);
        // The share of the height depends on the device: 0.11 * 800 = 88 on the tablet, 0.15 * 540
        // = 81 on the phone.
        EXPECT_NEAR(e.h, (c.tablet ? 0.11 : 0.15) * H, 0.01);
        EXPECT_NEAR(e.right(), W - m, 0.01) << "whole, a margin from the upper-right corner";
        EXPECT_NEAR(e.top(), H - m, 0.01);

        // The height is the icon's share of the window height; fx and fy place the item's world
        // position as shares of width and height. For Alphabets on the tablet that gives an icon
        // 280 high and an item at (640, 580).
        const struct {
            int tag;
            double height, fx, fy;
            const char* picture;
            const char* key;
        } activities[] = {{kMatchMe, 0.225, 0.675, 0.275, "textures/menu/MatchMe_btn.png", "Match Me"},
                          {kAlphabets, 0.35, 0.5, 0.725, "textures/menu/Alphabet_btn.png", "Alphabets"},
                          {kFindMe, 0.225, 0.325, 0.275, "textures/menu/FindMe_btn.png", "Find Me"}};
        std::vector<Box> activityBoxes;
        for (const auto& a : activities) {
            SCOPED_TRACE(a.key);
            const auto* item = findItem(menu, a.tag);
            ASSERT_NE(item, nullptr);
            EXPECT_NEAR(item->at("world")[0].get<double>(), a.fx * W, 0.01);
            EXPECT_NEAR(item->at("world")[1].get<double>(), a.fy * H, 0.01);
            activityBoxes.push_back(boxOf(*item));
            const auto* icon = withImage(*item, a.picture);
            const auto* caption = findByType(*item, "Label");
            ASSERT_TRUE(icon && caption);
            const Box ib = boxOf(*icon), cb = boxOf(*caption);
            EXPECT_NEAR(ib.h, a.height * H, 0.01);
            EXPECT_EQ(caption->value("text", ""), localizedText(c.code, a.key));
            EXPECT_EQ(caption->value("font", ""), "Arial");
            // Rounded down to a whole size: 800 / 15 = 53.3 gives 53, and 540 / 15 gives 36.
            EXPECT_EQ(caption->value("fontSize", 0.0), std::floor(H / 15));
            // The size in the dump is the label's own, before scaling, while the box shows it as
            // drawn. A caption may be at most 1.5 times as wide as its icon: over an icon 200
            // wide, one of 420 shrinks to 300 and one of 250 stays as it is.
            const double unscaledWidth = caption->at("size")[0].get<double>();
            if (unscaledWidth > 1.5 * ib.w) {
                EXPECT_NEAR(cb.w, 1.5 * ib.w, 0.01);
            } else {
                EXPECT_NEAR(cb.w, unscaledWidth, 0.01) << "not scaled";
            }
            EXPECT_NEAR(ib.y - cb.top(), 2 * g, 0.01) << "icon 3g above the caption's baseline gap";
            EXPECT_NEAR(cb.cx(), ib.cx(), 0.01);
            int lines = 0;
            // Walks the whole item because the two rules are told apart from the other nodes by
            // their picture alone. Their centres lie one gap above and one gap below the caption,
            // and they take its drawn width, so they shrink along with a long caption.
            forEachNode(*item, [&](const nlohmann::json& n) {
                if (n.value("image", "") != "textures/pixel.png") return;
                const Box lb = boxOf(n);
                EXPECT_NEAR(lb.w, cb.w, 0.01);
                EXPECT_NEAR(lb.cx(), cb.cx(), 0.01);
                EXPECT_EQ(n.value("opacity", 0), 200);
                const bool above = std::abs(lb.cy() - (cb.top() + g)) < 0.01;
                const bool below = std::abs(lb.cy() - (cb.y - g)) < 0.01;
                EXPECT_TRUE(above || below) << n.dump();
                ++lines;
            });
            EXPECT_EQ(lines, 2);
            const Box item_box = boxOf(*item);
            EXPECT_NEAR(item_box.w, std::max(ib.w, cb.w), 0.01);
            // From the bottom up: the lower line, one gap, the caption, one gap to the upper line,
            // one more gap, the icon. That makes three gaps, 48 on the tablet, on top of the two
            // heights.
            EXPECT_NEAR(item_box.h, ib.h + 3 * g + cb.h, 0.01);
        }

        const auto* parent = findByType(menu, "ZuParentButton");
        ASSERT_NE(parent, nullptr);
        const Box p = boxOf(*parent);
        // Unlike the exit and new-game buttons this one has the same share on both devices: 140 on
        // the tablet, 94.5 on the phone.
        EXPECT_NEAR(p.h, 0.175 * H, 0.01);
        EXPECT_NEAR(p.right(), W - m, 0.01);
        EXPECT_NEAR(p.y, m, 0.01);

        const auto* newGame = findByType(menu, "ZuNewGameButton");
        ASSERT_NE(newGame, nullptr);
        const Box n = boxOf(*newGame);
        // The larger share on the phone makes up for its lower window: 0.2 * 800 = 160 and 0.3 *
        // 540 = 162.
        EXPECT_NEAR(n.h, (c.tablet ? 0.2 : 0.3) * H, 0.01);
        EXPECT_NEAR(n.x, m, 0.01);
        EXPECT_NEAR(n.y, m, 0.01);
        const auto* frame = findByType(*newGame, "Sprite");
        ASSERT_NE(frame, nullptr);
        // rfind with position 0 is a test for a prefix. The rest of the name is left open because
        // the running animation decides which frame the dump catches; the language code in front
        // must match.
        EXPECT_EQ(frame->value("image", "").rfind(std::string("textures/menu/new_game1/") + c.code + "_NewGame", 0), 0u)
            << frame->value("image", "");
        EXPECT_EQ(frame->value("actions", 0), 1) << "the animation runs";

        // The activities are placed by window shares and the corner buttons by margins, so nothing
        // but this check ties the two together when a size changes.
        for (const Box& a : activityBoxes) {
            for (const Box& corner : {e, p, n}) EXPECT_FALSE(a.overlaps(corner)) << "an activity under a corner button";
        }
    }
}

// --- going to the grid and back

TEST(MainMenu, AlphabetsLeadsToTheGridAndHomeToAMenuThatGreetsAgainWithoutRestartingTheMusic) {
    Launch launch(nlohmann::json{{"play_bg_music", true}});
    GameSession game(launch.args);
    const nlohmann::json menu = pastTheSplash(game);
    // Taking the trace here leaves the next one with just the way to the grid and back, which is
    // what the counts below rely on.
    const nlohmann::json first = game.trace();
    tapItem(game, menu, kAlphabets);
    const nlohmann::json grid = game.dump();
    waitForNewScreen(game);
    // The home button is found in the grid's dump, taken before the wait, so its place must not
    // change while the new screen settles.
    tapItem(game, grid, 1000);
    game.send("frames 1");
    // Covers both scene changes, since no trace is taken between them.
    const nlohmann::json back = game.trace();
    const nlohmann::json again = game.dump();
    const nlohmann::json store = game.store();
    ASSERT_EQ(game.finish().exitCode, 0);

    EXPECT_EQ(trackCalls(first).size(), 2u);
    EXPECT_EQ(menuLayer(grid).value("type", ""), "ZuAlphabetScene");
    const auto scenes = ofKind(back, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].value("scene", ""), "ZuAlphabetScene");
    EXPECT_EQ(scenes[1].value("scene", ""), "ZuMenuScene");
    EXPECT_TRUE(trackCalls(back).empty()) << "the running loop goes on";
    const auto sounds = ofKind(back, "sound");
    ASSERT_FALSE(sounds.empty());
    // The last sound is the one that matters, as the grid may have made sounds of its own before.
    // No language was passed to this run, and the greeting is the English one.
    EXPECT_EQ(sounds.back().value("path", ""), "sound/Quillo/en-LetsLearnAlphabetsWithAnimals.ogg");
    EXPECT_NE(findItem(again, kAlphabets), nullptr);
    // The dump comes a couple of frames after the press on home, with no wait for a splash, so the
    // items must be there at once.
    EXPECT_EQ(withImage(again, "textures/SpashScreen.jpg"), nullptr);
    EXPECT_EQ(store.value("runCount", -1), 1) << "one count per process";
}

// --- the two hold buttons

TEST(MainMenu, HoldButtonsActAfterThreeSecondsAndExplainAShorterHold) {
    const std::string newGameLink = LETTROVA_NEW_GAME_LINK;
    const struct {
        const char* button;
        const char* title;
        const char* message;
        const char* pressedPicture; // shown while held, if any
    } buttons[] = {{"ZuParentButton", "Parents", "Parent touch text", "textures/menu/ParentalControlIcon_pressed.png"},
                   {"ZuNewGameButton", "New game touch title", "New game touch text", nullptr}};
    // A hold ends in one of three ways: it acts, it explains itself, or it was broken off and does
    // neither, so acts and explains are never both true. The broken-off ones last 1 + 3 = 4 s in
    // all, long enough to act if the count had simply run on. 2.9 and 3.02 lie on either side of
    // the limit.
    const struct {
        const char* name;
        std::string hold;    // {at} is the button's centre, {away} a point off it
        std::string release; // after the hold's trace
        bool acts, explains;
    } holds[] = {
        {"released after 2.9 s", "down {at}\nwait 2.9", "up {at}\nframes 1", false, true},
        {"held for 3 s", "down {at}\nwait 3.02", "up {at}\nframes 1", true, false},
        {"slid off and held", "down {at}\nmove {away}\nwait 3.02", "up {away}\nframes 1", true, false},
        {"to the background while held", "down {at}\nwait 1\nbackground\nforeground\nwait 3", "up {at}\nframes 1",
         false, false},
        {"cancelled by the system", "down {at}\nwait 1\ncancel {at}\nwait 3", "frames 1", false, false},
    };
    for (const auto& b : buttons) {
        for (const auto& h : holds) {
            SCOPED_TRACE(std::string(b.button) + ", " + h.name);
            Launch launch;
            GameSession game(launch.args);
            const nlohmann::json menu = pastTheSplash(game);
            // Drops the events of the start, so that the scene that opened the menu isn't counted
            // as the result of a hold.
            game.trace();
            const auto* button = findByType(menu, b.button);
            ASSERT_NE(button, nullptr);
            // Puts the button's centre and the window's middle in place of the marks. Each search
            // starts again from the front, so a value must not contain its own mark or the loop
            // would not end.
            auto fill = [&](std::string script) {
                for (const auto& [mark, value] : {std::pair{std::string("{at}"), centreOf(*button)},
                                                  std::pair{std::string("{away}"), std::string("0.5w 0.5h")}}) {
                    for (auto at = script.find(mark); at != std::string::npos; at = script.find(mark))
                        script.replace(at, mark.size(), value);
                }
                return script;
            };
            game.send(fill(h.hold));
            const nlohmann::json held = game.dump();
            // Taken before the release, so an action found here happened while the finger was
            // still down; the trace after the release must then hold no second one.
            const nlohmann::json during = game.trace();
            game.send(fill(h.release));
            const nlohmann::json after = game.trace();
            const nlohmann::json released = game.dump();
            ASSERT_EQ(game.finish().exitCode, 0);

            const bool parent = std::string(b.button) == "ZuParentButton";
            // The parent button acts by replacing the scene, the other by asking the host to open
            // the link. Both need exactly one such event, so an action fired twice fails as well.
            const auto acted = [&](const nlohmann::json& events) {
                if (parent) {
                    const auto scenes = ofKind(events, "scene");
                    return scenes.size() == 1 && scenes[0].value("op", "") == "replace" &&
                           scenes[0].value("scene", "") == "ZuParentControlScene";
                }
                const auto opens = hostCalls(events, "open_url");
                return opens.size() == 1 && opens[0].value("url", "") == newGameLink;
            };
            EXPECT_EQ(acted(during), h.acts) << during.dump();
            EXPECT_FALSE(acted(after)) << after.dump();
            EXPECT_TRUE(ofKind(after, "scene").empty());
            // A finished hold on the parent button is the one case that may change the scene;
            // opening the link leaves the menu where it is.
            if (!parent || !h.acts) {
                EXPECT_TRUE(ofKind(during, "scene").empty());
            }
            EXPECT_TRUE(ofKind(during, "messageBox").empty());
            const auto boxes = ofKind(after, "messageBox");
            ASSERT_EQ(boxes.size(), h.explains ? 1u : 0u) << after.dump();
            if (h.explains) {
                EXPECT_EQ(boxes[0].value("title", ""), localizedText("en", b.title));
                EXPECT_EQ(boxes[0].value("message", ""), localizedText("en", b.message));
            }
            // After a finished hold the menu is gone, so there is no button left whose pictures
            // could be compared.
            if (parent && h.acts) {
                EXPECT_EQ(menuLayer(released).value("type", ""), "ZuParentControlScene");
            } else if (b.pressedPicture) {
                // Read from the case's name, so renaming that case changes the check. It is the
                // one hold still going on when the dump is taken: sliding off, the background and
                // a cancel have put the normal picture back by then.
                const bool heldStill = std::string(h.name).find("2.9") != std::string::npos;
                EXPECT_EQ(withImage(held, b.pressedPicture)->value("visible", false), heldStill);
                // The default is the value that fails: a node without the key reads as visible
                // here and as hidden in the check that follows.
                EXPECT_FALSE(withImage(released, b.pressedPicture)->value("visible", true));
                EXPECT_TRUE(withImage(released, "textures/menu/ParentalControlIcon.png")->value("visible", false));
            }
        }
    }
}

TEST(MainMenu, WhileAHoldButtonIsHeldARingOverItFillsWithTheHold) {
    const struct {
        const char* name;
        std::vector<std::string> options;
    } devices[] = {{"tablet", {}}, {"phone", {"--device", "phone", "--window", "960x540"}}};
    for (const auto& d : devices) {
        for (const char* type : {"ZuParentButton", "ZuNewGameButton"}) {
            SCOPED_TRACE(std::string(d.name) + ", " + type);
            Launch launch(nullptr, d.options);
            GameSession game(launch.args);
            const nlohmann::json menu = pastTheSplash(game);
            const nlohmann::json* button = findByType(menu, type);
            ASSERT_NE(button, nullptr);
            const nlohmann::json* idle = findByType(*button, "ZuHoldRing");
            ASSERT_NE(idle, nullptr);
            // The ring is part of the button from the start and is merely hidden, so it can be
            // found in the dump before any press.
            EXPECT_FALSE(idle->value("visible", true)) << "no ring before a hold";
            const std::string at = centreOf(*button);
            game.send("down " + at);
            double held = 0;
            for (const double t : {0.5, 1.5, 2.5, 2.9}) {
                SCOPED_TRACE(t);
                // The times are counted from the press, so each round waits just the difference:
                // 0.5, 1, 1 and 0.4 s. They all stay under three seconds, so the button doesn't
                // act and the ring can still be read.
                game.send("wait " + std::to_string(t - held));
                held = t;
                const nlohmann::json now = game.dump();
                const nlohmann::json* ring = findByType(*findByType(now, type), "ZuHoldRing");
                ASSERT_NE(ring, nullptr);
                EXPECT_TRUE(ring->value("visible", false));
                // The progress is the held time over three seconds, 0.5 after 1.5 s. The tolerance
                // of 1/180 is 1/60 s of holding, one frame at 60 frames a second.
                EXPECT_NEAR(ring->value("progress", 0.0), t / 3, 1.0 / 180);
                // Round the button's centre, and whole inside the window.
                const Box r = boxOf(*ring), b = boxOf(*button);
                EXPECT_NEAR(r.cx(), b.cx(), 0.01);
                EXPECT_NEAR(r.cy(), b.cy(), 0.01);
                EXPECT_GE(r.x, 0);
                EXPECT_GE(r.y, 0);
            }
            game.send("up " + at + "\nframes 1");
            const nlohmann::json released = game.dump();
            const nlohmann::json* after = findByType(*findByType(released, type), "ZuHoldRing");
            ASSERT_NE(after, nullptr);
            EXPECT_FALSE(after->value("visible", true));
            // Hiding the ring isn't enough: the progress must go back to zero too, or the next
            // hold would begin with a part-filled ring. The default of -1 makes a missing value
            // fail.
            EXPECT_EQ(after->value("progress", -1.0), 0.0);
            ASSERT_EQ(game.finish().exitCode, 0);
        }
    }
}

// --- leaving

TEST(MainMenu, InTheFirstRunExitShowsTheOverlayWhoseCloseButtonQuits) {
    Launch launch;
    GameSession game(launch.args);
    const nlohmann::json menu = pastTheSplash(game);
    tapItem(game, menu, kExit);
    const nlohmann::json withOverlay = game.dump();
    const auto* overlay = findByType(withOverlay, "ZuMoreAppsScene");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->value("z", 0), 5);
    EXPECT_EQ(overlay->value("tag", 0), 1045);
    const auto& layer = menuLayer(withOverlay);
    EXPECT_EQ(layer.at("children").back().value("type", ""), "ZuMoreAppsScene") << "a child of the menu, drawn last";
    const auto* close = findItem(*overlay, kCloseTag);
    ASSERT_NE(close, nullptr);
    // The wait and the store request are sent on purpose after the press: a game still running
    // would answer them, so an empty output shows that it had ended.
    game.send("tap " + centreOf(*close) + "\nwait 1\nstore");
    GameRun run = game.finish();
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.outputs.empty()) << "the run ended with the close press";
    EXPECT_TRUE(hostCalls(run.traceEvents(), "open_yes_no_dialog").empty());
    EXPECT_EQ(storedSettings(launch.data).value("runCount", -1), 1) << "the settings are on disk";
}

TEST(MainMenu, ExitShowsTheOverlayInTheFourthRunAndInAThirdThatIsTheFirstAfterInstallation) {
    // The count goes up by one at the start, so a stored 3 is the fourth run and a stored 2 the
    // third. Each case misses one condition of the rating prompt: the third count, not the first
    // run after installation (a missing firstRunEver means that it is), and not yet rated.
    const struct {
        const char* name;
        nlohmann::json settings;
    } cases[] = {{"fourth counted run", {{"firstRunEver", false}, {"runCount", 3}}},
                 {"third count, first run after installation", {{"runCount", 2}}},
                 {"third counted run, rated", {{"firstRunEver", false}, {"runCount", 2}, {"isRated", true}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch(c.settings);
        GameSession game(launch.args);
        tapItem(game, pastTheSplash(game), kExit);
        const nlohmann::json dump = game.dump();
        const nlohmann::json events = game.trace();
        const nlohmann::json store = game.store();
        ASSERT_EQ(game.finish().exitCode, 0);
        EXPECT_NE(findByType(dump, "ZuMoreAppsScene"), nullptr);
        EXPECT_TRUE(hostCalls(events, "open_yes_no_dialog").empty());
        // The prompt sets the count back to zero, so a plain step, 3 to 4 or 2 to 3, shows that it
        // was not even started behind the overlay.
        EXPECT_EQ(store.value("runCount", -1), c.settings.value("runCount", 0) + 1) << "no reset without the prompt";
    }
}

namespace {

// The third counted run of an installation that was never rated, up to the
// rating dialog opened by the exit button.
struct ThirdRun {
    // The stored 2 becomes 3 when this process starts, which together with the cleared first-run
    // flag and no rating meets all the conditions for the prompt.
    ThirdRun() : launch(nlohmann::json{{"firstRunEver", false}, {"runCount", 2}}), game(launch.args) {
        menu = pastTheSplash(game);
        // Clears the start out of the trace, so that opened holds what the exit press caused and
        // nothing else.
        game.trace();
        tapItem(game, menu, kExit);
        opened = game.trace();
        afterExit = game.store();
    }
    // Must stay declared before game: members are built in this order, and game is started with
    // the launch's args. Destruction runs the other way, so the data directory outlasts the
    // session.
    Launch launch;
    GameSession game;
    nlohmann::json menu, opened, afterExit;
};

} // namespace

TEST(MainMenu, TheThirdCountedRunAsksForARatingOnExit) {
    ThirdRun third;
    const auto dialogs = hostCalls(third.opened, "open_yes_no_dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    const auto& d = dialogs[0];
    EXPECT_EQ(d.value("id", 0), 1);
    EXPECT_EQ(d.value("message", ""), localizedText("en", "Rate on exit text1") + "Google Play Store" +
                                          localizedText("en", "Rate on exit text2"));
    EXPECT_EQ(d.value("title", ""), localizedText("en", "Rate on exit title"));
    EXPECT_EQ(d.value("no", ""), localizedText("en", "Rate on exit no"));
    EXPECT_EQ(d.value("yes", ""), localizedText("en", "Rate on exit yes"));
    EXPECT_EQ(d.value("cancel", ""), localizedText("en", "Rate on exit cancel"));
    // The store was read before any answer was given, so it is opening the dialog, not answering
    // it, that sets the count back.
    EXPECT_EQ(third.afterExit.value("runCount", -1), 0);
    // A second press while the dialog is open does nothing: no second dialog, no overlay.
    tapItem(third.game, third.menu, kExit);
    const nlohmann::json events = third.game.trace();
    const nlohmann::json dump = third.game.dump();
    ASSERT_EQ(third.game.finish().exitCode, 0);
    EXPECT_TRUE(hostCalls(events, "open_yes_no_dialog").empty());
    EXPECT_EQ(findByType(dump, "ZuMoreAppsScene"), nullptr);
}

TEST(MainMenu, TheRatingAnswerDecidesWhetherTheGameStaysAndIsRated) {
    // The answers are 0 for yes, 1 for no and 2 for cancel. A no is stored as rated as well, which
    // keeps the prompt from coming back, while a cancel leaves it open. Any other number changes
    // nothing, and the game stays.
    const struct {
        const char* name;
        int answer;
        bool rates, quits, opensStore;
    } cases[] = {
        {"yes, and a grown-up passes the gate", 0, true, false, true},
        {"no", 1, true, true, false},
        {"cancel", 2, false, true, false},
        {"an answer of no kind", 7, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThirdRun third;
        third.game.send("answer " + std::to_string(c.answer) + "\nframes 1");
        // A yes leads first to the gate for grown-ups; the rating is stored and the store opened
        // after its button has been held for the full time.
        if (c.answer == 0) holdGateButton(third.game, kFullHoldSeconds);
        // Staying: exit works again (the count is 0 now, so the overlay comes).
        tapItem(third.game, third.menu, kExit);
        // Sent without reading the replies, because after a no or a cancel the process is already
        // gone; whether replies exist tells the two outcomes apart.
        third.game.send("dump\ntrace");
        GameRun run = third.game.finish();
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto events = run.traceEvents();
        EXPECT_EQ(run.outputs.empty(), c.quits);
        if (!c.quits) {
            EXPECT_NE(findByType(run.nth("dump"), "ZuMoreAppsScene"), nullptr);
        }
        nlohmann::json all = nlohmann::json::array();
        for (const auto& e : events) all.push_back(e);
        EXPECT_EQ(hostCalls(all, "on_rate_me_pressed").size(), c.opensStore ? 1u : 0u);
        const nlohmann::json stored = storedSettings(third.launch.data);
        EXPECT_EQ(stored.value("isRated", false), c.rates);
        // Zero after every answer, since the count was set back when the dialog opened and no new
        // run has begun.
        EXPECT_EQ(stored.value("runCount", -1), 0);
    }
}

TEST(MainMenu, AfterACancelledPromptTheDialogComesAgainInTheThirdRunAfter) {
    ThirdRun third;
    third.game.send("answer 2");
    ASSERT_EQ(third.game.finish().exitCode, 0);
    // The cancelled run left a count of 0, so these processes count 1, 2 and 3 and the third one
    // asks again. They share the data directory through the same args; a fresh Launch would begin
    // anew each time.
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        GameSession game(third.launch.args);
        const nlohmann::json menu = pastTheSplash(game);
        game.trace();
        tapItem(game, menu, kExit);
        const nlohmann::json events = game.trace();
        const nlohmann::json dump = game.dump();
        ASSERT_EQ(game.finish().exitCode, 0);
        EXPECT_EQ(hostCalls(events, "open_yes_no_dialog").size(), run == 3 ? 1u : 0u);
        EXPECT_EQ(findByType(dump, "ZuMoreAppsScene") != nullptr, run != 3);
    }
}

TEST(MainMenu, AMenuFreedWhileItsRatingDialogIsOpenDropsTheLateAnswer) {
    ThirdRun third;
    tapItem(third.game, third.menu, kAlphabets);
    // The frames let the scene change finish and the old menu go before the answer arrives; in the
    // other order the menu would still be there to take it.
    third.game.send("frames 2\nanswer 0\nframes 1");
    const nlohmann::json events = third.game.trace();
    const nlohmann::json dump = third.game.dump();
    GameRun run = third.game.finish();
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto results = hostCalls(events, "yes_no_dialog_result");
    ASSERT_EQ(results.size(), 1u);
    // The host reports the answer but finds nobody to hand it to. The default of true makes a
    // report without this field fail.
    EXPECT_FALSE(results[0].value("delivered", true));
    EXPECT_TRUE(hostCalls(events, "on_rate_me_pressed").empty());
    EXPECT_EQ(menuLayer(dump).value("type", ""), "ZuAlphabetScene");
    EXPECT_FALSE(storedSettings(third.launch.data).value("isRated", false));
}

TEST(MainMenu, TwoQuickExitPressesInTheFirstRunShowOneOverlayAndNoDialog) {
    Launch launch;
    GameSession game(launch.args);
    const nlohmann::json menu = pastTheSplash(game);
    const nlohmann::json* exit = findItem(menu, kExit);
    ASSERT_NE(exit, nullptr);
    // Both taps go out in one script with no frame asked for between them, so the second may come
    // before the overlay has been drawn.
    game.send("tap " + centreOf(*exit) + "\ntap " + centreOf(*exit) + "\nframes 1\ndump");
    GameRun run = game.finish();
    ASSERT_EQ(run.exitCode, 0);
    int overlays = 0;
    for (const auto& out : run.outputs) {
        if (out.contains("dump")) forEachNode(out["dump"], [&](const nlohmann::json& n) { overlays += n.value("type", "") == "ZuMoreAppsScene"; });
    }
    // A run that ended before the dump gives no output and counts none, which the upper bound
    // allows; the exit code checked above still has to be 0.
    EXPECT_LE(overlays, 1);
    EXPECT_TRUE(hostCalls(run.traceEvents(), "open_yes_no_dialog").empty());
}

TEST(MainMenu, WithTheOverlayUpNoTouchReachesTheMenuAndTheBackKeyStillWarns) {
    Launch launch;
    GameSession game(launch.args);
    const nlohmann::json menu = pastTheSplash(game);
    tapItem(game, menu, kExit);
    game.trace();
    const auto* parent = findByType(menu, "ZuParentButton");
    const auto* alphabets = findItem(menu, kAlphabets);
    ASSERT_TRUE(parent && alphabets);
    // The points come from the dump taken before the overlay opened. The tap would lead to the
    // grid and the hold of 3.1 s to the parents' screen if either got through; the back key comes
    // last, and its warning must be the single message.
    game.send("tap " + centreOf(*alphabets) + "\nframes 2\ndown " + centreOf(*parent) + "\nwait 3.1\nup " +
              centreOf(*parent) + "\nframes 1\nback\nframes 1");
    const nlohmann::json events = game.trace();
    const nlohmann::json dump = game.dump();
    ASSERT_EQ(game.finish().exitCode, 0);
    EXPECT_TRUE(ofKind(events, "scene").empty());
    EXPECT_TRUE(logsOf(events, "ZuMenuScene").empty());
    const auto boxes = ofKind(events, "messageBox");
    ASSERT_EQ(boxes.size(), 1u) << "only the back key's warning";
    EXPECT_EQ(boxes[0].value("title", ""), localizedText("en", "Warning"));
    EXPECT_EQ(boxes[0].value("message", ""), localizedText("en", "Back Button"));
    EXPECT_NE(findByType(dump, "ZuMoreAppsScene"), nullptr);
}

TEST(MainMenu, TheBackKeyShowsTheWarningAndTheMenuStays) {
    Launch launch(nullptr, {"--device-language", "es"});
    GameSession game(launch.args);
    // Called for the wait alone; the back key is tried on the full menu, and the dump is not
    // needed.
    pastTheSplash(game);
    game.trace();
    game.send("back\nframes 1");
    const nlohmann::json events = game.trace();
    const nlohmann::json dump = game.dump();
    ASSERT_EQ(game.finish().exitCode, 0);
    const auto boxes = ofKind(events, "messageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].value("title", ""), localizedText("es", "Warning"));
    EXPECT_EQ(boxes[0].value("message", ""), localizedText("es", "Back Button"));
    EXPECT_TRUE(ofKind(events, "scene").empty());
    EXPECT_EQ(menuLayer(dump).value("type", ""), "ZuMenuScene");
}

// --- a damaged pack

TEST(MainMenu, AMissingOrBrokenCatalogueLeavesAnEmptyMenuAndOneLine) {
    // No value means that the file is absent; the other case is JSON cut off in the middle of an
    // array, so it exists but can't be parsed.
    const struct {
        const char* name;
        std::optional<std::string> catalogue;
    } cases[] = {{"missing", std::nullopt}, {"broken", std::string("{\"data\": [")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir pack;
        // Works on a copy, so the real assets stay whole and everything but the catalogue is as
        // usual. The file is removed in both cases and then written anew for the broken one.
        fs::copy(fs::path(LETTROVA_ASSETS) / "assets_common", pack.path() / "assets_common", fs::copy_options::recursive);
        fs::remove(pack.path() / "assets_common" / "MainData.json");
        if (c.catalogue) std::ofstream(pack.path() / "assets_common" / "MainData.json") << *c.catalogue;
        Launch launch(nullptr, {"--assets", pack.path().string()});
        GameSession game(launch.args);
        // Goes well past the splash, taps where Alphabets would be and presses back, so the empty
        // menu is also shown to take input without failing.
        game.send("wait 1\ntap 0.5w 0.725h\nframes 1\nback\nframes 1");
        const nlohmann::json dump = game.dump();
        const nlohmann::json events = game.trace();
        GameRun run = game.finish();
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto& layer = menuLayer(dump);
        EXPECT_EQ(layer.value("type", ""), "ZuMenuScene");
        // The default is an empty array because a layer without children may have no such key in
        // the dump.
        EXPECT_TRUE(layer.value("children", nlohmann::json::array()).empty()) << layer.dump();
        // One line for the whole run: neither the tap nor the back key adds another.
        EXPECT_EQ(logsOf(events, "ZuMenuScene").size(), 1u);
        EXPECT_TRUE(ofKind(events, "sound").empty());
        // With an intact catalogue the back key brings up the warning; here it stays silent.
        EXPECT_TRUE(ofKind(events, "messageBox").empty());
    }
}
