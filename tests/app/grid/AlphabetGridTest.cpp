// The alphabet grid as the headless program shows it, reached from the menu.
#include "tests/app/support/FixturePack.h"
#include "tests/app/support/GameRun.h"
#include "tests/app/support/GameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

// The grid as it is described, in its own quantities: W × H the window, n the
// letters, "tablet" the device. Every expected place is computed from these,
// never copied from a run.
struct GridLayout {
    // Seven columns leave six gaps between them, which is why cs() divides by kColumns - 1.
    static constexpr int kColumns = 7;
    static constexpr float kGridWidth = 0.8f;   // gw, of W
    static constexpr float kGridHeight = 0.55f; // gh, of H
    // Share of the height left free by the grid that lies above the first row. With H = 800 the
    // grid takes 440 and leaves 360, so the first row sits 0.65 * 360 = 234 below the top, at y =
    // 566.
    static constexpr float kFirstRowDrop = 0.65f;
    static constexpr float kLetterHeight = 1.4f; // in row steps
    static constexpr float kHomeHeightTablet = 0.11f, kHomeHeightPhone = 0.15f; // of H
    // Distance of the home button's position from the left and top edges, counted in the button's
    // own drawn width and height rather than in shares of the window.
    static constexpr float kHomeInsetTablet = 1.0f, kHomeInsetPhone = 0.75f;    // k

    float W = 0, H = 0;
    int n = 0;
    bool tablet = true;

    float gw() const { return kGridWidth * W; }
    float gh() const { return kGridHeight * H; }
    float cs() const { return gw() / (kColumns - 1); }
    // Rounds up, so a part-filled row counts: 26 letters give 32 / 7 = 4 rows and 29 give 35 / 7 =
    // 5.
    int rows() const { return (n + kColumns - 1) / kColumns; }
    // Needs at least two rows, that is n above 7, since a single row would divide by zero. With H
    // = 800 the step is 440 / 3, about 146.67, for 26 letters and 440 / 4 = 110 for 29.
    float rs() const { return gh() / static_cast<float>(rows() - 1); }
    // Half of the unused width goes on either side: with W = 1280 the columns run from x = 128 to
    // x = 1152 in steps of about 170.67.
    float letterX(int i) const { return (W - gw()) / 2 + static_cast<float>(i % kColumns) * cs(); }
    // y grows upwards, so later rows have smaller values. The row must be divided in whole numbers
    // before the cast: letter 13 belongs to row 1, not 1.86.
    float letterY(int i) const { return H - kFirstRowDrop * (H - gh()) - static_cast<float>(i / kColumns) * rs(); }
    float homeHeight() const { return (tablet ? kHomeHeightTablet : kHomeHeightPhone) * H; }
    float homeInset() const { return tablet ? kHomeInsetTablet : kHomeInsetPhone; }
};

// One grid item joined with the label inside it: place, scale and height are the item's, text and
// colour the label's. Without a label, text and color stay empty.
struct Letter {
    std::string text;
    float x = 0, y = 0, scale = 0, height = 0;
    std::vector<int> color;
};

// The letter items of the grid by tag, read from a dump.
std::map<int, Letter> lettersOf(const nlohmann::json& dump) {
    // Keyed by tag, which is the letter's index in the alphabet, so loops over the result run in
    // alphabet order. A second item with the same tag would replace the first and show up as a
    // wrong count.
    std::map<int, Letter> letters;
    forEachNode(dump, [&](const nlohmann::json& node) {
        if (node.value("type", "") != "MenuItemSprite" && node.value("type", "") != "MenuItem") return;
        const int tag = node.value("tag", -1);
        // Letters are taken to have tags 0 to 999. This leaves out the home button, whose tag is
        // 1000, and items without a tag, which read as -1.
        if (tag < 0 || tag >= 1000) return;
        Letter letter;
        // These fields are read without a default, so whatever passes the two filters above must
        // carry pos, scale and size.
        letter.x = node["pos"][0];
        letter.y = node["pos"][1];
        letter.scale = node["scale"][0];
        letter.height = node["size"][1];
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
    // Declared before the session so that the folder outlives the program using it. Each call gets
    // a new one, so nothing stored by one run reaches the next.
    TempDir data;
    // Must happen before the session starts the program. With null settings no file is written and
    // the run is a first launch.
    if (!settings.is_null()) writeSettings(data, settings);
    std::vector<std::string> args = {"--data-dir", data.path().string(), "--device-language", deviceLanguage,
                                     "--window", window};
    args.insert(args.end(), options.begin(), options.end());
    GameSession game(args);
    openGridFromMenu(game);
    // The extra commands run once the grid has had two frames and before the closing dump and
    // trace, so those two show their effect. A trace inside extra therefore becomes trace 0 and
    // the closing one trace 1.
    game.send("frames 2\n" + extra + "dump\ntrace\n");
    return game.finish();
}

} // namespace

TEST(AlphabetGrid, EnglishFillsFourRowsOfSevenFromTheUpperLeft) {
    GameRun run = showGrid("en", "1280x800");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto letters = lettersOf(run.nth("dump"));
    ASSERT_EQ(letters.size(), 26u);
    // The device kind is left at its default, as it affects the home button's measures and not the
    // letters' places.
    const GridLayout grid{1280, 800, 26};
    ASSERT_EQ(grid.rows(), 4);
    for (const auto& [i, letter] : letters) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(letter.x, grid.letterX(i), 1e-3);
        EXPECT_NEAR(letter.y, grid.letterY(i), 1e-3);
    }
    // 21 is 3 * 7, the first column of the fourth row; that row holds V to Z, indices 21 to 25.
    EXPECT_EQ(letters.at(21).text, "V");
    EXPECT_EQ(letters.at(25).text, "Z");
    EXPECT_NEAR(letters.at(21).x, letters.at(0).x, 1e-3) << "V opens the last row";
    EXPECT_NEAR(letters.at(0).y - letters.at(21).y, grid.gh(), 1e-3) << "the last row lies 0.55 H below the first";
}

TEST(AlphabetGrid, SpanishHasFiveSmallerRowsWithItsOwnLetters) {
    GameRun english = showGrid("en", "1280x800");
    GameRun spanish = showGrid("es", "1280x800");
    ASSERT_EQ(spanish.exitCode, 0) << spanish.stderrText;
    const auto en = lettersOf(english.nth("dump"));
    const auto es = lettersOf(spanish.nth("dump"));
    ASSERT_EQ(es.size(), 29u);
    // The fifth row shrinks the row step from about 146.67 to 110, while the grid's total height
    // stays 440.
    const GridLayout grid{1280, 800, 29};
    ASSERT_EQ(grid.rows(), 5);
    // Ch follows C and LL follows L as letters of their own, and Ñ follows N. These three extra
    // entries turn 26 letters into 29 and push Z to index 28.
    EXPECT_EQ(es.at(3).text, "Ch");
    EXPECT_EQ(es.at(13).text, "LL");
    EXPECT_EQ(es.at(16).text, "Ñ");
    EXPECT_EQ(es.at(28).text, "Z");
    EXPECT_NEAR(es.at(28).x, grid.letterX(0), 1e-3) << "Z alone in the fifth row";
    EXPECT_NEAR(es.at(28).y, grid.letterY(28), 1e-3);
    EXPECT_NEAR(es.at(0).y - es.at(28).y, grid.gh(), 1e-3);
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
    // Compares 20 pairs, from 0 with 6 up to 19 with 25, so the cycle is followed through to Z.
    for (int i = 0; i + 6 < 26; ++i) EXPECT_EQ(letters.at(i).color, letters.at(i + 6).color) << i;
}

TEST(AlphabetGrid, BackKeyShowsTheLocalizedWarningAndTheGridStays) {
    // The leading trace closes off the events of reaching the grid, so that trace 1 holds what the
    // back key caused.
    GameRun run = showGrid("fr", "1280x800", "trace\nback\nframes 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int boxes = 0;
    bool sceneChanged = false;
    for (const auto& e : run.nth("trace", 1)) {
        if (e.value("kind", "") == "messageBox") {
            ++boxes;
            EXPECT_EQ(e.value("title", ""), "Attention");
            // The default equals the rejected text, so a box with no message at all fails here as
            // well.
            EXPECT_NE(e.value("message", "unknown key"), "unknown key");
        }
        if (e.value("kind", "") == "scene") sceneChanged = true;
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(sceneChanged);
    // The root's first child is the running scene; at(0) throws if the dump has no children.
    EXPECT_EQ(run.nth("dump").value("children", nlohmann::json::array()).at(0).value("type", ""), "ZuAlphabetScene");
}

TEST(AlphabetGrid, TappingALetterOpensItsPage) {
    // B sits in the first row, second column.
    const float W = 1280, H = 800;
    // The same place as letterX(1) and letterY(1), worked out by hand: x = 128 + 170.67 = 298.67
    // and y = 800 - 234 = 566.
    const float bx = 0.1f * W + W * 0.8f / 6, by = H - 0.65f * 0.45f * H;
    GameRun run = showGrid("en", "1280x800", "trace\ntap " + std::to_string(bx) + " " + std::to_string(by) + "\nframes 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Operation and scene are joined and kept in order, so the comparison below also fails on an
    // additional or repeated scene change.
    std::vector<std::string> scenes;
    for (const auto& e : run.nth("trace", 1)) {
        if (e.value("kind", "") == "scene") scenes.push_back(e.value("op", "") + " " + e.value("scene", ""));
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"replace ZuLetterScene"}));
    // The page of letter 1 shows B.
    std::string bigLetter;
    forEachNode(run.nth("dump"), [&](const nlohmann::json& node) {
        // The page is searched for the label with font size 256, which tells the big letter from
        // other labels. Comparing with == works because 256 is exact in floating point.
        if (node.value("type", "") == "Label" && node.value("fontSize", 0.0) == 256.0) bigLetter = node.value("text", "");
    });
    EXPECT_EQ(bigLetter, "B");
}

TEST(AlphabetGrid, HomeLeadsBackToAMenuBuiltAtOnce) {
    TempDir data;
    GameSession game({"--data-dir", data.path().string()});
    openGridFromMenu(game);
    // Kept in a named variable because findItem returns a pointer into it, which is used after the
    // call.
    const nlohmann::json grid = game.dump();
    const nlohmann::json* home = findItem(grid, 1000);
    ASSERT_NE(home, nullptr);
    game.send("tap " + centreOf(*home) + "\nframes 1");
    const nlohmann::json events = game.trace();
    const nlohmann::json menu = game.dump();
    GameRun run = game.finish();
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int replaced = 0;
    // Other kinds of event are skipped; each scene event must be a replacement by the menu, and
    // the count below allows one.
    for (const auto& e : events) {
        if (e.value("kind", "") != "scene") continue;
        ++replaced;
        EXPECT_EQ(e.value("op", ""), "replace");
        EXPECT_EQ(e.value("scene", ""), "ZuMenuScene");
    }
    EXPECT_EQ(replaced, 1);
    EXPECT_NE(findItem(menu, 0), nullptr) << "the Alphabets button is there at once";
    // The splash picture must be absent, so the way home does not pass through the splash again.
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
        // The settings name no language, so the Spanish alphabet comes from the device language in
        // both cases.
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

TEST(AlphabetGrid, LettersHomeButtonAndBackgroundTakeTheirExactMeasures) {
    struct Case {
        const char* name;
        const char* device;
        const char* window;
        const char* language;
        GridLayout grid;
        bool wideHome = false; // a home picture wider than high, so width and height are told apart
    };
    // The phone cases change window and device together: at 540 high the grid is 297, giving row
    // steps of 99 for 26 letters and 74.25 for 29.
    const Case cases[] = {
        {"English on a tablet", "tablet", "1280x800", "en", {1280, 800, 26, true}},
        {"Spanish on a tablet", "tablet", "1280x800", "es", {1280, 800, 29, true}},
        {"English on a phone", "phone", "960x540", "en", {960, 540, 26, false}},
        {"Spanish on a phone", "phone", "960x540", "es", {960, 540, 29, false}},
        {"a wide home picture on a tablet", "tablet", "1280x800", "en", {1280, 800, 26, true}, true},
        {"a wide home picture on a phone", "phone", "960x540", "en", {960, 540, 26, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GridLayout& grid = c.grid;
        // A pack for each case, so the replaced home picture of one case does not carry over to
        // another.
        FixturePack pack;
        if (c.wideHome) {
            // Both states of the button get the wide picture. It is a JPEG under a PNG name, so
            // the program has to load it despite the ending.
            for (const char* name : {"assets_common/textures/gui/home.png", "assets_common/textures/gui/home_pressed.png"})
                pack.link(name, FixturePack::original("assets_common/textures/match/level3_bg.jpg"));
        }
        GameRun run = showGrid(c.language, c.window, "", nullptr, {"--device", c.device, "--assets", pack.root()});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const nlohmann::json& dump = run.nth("dump");

        const auto letters = lettersOf(dump);
        ASSERT_EQ(letters.size(), static_cast<size_t>(grid.n));
        for (const auto& [i, letter] : letters) {
            SCOPED_TRACE(letter.text);
            // Checked first because the next line divides by this height.
            ASSERT_GT(letter.height, 0) << "the letter is drawn";
            // A letter is drawn 1.4 row steps high whatever its font height: 1.4 * 146.67, about
            // 205.33, for English on the tablet and 1.4 * 110 = 154 for Spanish.
            EXPECT_NEAR(letter.scale, GridLayout::kLetterHeight * grid.rs() / letter.height, 1e-5);
            EXPECT_NEAR(letter.x, grid.letterX(i), 1e-3);
            EXPECT_NEAR(letter.y, grid.letterY(i), 1e-3);
        }

        const nlohmann::json* found = findItem(dump, 1000);
        ASSERT_NE(found, nullptr);
        const nlohmann::json& home = *found;
        const float homeW = home["size"][0], homeH = home["size"][1];
        if (c.wideHome) {
            // Makes sure that the replacement picture took effect; with a square one, a mix-up of
            // width and height would go unnoticed.
            ASSERT_GT(homeW, homeH);
        }
        // The height alone sets the scale, and both axes share it, so the picture keeps its
        // proportions. On the tablet the drawn height is 0.11 * 800 = 88, on the phone 0.15 * 540
        // = 81.
        const float scale = grid.homeHeight() / homeH;
        EXPECT_NEAR(home["scale"][0].get<float>(), scale, 1e-6);
        EXPECT_NEAR(home["scale"][1].get<float>(), scale, 1e-6);
        EXPECT_NEAR(home["box"][3].get<float>(), grid.homeHeight(), 1e-3);
        EXPECT_NEAR(home["pos"][0].get<float>(), grid.homeInset() * homeW * scale, 1e-3);
        // Measured down from the top edge: 800 - 88 = 712 on the tablet, 540 - 0.75 * 81 = 479.25
        // on the phone.
        EXPECT_NEAR(home["pos"][1].get<float>(), grid.H - grid.homeInset() * homeH * scale, 1e-3);

        const nlohmann::json* picture = findNode(dump, [](const nlohmann::json& n) {
            return n.value("image", "") == "textures/match/level3_bg.jpg";
        });
        ASSERT_NE(picture, nullptr);
        const nlohmann::json& background = *picture;
        // The background fills the window by stretching each axis on its own, so its proportions
        // may change, unlike the home button's.
        EXPECT_NEAR(background["scale"][0].get<float>(), grid.W / background["size"][0].get<float>(), 1e-6);
        EXPECT_NEAR(background["scale"][1].get<float>(), grid.H / background["size"][1].get<float>(), 1e-6);
        // Exact comparison is possible here because the halves, 640 and 400 or 480 and 270, have
        // exact float values.
        EXPECT_EQ(background["pos"], nlohmann::json::array({grid.W / 2, grid.H / 2}));
    }
}
