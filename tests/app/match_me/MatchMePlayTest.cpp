// Playing Match Me through the headless program: which touches count, the
// answers to a miss and a match and when they come, the celebration after
// the last pair and the new deal, the buttons and the back key.
#include "MatchMeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace matchme;

namespace {

// The program runs at sixty frames a second as these tests count it, so a time is checked to
// within half a frame, which singles out one frame.
constexpr double kFrame = 1.0 / 60;
const char* const kTap = "sound/minigames/sfx/tap1.ogg";
const char* const kClapping = "sound/minigames/completion/clapping.ogg";
const char* const kBurst = "sound/minigames/completion/Balloon_blast.ogg";
const char* const kMatchPhrases[] = {"good_thinking", "good_work",  "good",          "great_going", "impressive",
                                     "nice_work",     "oh_yeah",    "perfect",       "right_on",    "superb",
                                     "sweet",         "thats_right", "very_good",    "way_to_go",   "well_done",
                                     "you_are_smart", "you_did_it", "youre_good"};
const char* const kMissPhrases[] = {"give_it_another_try", "look_again", "no",    "not_this_one", "oh_no",
                                    "oh_oh",               "oops",       "sorry", "think_again",  "try_again"};
const char* const kCompliments[] = {"exceptional", "hurray", "keep_it_up", "nicely_done", "you_did_really_well"};

// N is deduced from the array, so phrase tables of different lengths share this check. The whole
// path must match: folder "success" and phrase "sweet" accept nothing but
// sound/minigames/success/en-sweet.ogg. The "en-" part goes with the --device-language that
// Session passes.
template <std::size_t N>
bool isPhrase(const std::string& path, const std::string& folder, const char* const (&phrases)[N]) {
    for (const char* phrase : phrases) {
        if (path == "sound/minigames/" + folder + "/en-" + phrase + ".ogg") return true;
    }
    return false;
}

// Keeps the order of the trace and gives an empty list when the path was not played, so callers
// can check both the count and the time.
std::vector<Sound> playsOf(const nlohmann::json& trace, const std::string& path) {
    std::vector<Sound> found;
    for (const Sound& s : soundsOf(trace)) {
        if (s.path == path) found.push_back(s);
    }
    return found;
}

// The first card that is not the partner of `of` (and not `of` itself).
int notThePartnerOf(const std::vector<Card>& cards, const Card& of) {
    // A tag has to differ from both ends of the pair, since either of them would make the try a
    // match or a repeat. With no other pair on the table the result is -1.
    for (const Card& c : cards) {
        if (c.tag != of.tag && c.tag != of.pair) return c.tag;
    }
    return -1;
}

// Declared before the GameSession in each test, so it is destroyed after it and the data directory
// outlasts the running game.
struct Session {
    explicit Session(std::vector<std::string> extra = {}) {
        args = {"--data-dir", data.path().string(), "--device-language", "en", "--seed", "5"};
        // The extras go behind the defaults. A test that passes its own --seed therefore has both
        // seeds in the list, its own last.
        args.insert(args.end(), extra.begin(), extra.end());
    }
    TempDir data;
    std::vector<std::string> args;
};

// Taps a card and hands back the trace of that tap's frame alone.
nlohmann::json tapAndTrace(GameSession& game, int tag, float fx = 0.5f, float fy = 0.5f) {
    const nlohmann::json dump = game.dump();
    // This trace is thrown away: it takes out whatever happened before the tap, so the one
    // returned below holds nothing older.
    game.trace();
    tapCard(game, dump, tag, fx, fy);
    return game.trace();
}

// Plays the table to its end: every pair in the order of the cards, a frame apart.
double playEveryPair(GameSession& game, const std::vector<Card>& cards) {
    // Both tags of a pair go in together, so the partner is skipped when the loop reaches it
    // later. The next pair is tapped while the last one is still awaiting its praise, and the one
    // tap sound expected from each card shows that a matched pair does not hold up the next try.
    std::set<int> done;
    double lastTap = 0;
    for (const Card& card : cards) {
        if (done.count(card.tag)) continue;
        done.insert({card.tag, card.pair});
        for (int tag : {card.tag, card.pair}) {
            const auto taps = playsOf(tapAndTrace(game, tag), kTap);
            EXPECT_EQ(taps.size(), 1u) << "card " << tag;
            // The time comes from the tap sound itself, so later delays are measured from the
            // frame in which the game took the touch. It stays at 0 if no tap was ever heard.
            if (!taps.empty()) lastTap = taps.front().t;
            game.send("frames 1");
        }
    }
    return lastTap;
}

} // namespace

TEST(MatchMePlay, OnlyAClosedCardTakesATouchAndNeverAThirdWhileTwoAreUp) {
    Session s;
    GameSession game(s.args);
    openMatchMe(game);
    chooseLevel(game, 1);
    // Half a second into the deal the cards are still face up, well short of the 2.5 seconds this
    // level shows them.
    game.send("frames 30");
    game.trace();
    const auto dealt = cardsOf(game.dump());
    ASSERT_EQ(dealt.size(), 6u);
    EXPECT_TRUE(soundsOf(tapAndTrace(game, 0)).empty()) << "a card being dealt";

    // 2.5 + 0.3 = 2.8 seconds on top of the half second already spent, so the cards have finished
    // turning face down.
    game.send("wait " + std::to_string(kFaceUpSeconds[1] + kFlipSeconds));
    const auto cards = cardsOf(game.dump());
    game.trace();
    // Three cards of three pairs.
    const Card& a = cards.at(0);
    const int b = notThePartnerOf(cards, a);
    // There are six cards, so leaving out the pairs of a and b leaves one pair. The loop does not
    // stop at the first hit, so c is the later card of that pair.
    int c = -1;
    for (const Card& card : cards) {
        if (card.tag != a.tag && card.tag != a.pair && card.tag != b && card.pair != b) c = card.tag;
    }
    ASSERT_GE(c, 0);

    // A tap near a corner counts: the target is the whole card.
    const auto first = soundsOf(tapAndTrace(game, a.tag, 0.06f, 0.94f));
    // The order matters here: running effects are stopped first, then the card's own sound and the
    // tap are played. Stopping later would cut those two off.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].path, "stopAll");
    EXPECT_EQ(first[1].path, a.sound + ".ogg");
    EXPECT_EQ(first[2].path, kTap);
    EXPECT_EQ(cardByTag(cardsOf(game.dump()), a.tag)->state, "Opening");
    EXPECT_TRUE(soundsOf(tapAndTrace(game, a.tag)).empty()) << "opening";
    // Just over the 0.3 seconds of a flip, so the card has gone from Opening to Opened.
    game.send("wait 0.35");
    EXPECT_EQ(cardByTag(cardsOf(game.dump()), a.tag)->state, "Opened");
    EXPECT_TRUE(soundsOf(tapAndTrace(game, a.tag)).empty()) << "open";

    EXPECT_EQ(playsOf(tapAndTrace(game, b, 0.94f, 0.06f), kTap).size(), 1u) << "the second card of a try";
    EXPECT_TRUE(soundsOf(tapAndTrace(game, c)).empty()) << "a third while two are up";
    // The turn back starts 2.0 seconds after the second card and takes 0.3, so a wait of 2.1 lands
    // while both cards are closing. The further 0.3 below passes the end at 2.3.
    game.send("wait 2.1");
    EXPECT_EQ(cardByTag(cardsOf(game.dump()), a.tag)->state, "Closing");
    EXPECT_TRUE(soundsOf(tapAndTrace(game, c)).empty()) << "a third while two turn back";
    game.send("wait 0.3");
    game.trace();
    EXPECT_EQ(playsOf(tapAndTrace(game, a.tag), kTap).size(), 1u) << "turned back, it counts again";

    // Each 0.4 is longer than the flip but shorter than the 0.75 seconds before an answer, so no
    // praise falls into the frames traced below, where silence is expected.
    game.send("wait 0.4");
    EXPECT_EQ(playsOf(tapAndTrace(game, a.pair), kTap).size(), 1u) << "its partner";
    game.send("wait 0.4");
    EXPECT_TRUE(soundsOf(tapAndTrace(game, a.tag)).empty()) << "matched";
    EXPECT_TRUE(soundsOf(tapAndTrace(game, a.pair)).empty()) << "matched";
    ASSERT_EQ(game.finish().exitCode, 0);
}

TEST(MatchMePlay, AMissTurnsBackAndIsAnsweredAndAMatchIsPraisedAndStaysUp) {
    const struct {
        const char* name;
        bool match;
    } cases[] = {{"miss", false}, {"match", true}};
    // Each case runs a game of its own with the same seed, so the two differ in nothing but the
    // second card tapped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        GameSession game(s.args);
        const auto cards = dealAndWait(game, 2);
        ASSERT_EQ(cards.size(), 8u);
        game.trace();
        const Card& a = cards.at(0);
        const int b = c.match ? a.pair : notThePartnerOf(cards, a);
        tapAndTrace(game, a.tag);
        game.send("frames 5");
        // Both the answer and the turn back are timed from the second card. Without a tap sound,
        // at(0) throws and the test fails here.
        const double second = playsOf(tapAndTrace(game, b), kTap).at(0).t;
        // One frame before and after the answer, then before and after the turn back.
        const int answerFrame = static_cast<int>(std::lround(kResultDelay * 60));
        const int backFrame = static_cast<int>(std::lround((kMissFaceUp + kFlipSeconds) * 60));
        game.send("frames " + std::to_string(answerFrame + 1));
        const nlohmann::json answered = game.trace();
        // 46 frames have run, and 138 - 45 - 2 = 91 more make 137, one short of the turn back. The
        // two frames after that dump reach 139, one past it.
        game.send("frames " + std::to_string(backFrame - answerFrame - 2));
        const auto almost = cardsOf(game.dump());
        game.send("frames 2");
        const nlohmann::json later = game.dump();
        ASSERT_EQ(game.finish().exitCode, 0);

        const auto sounds = soundsOf(answered);
        // A single entry also rules out a stopAll, so the answer does not cut off the sounds still
        // playing.
        ASSERT_EQ(sounds.size(), 1u) << "one answer, nothing stopped";
        EXPECT_NEAR(sounds[0].t, second + kResultDelay, kFrame / 2);
        EXPECT_TRUE(c.match ? isPhrase(sounds[0].path, "success", kMatchPhrases)
                            : isPhrase(sounds[0].path, "failure", kMissPhrases))
            << sounds[0].path;

        const auto cardsLater = cardsOf(later);
        const auto targets = targetsOf(later);
        for (int tag : {a.tag, b}) {
            SCOPED_TRACE(tag);
            if (c.match) {
                EXPECT_NEAR(cardByTag(cardsLater, tag)->frontScaleX, 1.0f, 1e-5) << "the pair stays face up";
                EXPECT_NE(cardByTag(cardsLater, tag)->state, "Closed");
                EXPECT_FALSE(targets.at(tag).enabled);
            } else {
                // The earlier dump must still show the card not closed. Together with the next
                // check this pins the end of the turn to a window of two frames.
                EXPECT_NE(cardByTag(almost, tag)->state, "Closed");
                EXPECT_EQ(cardByTag(cardsLater, tag)->state, "Closed") << "turned back 2.3 s after the second";
                EXPECT_TRUE(targets.at(tag).enabled);
            }
        }
    }
}

TEST(MatchMePlay, TheLastPairBringsPraiseApplauseAComplimentAndANewDealOfTheSameLevel) {
    Session s;
    GameSession game(s.args);
    const auto cards = dealAndWait(game, 0);
    game.trace();
    const double last = playEveryPair(game, cards);
    // The scene is replaced 0.75 + 4.0 = 4.75 seconds after the last tap, so five seconds reach
    // just into the new deal.
    game.send("wait 5");
    const nlohmann::json events = game.trace();
    const nlohmann::json dump = game.dump();
    ASSERT_EQ(game.finish().exitCode, 0);

    const double effects = last + kResultDelay;
    std::vector<Sound> afterLast;
    for (const Sound& sound : soundsOf(events)) {
        // The earlier pair's praise is due some frames sooner and is still in this trace, so the
        // time limit drops it. Bursts are left out because they may fall between the sounds whose
        // order is checked by index.
        if (sound.path != kBurst && sound.t > effects - kFrame / 2) afterLast.push_back(sound);
    }
    ASSERT_GE(afterLast.size(), 5u);
    EXPECT_TRUE(isPhrase(afterLast[0].path, "success", kMatchPhrases)) << afterLast[0].path;
    EXPECT_NEAR(afterLast[0].t, effects, kFrame / 2);
    EXPECT_EQ(afterLast[1].path, kClapping);
    EXPECT_NEAR(afterLast[1].t, effects, kFrame / 2) << "praise and applause together";
    EXPECT_TRUE(isPhrase(afterLast[2].path, "completion", kCompliments)) << afterLast[2].path;
    EXPECT_NEAR(afterLast[2].t, effects + 1.5, kFrame / 2);
    EXPECT_EQ(afterLast[3].path, "stopAll");
    EXPECT_NEAR(afterLast[3].t, effects + 4.0, kFrame / 2);
    EXPECT_EQ(afterLast[4].path, "sound/minigames/level_selection/en-alright_lets_go_then.ogg") << "a new deal";

    const auto scenes = eventsOf(events, "scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].value("op", ""), "replace");
    EXPECT_EQ(scenes[0].value("scene", ""), "ZuMatchMeScene");
    // The tolerance is wider than for the sounds, letting the replacement be logged a frame to
    // either side.
    EXPECT_NEAR(scenes[0].value("t", 0.0), effects + 4.0, kFrame * 1.5);
    const nlohmann::json* layer = scene(dump);
    ASSERT_NE(layer, nullptr);
    // The fallback of -1 is no valid level, so a missing field fails instead of passing for level
    // 0.
    EXPECT_EQ(layer->value("level", -1), 0);
    EXPECT_EQ(layer->value("inGame", -1), 1);
    EXPECT_EQ(cardsOf(dump).size(), 4u);
}

TEST(MatchMePlay, WithoutTheHintOpeningACardOnlyTaps) {
    Session s;
    // The setting has to be in the data directory before the game is started on it.
    writeSettings(s.data, {{"match_hint", false}});
    GameSession game(s.args);
    const auto cards = dealAndWait(game, 0);
    game.trace();
    const auto sounds = soundsOf(tapAndTrace(game, cards.at(0).tag));
    ASSERT_EQ(game.finish().exitCode, 0);
    // One sound means that neither the stopAll nor the card's own sound came, both of which are
    // heard with default settings.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].path, kTap);
}

TEST(MatchMePlay, TheSameSeedDealsAndAnswersTheSameGame) {
    // The first run finds the pairs; the second taps the same points.
    std::vector<std::vector<Card>> deals;
    std::vector<std::vector<std::string>> heard;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Session s({"--seed", "11"});
        GameSession game(s.args);
        const auto cards = dealAndWait(game, 2);
        game.trace();
        // A miss, then the whole table.
        tapAndTrace(game, cards.at(0).tag);
        tapAndTrace(game, notThePartnerOf(cards, cards.at(0)));
        // Longer than the 2.3 seconds a miss needs to turn back, so the two cards take touches
        // again before the table is played out.
        game.send("wait 2.5");
        playEveryPair(game, cards);
        game.send("wait 5");
        // tapAndTrace empties the trace at each tap, so this holds what came after the last one:
        // the praise, the celebration and the start of the new deal.
        const nlohmann::json events = game.trace();
        const auto next = cardsOf(game.dump());
        ASSERT_EQ(game.finish().exitCode, 0);
        deals.push_back(cards);
        // Each run adds its first deal and then its second, giving the order run 0 first, run 0
        // next, run 1 first, run 1 next. Deal d is therefore compared with deal d + 2.
        deals.push_back(next);
        std::vector<std::string> sounds;
        // The time is part of the text, so two runs must agree on when a sound came as well as on
        // which it was.
        for (const Sound& sound : soundsOf(events)) sounds.push_back(std::to_string(sound.t) + " " + sound.path);
        heard.push_back(sounds);
    }
    ASSERT_EQ(deals.size(), 4u);
    for (int d : {0, 1}) {
        ASSERT_EQ(deals[static_cast<std::size_t>(d)].size(), deals[static_cast<std::size_t>(d + 2)].size());
        for (std::size_t i = 0; i < deals[static_cast<std::size_t>(d)].size(); ++i) {
            const Card& one = deals[static_cast<std::size_t>(d)][i];
            const Card& other = deals[static_cast<std::size_t>(d + 2)][i];
            EXPECT_EQ(one.content, other.content);
            EXPECT_EQ(one.pair, other.pair);
            EXPECT_EQ(one.x, other.x);
            EXPECT_EQ(one.y, other.y);
        }
    }
    EXPECT_EQ(heard[0], heard[1]);
    // Equal seeds must not mean equal deals within one run. The contents of the first two cards
    // stand for the whole table here.
    EXPECT_NE(deals[0].at(0).content + deals[0].at(1).content, deals[1].at(0).content + deals[1].at(1).content)
        << "the new deal is drawn afresh";
}
