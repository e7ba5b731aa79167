// Start-up as the program shows it: where assets are looked for, the frame
// clock, the content language's texts and alphabet on a first and a later
// launch, and a letter font that cannot be loaded.
#include "Classes/ZuLocale.h"
#include "tests/app/support/FixturePack.h"
#include "tests/app/support/GameRun.h"
#include "tests/app/support/GameSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace {

// A localized strings file holding these texts.
std::string stringsFile(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string bytes;
    // One line per text, such as "Warning" = "Attention (fr)"; with nothing escaped, so keys and
    // values must not contain quotes.
    for (const auto& [key, value] : texts) bytes += "\"" + key + "\" = \"" + value + "\";\n";
    return bytes;
}

std::vector<nlohmann::json> eventsOf(const GameRun& run, const std::string& kind) {
    std::vector<nlohmann::json> events;
    for (const auto& e : run.traceEvents()) {
        if (e.value("kind", "") == kind) events.push_back(e);
    }
    return events;
}

// The letter labels of a dump, in drawing order.
std::vector<nlohmann::json> letterLabels(const nlohmann::json& dump) {
    std::vector<nlohmann::json> labels;
    forEachNode(dump, [&](const nlohmann::json& node) {
        // Picks letters by the font they ask for, which keeps out labels set in another font.
        if (node.value("type", "") == "Label" && node.value("font", "") == "fonts/ChalkboardSE_Regular.ttf") {
            labels.push_back(node);
        }
    });
    return labels;
}

// Runs the script on the alphabet grid, reached through the menu as a user
// reaches it; the output before the grid came up is left out.
GameRun onTheGrid(const std::vector<std::string>& args, const std::string& script) {
    GameSession game(args);
    openGridFromMenu(game);
    // Sent once the grid is up, so a script may begin with back or dump without waiting for the
    // menu.
    game.send(script);
    return game.finish();
}

std::string readBytes(const std::filesystem::path& path) {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Startup, AssetsAreLookedForInAssetsCommonAssetsAndroidShadersThenTheRoot) {
    struct Case {
        const char* name;
        std::vector<std::string> places; // where the English texts are; "" is the root
        const char* found;
    };
    // Each case drops the place that won in the case before, so together they prove the whole
    // order and not just the first choice.
    const Case cases[] = {
        {"in all four", {"assets_common", "assets_android", "Shaders", ""}, "assets_common"},
        {"not in assets_common", {"assets_android", "Shaders", ""}, "assets_android"},
        {"in Shaders and the root", {"Shaders", ""}, "Shaders"},
        {"in the root alone", {""}, "the root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixturePack pack;
        // The pack starts out with its own English texts here, which would win in every case if
        // they stayed.
        pack.remove("assets_common/localized/localized_en");
        for (const std::string& place : c.places) {
            const std::string title = place.empty() ? "the root" : place;
            // Each copy carries the name of its place as the warning's title, so the box that the
            // back key brings up tells which file was read. The root has no folder prefix, hence
            // the special case.
            pack.write((place.empty() ? "" : place + "/") + "localized/localized_en",
                       stringsFile({{"Warning", title}, {"Back Button", "from " + title}}));
        }
        TempDir data;
        GameRun run = onTheGrid({"--assets", pack.root(), "--data-dir", data.path().string(), "--device-language", "en"},
                                "back\ntrace\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto boxes = eventsOf(run, "messageBox");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].value("title", ""), c.found);
    }
}

TEST(Startup, EachFrameIsASixtiethOfASecondOfGameTime) {
    TempDir data;
    // The back key's message box serves as a time stamp: after 90 frames it must carry t = 90 / 60
    // = 1.5 seconds.
    GameRun run = runGame({"--data-dir", data.path().string()}, "frames 90\nback\ntrace\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto boxes = eventsOf(run, "messageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].value("t", 0.0), 90 * (1.0 / 60), 1e-6); // frames add up in float
}

TEST(Startup, TheContentLanguageSetsTheTextsAndTheAlphabet) {
    // One pack serves all three cases; the cases differ in the stored settings and the device
    // language.
    FixturePack pack;
    // French lacks the back-key text; Spanish and German have both.
    pack.write("assets_common/localized/localized_fr", stringsFile({{"Warning", "Attention (fr)"}}));
    pack.write("assets_common/localized/localized_es",
               stringsFile({{"Warning", "Atención (es)"}, {"Back Button", "Usa la casa (es)"}}));
    pack.write("assets_common/localized/localized_de",
               stringsFile({{"Warning", "Achtung (de)"}, {"Back Button", "Nimm das Haus (de)"}}));
    struct Case {
        const char* name;
        // A null value must not be written as a file, or the launch would no longer count as the
        // first.
        nlohmann::json settings; // null: a first launch
        const char* device;
        const char* title;
        const char* message;
        size_t letters;
        // Tells the alphabets apart: D in the 26-letter one, Ch in the Spanish one.
        const char* fourth; // the fourth letter of the grid
        Language stored;
    };
    // In the first case the device's Spanish table is the base and the stored French one goes over
    // it: the title turns French, while the message, which French lacks, stays Spanish. In the
    // second, German is no content language, so the texts are German but the alphabet and the
    // stored language are English.
    const Case cases[] = {
        {"a stored language is laid over the device's table",
         {{"langDetected", true}, {"language", ZuLocale::FRENCH}}, "es", "Attention (fr)", "Usa la casa (es)", 26, "D",
         ZuLocale::FRENCH},
        {"a first launch keeps the device's table", nullptr, "de", "Achtung (de)", "Nimm das Haus (de)", 26, "D",
         ZuLocale::ENGLISH},
        {"a first launch in a content language takes its alphabet", nullptr, "es", "Atención (es)", "Usa la casa (es)",
         29, "Ch", ZuLocale::SPANISH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        if (!c.settings.is_null()) writeSettings(data, c.settings);
        GameRun run = onTheGrid({"--assets", pack.root(), "--data-dir", data.path().string(), "--device-language", c.device},
                                "back\ndump\ntrace\nstore\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto boxes = eventsOf(run, "messageBox");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].value("title", ""), c.title);
        EXPECT_EQ(boxes[0].value("message", ""), c.message);
        const auto labels = letterLabels(run.nth("dump"));
        ASSERT_EQ(labels.size(), c.letters);
        // The labels come in drawing order, so index 3 is the fourth letter; the size check above
        // keeps the index in range.
        EXPECT_EQ(labels[3].value("text", ""), c.fourth);
        EXPECT_EQ(run.nth("store").value("language", -1), c.stored);
        // Holds for the first case because it was stored that way, and for the other two because
        // the first launch sets it.
        EXPECT_EQ(run.nth("store").value("langDetected", false), true);
    }
}

TEST(Startup, ALetterFontThatCannotBeLoadedFallsBackAndTheGridKeepsItsLetters) {
    const std::string font = "assets_common/fonts/ChalkboardSE_Regular.ttf";
    const std::string good = readBytes(FixturePack::original(font));
    // Guards the cases below: an unreadable font would give an empty string, and the cut at 1000
    // bytes must really remove something.
    ASSERT_GT(good.size(), 1000u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Three ways to fail: no bytes at all, a genuine beginning whose rest is missing, and a
    // complete file that is a JPEG and not a font.
    const Case cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, 1000)},
        {"another format", readBytes(FixturePack::original("assets_common/textures/match/level3_bg.jpg"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixturePack pack;
        pack.write(font, c.bytes);
        TempDir data;
        GameRun run = onTheGrid({"--assets", pack.root(), "--data-dir", data.path().string(), "--device-language", "en"},
                                "frames 2\ndump\ntrace\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        // The labels are still found by the name of the broken font, so a label goes on reporting
        // the font it asked for even when another one draws it.
        const auto labels = letterLabels(run.nth("dump"));
        ASSERT_EQ(labels.size(), 26u);
        for (const auto& label : labels) {
            // A size above zero in both directions shows that the replacement font gave the letter
            // a real extent.
            EXPECT_GT(label["size"][0].get<float>(), 0) << label.value("text", "");
            EXPECT_GT(label["size"][1].get<float>(), 0) << label.value("text", "");
        }
        // Said once, when the font was first wanted (the menu may have wanted it before the grid).
        const std::string told = "cannot open the font '" + pack.root() + "/" + font + "'";
        const size_t at = run.stderrText.find(told);
        ASSERT_NE(at, std::string::npos) << run.stderrText;
        // Cuts out the one line that holds the message, so that the check below finds the fallback
        // named in the same message and not elsewhere in the output. If no newline follows, substr
        // stops at the end of the text.
        const std::string line = run.stderrText.substr(at, run.stderrText.find('\n', at) - at);
        EXPECT_NE(line.find("using '" + pack.root() + "/assets_common/fonts/Arial.ttf'"), std::string::npos) << line;
    }
}
