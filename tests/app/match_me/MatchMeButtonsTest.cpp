// Match Me's buttons and the back key through the headless program: home,
// refresh and the new deal replace the scene, also in the middle of flights
// and celebrations; the back key only warns.
#include "MatchMeTable.h"
#include "tests/app/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace matchme;

namespace {

// Joins operation and scene name, as in "replace ZuMenuScene", so one comparison checks both the
// kind of change and that there was no other.
std::vector<std::string> scenesOf(const nlohmann::json& trace) {
    std::vector<std::string> scenes;
    for (const auto& e : eventsOf(trace, "scene")) scenes.push_back(e.value("op", "") + " " + e.value("scene", ""));
    return scenes;
}

// Finds the button in a fresh dump, so it works on whatever scene is up. A failed ASSERT leaves
// only this helper: the test is marked as failed, but its next lines still run.
void tapButton(GameSession& game, int tag) {
    const nlohmann::json dump = game.dump();
    const nlohmann::json* item = button(dump, tag);
    ASSERT_NE(item, nullptr) << "no button " << tag;
    game.send("tap " + centreOf(*item) + "\nframes 2");
}

} // namespace

TEST(MatchMeButtons, HomeInAGameGivesAFreshLevelSelectionAndHomeThereTheMainMenu) {
    TempDir data;
    GameSession game({"--data-dir", data.path().string()});
    openMatchMe(game);
    chooseLevel(game, 2);
    game.send("frames 20"); // the cards are still flying in
    // Drops the events of opening the game and choosing the level, so that only the scene change
    // caused by home remains.
    game.trace();
    tapButton(game, kHomeTag);
    const nlohmann::json toSelection = game.trace();
    const nlohmann::json selection = game.dump();
    // The next tap is meant for the home button of the new scene, so that scene has to be up
    // first.
    waitForNewScreen(game);
    tapButton(game, kHomeTag);
    const nlohmann::json toMenu = game.trace();
    const nlohmann::json menu = game.dump();
    // Dumps and traces are copies, so they are gathered first and examined after the program has
    // ended. A crash while cards were in flight shows up here.
    ASSERT_EQ(game.finish().exitCode, 0);

    EXPECT_EQ(scenesOf(toSelection), std::vector<std::string>{"replace ZuMatchMeScene"});
    const nlohmann::json* layer = scene(selection);
    ASSERT_NE(layer, nullptr);
    // The default -1 is no expected value, so a missing field fails instead of passing as 0.
    EXPECT_EQ(layer->value("inGame", -1), 0);
    EXPECT_TRUE(cardsOf(selection).empty());
    // The level buttons carry the level's number as their tag.
    for (int level = 0; level < 3; ++level) EXPECT_NE(button(selection, level), nullptr) << level;

    EXPECT_EQ(scenesOf(toMenu), std::vector<std::string>{"replace ZuMenuScene"});
    EXPECT_EQ(scene(menu), nullptr);
}

TEST(MatchMeButtons, RefreshStopsEverySoundAndDealsTheSameLevelAgain) {
    const struct {
        const char* name;
        bool duringTheCelebration;
    } cases[] = {{"while the cards fly in", false}, {"while the celebration runs", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        GameSession game({"--data-dir", data.path().string(), "--seed", "3"});
        openMatchMe(game);
        chooseLevel(game, 1);
        if (c.duringTheCelebration) {
            // The cards of level 1 first lie face up and then turn over. The extra 0.05 s makes
            // sure the turn has ended before the first tap.
            game.send("wait " + std::to_string(kFaceUpSeconds[1] + kFlipSeconds + 0.05f));
            const auto cards = cardsOf(game.dump());
            for (const Card& card : cards) {
                // Every pair appears twice in the list, once from each card. With tags 3 and 7,
                // card 3 taps both and card 7 is skipped, because its tag is greater than its
                // partner's.
                if (card.tag > card.pair) continue;
                tapCard(game, game.dump(), card.tag);
                // Gives the game a frame to take the first card before its partner is tapped,
                // whose position then comes from a new dump.
                game.send("frames 1");
                tapCard(game, game.dump(), card.pair);
            }
            game.send("wait 1.2"); // the effects run for 0.45 s
        } else {
            game.send("frames 20");
        }
        game.trace();
        tapButton(game, kRefreshTag);
        const nlohmann::json events = game.trace();
        const nlohmann::json dump = game.dump();
        ASSERT_EQ(game.finish().exitCode, 0);

        const auto sounds = soundsOf(events);
        // soundsOf lists the stop as an entry of its own. It must come first, since a stop after
        // the greeting would silence that too.
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0].path, "stopAll");
        EXPECT_EQ(sounds[1].path, "sound/minigames/level_selection/en-alright_lets_go_then.ogg");
        EXPECT_EQ(scenesOf(events), std::vector<std::string>{"replace ZuMatchMeScene"});
        const nlohmann::json* layer = scene(dump);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->value("level", -1), 1);
        EXPECT_EQ(layer->value("inGame", -1), 1);
        // A full deal of six again, even though in the second case all the pairs had been found.
        EXPECT_EQ(cardsOf(dump).size(), 6u);
    }
}

TEST(MatchMeButtons, TheBackKeyShowsOneWarningAndChangesNothing) {
    for (const bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "in a game" : "on the level selection");
        TempDir data;
        // French makes sure that the warning's title and message follow the device language.
        GameSession game({"--data-dir", data.path().string(), "--device-language", "fr"});
        openMatchMe(game);
        if (inGame) chooseLevel(game, 0);
        game.send("frames 2");
        const nlohmann::json before = game.dump();
        game.trace();
        game.send("back\nframes 2");
        const nlohmann::json events = game.trace();
        const nlohmann::json after = game.dump();
        ASSERT_EQ(game.finish().exitCode, 0);

        const auto boxes = eventsOf(events, "messageBox");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].value("title", ""), localizedText("fr", "Warning"));
        EXPECT_EQ(boxes[0].value("message", ""), localizedText("fr", "Back Button"));
        EXPECT_TRUE(scenesOf(events).empty());
        ASSERT_NE(scene(after), nullptr);
        // The two defaults differ on purpose: if the field were missing from both dumps, -1 and -2
        // would still not match.
        EXPECT_EQ(scene(after)->value("inGame", -1), scene(before)->value("inGame", -2));
        EXPECT_EQ(cardsOf(after).size(), cardsOf(before).size());
    }
}

TEST(MatchMeButtons, SettingsLayTheParentsAreaOverTheLevelSelectionWhichRestsUntilItCloses) {
    TempDir data;
    GameSession game({"--data-dir", data.path().string(), "--device-language", "en"});
    openMatchMe(game);
    // Taken before the overlay opens, it supplies the places of the home and level buttons that
    // are later tapped through the overlay.
    const nlohmann::json selection = game.dump();
    tapButton(game, kSettingsTag);
    const nlohmann::json opened = game.trace();
    const nlohmann::json withOverlay = game.dump();

    // Below the overlay nothing answers: not home, not a level, not the back key twice.
    game.send("tap " + centreOf(*button(selection, kHomeTag)) + "\nframes 2");
    game.send("tap " + centreOf(*button(selection, 2)) + "\nframes 2");
    game.send("back\nframes 2");
    const nlohmann::json whileOpen = game.trace();

    // The parents choose capitals, then close the overlay with its back button.
    const nlohmann::json* capitals = findNode(withOverlay, [](const nlohmann::json& n) {
        return n.value("type", "") == "ZuCheckbox" && n.value("tag", -1) == 0;
    });
    ASSERT_NE(capitals, nullptr) << "the Match Me mode boxes";
    game.send("tap " + centreOf(*capitals) + "\nframes 2");
    const nlohmann::json* overlay = findNode(withOverlay, [](const nlohmann::json& n) {
        return n.value("type", "") == "ZuParentControlScene";
    });
    ASSERT_NE(overlay, nullptr);
    // Searches only inside the overlay, because the level selection below has a button with tag 0
    // too. The mode box just tapped also has that tag, hence the test on the type.
    const nlohmann::json* back = findNode(*overlay, [](const nlohmann::json& n) {
        return n.value("tag", -1) == 0 && n.contains("enabled") && n.value("type", "") != "ZuCheckbox";
    });
    ASSERT_NE(back, nullptr) << "the overlay's back button";
    game.send("tap " + centreOf(*back) + "\nframes 2");
    const nlohmann::json closed = game.dump();
    // Drops what closing the overlay caused, so the single warning counted later comes from the
    // second back press.
    game.trace();
    game.send("back\nframes 2");
    const nlohmann::json backAfter = game.trace();
    chooseLevel(game, 2);
    game.send("frames 2");
    const nlohmann::json played = game.trace();
    const auto cards = cardsOf(game.dump());
    const nlohmann::json store = game.store();
    ASSERT_EQ(game.finish().exitCode, 0);

    EXPECT_TRUE(eventsOf(opened, "scene").empty()) << "an overlay, no new scene";
    const nlohmann::json* layer = scene(withOverlay);
    ASSERT_NE(layer, nullptr);
    // The last child is the overlay, and its z of 10 has to keep it above the level selection.
    const auto& top = layer->at("children").back();
    EXPECT_EQ(top.value("type", ""), "ZuParentControlScene");
    EXPECT_EQ(top.value("z", 0), 10);

    EXPECT_TRUE(eventsOf(whileOpen, "scene").empty());
    EXPECT_TRUE(soundsOf(whileOpen).empty()) << "no level was chosen";
    EXPECT_EQ(eventsOf(whileOpen, "messageBox").size(), 1u) << "one warning for one press";

    EXPECT_EQ(findNode(closed, [](const nlohmann::json& n) { return n.value("type", "") == "ZuParentControlScene"; }),
              nullptr);
    EXPECT_EQ(eventsOf(backAfter, "messageBox").size(), 1u) << "the scene takes the back key again";
    EXPECT_FALSE(soundsOf(played).empty()) << "the levels answer again";
    // The mode box with tag 0 was tapped, and the same number has to be in the store.
    EXPECT_EQ(store.value("match_mode", -1), 0);
    ASSERT_EQ(cards.size(), 8u);
    // Picture cards have a texture path as their content. None may appear here, which shows that
    // the new mode already holds for the first deal after closing.
    for (const Card& card : cards) EXPECT_FALSE(startsWith(card.content, "textures/")) << "capitals, as just chosen";
}
