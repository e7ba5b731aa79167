// What the chameleon, the fish, the frog and the kangaroo share: each plays
// through a miss and the catch into the next game and leaves by home or
// restart, and each still plays with its pictures missing or too small to
// cut into frames, with one log line for each.
#include "FindMe.h"
#include "tests/app/support/AppTestSupport.h"
#include "tests/app/support/FixturePack.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace findme;

constexpr const char* kCompletion = "sound/minigames/completion/";
// A 2 x 1 picture, too narrow for three frames side by side.
constexpr char kTinyPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x84\x01\x11\xf7\x03"
    "\xfd\xe3\xc5\xf5\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

struct Character {
    const char* type;
    const char* folder;
};
const Character kCharacters[] = {
    {kChameleon, "chameleon"}, {kFish, "fish"}, {kFrog, "frog"}, {kKangaroo, "kangaroo"}};

long seedOf(const char* type, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = kTablet.args();
    args.insert(args.end(), {"--device-language", "en"});
    args.insert(args.end(), more.begin(), more.end());
    const auto seed = seedWhere(args, 0.2, [&](const Scanned& s) {
        const auto game = Game::of(s.dump);
        return game && game->type == type;
    });
    EXPECT_TRUE(seed);
    return seed.value_or(1);
}

int wrongOf(const Game& game) {
    for (const auto& [tag, answer] : game.apples) {
        if (tag != game.targetTag()) return tag;
    }
    return -1;
}

// A miss, the right answer and the wait for the next game; the time that game came, or -1.
double playThrough(Round& round) {
    round.wait(2.5);
    const Game game = round.game();
    // Each answer can be pressed wherever its letter shows, with or without its picture.
    EXPECT_EQ(game.apples.size(), 5u);
    for (const auto& [tag, answer] : game.apples) {
        const json* letter = findNode(answer, [](const json& n) { return n.value("type", "") == "Label"; });
        if (!letter) continue; // drawn apart from its touch area
        const Box target = boxOf(answer), shown = boxOf(*letter);
        EXPECT_TRUE(shown.x >= target.x - 0.5 && shown.right() <= target.right() + 0.5)
            << "answer " << tag << ": letter " << shown.x << ".." << shown.right() << ", target " << target.x << ".."
            << target.right();
    }
    round.tap(game.tapOn(wrongOf(game)));
    round.wait(0.4);
    round.tap(game.tapOn(game.targetTag()));
    const double pressed = round.now();
    round.wait(6);
    round.trace();
    for (const json& e : round.history()) {
        if (e.value("kind", "") == "scene" && e.value("t", 0.0) > pressed) return e.value("t", 0.0);
    }
    return -1;
}

TEST(FindMeCharacters, EachPlaysAMissAndTheCatchIntoTheNextGameAndLeavesByRestartOrHome) {
    for (const Character& c : kCharacters) {
        SCOPED_TRACE(c.type);
        Round round(kEnglish, kTablet, seedOf(c.type));
        const double next = playThrough(round);
        ASSERT_GT(next, 0) << "no next game";
        EXPECT_EQ(round.store().value("findScore", 0), 1);
        bool completed = false;
        for (const Sound& s : played(round.history())) {
            if (s.t < next && s.path.rfind(kCompletion, 0) == 0) completed = true;
        }
        EXPECT_TRUE(completed);
        // Restart in the middle of the next game, then home from the one after.
        round.wait(0.3);
        round.tap(centreOf(round.game().restart));
        round.wait(0.3);
        round.tap(centreOf(round.game().home));
        round.wait(0.2);
        round.trace();
        EXPECT_EQ(round.dump()["children"][0].value("type", ""), "ZuMenuScene");
        for (const json& e : round.history()) {
            const std::string level = e.value("level", "");
            if (e.value("kind", "") == "log") {
                EXPECT_NE(level, "error") << e.dump();
                EXPECT_NE(level, "warning") << e.dump();
            }
        }
        const GameRun run = round.finish();
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    }
}

TEST(FindMeCharacters, MissingOrTooSmallPicturesGiveALineEachAndEveryGameStillEnds) {
    struct Case {
        Character character;
        std::vector<std::string> missing; // below textures/
        std::string tiny;                 // a picture replaced by a 2 x 1 one, or empty
    };
    const Case cases[] = {
        {kCharacters[0], {"findAlphabet/chameleon/toungue.png", "findAlphabet/chameleon/branch.png",
                          "findAlphabet/chameleon/score_bg.png"}, "findAlphabet/chameleon/bee.png"},
        {kCharacters[0], {"findAlphabet/chameleon/bee.png"}, ""},
        {kCharacters[1], {"findAlphabet/fish/leaf.png", "findAlphabet/fish/water_splash.png",
                          "findAlphabet/fish/alpha_bg.png", "findAlphabet/fish/score_bg.png"}, ""},
        {kCharacters[2], {"findAlphabet/frog/score_bg.png", "findAlphabet/frog/background.jpg"}, ""},
        {kCharacters[3], {"pixel.png", "findAlphabet/kangaroo/score_bg.png"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.character.folder) + (c.tiny.empty() ? " without pictures" : " with a tiny bee"));
        FixturePack pack;
        for (const std::string& name : c.missing) pack.remove("assets_common/textures/" + name);
        if (!c.tiny.empty()) pack.write("assets_common/textures/" + c.tiny, std::string(kTinyPng, sizeof kTinyPng - 1));
        Round round(kEnglish, kTablet, seedOf(c.character.type, pack.args()), nullptr, pack.args());
        ASSERT_EQ(round.game().type, c.character.type);
        const double next = playThrough(round);
        EXPECT_GT(next, 0) << "the game ends and the next one comes";
        const GameRun run = round.finish();
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        // A missing picture: one line in the whole run, however often it is asked for
        // (the menu may have asked first).
        for (const std::string& name : c.missing) {
            SCOPED_TRACE(name);
            int lines = 0;
            std::istringstream err(run.stderrText);
            for (std::string line; std::getline(err, line);) {
                if (line.find(name) != std::string::npos) ++lines;
            }
            EXPECT_EQ(lines, 1);
        }
        // A picture too small to cut: one line in its game.
        if (!c.tiny.empty()) {
            int lines = 0;
            for (const json& e : round.history()) {
                if (e.value("kind", "") == "log" && e.value("t", 0.0) < next &&
                    e.value("message", "").find(c.tiny) != std::string::npos)
                    ++lines;
            }
            EXPECT_EQ(lines, 1);
        }
    }
}

} // namespace
