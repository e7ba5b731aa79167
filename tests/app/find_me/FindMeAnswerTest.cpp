// Answering in the monkey's game: the five letters, Spanish letters and their
// recordings, capitals off, the apples locked while the monkey is in its
// tree, a wrong apple, and the right one with the score, the run under the
// apple, the catch and the next game.
#include "FindMe.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <set>

namespace {

using namespace findme;

// 1.5 frames is 0.025 s: an event may come one frame away from the expected time, but two frames
// (0.033 s) fail.
constexpr double kNear = 1.5 * kFrame;

// Words as wordOf returns them, without folder, language code or extension. A phrase missing here
// is not counted as praise, so the check for exactly one praise would fail.
const std::set<std::string> kSuccess = {"good_thinking", "good_work",  "good",         "great_going", "impressive",
                                        "nice_work",     "oh_yeah",    "perfect",      "right_on",    "superb",
                                        "sweet",         "thats_right", "very_good",   "way_to_go",   "well_done",
                                        "you_are_smart", "you_did_it", "youre_good"};
const std::set<std::string> kFailure = {"give_it_another_try", "look_again", "no",    "not_this_one", "oh_no",
                                        "oh_oh",               "oops",       "sorry", "think_again",  "try_again"};
const std::set<std::string> kCompletion = {"exceptional", "hurray", "keep_it_up", "nicely_done", "you_did_really_well"};

// The word of a phrase played from a folder ("sound/minigames/failure/en-"), or empty.
std::string wordOf(const Sound& s, const std::string& folder, const Language& l) {
    // With English and the failure folder the prefix is "sound/minigames/failure/en-", so
    // "sound/minigames/failure/en-oops" gives "oops". Another folder or language gives the empty
    // string, which none of the three sets holds.
    const std::string prefix = folder + l.code + "-";
    return s.path.rfind(prefix, 0) == 0 ? s.path.substr(prefix.size()) : "";
}

// Keeps stops as well as plays, in trace order, so callers can check that a stopAll comes before
// the letter. The slack of kSameTime keeps a sound of the very frame of "from" whose time was
// rounded slightly below it.
std::vector<Sound> soundsFrom(const json& events, double from) {
    std::vector<Sound> found;
    for (const Sound& s : sounds(events)) {
        if (s.t >= from - kSameTime) found.push_back(s);
    }
    return found;
}

// Gives the lowest tag that is neither the target nor skip, since the map is ordered by tag; -1
// when none is left. The same game therefore always gives the same wrong apple.
int wrongTagOf(const Game& game, int skip = -1) {
    for (const auto& [tag, apple] : game.apples) {
        if (tag != game.targetTag() && tag != skip) return tag;
    }
    return -1;
}

// The bytes are read as unsigned because isupper is undefined for negative values. Ñ takes two
// bytes in UTF-8, which isupper does not know in the default locale, hence the separate search; ñ
// ends in another byte and does not match.
bool hasUpperCase(const std::string& text) {
    for (const unsigned char c : text) {
        if (std::isupper(c)) return true;
    }
    return text.find("\xC3\x91") != std::string::npos; // Ñ
}

// The scan serves as the loop here: the expectations run inside the predicate, for every game it
// is shown, and returning false asks for the next seed.
TEST(FindMeAnswers, FiveDistinctLettersWithTheTargetAmongThemInShuffledPlaces) {
    std::set<int> targetTags;
    int games = 0;
    const auto enough = monkeySeedWhere(kEnglish, kTablet, 0.2, [&](const Game& game, const json&) {
        std::set<std::string> letters;
        for (const auto& [tag, apple] : game.apples) letters.insert(game.letterOf(tag));
        EXPECT_EQ(game.apples.size(), 5u);
        EXPECT_EQ(letters.size(), 5u) << "distinct letters";
        EXPECT_GE(game.targetTag(), 0) << "the card's letter is on an apple";
        targetTags.insert(game.targetTag());
        // The count goes first so that it rises on every call. Twelve games with the target at two
        // places are not enough; the scan goes on until a third place turns up.
        return ++games >= 12 && targetTags.size() >= 3;
    });
    EXPECT_TRUE(enough) << "the target sat at " << targetTags.size() << " places";
}

TEST(FindMeAnswers, SpanishLettersSpeakTheirOwnRecordingsInEitherCase) {
    struct Case {
        const char* shown;
        const char* upper;
        bool capitals;
    };
    // The shown text is matched exactly, so "Ch" and "ch" are different cases, yet both must play
    // the recording named by "Ch".
    const Case cases[] = {{"Ch", "Ch", true}, {"LL", "LL", true}, {"Ñ", "Ñ", true}, {"ch", "Ch", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const json settings = {{"capitalization", c.capitals}};
        // Set by the predicate, which accepts a game as soon as it finds the letter, so the tag
        // belongs to the seed returned. The round below must use the same seed, language, window
        // and settings to get the same apples.
        int tag = -1;
        const auto seed = monkeySeedWhere(
            kSpanish, kTablet, 0.2,
            [&](const Game& game, const json&) {
                for (const auto& [t, apple] : game.apples) {
                    if (game.letterOf(t) == c.shown) tag = t;
                }
                return tag >= 0;
            },
            settings);
        ASSERT_TRUE(seed);
        Round round(kSpanish, kTablet, *seed, settings);
        round.until("jump_down_3");
        const Game game = round.game();
        if (!c.capitals) {
            for (const auto& [t, apple] : game.apples) EXPECT_FALSE(hasUpperCase(game.letterOf(t))) << game.letterOf(t);
            EXPECT_FALSE(hasUpperCase(game.cardLetter.value("text", "")));
        }
        round.trace();
        // Taken before the tap, so the frame the tap runs is included: any sound in it ahead of
        // the stopAll would shift the indices below.
        const double pressed = round.now();
        round.tap(game.tapOn(tag));
        // The history holds just the events already read, so the tap's sounds must be fetched
        // before it is searched.
        round.trace();
        const auto after = soundsFrom(round.history(), pressed);
        ASSERT_GE(after.size(), 2u);
        EXPECT_EQ(after[0].op, "stopAll");
        EXPECT_EQ(after[1].path, letterSound(kSpanish, c.upper));
    }
}

TEST(FindMeAnswers, ApplesStayLockedWhileTheMonkeyIsInItsTreeEvenAfterTheLetter) {
    // Any monkey game will do, but the scan is still needed because the seed decides which animal
    // appears.
    const auto seed = monkeySeedWhere(kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; });
    ASSERT_TRUE(seed);
    Round round(kEnglish, kTablet, *seed);
    round.wait(0.2);
    const Game game = round.game();
    const std::string target = game.tapOn(game.targetTag());
    // With the 0.2 s above, the first tap comes about 1 s into the game, well before the prompt's
    // phrase at 3.1 s. The later taps cover the time after the letter.
    round.wait(0.8);
    round.tap(target);
    const double jump = round.until("jump_down");
    ASSERT_GT(round.promptLetterTime(kEnglish, game.cardLetter.value("text", "")), 0) << "the letter was spoken";
    // Between the letter and the landing.
    round.tap(target);
    round.tap(game.tapOn(wrongTagOf(game)));
    const double tapped = round.now();
    const double landed = round.until("jump_down_3");
    // Guards the test itself: taps that came after the landing would say nothing about the lock.
    ASSERT_GT(landed, tapped) << "the taps came before the landing";
    // Starts a frame after the scene came, to leave out the sounds of the change itself, and ends
    // at the landing.
    for (const Sound& s : soundsFrom(round.history(), round.start() + kFrame)) {
        if (s.t >= landed) break;
        EXPECT_NE(s.op, "stopAll") << "no answer was taken at " << s.t;
        // Praise, encouragement or another apple's letter would have a different path. The
        // target's own letter is allowed as part of the prompt, so an answer on the target shows
        // up through its stopAll instead.
        EXPECT_TRUE(s.path.rfind("sound/minigames/findAlphabet/", 0) == 0 ||
                    s.path == letterSound(kEnglish, game.cardLetter.value("text", "")))
            << s.path << " at " << s.t;
    }
    // The data directory is fresh, so the key must be absent altogether, not merely zero.
    EXPECT_FALSE(round.store().contains("findScore"));
    EXPECT_LT(jump, landed);

    // Landed, the same apple counts.
    round.tap(target);
    round.trace();
    EXPECT_EQ(round.store().value("findScore", 0), 1);
}

TEST(FindMeAnswers, HomeAndRestartWorkWhileTheApplesAreLocked) {
    const auto seed = monkeySeedWhere(kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; });
    ASSERT_TRUE(seed);
    // Either button leaves the game, so each needs a round of its own.
    for (const int tag : {kHomeTag, kRestartTag}) {
        SCOPED_TRACE(tag);
        Round round(kEnglish, kTablet, *seed);
        round.wait(1.0);
        const json shown = round.dump();
        const json* button = findItem(shown, tag);
        ASSERT_NE(button, nullptr);
        // Drops the events read so far, so that an earlier change of scene cannot pass for the
        // result of the tap.
        round.trace();
        round.tap(centreOf(*button));
        const json events = round.trace();
        std::string scene;
        for (const json& e : events) {
            if (e.value("kind", "") == "scene") scene = e.value("scene", "");
        }
        if (tag == kHomeTag) {
            EXPECT_EQ(scene, "ZuMenuScene");
        } else {
            // A restart may bring another animal, so just the common start of the class names is
            // checked. If no scene came, the empty name fails.
            EXPECT_EQ(scene.rfind("ZuFindAlphabet", 0), 0u) << scene;
        }
    }
}

TEST(FindMeAnswers, AWrongAppleSpeaksFallsFadesAndCannotBePressedAgain) {
    const auto seed = monkeySeedWhere(kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; });
    ASSERT_TRUE(seed);
    Round round(kEnglish, kTablet, *seed);
    round.until("jump_down_3");
    round.wait(0.5);
    const Game game = round.game();
    const int wrong = wrongTagOf(game);
    // Kept from before the press, to show that the apple falls straight down.
    const float x = game.apples.at(wrong)["pos"][0].get<float>();
    round.trace();
    round.tap(game.tapOn(wrong));
    const double pressed = round.now();

    // Its letter, the dance again, and an encouragement a second later.
    round.wait(0.52);
    const json fallen = round.dump();
    // Brings the time since the press to 1.07 s, just past the encouragement due at 1.0 s.
    round.wait(0.55);
    round.trace();
    const auto after = soundsFrom(round.history(), pressed);
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(after[0].op, "stopAll");
    EXPECT_EQ(after[1].path, letterSound(kEnglish, game.letterOf(wrong)));
    EXPECT_NEAR(after[1].t, pressed, kNear);
    EXPECT_EQ(after[2].path, "sound/minigames/findAlphabet/monkey/monkey-dance");
    EXPECT_TRUE(after[2].loop);
    EXPECT_TRUE(kFailure.count(wordOf(after[3], "sound/minigames/failure/", kEnglish))) << after[3].path;
    EXPECT_NEAR(after[3].t, pressed + 1.0, kNear);

    // Down to the ground, then gone; its string stays.
    const auto down = Game::of(fallen);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->apples.at(wrong)["pos"][0].get<float>(), x, 1e-3);
    // The ground is 0.1 of the height, 80 on this window.
    EXPECT_NEAR(down->apples.at(wrong)["pos"][1].get<float>(), kTablet.ground(), 1e-3);
    EXPECT_FALSE(down->apples.at(wrong).value("enabled", true));
    const Game faded = round.game();
    // The answer item itself stays with its tag, and what it showed is gone. That is why it can
    // still be looked up and tapped below.
    EXPECT_TRUE(faded.apples.at(wrong)["children"].at(0)["children"].empty()) << "apple, outline and letter removed";
    EXPECT_EQ(faded.strings.size(), 5u);

    // Pressed again where it lies: nothing. Another apple still answers.
    round.tap(faded.tapOn(wrong));
    round.wait(0.2);
    // The trace holds what came since the last read, so even a stopAll from the second press would
    // fail here.
    EXPECT_TRUE(sounds(round.trace()).empty());
    const int other = wrongTagOf(game, wrong);
    round.tap(game.tapOn(other));
    // Stops are left out, so the letter is at index 0 here, not 1 as above.
    const auto next = played(round.trace());
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0].path, letterSound(kEnglish, game.letterOf(other)));
}

TEST(FindMeAnswers, TheRightAppleScoresAtOnceTheMonkeyRunsUnderItCatchesItAndTheNextGameFollows) {
    const auto seed = monkeySeedWhere(kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; });
    ASSERT_TRUE(seed);
    Round round(kEnglish, kTablet, *seed);
    round.until("jump_down_3");
    round.wait(0.5);
    const Game game = round.game();
    const int target = game.targetTag();
    const float W = kTablet.W;
    // The tag serves directly as the index of the answer's place, 0 to 4.
    const float p = kTablet.answerX(target);
    round.trace();
    round.tap(game.tapOn(target));
    const double pressed = round.now();

    // Counted at once, written to the settings file at once, and shown as a plain number.
    EXPECT_EQ(round.store().value("findScore", 0), 1);
    // Read while the program still runs, so a score saved on exit alone would not pass.
    std::ifstream written(round.data.path() / "settings.json");
    EXPECT_EQ(json::parse(written, nullptr, false).value("findScore", 0), 1);
    EXPECT_EQ(round.game().scoreLabel.value("text", ""), "1");
    const auto first = soundsFrom(round.trace(), pressed);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0].op, "stopAll");
    EXPECT_EQ(first[1].path, letterSound(kEnglish, game.letterOf(target)));

    // The run along the ground: crossing the whole window takes 2 s.
    const double run = 2.0 * std::fabs(Layout::kTreeX * W - p) / W;
    const double caught = round.until("catch", pressed);
    EXPECT_NEAR(caught, pressed + run, 2 * kFrame);
    // Dumped at the moment of the catch, when the monkey must stand on the ground right under the
    // apple; checked further down.
    const auto below = Game::of(round.dump());
    ASSERT_TRUE(below);

    // Carried down in its hands: from the catch's second event the apple keeps to the monkey.
    round.until("catch_2", pressed);
    round.wait(0.2);
    const Game carried = round.game();
    // The search goes back to the press, so an event fired during the wait above is still found.
    // The completion and the next game are timed from this one.
    const double end = round.until("catch_4", pressed);

    // 1.0 s to the completion and 2.5 s more to the next game, with 0.1 s, six frames, to spare so
    // that the change of scene is in the trace.
    round.advanceTo(end + 3.5 + 0.1);
    round.trace();
    const json& history = round.history();
    EXPECT_NEAR(below->monkey["pos"][0].get<float>(), p, 1e-3);
    EXPECT_NEAR(below->monkey["pos"][1].get<float>(), kTablet.ground(), 1e-3);
    const json& apple = carried.apples.at(target);
    const json& bounds = carried.monkey["bounds"];
    const float ax = apple["pos"][0].get<float>(), ay = apple["pos"][1].get<float>();
    const float appleFoot = apple["box"][1].get<float>();
    // Boxes are x, y, width and height with y pointing up, so the top is y plus height and the
    // apple's foot is its box's y.
    const float monkeyTop = bounds[1].get<float>() + bounds[3].get<float>();
    EXPECT_GT(ax, bounds[0].get<float>());
    EXPECT_LT(ax, bounds[0].get<float>() + bounds[2].get<float>());
    // Held up on its raised hands: the apple's foot in the upper half of the monkey, the apple above it.
    EXPECT_GT(appleFoot, bounds[1].get<float>() + 0.5f * bounds[3].get<float>());
    EXPECT_LT(appleFoot, monkeyTop);
    EXPECT_GT(ay, monkeyTop);
    EXPECT_LT(ay, kTablet.answerY()) << "it came down from its string";

    // Praise a second after the press, the completion a second after the catch, the next game 2.5 s later.
    std::vector<Sound> praise, completion;
    // Stays -1 when no scene follows the press, which fails the check of its time.
    double nextGame = -1;
    for (const Sound& s : played(history)) {
        if (s.t <= pressed) continue;
        if (kSuccess.count(wordOf(s, "sound/minigames/success/", kEnglish))) praise.push_back(s);
        if (kCompletion.count(wordOf(s, "sound/minigames/completion/", kEnglish))) completion.push_back(s);
    }
    for (const json& e : history) {
        if (e.value("kind", "") == "scene" && e.value("t", 0.0) > pressed) nextGame = e.value("t", 0.0);
    }
    ASSERT_EQ(praise.size(), 1u);
    EXPECT_NEAR(praise[0].t, pressed + 1.0, kNear);
    ASSERT_EQ(completion.size(), 1u);
    EXPECT_NEAR(completion[0].t, end + 1.0, kNear);
    EXPECT_NEAR(nextGame, end + 1.0 + 2.5, kNear);
    EXPECT_EQ(round.store().value("findScore", 0), 1);

    // The score is still there when the app starts again.
    GameRun first_run = round.finish();
    // The first run must have ended before a second one opens the same data directory, which the
    // round keeps until the test ends.
    ASSERT_EQ(first_run.exitCode, 0) << first_run.stderrText;
    GameSession again({"--data-dir", round.data.path().string(), "--seed", std::to_string(*seed)});
    openFromMenu(again);
    again.send("wait 0.2");
    const auto shown = Game::of(again.dump());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->scoreLabel.value("text", ""), "1");
    // Opening a new game must neither reset the stored score nor add to it.
    EXPECT_EQ(again.store().value("findScore", 0), 1);
}

} // namespace
