// The kangaroo's game as the program plays it: the bound in from beyond the
// right edge with its jump sound, answers taken at once, the invisible touch
// areas, the tail pose held after a wrong letter and the jump to the right
// letter's spot.
#include "FindMe.h"
#include "tests/app/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace findme;

// Plays rounds of the kangaroo's game and checks its entrance, its jump to the right letter and
// its pose after a wrong one. Tests advance the clock to a moment counted from the start step or
// the press, then read the kangaroo and the letters from a new dump. Sounds are looked up in the
// history after a trace. Presses during the entrance are played as well as presses at rest,
// because both must lead to the same end.
constexpr double kNear = 1.5 * kFrame;
// The entrance begins this long after round.start(), so press times in the cases below are added
// to it.
constexpr double kStartStep = 0.1;
constexpr const char* kJumpSound = "sound/minigames/findAlphabet/kangaroo/kangaroo-jump";
constexpr const char* kCompletion = "sound/minigames/completion/";
// Indexed by the letter's tag. These are the points where the kangaroo lands, not the centres of
// the letters.
constexpr float kSpotX[] = {0.12f, 0.20f, 0.33f, 0.425f, 0.56f}; // of the background's size
constexpr float kSpotY[] = {0.55f, 0.275f, 0.50f, 0.63f, 0.45f};

float at(const json& node, const char* field, int i) { return node[field][i].get<float>(); }

long kangarooSeed() {
    const auto seed = characterSeedWhere(kKangaroo, kEnglish, kTablet, 0.2, [](const Game&, const json&) { return true; });
    EXPECT_TRUE(seed);
    return seed.value_or(1);
}

// The path must match in full, while the time may be up to one and a half frames off.
bool heardAt(const json& events, const std::string& path, double t) {
    for (const Sound& s : played(events)) {
        if (s.path == path && std::fabs(s.t - t) < kNear) return true;
    }
    return false;
}

// Returns a copy from a new dump, so it outlives the temporary Game but does not change as the
// round goes on; call it again after advancing.
json kangarooOf(Round& round) { return round.game().skeletons.at(0); }

TEST(FindMeKangaroo, ItBoundsInFromBeyondTheRightEdgeInSixTenthsOfASecondWithItsJumpSound) {
    const float W = kTablet.W, H = kTablet.H;
    Round round(kEnglish, kTablet, kangarooSeed());
    const double start = round.start() + kStartStep;
    // Half a frame past the start step, so that the step has taken effect while the kangaroo has
    // hardly moved.
    round.advanceTo(start + kFrame / 2);
    const Box bg = boxOf(round.game().background);
    const double feet = bg.y + 0.0625 * bg.h;
    json k = kangarooOf(round);
    EXPECT_EQ(k.value("animation", ""), "jump");
    EXPECT_TRUE(k.value("loop", false));
    EXPECT_GT(at(k, "pos", 0), W) << "still outside the window";
    round.trace();
    EXPECT_TRUE(heardAt(round.history(), kJumpSound, start));

    // Half-way: at the top of one bound of 0.3 H.
    round.advanceTo(start + 0.3);
    k = kangarooOf(round);
    // At 0.3 s, half of the 0.6 s bound, the arc is at its top.
    EXPECT_NEAR(at(k, "pos", 1), feet + 0.3 * H, 0.01 * H);
    // The middle of the way from 1.1 W to 0.82 W, which is 0.96 W: about 1229 on a window 1280
    // wide.
    EXPECT_NEAR(at(k, "pos", 0), 0.5 * (1.1 * W + 0.82 * W), 0.01 * W);
    // Down where it stops, idling.
    round.advanceTo(start + 0.6 + kFrame);
    k = kangarooOf(round);
    EXPECT_NEAR(at(k, "pos", 0), 0.82 * W, 0.01);
    EXPECT_NEAR(at(k, "pos", 1), feet, 0.01);
    EXPECT_EQ(k.value("animation", ""), "idle");
}

TEST(FindMeKangaroo, ARightLetterDuringTheBoundIsTakenAndTheJumpEndsOnItsSpotInAHalfSecondAndMore) {
    struct Case {
        const char* name;
        double pressAt; // after the start step
    };
    // The bound lasts 0.6 s; the new screen takes touches from 0.3 s after it came.
    for (const Case c : {Case{"during the bound", kNewScreenTouchSeconds}, Case{"idling", 1.0}}) {
        SCOPED_TRACE(c.name);
        Round round(kEnglish, kTablet, kangarooSeed());
        // The early press falls inside the 0.6 s bound, so the jump starts in mid-air; the late
        // one finds the kangaroo at rest.
        round.advanceTo(round.start() + kStartStep + c.pressAt);
        const Game game = round.game();
        const int target = game.targetTag();
        const Box bg = boxOf(game.background);
        round.trace();
        round.tap(game.tapOn(target));
        const double pressed = round.now();
        round.trace();
        EXPECT_TRUE(heardAt(round.history(), kJumpSound, pressed));
        EXPECT_EQ(kangarooOf(round).value("animation", ""), "jump");
        // The entrance loops the same animation, so this flag tells the new jump from the bound it
        // may have interrupted.
        EXPECT_FALSE(kangarooOf(round).value("loop", true));

        // The jump takes 0.62 s from wherever it begins. The letter is looked at one frame before
        // and one frame after that, to tie its hiding to the landing.
        round.advanceTo(pressed + 0.62 - kFrame);
        EXPECT_TRUE(round.game().apples.at(target).value("visible", false)) << "shown until it lands";
        round.advanceTo(pressed + 0.62 + kFrame);
        const Game landed = round.game();
        const json& k = landed.skeletons.at(0);
        // On the stored point, 0.2 of the item's height below the letter's centre.
        EXPECT_NEAR(at(k, "pos", 0), bg.x + kSpotX[target] * bg.w, 0.01);
        EXPECT_NEAR(at(k, "pos", 1), bg.y + kSpotY[target] * bg.h, 0.01);
        EXPECT_EQ(k.value("animation", ""), "idle");
        EXPECT_FALSE(landed.apples.at(target).value("visible", true));

        // The completion sound is due 0.62 + 1.0 = 1.62 s after the press, so two seconds leave
        // room for it.
        round.advanceTo(pressed + 2);
        round.trace();
        double completion = -1;
        for (const Sound& s : played(round.history())) {
            if (s.t > pressed && s.path.rfind(kCompletion, 0) == 0) completion = s.t;
        }
        EXPECT_NEAR(completion, pressed + 0.62 + 1.0, kNear);
    }
}

TEST(FindMeKangaroo, APressAnywhereInsideALettersInvisibleAreaCounts) {
    Round round(kEnglish, kTablet, kangarooSeed());
    round.wait(1);
    const Game game = round.game();
    std::vector<int> wrong;
    for (const auto& [tag, letter] : game.apples) {
        if (tag != game.targetTag()) wrong.push_back(tag);
    }
    // The corners below are indexed alongside this list, so there must be no more wrong letters
    // than the four corners.
    ASSERT_EQ(wrong.size(), 4u);
    // Near each corner of a different wrong letter's area, far from the letter's own strokes.
    const double inset = 3;
    // Fractions of the area's width and height, so {1, 0} is the right end of the lower edge.
    const std::pair<double, double> corners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        SCOPED_TRACE(wrong[i]);
        // The area is the first part inside the letter's item. Its box comes from the dump taken
        // before the first press, so earlier fades do not affect it.
        const json& area = game.apples.at(wrong[i])["children"][0]["children"][0];
        const Box box = boxOf(area);
        EXPECT_NEAR(box.h, 0.27 * kTablet.H, 0.01);
        // With the inset of 3, a fraction of 0 gives box.x + 3 and a fraction of 1 gives box.x +
        // box.w - 3, both just inside the edge.
        const double x = box.x + inset + corners[i].first * (box.w - 2 * inset);
        const double y = box.y + inset + corners[i].second * (box.h - 2 * inset);
        round.tap(std::to_string(x) + " " + std::to_string(y));
        // A letter that has been pressed is no longer enabled, which shows that this very letter
        // took the press and not a neighbour.
        EXPECT_FALSE(round.game().apples.at(wrong[i]).value("enabled", true)) << "the press was taken";
        round.wait(0.1);
    }
}

TEST(FindMeKangaroo, AfterAWrongLetterItHoldsTheTailPoseAndTheLetterFadesUntilTheRightOne) {
    struct Case {
        const char* name;
        double pressAt; // after the start step
    };
    // The second press falls 0.2 s into the 0.6 s bound, so the tail pose must also win over an
    // entrance that is still running.
    for (const Case c : {Case{"idling", 1.0}, Case{"during the bound", 0.2}}) {
        SCOPED_TRACE(c.name);
        Round round(kEnglish, kTablet, kangarooSeed());
        round.advanceTo(round.start() + kStartStep + c.pressAt);
        const Game game = round.game();
        int wrong = -1;
        for (const auto& [tag, letter] : game.apples) {
            if (tag != game.targetTag()) wrong = tag;
        }
        round.trace();
        round.tap(game.tapOn(wrong));
        const double pressed = round.now();
        round.trace();
        EXPECT_TRUE(heardAt(round.history(), kJumpSound, pressed));
        round.advanceTo(pressed + 0.25);
        const json parts = round.game().apples.at(wrong)["children"][0]["children"];
        ASSERT_EQ(parts.size(), 3u);
        for (const json& p : parts) {
            // The touch area is drawn with this picture and must stay invisible while the other
            // two parts fade; a fade that set all parts alike would make it show.
            if (p.value("image", "") == "textures/pixel.png") {
                EXPECT_EQ(p.value("opacity", -1), 0);
            } else {
                EXPECT_GT(p.value("opacity", 0), 0);
                EXPECT_LT(p.value("opacity", 255), 255);
            }
        }
        round.advanceTo(pressed + 0.5 + 2 * kFrame);
        EXPECT_TRUE(round.game().apples.at(wrong)["children"][0]["children"].empty());
        // Long after, still on its tail.
        round.advanceTo(pressed + 5);
        const json k = kangarooOf(round);
        EXPECT_EQ(k.value("animation", ""), "stand_on_tail");
        EXPECT_FALSE(k.value("loop", true));
        round.tap(game.tapOn(game.targetTag()));
        // Holding the pose must not block the game: the right letter still starts the jump from
        // it.
        EXPECT_EQ(kangarooOf(round).value("animation", ""), "jump");
    }
}

} // namespace
