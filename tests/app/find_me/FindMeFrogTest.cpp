// The frog's game as the program plays it: the leap to the right letter,
// its rise timed by the row's height against the highest row and its hop,
// the letter hidden at the leap's first event, a wrong letter's hop on the
// spot, and presses that catch the frog in the air from a wrong hop.
#include "FindMe.h"
#include "tests/app/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace findme;

// Plays rounds of the frog's game and checks its leaps frame by frame. After a tap, follow() moves
// the clock on and records the frog's place and animation; highest() and the first idle sample
// then give the top and the landing. Sounds and skeleton events come from the history instead, so
// a trace is taken after the samples before they are looked up. Expected heights are worked out
// from the background's box, and times are counted from the press.
constexpr double kNear = 1.5 * kFrame;
constexpr const char* kJumpSound = "sound/minigames/findAlphabet/frog/frog-jump";
constexpr const char* kCompletion = "sound/minigames/completion/";
// Indexed by the letter's tag. Row 2 at 0.055 is the only one below the frog's resting height of
// 0.0625, which gives its leap no rising part.
constexpr float kRowY[] = {0.13f, 0.215f, 0.055f, 0.275f, 0.145f}; // of the background's height
constexpr float kRestY = 0.0625f;
// Index of the largest entry in kRowY; it has to follow if the rows change, since the rise is
// scaled by that row.
constexpr int kHighest = 3;

float at(const json& node, const char* field, int i) { return node[field][i].get<float>(); }

// The condition lets a test insist on a certain target row. Without one, a seed that gives the
// frog will do; if none is found, the failure is recorded and seed 1 is used.
long frogSeed(const std::function<bool(const Game&)>& wanted = nullptr) {
    const auto seed = characterSeedWhere(kFrog, kEnglish, kTablet, 0.2,
                                         [&](const Game& g, const json&) { return !wanted || wanted(g); });
    EXPECT_TRUE(seed);
    return seed.value_or(1);
}

// Passing the tag of one wrong letter as skip yields a different one; the default -1 leaves out no
// letter. The result is -1 when nothing fits.
int wrongTag(const Game& game, int skip = -1) {
    for (const auto& [tag, letter] : game.apples) {
        if (tag != game.targetTag() && tag != skip) return tag;
    }
    return -1;
}

struct Sample {
    double t;
    float x, y;
    std::string animation;
};
// The frog every frame for the given seconds.
std::vector<Sample> follow(Round& round, double seconds) {
    std::vector<Sample> samples;
    const double end = round.now() + seconds;
    // Stopping a little short of the end keeps rounding from adding a frame. The wait comes before
    // the reading, so the first sample is one frame after the call.
    while (round.now() < end - kSameTime) {
        round.wait(kFrame);
        const Game game = round.game();
        const json& frog = game.skeletons.at(0);
        samples.push_back({round.now(), at(frog, "pos", 0), at(frog, "pos", 1), frog.value("animation", "")});
    }
    return samples;
}

// Needs at least one sample. The result refers into the caller's vector, and of equally high
// samples the earliest wins.
const Sample& highest(const std::vector<Sample>& samples) {
    const Sample* top = &samples.front();
    for (const Sample& s : samples) {
        if (s.y > top->y) top = &s;
    }
    return *top;
}

bool heardAt(const json& events, const std::string& path, double t) {
    for (const Sound& s : played(events)) {
        if (s.path == path && std::fabs(s.t - t) < kSameTime) return true;
    }
    return false;
}

// Takes whichever skeleton event comes first, whatever its name, and counts one that falls at t
// itself. Returns -1 if there is none.
double firstEventAfter(const json& events, double t) {
    for (const SkeletonStep& s : skeletonSteps(events)) {
        if (s.op == "event" && s.t > t - kSameTime) return s.t;
    }
    return -1;
}

TEST(FindMeFrog, TheLeapRisesByTheRowsHeightAgainstTheHighestRowThenHopsAndLandsOnTheLetterInHalfASecond) {
    struct Case {
        const char* name;
        int row;
    };
    const float H = kTablet.H;
    for (const Case c : {Case{"the highest row", kHighest}, Case{"the row below the frog", 2}, Case{"a low row", 0},
                         Case{"a middle row", 1}}) {
        SCOPED_TRACE(c.name);
        // The seed is chosen so that the right letter stands in the row under test.
        Round round(kEnglish, kTablet, frogSeed([&](const Game& g) { return g.targetTag() == c.row; }));
        round.wait(0.5);
        const Game game = round.game();
        const Box bg = boxOf(game.background);
        const double rest = bg.y + kRestY * bg.h, rowY = bg.y + kRowY[c.row] * bg.h;
        // The climb gets a share of 0.15 s in proportion to its height. The background's place and
        // size cancel out: row 0 gives 0.15 * (0.13 - 0.0625) / (0.275 - 0.0625), about 0.048 s,
        // the highest row the full 0.15, and row 2 about -0.005.
        const double rise = 0.15 * (rowY - rest) / (bg.y + kRowY[kHighest] * bg.h - rest);
        // The hop takes what is left of half a second: 0.35 s for the highest row and about 0.452
        // for row 0. For row 2 the negative rise makes it about 0.505, and since the rise itself
        // is then counted as 0, that leap lasts slightly over half a second.
        const double hop = 0.5 - rise;
        const float letterX = at(game.apples.at(c.row), "pos", 0);
        round.trace();
        round.tap(game.tapOn(c.row));
        const double pressed = round.now();
        const auto samples = follow(round, 0.8);
        round.trace();
        EXPECT_TRUE(heardAt(round.history(), kJumpSound, pressed));

        // The top of the hop: a quarter of the window above the row, half the hop after the rise.
        const Sample& top = highest(samples);
        // For the highest row this is 0.15 + 0.35 / 2 = 0.325 s after the press.
        EXPECT_NEAR(top.t, pressed + std::max(rise, 0.0) + hop / 2, kFrame);
        EXPECT_NEAR(top.y, rowY + 0.25 * H, 0.02 * H);
        // Landed on the row below the letter, idling.
        const Sample& last = samples.back();
        EXPECT_NEAR(last.y, rowY, 0.01);
        EXPECT_NEAR(last.x, letterX, 0.01);
        EXPECT_EQ(last.animation, "idle");
        double landed = -1;
        for (const Sample& s : samples) {
            // Only the first idle frame counts as the landing; the frog goes on idling in the
            // samples after it.
            if (landed < 0 && s.animation == "idle") landed = s.t;
        }
        EXPECT_NEAR(landed, pressed + std::max(rise, 0.0) + hop, kNear);

        // The letter goes at the leap's first event, not before.
        const double event = firstEventAfter(round.history(), pressed);
        ASSERT_GT(event, 0);
        // The completion sound is due one second after the landing, so the clock goes a tenth
        // beyond it before the trace is taken.
        round.advanceTo(landed + 1.1);
        round.trace();
        double completion = -1;
        for (const Sound& s : played(round.history())) {
            if (s.t > pressed && s.path.rfind(kCompletion, 0) == 0) completion = s.t;
        }
        EXPECT_NEAR(completion, landed + 1.0, kNear);
    }
}

TEST(FindMeFrog, TheRightLetterHidesAtTheLeapsFirstEvent) {
    Round round(kEnglish, kTablet, frogSeed());
    round.wait(0.5);
    const Game game = round.game();
    const int target = game.targetTag();
    round.trace();
    round.tap(game.tapOn(target));
    const double pressed = round.now();
    double hidden = -1;
    // Looks at the letter every frame and keeps the first time it is hidden, to compare with the
    // event's own time from the trace.
    while (round.now() < pressed + 0.6) {
        round.wait(kFrame);
        const bool shown = round.game().apples.at(target).value("visible", true);
        if (!shown && hidden < 0) hidden = round.now();
    }
    round.trace();
    const double event = firstEventAfter(round.history(), pressed);
    EXPECT_NEAR(hidden, event, kSameTime) << "hidden at the event, not before or after";
}

TEST(FindMeFrog, AWrongLetterIsAHopOnTheSpotAndItsFirstEventFadesTheLetter) {
    const float H = kTablet.H;
    Round round(kEnglish, kTablet, frogSeed());
    round.wait(0.5);
    const Game game = round.game();
    const int wrong = wrongTag(game);
    const json frog = game.skeletons.at(0);
    round.trace();
    round.tap(game.tapOn(wrong));
    const double pressed = round.now();
    const auto samples = follow(round, 0.5);
    round.trace();
    EXPECT_TRUE(heardAt(round.history(), kJumpSound, pressed));
    const Sample& top = highest(samples);
    // The same time to the top as in a hop onto the highest row, (0.5 - 0.15) / 2 = 0.175 s, but
    // with no climb before it and measured from the frog's own height.
    EXPECT_NEAR(top.t, pressed + 0.175, kFrame);
    EXPECT_NEAR(top.y, at(frog, "pos", 1) + 0.25 * H, 0.02 * H);
    EXPECT_NEAR(samples.back().y, at(frog, "pos", 1), 0.01);
    EXPECT_NEAR(samples.back().x, at(frog, "pos", 0), 0.01);
    // At the first event: "idle", and the letter fading out.
    const double event = firstEventAfter(round.history(), pressed);
    for (const Sample& s : samples) {
        // A sample at the event itself is left out, as it may show either animation.
        if (s.t < event - kSameTime) {
            EXPECT_EQ(s.animation, "jump");
        } else if (s.t > event + kSameTime) {
            EXPECT_EQ(s.animation, "idle");
        }
    }
    // Half-way through a fade of 0.5 s, so the parts must still exist but be partly transparent.
    round.advanceTo(event + 0.25);
    const json fading = round.game().apples.at(wrong)["children"][0]["children"];
    for (const json& part : fading) {
        EXPECT_LT(part.value("opacity", 255), 255);
    }
    round.advanceTo(event + 0.5 + 2 * kFrame);
    EXPECT_TRUE(round.game().apples.at(wrong)["children"][0]["children"].empty());
}

// The second press comes 0.1 s into the first hop, before its top at 0.175 s. The frog must return
// to where it stood before both presses, not to the height at which the second one caught it.
TEST(FindMeFrog, AfterTwoQuickWrongHopsTheFrogIsBackInPlaceAndBothLettersFade) {
    Round round(kEnglish, kTablet, frogSeed());
    round.wait(0.5);
    const Game game = round.game();
    const int first = wrongTag(game), second = wrongTag(game, first);
    const json frog = game.skeletons.at(0);
    round.tap(game.tapOn(first));
    round.wait(0.1);
    round.tap(game.tapOn(second));
    round.wait(1.2);
    const Game after = round.game();
    EXPECT_NEAR(at(after.skeletons.at(0), "pos", 0), at(frog, "pos", 0), 0.01);
    EXPECT_NEAR(at(after.skeletons.at(0), "pos", 1), at(frog, "pos", 1), 0.01);
    EXPECT_EQ(after.skeletons.at(0).value("animation", ""), "idle");
    for (const int tag : {first, second}) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(after.apples.at(tag)["children"][0]["children"].empty()) << "its letter is gone";
    }
}

TEST(FindMeFrog, ARightLetterPressedWhileAWrongHopIsInTheAirStillLeapsInHalfASecondOntoItsRow) {
    // A wrong hop is at its top after 0.175 s, so the first three gaps catch the frog on the way
    // up and the last two on the way down.
    for (const double gap : {0.05, 0.1, 0.17, 0.25, 0.3}) {
        SCOPED_TRACE(gap);
        Round round(kEnglish, kTablet, frogSeed());
        round.wait(0.5);
        const Game game = round.game();
        const int target = game.targetTag();
        const Box bg = boxOf(game.background);
        const double rowY = bg.y + kRowY[target] * bg.h;
        round.tap(game.tapOn(wrongTag(game)));
        round.wait(gap - kFrame);
        round.tap(game.tapOn(target));
        const double pressed = round.now();
        const auto samples = follow(round, 0.8);
        double landed = -1;
        for (const Sample& s : samples) {
            // A wrong hop changes to "idle" at its first event, so an idle frame within a tenth of
            // a second of the press is not taken for the landing.
            if (landed < 0 && s.animation == "idle" && s.t > pressed + 0.1) landed = s.t;
        }
        EXPECT_GT(landed, 0) << "the leap ends";
        // Only a latest time is set here; the final place is checked separately against the
        // target's row and letter.
        EXPECT_LE(landed, pressed + 0.5 + 0.01 + kNear);
        EXPECT_NEAR(samples.back().y, rowY, 0.01);
        EXPECT_NEAR(samples.back().x, at(game.apples.at(target), "pos", 0), 0.01);
        round.advanceTo(landed + 1.1);
        round.trace();
        bool completed = false;
        for (const Sound& s : played(round.history())) {
            if (s.t > pressed && s.path.rfind(kCompletion, 0) == 0) completed = true;
        }
        EXPECT_TRUE(completed);
    }
}

} // namespace
