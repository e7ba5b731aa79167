// The alphabet grid as the headless program shows it, reached from the menu.
#include "GameRun.h"
#include "GameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Each test starts the headless game, goes through the menu to the alphabet grid, sends script
// commands and checks the dumps and traces that come back. Most tests go through showGrid, which
// runs one game to its end, and then lettersOf, which turns the dump into a map from tag to
// letter. The tag is the letter's index, so row and column follow from dividing it by seven. The
// home button test keeps its session open instead, because it must read the button's position from
// one dump before it can tap it.
struct Letter {
    std::string text;
    float x = 0, y = 0, scale = 0;
    std::vector<int> color;
};

// The letter items of the grid by tag, read from a dump.
std::map<int, Letter> lettersOf(const nlohmann::json& dump) {
    // The map holds copies, so it stays valid after the dump it was read from is gone. If two
    // items shared a tag, the one visited later would replace the earlier.
    std::map<int, Letter> letters;
    forEachNode(dump, [&](const nlohmann::json& node) {
        if (node.value("type", "") != "MenuItemSprite" && node.value("type", "") != "MenuItem") return;
        const int tag = node.value("tag", -1);
        // Letters use tags from 0 up, while the home button has tag 1000, so this bound keeps it
        // out of the letter count. Items without a tag read as -1 and drop out too.
        if (tag < 0 || tag >= 1000) return;
        Letter letter;
        letter.x = node["pos"][0];
        letter.y = node["pos"][1];
        letter.scale = node["scale"][0];
        // The text and colour sit on a Label nested in the item, not on the item itself. An item
        // without a Label stays in the map with empty text and colour.
        forEachNode(node, [&](const nlohmann::json& inner) {
            if (inner.value("type", "") == "Label") {
                letter.text = inner.value("text", "");
                letter.color = inner["color"].get<std::vector<int>>();
            }
        });
        letters[tag] = letter;
    });
    return letters;
}

// The grid as a user reaches it, through the menu's Alphabets button; what
// the run printed before the grid came up is left out.
GameRun showGrid(const std::string& deviceLanguage, const std::string& window, const std::string& extra = "",
                 const nlohmann::json& settings = nullptr, const std::vector<std::string>& options = {}) {
    // Declared before the session, so the directory is removed only after the game using it has
    // been destroyed.
    TempDir data;
    // Settings must be on disk before the game starts. With the default null no file is written,
    // and the run begins as a first launch.
    if (!settings.is_null()) writeSettings(data, settings);
    std::vector<std::string> args = {"--data-dir", data.path().string(), "--device-language", deviceLanguage,
                                     "--window", window};
    args.insert(args.end(), options.begin(), options.end());
    GameSession game(args);
    openGridFromMenu(game);
    // The text in extra runs between the first frames and the final dump, so it must end with a
    // newline or its last command would merge with the word dump.
    game.send("frames 2\n" + extra + "dump\ntrace\n");
    return game.finish();
}

} // namespace

TEST(AlphabetGrid, EnglishFillsFourRowsOfSevenFromTheUpperLeft) {
    GameRun run = showGrid("en", "1280x800");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto letters = lettersOf(run.nth("dump"));
    ASSERT_EQ(letters.size(), 26u);
    // Seven columns have six gaps and four rows have three. At 1280x800 the grid is 1024 wide and
    // 440 high, letter 0 sits at (128, 566), and the steps are about 170.67 and 146.67.
    const float W = 1280, H = 800, gw = 0.8f * W, gh = 0.55f * H, cs = gw / 6, rs = gh / 3;
    for (const auto& [i, letter] : letters) {
        EXPECT_NEAR(letter.x, (W - gw) / 2 + static_cast<float>(i % 7) * cs, 0.01) << i;
        // Integer division gives the row: letter 21 is in row 3, at 566 - 440 = 126. Rows go down
        // as y falls, since y is measured from the bottom.
        EXPECT_NEAR(letter.y, H - 0.65f * (H - gh) - static_cast<float>(i / 7) * rs, 0.01) << i;
    }
    EXPECT_EQ(letters.at(21).text, "V");
    EXPECT_EQ(letters.at(25).text, "Z");
    EXPECT_NEAR(letters.at(21).x, letters.at(0).x, 0.01) << "V opens the last row";
    EXPECT_NEAR(letters.at(0).y - letters.at(21).y, gh, 0.01) << "the last row lies 0.55 H below the first";
}

TEST(AlphabetGrid, SpanishHasFiveSmallerRowsWithItsOwnLetters) {
    GameRun english = showGrid("en", "1280x800");
    GameRun spanish = showGrid("es", "1280x800");
    ASSERT_EQ(spanish.exitCode, 0) << spanish.stderrText;
    const auto en = lettersOf(english.nth("dump"));
    const auto es = lettersOf(spanish.nth("dump"));
    ASSERT_EQ(es.size(), 29u);
    EXPECT_EQ(es.at(3).text, "Ch");
    EXPECT_EQ(es.at(13).text, "LL");
    EXPECT_EQ(es.at(16).text, "Ñ");
    EXPECT_EQ(es.at(28).text, "Z");
    // Four rows of seven hold 28 letters, so index 28 starts the fifth row. The total height stays
    // 440, which leaves a row step of 110 instead of about 146.67.
    EXPECT_NEAR(es.at(28).x, es.at(0).x, 0.01) << "Z alone in the fifth row";
    EXPECT_NEAR(es.at(0).y - es.at(28).y, 0.55f * 800, 0.01);
    // Same font size, a smaller row step: Spanish letters are drawn smaller.
    EXPECT_LT(es.at(0).scale, en.at(0).scale);
}

TEST(AlphabetGrid, ColoursRepeatEverySixLetters) {
    GameRun run = showGrid("en", "1280x800");
    const auto letters = lettersOf(run.nth("dump"));
    ASSERT_EQ(letters.size(), 26u);
    EXPECT_EQ(letters.at(0).color, (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(letters.at(6).color, letters.at(0).color) << "G and A share red";
    EXPECT_EQ(letters.at(1).color, (std::vector<int>{255, 0, 255}));
    // The bound stops at i = 19, compared with 25, the last letter.
    for (int i = 0; i + 6 < 26; ++i) EXPECT_EQ(letters.at(i).color, letters.at(i + 6).color) << i;
}

TEST(AlphabetGrid, BackKeyShowsTheLocalizedWarningAndTheGridStays) {
    GameRun run = showGrid("fr", "1280x800", "trace\nback\nframes 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int boxes = 0;
    bool sceneChanged = false;
    // The trace command in extra comes before the back key, so index 1 selects the second trace,
    // the one printed after the key.
    for (const auto& e : run.nth("trace", 1)) {
        if (e.value("kind", "") == "messageBox") {
            ++boxes;
            EXPECT_EQ(e.value("title", ""), "Attention");
            // The fallback equals the rejected text, so a box without any message fails as well.
            EXPECT_NE(e.value("message", "unknown key"), "unknown key");
        }
        if (e.value("kind", "") == "scene") sceneChanged = true;
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(sceneChanged);
    EXPECT_EQ(run.nth("dump").value("children", nlohmann::json::array()).at(0).value("type", ""), "ZuAlphabetScene");
}

TEST(AlphabetGrid, TappingALetterOpensItsPage) {
    // B sits in the first row, second column.
    const float W = 1280, H = 800;
    // One column step right of the first letter: 128 + 170.67 gives about 298.67, and the first
    // row lies at 566.
    const float bx = 0.1f * W + W * 0.8f / 6, by = H - 0.65f * 0.45f * H;
    GameRun run = showGrid("en", "1280x800", "trace\ntap " + std::to_string(bx) + " " + std::to_string(by) + "\nframes 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<std::string> scenes;
    for (const auto& e : run.nth("trace", 1)) {
        if (e.value("kind", "") == "scene") scenes.push_back(e.value("op", "") + " " + e.value("scene", ""));
    }
    // Comparing the whole list also rejects a second scene change or one made with another
    // operation.
    EXPECT_EQ(scenes, (std::vector<std::string>{"replace ZuLetterScene"}));
    // The page of letter 1 shows B.
    std::string bigLetter;
    forEachNode(run.nth("dump"), [&](const nlohmann::json& node) {
        if (node.value("type", "") == "Label" && node.value("fontSize", 0.0) == 256.0) bigLetter = node.value("text", "");
    });
    EXPECT_EQ(bigLetter, "B");
}

TEST(AlphabetGrid, HomeLeadsBackToAMenuBuiltAtOnce) {
    TempDir data;
    GameSession game({"--data-dir", data.path().string()});
    openGridFromMenu(game);
    const nlohmann::json grid = game.dump();
    // The pointer leads into grid, so that dump has to stay alive until the tap is built from it.
    const nlohmann::json* home = findItem(grid, 1000);
    ASSERT_NE(home, nullptr);
    game.send("tap " + centreOf(*home) + "\nframes 1");
    // Events and menu are read after a single frame, so a menu that filled itself in later would
    // fail the checks below.
    const nlohmann::json events = game.trace();
    const nlohmann::json menu = game.dump();
    GameRun run = game.finish();
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int replaced = 0;
    for (const auto& e : events) {
        if (e.value("kind", "") != "scene") continue;
        ++replaced;
        EXPECT_EQ(e.value("op", ""), "replace");
        EXPECT_EQ(e.value("scene", ""), "ZuMenuScene");
    }
    EXPECT_EQ(replaced, 1);
    EXPECT_NE(findItem(menu, 0), nullptr) << "the Alphabets button is there at once";
    EXPECT_EQ(findNode(menu, [](const nlohmann::json& n) { return n.value("image", "") == "textures/SpashScreen.jpg"; }),
              nullptr);
}

TEST(AlphabetGrid, CapitalizationChoosesTheLetterForms) {
    const struct {
        bool capitals;
        const char* ch;
        const char* ll;
        const char* enye;
        const char* a;
    } cases[] = {{true, "Ch", "LL", "Ñ", "A"}, {false, "ch", "ll", "ñ", "a"}};
    for (const auto& c : cases) {
        // Each case gets a new data directory from showGrid, so the stored choice of one cannot
        // reach the other.
        GameRun run = showGrid("es", "1280x800", "", {{"capitalization", c.capitals}});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto letters = lettersOf(run.nth("dump"));
        ASSERT_EQ(letters.size(), 29u);
        EXPECT_EQ(letters.at(0).text, c.a);
        EXPECT_EQ(letters.at(3).text, c.ch);
        EXPECT_EQ(letters.at(13).text, c.ll);
        EXPECT_EQ(letters.at(16).text, c.enye);
    }
}

TEST(AlphabetGrid, PhoneLayoutKeepsTheGridAndMovesTheHomeButtonIn) {
    GameRun run = showGrid("en", "960x540", "", nullptr, {"--device", "phone"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto letters = lettersOf(run.nth("dump"));
    ASSERT_EQ(letters.size(), 26u);
    // The same proportions as on a tablet: (960 - 768) / 2 puts the first letter at 96.
    EXPECT_NEAR(letters.at(0).x, (960 - 0.8f * 960) / 2, 0.01);
    // The checks in the callback run only if the button is found, so without this flag a missing
    // button would pass.
    bool sawHome = false;
    forEachNode(run.nth("dump"), [&](const nlohmann::json& node) {
        if (node.value("tag", -1) != 1000) return;
        sawHome = true;
        const float sh = node["box"][3];
        EXPECT_NEAR(sh, 0.15f * 540, 0.5) << "phones get a bigger button";
        // At the expected height of 81 the button's y is 540 - 60.75 = 479.25.
        EXPECT_NEAR(node["pos"][1].get<float>(), 540 - 0.75f * sh, 0.5);
    });
    EXPECT_TRUE(sawHome);
}
