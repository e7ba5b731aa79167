// The chameleon's game as the program plays it: the bees' buzz while they fly
// in (also in a game that follows another), a wrong bee flying on with its
// own buzz, two quick wrong bees sharing the one remembered buzz, and the
// tongue that reaches the right bee wherever it is and pulls it in.
#include "FindMe.h"
#include "tests/app/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

using namespace findme;

constexpr double kNear = 1.5 * kFrame;
constexpr const char* kBuzz = "sound/minigames/findAlphabet/chameleon/bee-fly";
constexpr double kStartStep = 0.1; // from the scene to the bees
constexpr const char* kCompletion = "sound/minigames/completion/";

float at(const json& node, const char* field, int i) { return node[field][i].get<float>(); }

long chameleonSeed(const std::function<bool(const Game&, const json&)>& wanted = nullptr) {
    const auto seed = characterSeedWhere(kChameleon, kEnglish, kTablet, 0.2, [&](const Game& g, const json& e) {
        return !wanted || wanted(g, e);
    });
    EXPECT_TRUE(seed);
    return seed.value_or(1);
}

std::vector<int> wrongTags(const Game& game) {
    std::vector<int> tags;
    for (const auto& [tag, bee] : game.apples) {
        if (tag != game.targetTag()) tags.push_back(tag);
    }
    return tags;
}

const json* tongueOf(const json& dump) {
    return findNode(dump, [](const json& n) { return n.value("image", "").ends_with("/toungue.png"); });
}

// The far end of the tongue: its anchor is the root at the mouth and it
// points left before its rotation (clockwise, in degrees).
std::pair<double, double> tipOf(const json& tongue) {
    const double length = at(tongue, "size", 0) * at(tongue, "scale", 0);
    const double r = tongue["rotation"].get<double>() * std::numbers::pi / 180;
    return {at(tongue, "world", 0) - length * std::cos(r), at(tongue, "world", 1) + length * std::sin(r)};
}

// Every looping buzz started after from has been stopped by its id, or by a stop of all sounds, by until.
void expectNoBuzzLeft(const json& events, double from, double until) {
    const auto all = sounds(events);
    for (const Sound& s : all) {
        if (s.op != "play" || s.path != kBuzz || s.t < from - kSameTime) continue;
        EXPECT_TRUE(s.loop);
        bool stopped = false;
        for (const Sound& later : all) {
            if (later.t >= s.t && later.t <= until && ((later.op == "stop" && later.id == s.id) || later.op == "stopAll"))
                stopped = true;
        }
        EXPECT_TRUE(stopped) << "the buzz of " << s.t << " s (id " << s.id << ") still loops";
    }
}

TEST(FindMeChameleon, TheBuzzLoopsFromTheStartAndStopsTwoSecondsAfterTheBeesSetOffInAFirstAndAFollowingGame) {
    Round round(kEnglish, kTablet, chameleonSeed());
    round.advanceTo(round.start() + 2.5);
    // Restart until another chameleon game follows this one, and let its bees settle.
    double followed = -1;
    for (int restarts = 0; restarts < 40 && followed < 0; ++restarts) {
        round.tap(centreOf(round.game().restart));
        round.wait(0.2);
        round.trace();
        if (round.game().type == kChameleon) followed = sceneTime(round.history(), kChameleon, 1);
    }
    ASSERT_GT(followed, 0) << "no chameleon game followed within 40 restarts";
    round.advanceTo(followed + 3);
    round.trace();
    const auto all = sounds(round.history());
    for (const double start : {round.start(), followed}) {
        SCOPED_TRACE(start == followed ? "following game" : "first game");
        const Sound* buzz = nullptr;
        for (const Sound& s : all) {
            if (s.op == "play" && s.path == kBuzz && std::fabs(s.t - start) < kNear) buzz = &s;
        }
        ASSERT_NE(buzz, nullptr) << "no buzz as the game starts";
        EXPECT_TRUE(buzz->loop);
        double stoppedAt = -1;
        for (const Sound& s : all) {
            if (s.t > buzz->t && stoppedAt < 0 && ((s.op == "stop" && s.id == buzz->id) || s.op == "stopAll"))
                stoppedAt = s.t;
        }
        EXPECT_NEAR(stoppedAt, start + kStartStep + 2.0, kNear);
    }
}

TEST(FindMeChameleon, EveryBeeComesInFromItsOwnSideAndEveryWrongOneLeavesByTheOther) {
    // Each bee flies straight, at one speed: from where it set off to its
    // place in 2.0 s, then from its place off the window in 1.5 s. Its speed
    // tells where it started and where it is bound.
    const float fx[] = {0.11f, 0.24f, 0.34f, 0.40f, 0.54f};
    const float fy[] = {0.45f, 0.15f, 0.47f, 0.20f, 0.60f};
    constexpr double kFlyIn = 2.0, kFlyOut = 1.5;
    constexpr float kLeftOff = -0.1f, kRightOff = 1.1f; // of W
    const float W = kTablet.W, H = kTablet.H;
    auto mirrored = [](const json& item) { return at(item["children"][0]["children"][2], "scale", 0) < 0; };
    // A game with bees from both sides.
    Round round(kEnglish, kTablet, chameleonSeed([&](const Game& g, const json&) {
                    std::set<bool> sides;
                    for (const auto& [tag, bee] : g.apples) sides.insert(mirrored(bee));
                    return sides.size() == 2;
                }));

    round.advanceTo(round.start() + 0.5);
    const Game early = round.game();
    const double t1 = round.now();
    round.advanceTo(round.start() + 1.0);
    const Game later = round.game();
    const double t2 = round.now();
    ASSERT_EQ(early.apples.size(), 5u);
    for (const auto& [tag, bee] : early.apples) {
        SCOPED_TRACE("bee " + std::to_string(tag));
        const float x1 = at(bee, "pos", 0), x2 = at(later.apples.at(tag), "pos", 0);
        const double speed = (x2 - x1) / (t2 - t1);
        const double from = fx[tag] * W - kFlyIn * speed;
        EXPECT_NEAR(from, (mirrored(bee) ? kLeftOff : kRightOff) * W, 0.5)
            << (mirrored(bee) ? "a mirrored bee comes from the left" : "an unmirrored bee comes from the right");
        EXPECT_NEAR(at(bee, "pos", 1), fy[tag] * H, kNear) << "straight across";
    }

    // Every wrong bee, pressed while it hovers, flies on the way it came.
    round.advanceTo(round.start() + 2.5);
    const Game hovering = round.game();
    const std::vector<int> wrong = wrongTags(hovering);
    ASSERT_EQ(wrong.size(), 4u);
    for (const int tag : wrong) round.tap(hovering.tapOn(tag));
    round.wait(0.2);
    const Game out1 = round.game();
    const double o1 = round.now();
    round.wait(0.4);
    const Game out2 = round.game();
    const double o2 = round.now();
    for (const int tag : wrong) {
        SCOPED_TRACE("wrong bee " + std::to_string(tag));
        const double speed = (at(out2.apples.at(tag), "pos", 0) - at(out1.apples.at(tag), "pos", 0)) / (o2 - o1);
        const double to = fx[tag] * W + kFlyOut * speed;
        const bool fromLeft = mirrored(hovering.apples.at(tag));
        EXPECT_NEAR(to, (fromLeft ? kRightOff : kLeftOff) * W, 0.5)
            << (fromLeft ? "in from the left, out to the right" : "in from the right, out to the left");
    }
}

TEST(FindMeChameleon, AWrongBeeBuzzesFliesOnTheWayItCameAndLeavesTheMenuAfterOneAndAHalfSeconds) {
    struct Case {
        const char* name;
        double pressAt; // after the game's start
    };
    for (const Case c : {Case{"hovering", 2.5}, Case{"still flying in", 1.0}}) {
        SCOPED_TRACE(c.name);
        Round round(kEnglish, kTablet, chameleonSeed());
        round.advanceTo(round.start() + c.pressAt);
        const Game before = round.game();
        const int tag = wrongTags(before).front();
        const json bee = before.apples.at(tag);
        const bool fromLeft = at(bee["children"][0]["children"][2], "scale", 0) < 0;
        round.trace();
        round.tap(before.tapOn(tag));
        const double pressed = round.now();
        const json pressEvents = round.trace();
        const auto plays = played(pressEvents);
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(plays.back().path, kBuzz);
        EXPECT_TRUE(plays.back().loop);
        const int buzzId = plays.back().id;

        // Half-way out it is past where it was, on the side it did not come from.
        const float x0 = before.apples.at(tag)["pos"][0].get<float>();
        round.advanceTo(pressed + 0.75);
        const float x1 = round.game().apples.at(tag)["pos"][0].get<float>();
        if (fromLeft) {
            EXPECT_GT(x1, x0);
        } else {
            EXPECT_LT(x1, x0);
        }
        round.advanceTo(pressed + 1.5 - 2 * kFrame);
        EXPECT_EQ(round.game().apples.count(tag), 1u);
        round.advanceTo(pressed + 1.5 + 2 * kFrame);
        EXPECT_EQ(round.game().apples.count(tag), 0u) << "gone from the menu";
        round.trace();
        bool stopped = false;
        for (const Sound& s : sounds(round.history())) {
            if (s.op == "stop" && s.id == buzzId && std::fabs(s.t - (pressed + 1.5)) < kNear) stopped = true;
        }
        EXPECT_TRUE(stopped) << "its buzz ends as it leaves";
    }
}

TEST(FindMeChameleon, TwoQuickWrongBeesTheFirstOnesEndStopsTheSecondsBuzzAndNoneIsLeftLooping) {
    Round round(kEnglish, kTablet, chameleonSeed());
    round.advanceTo(round.start() + 2.5);
    const Game game = round.game();
    const auto wrong = wrongTags(game);
    round.trace();
    round.tap(game.tapOn(wrong[0]));
    const double first = round.now();
    round.wait(0.2);
    round.tap(game.tapOn(wrong[1]));
    const double second = round.now();
    round.advanceTo(second + 2);
    round.trace();
    std::vector<Sound> buzzes, stops;
    for (const Sound& s : sounds(round.history())) {
        if (s.t < first - kSameTime) continue;
        if (s.op == "play" && s.path == kBuzz) buzzes.push_back(s);
    }
    ASSERT_EQ(buzzes.size(), 2u);
    // The spoken letters stop one another too; only the buzzes' stops count here.
    for (const Sound& s : sounds(round.history())) {
        if (s.t < first - kSameTime || s.op != "stop") continue;
        if (s.id == buzzes[0].id || s.id == buzzes[1].id) stops.push_back(s);
    }
    // Only the latest buzz is remembered: both bees' ends stop the second one.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_NEAR(stops[0].t, first + 1.5, kNear);
    EXPECT_EQ(stops[0].id, buzzes[1].id);
    EXPECT_NEAR(stops[1].t, second + 1.5, kNear);
    EXPECT_EQ(stops[1].id, buzzes[1].id);
    expectNoBuzzLeft(round.history(), round.start(), round.now());
}

TEST(FindMeChameleon, TheTongueReachesTheRightBeeAtAnyAnglePullsItInAndTheGameCompletesASecondAfterThePull) {
    const float fx[] = {0.11f, 0.24f, 0.34f, 0.40f, 0.54f};
    const float fy[] = {0.45f, 0.15f, 0.47f, 0.20f, 0.60f};
    struct Case {
        const char* name;
        int target;     // the answer's entry, or -1 for any
        double pressAt; // after the game's start
    };
    const Case cases[] = {{"a bee below the mouth", 1, 2.5},
                          {"the highest bee", 4, 2.5},
                          {"the leftmost bee", 0, 2.5},
                          {"a bee still flying in", -1, 1.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Round round(kEnglish, kTablet, chameleonSeed([&](const Game& g, const json&) {
            return c.target < 0 || g.targetTag() == c.target;
        }));
        round.advanceTo(round.start() + c.pressAt);
        const Game game = round.game();
        const int target = game.targetTag();
        round.trace();
        round.tap(game.tapOn(target));
        const double pressed = round.now();
        // As it was pressed: the bee's place, and the tongue set at the mouth, not yet out.
        const json atPress = round.dump();
        const json* bee = findItem(atPress, target);
        ASSERT_NE(bee, nullptr);
        const double beeX = at(*bee, "world", 0), beeY = at(*bee, "world", 1);
        if (c.target >= 0) {
            EXPECT_NEAR(beeX, fx[c.target] * kTablet.W, 0.01);
            EXPECT_NEAR(beeY, fy[c.target] * kTablet.H, 0.01);
        }
        const json* tongue = tongueOf(atPress);
        ASSERT_NE(tongue, nullptr);
        EXPECT_EQ(at(*tongue, "scale", 0), 0.0f);
        const Game pressedGame = *Game::of(atPress);
        ASSERT_EQ(pressedGame.skeletons.size(), 1u);
        EXPECT_EQ(pressedGame.skeletons[0].value("animation", ""), "eat");
        // The root lies on the chameleon's head.
        const Box body = boxOf(json{{"box", pressedGame.skeletons[0]["bounds"]}});
        EXPECT_TRUE((Box{at(*tongue, "world", 0), at(*tongue, "world", 1), 0, 0}.inside(body)));

        // Out in 0.25 s: its tip on the bee's centre.
        round.advanceTo(pressed + 0.25 + kFrame);
        tongue = nullptr;
        const json out = round.dump();
        tongue = tongueOf(out);
        ASSERT_NE(tongue, nullptr);
        const auto [tipX, tipY] = tipOf(*tongue);
        EXPECT_NEAR(tipX, beeX, 0.5);
        EXPECT_NEAR(tipY, beeY, 0.5);

        // The pull: the bee at the shortened tongue's tip, then gone; the tongue hidden, "idle" again.
        round.advanceTo(pressed + 0.6 + 2 * kFrame);
        const json pulled = round.dump();
        EXPECT_EQ(findItem(pulled, target), nullptr) << "removed from the menu";
        tongue = tongueOf(pulled);
        ASSERT_NE(tongue, nullptr);
        EXPECT_FALSE(tongue->value("visible", true));
        EXPECT_NEAR(at(*tongue, "size", 0) * at(*tongue, "scale", 0), 0.075f * kTablet.W, 0.5);
        EXPECT_EQ(Game::of(pulled)->skeletons[0].value("animation", ""), "idle");

        round.advanceTo(pressed + 2);
        round.trace();
        double completion = -1;
        for (const Sound& s : played(round.history())) {
            if (s.t > pressed && s.path.rfind(kCompletion, 0) == 0) completion = s.t;
        }
        // The pull starts 0.35 s after the press (0.25 out, 0.1 held).
        EXPECT_NEAR(completion, pressed + 0.35 + 1.0, 2 * kFrame);
        expectNoBuzzLeft(round.history(), round.start(), round.now());
    }
}

} // namespace
