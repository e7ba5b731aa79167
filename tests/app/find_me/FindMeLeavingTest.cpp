// Leaving a Find Me game and what it leaves behind: home or restart during
// the catch, speech still pending when the right apple is pressed, a monkey
// without a hand slot, the back key; how the menu opens a game and how the
// character is drawn, the same way for the same seed.
#include "FindMe.h"
#include "tests/app/support/FixturePack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

namespace {

using namespace findme;

constexpr double kNear = 1.5 * kFrame;
constexpr const char* kGreeting = "sound/Quillo/en-LetsLearnAlphabetsWithAnimals";

// Takes the first apple that is not the target, so one game gives the same wrong apple in each
// run. With no such apple it gives -1, which is not a tag to tap.
int wrongTagOf(const Game& game) {
    for (const auto& [tag, apple] : game.apples) {
        if (tag != game.targetTag()) return tag;
    }
    return -1;
}

long anyMonkeySeed() {
    const auto seed = monkeySeedWhere(kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; });
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. A failed search marks the test as failed and carries on with seed
    // 1.
    EXPECT_TRUE(seed);
    return seed.value_or(1);
}

// The right apple is pressed and the game is left while the catch is still running. The 4 s that
// follow give whatever the old game had scheduled time to show itself, and the checks then look
// only at what happened from the moment of leaving.
TEST(FindMeLeaving, HomeOrRestartDuringTheCatchCountsOnceAndNothingOfTheOldGameIsHeardAfter) {
    const long seed = anyMonkeySeed();
    for (const int tag : {kHomeTag, kRestartTag}) {
        SCOPED_TRACE(tag == kHomeTag ? "home" : "restart");
        Round round(kEnglish, kTablet, seed);
        round.until("jump_down_3");
        const Game game = round.game();
        round.tap(game.tapOn(game.targetTag()));
        const double pressed = round.now();
        round.until("catch_2", pressed);
        const json shown = round.dump();
        const json* button = findItem(shown, tag);
        ASSERT_NE(button, nullptr);
        round.trace();
        round.tap(centreOf(*button));
        const double left = round.now();
        round.wait(4.0);
        round.trace();

        std::vector<Sound> after;
        for (const Sound& s : sounds(round.history())) {
            // The margin keeps the events of the very frame in which the button was tapped.
            // Without it rounding could drop the stopAll that must come first.
            if (s.t >= left - kSameTime) after.push_back(s);
        }
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after[0].op, "stopAll") << "the game's sounds stop as it is left";
        double nextScene = -1;
        for (const json& e : round.history()) {
            // Each match overwrites the one before, so this ends as the last scene change, not the
            // first. Its being equal to the moment of leaving therefore also shows that no later
            // change followed, such as the solved game bringing on its successor. With no change
            // at all it stays -1 and fails.
            if (e.value("kind", "") == "scene" && e.value("t", 0.0) >= left - kSameTime) nextScene = e.value("t", 0.0);
        }
        EXPECT_NEAR(nextScene, left, kSameTime);
        for (const Sound& s : after) {
            // The old game's dance, praise and completion never come back.
            EXPECT_EQ(s.path.find("/success/"), std::string::npos) << s.path << " at " << s.t;
            EXPECT_EQ(s.path.find("/completion/"), std::string::npos) << s.path << " at " << s.t;
            if (s.path.find("monkey-dance") != std::string::npos) {
                // A restarted game begins its prompt 1.1 s in and its monkey comes down only after
                // the letter, so a dance within the first 2 s could only belong to the old game.
                EXPECT_GT(s.t, left + 2.0) << "only a new monkey's own dance, after its prompt";
            }
        }
        if (tag == kHomeTag) {
            // The menu's greeting plays, and nothing cuts it off.
            std::size_t greeting = after.size();
            for (std::size_t i = 0; i < after.size(); ++i) {
                if (after[i].path == kGreeting) greeting = i;
            }
            ASSERT_LT(greeting, after.size()) << "the menu greets";
            for (std::size_t i = greeting + 1; i < after.size(); ++i) EXPECT_NE(after[i].op, "stopAll") << after[i].t;
        }
        // The catch was cut short, yet its point must be neither lost (0) nor given a second time
        // (2).
        EXPECT_EQ(round.store().value("findScore", 0), 1) << "the catch counted once";
    }
}

// Both cases press the right apple while earlier speech is still due: the answer to a miss, or the
// second half of a reminder. That speech must be dropped, leaving the letter and the praise alone.
TEST(FindMeLeaving, TheRightApplesPraiseIsNotTalkedOverByAMissJustBeforeOrAReminder) {
    const long seed = anyMonkeySeed();
    struct Case {
        const char* name;
        bool missFirst;
    };
    for (const Case c : {Case{"a miss 0.3 s before", true}, Case{"during the reminder's phrase", false}}) {
        SCOPED_TRACE(c.name);
        Round round(kEnglish, kTablet, seed);
        round.until("jump_down_3");
        const Game game = round.game();
        const std::string upper = game.cardLetter.value("text", "");
        if (c.missFirst) {
            round.tap(game.tapOn(wrongTagOf(game)));
            round.wait(0.3);
        } else {
            // Half a second into the reminder, before its letter.
            const double promptLetter = round.promptLetterTime(kEnglish, upper);
            // A prompt letter that was not found would make the time below meaningless, so the
            // test stops here.
            ASSERT_GT(promptLetter, 0);
            // The reminder is due 8 s after the prompt's letter and says its own letter only when
            // the phrase is over. At 8.5 s the phrase has begun and the letter is still pending.
            round.advanceTo(promptLetter + 8.5);
        }
        round.trace();
        const double pressed = round.now();
        round.tap(game.tapOn(game.targetTag()));
        round.wait(2.0);
        round.trace();
        std::vector<std::string> spoken;
        for (const Sound& s : played(round.history())) {
            // Speech that began before the press is left out by its start time, even if it was
            // still sounding, and the dance is left out because it is not speech.
            if (s.t >= pressed && s.path.find("monkey-dance") == std::string::npos) spoken.push_back(s.path);
        }
        // The count matters as much as the paths: a letter left over from the reminder has the
        // same path as the right apple's letter, and only a third entry would give it away.
        ASSERT_EQ(spoken.size(), 2u) << "the letter and the praise, nothing pending from before";
        EXPECT_EQ(spoken[0], letterSound(kEnglish, upper));
        // Only the beginning is compared, since the test does not settle which praise is drawn.
        EXPECT_EQ(spoken[1].rfind("sound/minigames/success/en-", 0), 0u) << spoken[1];
    }
}

// The skeleton is read from the original assets, changed in memory and written to a fixture pack,
// which the round is given through its arguments. The game then has no slot "hand1_3" for the
// apple to follow, and the test checks that the catch still runs to its end.
TEST(FindMeLeaving, WithoutAHandSlotTheCaughtAppleStaysWhereItHangsWithOneLine) {
    FixturePack pack;
    const std::string file = "assets_common/textures/findAlphabet/monkey/skeleton.json";
    std::ifstream in(FixturePack::original(file));
    json skeleton = json::parse(in);
    // The slot gets another name; its attachment and picture stay.
    for (json& slot : skeleton["slots"]) {
        if (slot["name"] == "hand1_3") slot["name"] = "paw1_3";
    }
    for (json& skin : skeleton["skins"]) {
        // A skin lists its attachments under the slot's name, so the entry has to move along with
        // the renamed slot. Left behind, it would point at a slot the skeleton no longer has.
        if (skin["attachments"].contains("hand1_3")) {
            skin["attachments"]["paw1_3"] = skin["attachments"]["hand1_3"];
            skin["attachments"].erase("hand1_3");
        }
    }
    pack.write(file, skeleton.dump());

    const long seed = anyMonkeySeed();
    Round round(kEnglish, kTablet, seed, nullptr, pack.args());
    round.until("jump_down_3");
    const Game game = round.game();
    const int target = game.targetTag();
    round.tap(game.tapOn(target));
    const double pressed = round.now();
    round.until("catch_2", pressed);
    round.wait(0.2);
    // Two moments are compared with the hanging point: one early in the catch, when the apple
    // would be in the hand, and one after "catch_4", when it would have been carried off.
    const Game carried = round.game();
    round.until("catch_4", pressed);
    round.wait(0.5);
    const Game later = round.game();
    round.trace();
    for (const Game* g : {&carried, &later}) {
        EXPECT_NEAR(g->apples.at(target)["pos"][0].get<float>(), kTablet.answerX(target), 1e-3);
        EXPECT_NEAR(g->apples.at(target)["pos"][1].get<float>(), kTablet.answerY(), 1e-3);
    }
    // The count covers the round up to the trace above, so a message repeated in each frame would
    // fail here.
    EXPECT_EQ(logLines(round.history(), kMonkey).size(), 1u);
}

TEST(FindMeLeaving, TheBackKeyShowsTheWarningAndTheGameStays) {
    Round round(kEnglish, kTablet, anyMonkeySeed());
    round.wait(0.5);
    // Draws off the events so far, among them the scene change that opened the game. Left in, that
    // change would fail the check for scenes below.
    round.trace();
    round.send("back\nframes 2");
    const json events = round.trace();
    int boxes = 0;
    for (const json& e : events) {
        if (e.value("kind", "") == "messageBox") ++boxes;
        EXPECT_NE(e.value("kind", ""), "scene");
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(round.game().type, kMonkey);
}

// --- opening and drawing

TEST(FindMeChoice, TheMenusButtonSaysOneOfItsThreePhrasesThenAGameStartsTheSameFrame) {
    // The search doubles as a collector: the predicate adds each seed's phrase to this set and
    // answers true only once there are three, so seeds keep being tried until then.
    std::set<std::string> phrases;
    const std::string prefix = promptSound(kEnglish, "");
    const auto all = seedWhere(kTablet.args(), 0.2, [&](const Scanned& s) {
        std::vector<Sound> heard;
        for (const Sound& sound : played(s.events)) heard.push_back(sound);
        const auto game = Game::of(s.dump);
        // Without a game this is -1, which the next line reports.
        const double started = game ? sceneTime(s.events, game->type) : -1;
        EXPECT_GE(started, 0);
        if (heard.empty()) return false;
        EXPECT_EQ(heard[0].path.rfind(prefix, 0), 0u) << heard[0].path;
        EXPECT_NEAR(heard[0].t, started, kSameTime);
        // The prefix is the path of a phrase with an empty name, so cutting it off leaves the bare
        // name.
        phrases.insert(heard[0].path.substr(prefix.size()));
        return phrases.size() == 3;
    });
    EXPECT_TRUE(all);
    // Three different phrases end the search, but they need not be the right three. Comparing the
    // sets catches a wrong name that took one of the places.
    EXPECT_EQ(phrases, (std::set<std::string>{"lets_have_fun_with_alphabets", "lets_have_fun_with_letters",
                                              "touch_the_correct_letter"}));
}

TEST(FindMeChoice, EveryCharacterIsDrawnAndTheLogNamesIt) {
    // The order is part of the check: the number in the log line is the index into this list.
    const char* names[] = {"kangaroo", "monkey", "chameleon", "fish", "frog"};
    std::set<int> drawn;
    const auto all = seedWhere(kTablet.args(), 0.2, [&](const Scanned& s) {
        const auto lines = logLines(s.events, "ZuFindAlphabetScene");
        EXPECT_EQ(lines.size(), 1u);
        if (lines.empty()) return false;
        int r = -1;
        char name[32] = {};
        // The result is 2 only if both the number and the name were read: "drew 1, the monkey"
        // gives r = 1 and "monkey", which must be names[1]. The width 31 leaves room for the
        // closing zero in the 32 characters.
        EXPECT_EQ(std::sscanf(lines[0].c_str(), "drew %d, the %31[a-z]", &r, name), 2) << lines[0];
        EXPECT_TRUE(r >= 0 && r < 5) << lines[0];
        // EXPECT does not stop the predicate, so a number out of range has to leave before it is
        // used as an index.
        if (r < 0 || r >= 5) return false;
        EXPECT_STREQ(name, names[r]);
        // The dump and the trace name the game that plays it.
        const auto game = Game::of(s.dump);
        EXPECT_TRUE(game);
        if (game) {
            EXPECT_GE(sceneTime(s.events, game->type), 0) << game->type;
        }
        drawn.insert(r);
        return drawn.size() == 5;
    });
    EXPECT_TRUE(all) << drawn.size() << " of the five drawn";
}

// The trace's draw event says what the log line says, names the game that
// plays, and lists every character in the order the draw numbers them.
TEST(FindMeChoice, EveryDrawIsTracedWithTheCharacterItsGameAndTheWholeList) {
    std::set<std::string> drawn;
    json characters;
    const auto all = seedWhere(kTablet.args(), 0.2, [&](const Scanned& s) {
        std::vector<json> draws;
        for (const json& e : s.events) {
            if (e.value("kind", "") == "findMe" && e.value("op", "") == "draw") draws.push_back(e);
        }
        EXPECT_EQ(draws.size(), 1u);
        const auto lines = logLines(s.events, "ZuFindAlphabetScene");
        const auto game = Game::of(s.dump);
        // What follows needs exactly one draw, one log line and a game. ASSERT cannot be used in a
        // lambda that returns bool, so the seed is given up by hand.
        if (draws.size() != 1 || lines.size() != 1 || !game) return false;
        const json& draw = draws[0];
        int r = -1;
        char name[32] = {};
        EXPECT_EQ(std::sscanf(lines[0].c_str(), "drew %d, the %31[a-z]", &r, name), 2) << lines[0];
        EXPECT_EQ(draw.value("drawn", -1), r);
        EXPECT_EQ(draw.value("character", ""), name);
        EXPECT_EQ(draw.value("layer", ""), game->type);
        EXPECT_NEAR(sceneTime(s.events, game->type), draw.value("t", -1.0), kSameTime) << "traced as its game runs";
        // The first draw's list becomes the standard for the later ones.
        if (characters.is_null()) characters = draw["characters"];
        EXPECT_EQ(draw["characters"], characters) << "the same list every time";
        const auto index = static_cast<std::size_t>(draw.value("drawn", 0));
        // The order of the conditions matters: the index is compared with the size before the
        // element is read.
        EXPECT_TRUE(characters.is_array() && index < characters.size() && characters[index] == name) << draw.dump();
        drawn.insert(name);
        // The goal is taken from the traced list itself, so a character added to it is required
        // here without a change to the test.
        return characters.is_array() && drawn.size() == characters.size();
    });
    EXPECT_TRUE(all) << drawn.size() << " drawn of " << characters.dump();
    EXPECT_EQ(characters.size(), std::set<json>(characters.begin(), characters.end()).size()) << "each once";
}

// Both runs get the same seed and the same presses, then their final dumps and their timelines of
// sounds are compared. The 10 s after the miss are long enough to take in the reminder due 8 s
// after it.
TEST(FindMeChoice, OneSeedPlaysTheSameGameEveryTime) {
    const long seed = anyMonkeySeed();
    std::vector<json> dumps;
    std::vector<std::vector<std::string>> timelines;
    for (int run = 0; run < 2; ++run) {
        Round round(kEnglish, kTablet, seed);
        round.until("jump_down_3");
        const Game game = round.game();
        round.tap(game.tapOn(wrongTagOf(game)));
        round.wait(10);
        round.trace();
        dumps.push_back(round.dump());
        std::vector<std::string> timeline;
        for (const Sound& s : sounds(round.history())) {
            char at[32];
            // Times are written to four decimals, so smaller rounding differences mostly vanish
            // and the lines can be compared as text.
            std::snprintf(at, sizeof at, "%.4f ", s.t);
            timeline.push_back(at + s.op + " " + s.path);
        }
        timelines.push_back(timeline);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(timelines[0], timelines[1]);
    // Two empty timelines would also be equal, so a minimum is asked for.
    EXPECT_GT(timelines[0].size(), 8u);
}

} // namespace
