// Pictures of the pack that claim to be huge (a real PNG that decodes to
// gigabytes, a JPEG whose header lies) are refused before they are decoded:
// a control shows the stand-in, anything else is left out, a line names the
// file and its claimed size, and the game goes on. A character's atlas page
// of another size than its atlas declares is refused the same way.
#include "tests/PictureBombs.h"
#include "tests/app/find_me/FindMe.h"
#include "tests/app/support/FixturePack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

using namespace findme;

constexpr int kAlphabets = 0; // the menu's item
constexpr const char* kMenuBackground = "textures/menu/menu_screen_bg.jpg";
constexpr const char* kAlphabetIcon = "textures/menu/Alphabet_btn.png";
constexpr const char* kMonkeyPage = "textures/findAlphabet/monkey/skeleton.png";
constexpr int kHuge = 30000;

std::string originalBytes(const std::string& name) {
    std::ifstream in(FixturePack::original(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int linesWith(const std::string& text, const std::string& a, const std::string& b) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++count;
    }
    return count;
}

const std::string kClaimsHuge = "claims 30000x30000 pixels, over the limit";

TEST(PictureLimits, MenuPicturesClaimingAHugeSizeAreLeftOutOrStoodInAndTheMenuWorks) {
    FixturePack pack;
    const std::string lie = bombs::lyingJpeg(originalBytes(std::string("assets_common/") + kMenuBackground), kHuge, kHuge);
    ASSERT_FALSE(lie.empty());
    ASSERT_LT(lie.size(), 4096u) << "a few bytes that claim gigabytes";
    pack.write(std::string("assets_common/") + kMenuBackground, lie);
    pack.write(std::string("assets_common/") + kAlphabetIcon, bombs::blackPng(kHuge, kHuge));
    TempDir data;
    std::vector<std::string> args = pack.args();
    args.insert(args.end(), {"--data-dir", data.path().string()});
    GameSession game(args);
    game.send("wait 0.6");
    const json menu = game.dump();
    EXPECT_EQ(findNode(menu, [](const json& n) { return n.value("image", "") == kMenuBackground; }), nullptr)
        << "the background is not drawn";
    const json* alphabets = findItem(menu, kAlphabets);
    ASSERT_NE(alphabets, nullptr);
    EXPECT_NE(findNode(*alphabets, [](const json& n) { return n.value("image", "") == "(stand-in)"; }), nullptr)
        << "the button shows the stand-in";
    game.send("tap " + centreOf(*alphabets) + "\nframes 2");
    const json grid = game.dump();
    ASSERT_FALSE(grid["children"].empty());
    EXPECT_EQ(grid["children"][0].value("type", ""), "ZuAlphabetScene") << "the button works";

    const GameRun run = game.finish();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(linesWith(run.stderrText, kMenuBackground, kClaimsHuge), 1) << run.stderrText;
    EXPECT_EQ(linesWith(run.stderrText, kAlphabetIcon, kClaimsHuge), 1) << run.stderrText;
}

// The size the monkey's atlas declares for its page ("size: w, h").
std::pair<int, int> declaredPageSize() {
    std::istringstream atlas(originalBytes("assets_common/textures/findAlphabet/monkey/skeleton.atlas"));
    for (std::string line; std::getline(atlas, line);) {
        if (!line.starts_with("size:")) continue;
        int w = 0, h = 0;
        if (std::sscanf(line.c_str(), "size: %d , %d", &w, &h) == 2) return {w, h};
    }
    return {0, 0};
}

TEST(PictureLimits, AMonkeyPageTooBigOrOfAnotherSizeThanItsAtlasLeavesTheGamePlayable) {
    const auto [w, h] = declaredPageSize();
    ASSERT_GT(w, 1) << "the atlas declares its page's size";
    struct Case {
        const char* name;
        std::string page;
        std::string logged;
    };
    const Case cases[] = {
        {"a page that decodes to gigabytes", bombs::blackPng(kHuge, kHuge), "claims 30000x30000 pixels"},
        {"a page of half the width", bombs::blackPng(static_cast<std::uint32_t>(w / 2), static_cast<std::uint32_t>(h)),
         std::to_string(w / 2) + "x" + std::to_string(h) + " pixels where the atlas declares " + std::to_string(w) + "x" +
             std::to_string(h)},
    };
    const auto seed = monkeySeedWhere(kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; });
    ASSERT_TRUE(seed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixturePack pack;
        pack.write(std::string("assets_common/") + kMonkeyPage, c.page);
        Round round(kEnglish, kTablet, *seed, nullptr, pack.args());
        ASSERT_GE(round.until("jump_down_3"), 0) << "the monkey still comes down";
        const Game game = round.game();
        round.tap(game.tapOn(game.targetTag()));
        round.wait(1.0);
        EXPECT_EQ(round.store().value("findScore", 0), 1) << "the catch counts";
        const GameRun run = round.finish();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(linesWith(run.stderrText, kMonkeyPage, c.logged), 1) << run.stderrText;
    }
}

} // namespace
