// The fish's game as the program plays it: the two start fishes leaping
// across, the fish surfacing two seconds in, the leap onto the right leaf
// (also before it has surfaced), the splashes and their sounds, and the dive
// of a wrong leaf, which brings up a fish that has not surfaced yet.
#include "FindMe.h"
#include "tests/app/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace findme;

// Plays rounds of the fish's game at the tablet size and checks them against dumps and recorded
// events. A test takes a seed that gives the fish, builds a Round, advances its clock to a moment
// of interest and reads places and poses from round.game(). Exact times come from round.history(),
// which is read after a round.trace(). Skeleton 0 is the fish itself and the start fishes follow
// it, so trace ids, not animation names, tell their leaps apart. Times are counted from
// round.start() or from the press.
constexpr double kNear = 1.5 * kFrame;
// Delay between round.start() and the step that sets the fishes going: the start fishes leap at
// 0.1 and 1.1 s, and the fish surfaces at 0.1 + 2.0 = 2.1 s.
constexpr double kStartStep = 0.1;
constexpr double kSurface = 2.0; // after the start step
// Only the beginning of the path: a digit from 1 to 3 follows, so sounds are matched by prefix.
constexpr const char* kSplashSound = "sound/minigames/findAlphabet/fish/water-splash";
constexpr const char* kCompletion = "sound/minigames/completion/";

float at(const json& node, const char* field, int i) { return node[field][i].get<float>(); }

// Without a condition, a seed that gives the fish is enough. A failed search is recorded as a
// failure but does not stop the test, which goes on with seed 1.
long fishSeed(const std::function<bool(const Game&)>& wanted = nullptr) {
    const auto seed = characterSeedWhere(kFish, kEnglish, kTablet, 0.2,
                                         [&](const Game& g, const json&) { return !wanted || wanted(g); });
    EXPECT_TRUE(seed);
    return seed.value_or(1);
}

// The top of the water front in the window.
double waterLine(const Game& game) {
    const auto front = picturesOf(game.layer, "/alpha_bg.png");
    EXPECT_EQ(front.size(), 1u);
    // The expectation above does not end the function, so an empty list has to be caught before
    // its first entry is read.
    return front.empty() ? 0 : boxOf(front[0]).top();
}

// One skeleton entry of the trace. For the op "event" the name is the event's; for other ops it is
// the animation's.
struct Step {
    double t;
    int id;
    std::string op, name;
};
// Keeps the order of the history, which the searches for a first match below depend on.
std::vector<Step> fishSteps(const json& events) {
    std::vector<Step> steps;
    for (const json& e : events) {
        if (e.value("kind", "") != "skeleton") continue;
        const std::string op = e.value("op", "");
        steps.push_back({e.value("t", 0.0), e.value("id", 0), op, op == "event" ? e.value("event", "") : e.value("animation", "")});
    }
    return steps;
}

// Frames until the skeleton of that trace id passes the event after since; its time, or -1.
double untilEventOf(Round& round, int id, const std::string& event, double since, double limit = 5) {
    // The limit is in the round's own seconds, counted from the call and not from since.
    const double end = round.now() + limit;
    while (true) {
        round.trace();
        for (const Step& s : fishSteps(round.history())) {
            // Strictly later than since, so passing the time of one event finds a following one
            // and not the same one again.
            if (s.id == id && s.op == "event" && s.name == event && s.t > since) return s.t;
        }
        // Tested after the scan, so the last frame within the limit is still searched.
        if (round.now() >= end) break;
        round.wait(kFrame);
    }
    ADD_FAILURE() << "no " << event << " of skeleton " << id;
    return -1;
}

// The trace id of the skeleton that was given that animation at about t.
int setAt(const json& events, const std::string& animation, double t) {
    // The start fishes are given "jump" too, so the time is needed as well as the name to pick out
    // one skeleton.
    for (const Step& s : fishSteps(events)) {
        if (s.op == "animation" && s.name == animation && std::fabs(s.t - t) < kSameTime) return s.id;
    }
    ADD_FAILURE() << "no " << animation << " at " << t;
    return -1;
}

std::vector<Sound> splashesHeard(const json& events) {
    std::vector<Sound> found;
    for (const Sound& s : played(events)) {
        // Searching backwards from position 0 can only match at the start of the path, which makes
        // this a prefix test.
        if (s.path.rfind(kSplashSound, 0) == 0) found.push_back(s);
    }
    return found;
}

bool heardAt(const std::vector<Sound>& heard, double t) {
    for (const Sound& s : heard) {
        if (std::fabs(s.t - t) < kSameTime) return true;
    }
    return false;
}

TEST(FindMeFish, TheStartFishesLeapAcrossASecondApartEachSplashingTwiceAndLeavingAtItsSecondEvent) {
    Round round(kEnglish, kTablet, fishSeed());
    // At 0.4 s the first start fish is on its way, while the second waits until 1.1 s.
    round.advanceTo(round.start() + kStartStep + 0.3);
    const Game early = round.game();
    ASSERT_EQ(early.skeletons.size(), 3u) << "the fish and two start fishes";
    // The second start fish waits hidden, mirrored, a tenth into the background.
    const json& second = early.skeletons[2];
    // The fallback is the value that fails the check, so a missing field cannot pass for the
    // expected state. The other dump checks choose their fallbacks the same way.
    EXPECT_FALSE(second.value("visible", true));
    EXPECT_NEAR(at(second, "pos", 0), boxOf(early.background).x + 0.1 * boxOf(early.background).w, 0.01);

    round.advanceTo(round.start() + 3.5);
    round.trace();
    const auto steps = fishSteps(round.history());
    std::vector<int> leapers;
    std::map<int, double> leapStart, jump1, jump2;
    for (const Step& s : steps) {
        // Only a skeleton's first "jump" counts, which leaves leapers in order of departure. No
        // leaf is pressed in this round, so the fish itself should not be among them.
        if (s.op == "animation" && s.name == "jump" && !leapStart.count(s.id)) {
            leapers.push_back(s.id);
            leapStart[s.id] = s.t;
        }
        if (s.op == "event" && s.name == "jump1") jump1[s.id] = s.t;
        if (s.op == "event" && s.name == "jump2") jump2[s.id] = s.t;
    }
    ASSERT_EQ(leapers.size(), 2u);
    EXPECT_NEAR(leapStart[leapers[0]], round.start() + kStartStep, kNear);
    EXPECT_NEAR(leapStart[leapers[1]], round.start() + kStartStep + 1.0, kNear);
    const auto heard = splashesHeard(round.history());
    for (const int id : leapers) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(jump1.count(id) && jump2.count(id));
        EXPECT_TRUE(heardAt(heard, jump1[id]));
        EXPECT_TRUE(heardAt(heard, jump2[id]));
    }
    // Two fishes with two splashes each, and no further splash from the fish, which surfaces
    // within this time.
    EXPECT_EQ(heard.size(), 4u);
    // Each splash is one of the three recordings; they are drawn anew each time.
    std::set<std::string> kinds;
    const std::set<std::string> three = {std::string(kSplashSound) + "1", std::string(kSplashSound) + "2",
                                         std::string(kSplashSound) + "3"};
    for (const Sound& s : heard) {
        EXPECT_TRUE(three.count(s.path)) << s.path;
        kinds.insert(s.path);
    }
    EXPECT_GE(kinds.size(), 2u);
    // Both have left; only the fish itself is there.
    EXPECT_EQ(round.game().skeletons.size(), 1u);
}

TEST(FindMeFish, AStartFishCrossesRightToLeftWithASplashRisingAtTheWaterLine) {
    Round round(kEnglish, kTablet, fishSeed());
    // The round stops at this event, so the dump taken next shows the first start fish's splash
    // alone; the second fish sets off a second later.
    const double jump1 = round.until("jump1");
    const Game game = round.game();
    const double water = waterLine(game);
    const auto splash = picturesOf(game.layer, "/water_splash.png");
    ASSERT_EQ(splash.size(), 1u);
    EXPECT_NEAR(at(splash[0], "pos", 1), water, 0.01);
    EXPECT_NEAR(at(splash[0], "pos", 0), 0.82f * kTablet.W, 0.01);
    EXPECT_FLOAT_EQ(at(splash[0], "anchor", 1), 0.3f);
    // Under the water front.
    EXPECT_LT(splash[0].value("z", 0), 3);
    round.advanceTo(jump1 + 0.5);
    // Skeleton 1 is the first start fish. The place is only bounded, between the spot of the first
    // splash at 0.82 of the width and 0.1 of it.
    const float halfway = at(round.game().skeletons[1], "pos", 0);
    EXPECT_LT(halfway, 0.82f * kTablet.W);
    EXPECT_GT(halfway, 0.1f * kTablet.W);
}

TEST(FindMeFish, TheFishSurfacesTwoSecondsAfterTheStartStep) {
    Round round(kEnglish, kTablet, fishSeed());
    const double surfaces = round.start() + kStartStep + kSurface;
    // Two frames before and two after the due time, so that the rounding of the clock to frames
    // does not decide the result.
    round.advanceTo(surfaces - 2 * kFrame);
    EXPECT_FALSE(round.game().skeletons[0].value("visible", true));
    round.advanceTo(surfaces + 2 * kFrame);
    const Game game = round.game();
    const json& fish = game.skeletons[0];
    EXPECT_TRUE(fish.value("visible", false));
    EXPECT_NEAR(at(fish, "pos", 1), waterLine(game), 0.01);
    EXPECT_NEAR(at(fish, "pos", 0), 0.82f * kTablet.W, 0.01);
    EXPECT_EQ(fish.value("animation", ""), "idle");
}

TEST(FindMeFish, TheRightLeafMakesTheFishLeapOntoItFromWhereverItIsAndTheLeafGoesInASplash) {
    // Landing points as fractions of the window, indexed by the leaf's tag. On a 1280x800 window,
    // tag 2 gives 0.30 * 1280 = 384 across and 0.125 * 800 = 100 up.
    const float fx[] = {0.10f, 0.145f, 0.30f, 0.32f, 0.54f};
    const float fy[] = {0.20f, 0.04f, 0.125f, 0.29f, 0.14f};
    struct Case {
        const char* name;
        double pressAt;
        bool surfaced;
    };
    // The fish is due at 2.1 s, so a press at 1.0 finds it hidden at height 0 and one at 3.0 finds
    // it on the water line.
    for (const Case c : {Case{"before it surfaced", 1.0, false}, Case{"once it has surfaced", 3.0, true}}) {
        SCOPED_TRACE(c.name);
        Round round(kEnglish, kTablet, fishSeed());
        round.advanceTo(round.start() + c.pressAt);
        const Game game = round.game();
        const int target = game.targetTag();
        const double water = waterLine(game);
        round.tap(game.tapOn(target));
        const double pressed = round.now();
        const Game leaping = *Game::of(round.dump());
        const json& fish = leaping.skeletons[0];
        EXPECT_TRUE(fish.value("visible", false));
        EXPECT_EQ(fish.value("animation", ""), "jump");
        EXPECT_NEAR(at(fish, "pos", 1), c.surfaced ? water : 0.0, 0.01) << "it leaps from where it is";

        round.trace();
        // In the early case the second start fish begins its own "jump" at 1.1 s, close to this
        // press at about 1.0. The id found here keeps that fish's jump1 and jump2 out of the waits
        // below.
        const int id = setAt(round.history(), "jump", pressed);
        const double jump1 = untilEventOf(round, id, "jump1", pressed - kFrame);
        EXPECT_TRUE(heardAt(splashesHeard(round.history()), jump1));
        const double jump2 = untilEventOf(round, id, "jump2", jump1);
        EXPECT_NEAR(jump2 - jump1, 1.0, 0.05);
        const Game landed = round.game();
        // On the leaf's point, which lies half the leaf's height under its centre.
        EXPECT_NEAR(at(landed.skeletons[0], "pos", 0), fx[target] * kTablet.W, 0.01);
        EXPECT_NEAR(at(landed.skeletons[0], "pos", 1), fy[target] * kTablet.H, 0.01);
        EXPECT_FALSE(landed.apples.at(target).value("visible", true));
        EXPECT_TRUE(heardAt(splashesHeard(round.history()), jump2));
        bool splashOnLeaf = false;
        // Splashes from the water may still be showing, so it is enough that one of the pictures
        // sits on the leaf's centre.
        for (const json& s : picturesOf(landed.layer, "/water_splash.png")) {
            if (std::fabs(at(s, "pos", 0) - at(landed.apples.at(target), "pos", 0)) < 0.5 &&
                std::fabs(at(s, "pos", 1) - at(landed.apples.at(target), "pos", 1)) < 0.5)
                splashOnLeaf = true;
        }
        EXPECT_TRUE(splashOnLeaf);

        // The completion sound is due 1.0 s after the landing; the extra 0.2 s lets it get into
        // the trace. If none is heard, completion stays -1 and the check fails.
        round.advanceTo(jump2 + 1.2);
        round.trace();
        double completion = -1;
        for (const Sound& s : played(round.history())) {
            if (s.t > pressed && s.path.rfind(kCompletion, 0) == 0) completion = s.t;
        }
        EXPECT_NEAR(completion, jump2 + 1.0, kNear);
    }
}

TEST(FindMeFish, AWrongLeafFadesASecondAfterThePressWhileTheFishDivesAndAnUnsurfacedFishComesUpForIt) {
    // One press before the fish is due at 2.1 s and one after it. Both must show the same dive
    // from the same place.
    for (const double pressAt : {0.5, 3.0}) {
        SCOPED_TRACE(pressAt);
        Round round(kEnglish, kTablet, fishSeed());
        round.advanceTo(round.start() + pressAt);
        const Game game = round.game();
        const double water = waterLine(game);
        int wrong = -1;
        for (const auto& [tag, leaf] : game.apples) {
            if (tag != game.targetTag()) wrong = tag;
        }
        round.tap(game.tapOn(wrong));
        const double pressed = round.now();
        const Game diving = *Game::of(round.dump());
        EXPECT_TRUE(diving.skeletons[0].value("visible", false));
        EXPECT_NEAR(at(diving.skeletons[0], "pos", 1), water, 0.01);
        EXPECT_NEAR(at(diving.skeletons[0], "pos", 0), 0.82f * kTablet.W, 0.01);
        EXPECT_EQ(diving.skeletons[0].value("animation", ""), "dive");

        // Asks for a new dump at each call and returns the parts by value, so they outlive the
        // temporary Game they were read from.
        const auto parts = [&] { return round.game().apples.at(wrong)["children"][0]["children"]; };
        // The fade runs from 1.0 to 1.5 s after the press: full opacity a frame before it,
        // something between at 1.25, and no parts left two frames after its end.
        round.advanceTo(pressed + 1.0 - kFrame);
        ASSERT_EQ(parts().size(), 3u);
        for (const json& p : parts()) EXPECT_EQ(p.value("opacity", 0), 255);
        round.advanceTo(pressed + 1.25);
        for (const json& p : parts()) {
            EXPECT_GT(p.value("opacity", 0), 0);
            EXPECT_LT(p.value("opacity", 255), 255);
        }
        round.advanceTo(pressed + 1.5 + 2 * kFrame);
        EXPECT_TRUE(parts().empty()) << "the leaf, its outline and its letter are gone";

        // The dive's splash, then idle on the water line; the fish stays up.
        round.trace();
        double splashEvent = -1;
        // Takes the first "splash" event from a frame before the press onwards; later ones do not
        // replace it.
        for (const Step& s : fishSteps(round.history())) {
            if (s.t > pressed - kFrame && s.op == "event" && s.name == "splash" && splashEvent < 0) splashEvent = s.t;
        }
        ASSERT_GT(splashEvent, 0);
        EXPECT_TRUE(heardAt(splashesHeard(round.history()), splashEvent));
        // For the press at 0.5 s this lies beyond 2.1 s, when the fish would have surfaced
        // unprompted, so it shows that the early rise leaves it in the right place and pose.
        round.advanceTo(round.start() + 4);
        const Game later = round.game();
        const json& fish = later.skeletons[0];
        EXPECT_TRUE(fish.value("visible", false));
        EXPECT_NEAR(at(fish, "pos", 1), water, 0.01);
        EXPECT_EQ(fish.value("animation", ""), "idle");
    }
}

} // namespace
