// When Find Me speaks while nobody answers: the menu's phrase, the prompt and
// its letter by the phrase's time in each language, the prompt of a game that
// follows another, the idle reminder every 8 s, and a game without speech.
#include "FindMe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace findme;

// A timed event can only happen on a frame, so it may come up to one frame late; the other half
// leaves room for rounding.
constexpr double kNear = 1.5 * kFrame;
const std::set<std::string> kMenuPhrases = {"lets_have_fun_with_alphabets", "lets_have_fun_with_letters",
                                            "touch_the_correct_letter"};
// The same phrase can also be the prompt, as two of the cases below show. The tests therefore tell
// a reminder by its time as well as its path.
constexpr const char* kReminder = "dont_forget_we_need";

// Speech is everything but the characters' own sounds (dance, buzz, splashes, jumps).
bool isSpeech(const Sound& s) { return !isCharacterSound(s.path); }

std::vector<Sound> speechBetween(const json& events, double from, double to) {
    std::vector<Sound> found;
    for (const Sound& s : played(events)) {
        // Both ends are included, and the lower one is widened by kSameTime. A caller that wants
        // to leave out a sound at the start itself has to begin one frame later.
        if (s.t >= from - kSameTime && s.t <= to && isSpeech(s)) found.push_back(s);
    }
    return found;
}

// The first scene change to a Find Me game after a time.
double gameAfter(const json& events, double t) {
    for (const json& e : events) {
        // The comparison is strict, so a change at exactly t is passed over. The name is matched
        // by its beginning, which lets in whichever character's game is drawn.
        if (e.value("kind", "") == "scene" && e.value("t", 0.0) > t &&
            e.value("scene", "").rfind("ZuFindAlphabet", 0) == 0)
            return e.value("t", 0.0);
    }
    return -1;
}

// For each language a seed is found whose prompt uses the given phrase. The round is then played
// without a press, and its sounds are compared with times worked out from the phrase's length.
TEST(FindMePrompt, FromTheMenuThePromptStarts3_1sInAndItsLetterFollowsByThePhrasesTime) {
    struct Case {
        Language language;
        const char* phrase;
    };
    const Case cases[] = {{kPortuguese, "dont_forget_we_need"},
                          {kFrench, "which_one_is_letter"},
                          {kEnglish, "find"},
                          {kSpanish, "dont_forget_we_need"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language.code) + " " + c.phrase);
        // The search has to run slightly past 3.1 s, or the prompt whose phrase it looks for would
        // not have been spoken yet.
        const auto seed = monkeySeedWhere(c.language, kTablet, kPromptFromMenu + 0.1, [&](const Game&, const json& e) {
            return promptPhraseAt(e, sceneTime(e, kMonkey) + kPromptFromMenu) == c.phrase;
        });
        ASSERT_TRUE(seed);
        Round round(c.language, kTablet, *seed);

        // The menu's phrase, and the game at once.
        const auto menuPhrases = played(round.opened());
        ASSERT_EQ(menuPhrases.size(), 1u);
        const std::string prefix = promptSound(c.language, "");
        ASSERT_EQ(menuPhrases[0].path.rfind(prefix, 0), 0u) << menuPhrases[0].path;
        EXPECT_TRUE(kMenuPhrases.count(menuPhrases[0].path.substr(prefix.size()))) << menuPhrases[0].path;
        EXPECT_NEAR(menuPhrases[0].t, round.start(), kSameTime);

        const double phraseAt = round.start() + kPromptFromMenu;
        // The letter waits for the whole phrase, so its time differs by phrase and language: a
        // phrase of 2 s would put it at 3.1 + 2 = 5.1 s after the start.
        const double letterAt = phraseAt + phraseSeconds(c.phrase, c.language.code);
        round.advanceTo(letterAt + 0.5);
        round.trace();
        const Game game = round.game();
        // Starting one frame in leaves out the menu's phrase, which falls on the start itself.
        const auto speech = speechBetween(round.history(), round.start() + kFrame, round.now());
        ASSERT_EQ(speech.size(), 2u) << "the phrase and the letter, nothing else";
        EXPECT_EQ(speech[0].path, promptSound(c.language, c.phrase));
        EXPECT_NEAR(speech[0].t, phraseAt, kNear);
        EXPECT_EQ(speech[1].path, letterSound(c.language, game.cardLetter.value("text", "")));
        EXPECT_NEAR(speech[1].t, letterAt, kNear);
    }
}

TEST(FindMePrompt, AGameAfterASolvedOneOrAfterRestartStartsItsPrompt1_1sIn) {
    const auto seed = monkeySeedWhere(kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; });
    ASSERT_TRUE(seed);
    Round round(kEnglish, kTablet, *seed);
    round.until("jump_down_3");
    Game game = round.game();
    round.tap(game.tapOn(game.targetTag()));
    const double pressed = round.now();
    round.until("catch_4", pressed, 6);
    // The next game comes 3.5 s after "catch_4" and speaks 1.1 s later; with 0.2 s to spare that
    // makes 4.8 s.
    round.wait(3.5 + kPromptRestarted + 0.2);
    round.trace();
    const double second = gameAfter(round.history(), pressed);
    ASSERT_GT(second, 0) << "a new game after the solved one";
    EXPECT_EQ(promptPhraseAt(round.history(), second + kPromptRestarted).empty(), false);
    // Together with the line above this fixes the prompt from both sides: a phrase at 1.1 s, and
    // silence until just before it. Which phrase it is stays open, because the new game makes its
    // own draw.
    EXPECT_TRUE(speechBetween(round.history(), second, second + kPromptRestarted - kNear).empty());

    // Its restart button makes a third.
    const json shown = round.dump();
    const json* restart = findItem(shown, kRestartTag);
    ASSERT_NE(restart, nullptr);
    round.tap(centreOf(*restart));
    const double restarted = round.now();
    round.wait(kPromptRestarted + 0.2);
    round.trace();
    // The new scene falls on the tap itself and gameAfter leaves out an exact match, so the search
    // starts one frame earlier.
    const double third = gameAfter(round.history(), restarted - kFrame);
    ASSERT_GT(third, second);
    EXPECT_FALSE(promptPhraseAt(round.history(), third + kPromptRestarted).empty());
    EXPECT_TRUE(speechBetween(round.history(), third, third + kPromptRestarted - kNear).empty());
}

// The round is left alone for two reminders, then a wrong apple is pressed between the second and
// the third. All times are counted from the prompt's letter, not from the start of the game.
TEST(FindMeReminder, EveryEightSecondsWithoutAnAnswerTheReminderAndTheLetterPlayAndAPressStartsTheCountAnew) {
    const auto seed = monkeySeedWhere(kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; });
    ASSERT_TRUE(seed);
    Round round(kEnglish, kTablet, *seed);
    round.until("jump_down_3");
    const Game game = round.game();
    const std::string letter = letterSound(kEnglish, game.cardLetter.value("text", ""));
    const double promptLetter = round.promptLetterTime(kEnglish, game.cardLetter.value("text", ""));
    ASSERT_GT(promptLetter, 0);
    const double waitFor = phraseSeconds(kReminder, "en");

    // The second reminder starts at 16 s and its letter follows after the phrase, so the wait
    // covers both and half a second more.
    round.advanceTo(promptLetter + 16 + waitFor + 0.5);
    round.trace();
    const auto reminders = speechBetween(round.history(), promptLetter + kFrame, round.now());
    ASSERT_EQ(reminders.size(), 4u) << "twice the phrase and the letter";
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // The gap runs from the start of one reminder to the start of the next: k = 0 gives 8 s
        // and k = 1 gives 16 s. The length of the phrase does not push the second one back.
        const double at = promptLetter + 8.0 * (k + 1);
        EXPECT_EQ(reminders[2 * k].path, promptSound(kEnglish, kReminder));
        EXPECT_NEAR(reminders[2 * k].t, at, kNear);
        EXPECT_EQ(reminders[2 * k + 1].path, letter);
        EXPECT_NEAR(reminders[2 * k + 1].t, at + waitFor, kNear);
    }

    // A wrong apple at 20 s: the next reminder comes 8 s after it, not at 24 s.
    int wrong = -1;
    for (const auto& [tag, apple] : game.apples) {
        if (tag != game.targetTag()) wrong = tag;
    }
    round.advanceTo(promptLetter + 20);
    round.tap(game.tapOn(wrong));
    const double pressed = round.now();
    // This reaches 28.5 s on the prompt's count, past both 24 s and 28 s. A count that had not
    // been started anew would therefore show up as a reminder too many.
    round.advanceTo(pressed + 8.5);
    round.trace();
    std::vector<double> reminderTimes;
    for (const Sound& s : played(round.history())) {
        // Filtered by path because the miss may bring speech of its own, which is not at issue
        // here.
        if (s.t > pressed && s.path == promptSound(kEnglish, kReminder)) reminderTimes.push_back(s.t);
    }
    ASSERT_EQ(reminderTimes.size(), 1u);
    EXPECT_NEAR(reminderTimes[0], pressed + 8.0, kNear);
}

TEST(FindMePrompt, WithoutSpokenSoundsNothingIsSaidAndTheGameAndItsOneDancePlayTheSame) {
    // The setting goes to the seed search and to the round alike, so the seed is judged under the
    // conditions in which it is played.
    const json silent = {{"play_pronounciation", false}};
    const auto seed =
        monkeySeedWhere(kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; }, silent);
    ASSERT_TRUE(seed);
    Round round(kEnglish, kTablet, *seed, silent);
    // The unspoken prompt takes 1.0 s, then the monkey jumps as it would after the letter.
    const double jump = round.until("jump_down");
    // With no phrase or letter to wait for, the jump comes at 3.1 + 1.0 = 4.1 s.
    EXPECT_NEAR(jump, round.start() + kPromptFromMenu + 1.0, kNear);
    round.until("jump_down_3");
    // Long enough for a reminder, then a miss and the right apple.
    round.wait(9);
    const Game game = round.game();
    int wrong = -1;
    for (const auto& [tag, apple] : game.apples) {
        if (tag != game.targetTag()) wrong = tag;
    }
    round.tap(game.tapOn(wrong));
    round.wait(1.5);
    round.tap(game.tapOn(game.targetTag()));
    const double pressed = round.now();
    const double caught = round.until("catch_4", pressed, 6);
    // The next game is due 3.5 s after "catch_4"; the extra 0.1 s makes sure its scene change is
    // in the trace.
    round.advanceTo(caught + 3.5 + 0.1);
    round.trace();
    const double next = gameAfter(round.history(), pressed);
    EXPECT_NEAR(next, caught + 1.0 + 2.5, kNear) << "the next game came";
    EXPECT_EQ(round.store().value("findScore", 0), 1);

    int dances = 0;
    // Follows the looped sound through the game: a play sets it and a stopAll clears it. Play,
    // stopAll, play counts as two dances, while play, play fails as two at once.
    bool dancing = false;
    for (const Sound& s : sounds(round.history())) {
        if (s.t <= round.start() || s.t >= next) continue; // the menu's own phrase; the next game
        if (s.op == "stopAll") dancing = false;
        if (s.op != "play") continue;
        EXPECT_FALSE(isSpeech(s)) << s.path << " at " << s.t;
        // Speech has been reported by the line above and is skipped here, so that it does not also
        // count as a dance.
        if (isSpeech(s)) continue;
        // The dance loops: a new one starts only after every sound was stopped.
        EXPECT_FALSE(dancing) << "two dances at " << s.t;
        EXPECT_TRUE(s.loop);
        dancing = true;
        ++dances;
    }
    // A lower bound only: fewer would mean that switching off speech had silenced the dance too.
    EXPECT_GE(dances, 4) << "the dance still plays: landed, after the miss, caught, finished";
}

} // namespace
