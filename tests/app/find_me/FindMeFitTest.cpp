// Every Find Me character fits the windows a child plays on (1280x800,
// a 960x540 phone, 1024x768 and 2560x1600): at rest it keeps off the home
// and restart buttons, waiting and wherever its catch takes it; and the fish's
// leaves float over the water's front, each behind the leaves below it.
// Places come from the dumps and the layout's fractions.
#include "FindMe.h"
#include "tests/app/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace findme;

const Layout kSizes[] = {kTablet, kPhone, {1024, 768, true}, {2560, 1600, true}};

std::string nameOf(const Layout& g) {
    return std::to_string(static_cast<int>(g.W)) + "x" + std::to_string(static_cast<int>(g.H));
}

Box boundsOf(const json& skeleton) {
    const json& b = skeleton.at("bounds");
    return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

Box unite(const Box& a, const Box& b) {
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.top(), b.top()) - y};
}

struct Point {
    double x, y;
};

Point placeOf(const json& node) { return {node.at("pos")[0].get<double>(), node.at("pos")[1].get<double>()}; }

// The box the character covers while it rests for the given seconds from now
// (looked at every tenth of a second), and where it stands at the end.
struct Rest {
    Box box;
    Point at;
};
Rest restFor(Round& round, double seconds) {
    Rest rest{};
    for (int step = 0; step * 0.1 <= seconds + 1e-9; ++step) {
        if (step > 0) round.wait(0.1);
        const Game game = round.game();
        if (game.skeletons.empty()) {
            ADD_FAILURE() << "no character";
            return rest;
        }
        // The character is added before anything else it plays with (the fish's start fishes).
        const json& character = game.skeletons.front();
        rest.box = step == 0 ? boundsOf(character) : unite(rest.box, boundsOf(character));
        rest.at = placeOf(character);
    }
    return rest;
}

void expectOffTheButtons(const Box& box, const Game& game, const std::string& when) {
    EXPECT_FALSE(box.overlaps(boxOf(game.home))) << when << ": over the home button";
    EXPECT_FALSE(box.overlaps(boxOf(game.restart))) << when << ": over the restart button";
}

struct Character {
    const char* type;
    double restsFrom;     // seconds after the game's start by which it has come to rest
    double restSeconds;   // how long it is looked at there
    const char* catchEnd; // the skeleton event its catch ends with, or "" for a catch of a fixed length
    double catchSeconds;  // that length, after the press
};
const Character kCharacters[] = {
    // The monkey sits in its tree until the prompt has been spoken, then dances on the ground.
    {kMonkey, 0.3, 3.4, "catch_4", 0},
    {kChameleon, 2.5, 1.5, "", 0.8},
    {kFish, 2.6, 1.5, "jump2", 0},
    {kFrog, 0.5, 1.5, "", 0.6},
    {kKangaroo, 1.0, 1.5, "", 0.8},
};

// Where each answer's catch would leave the character, by the layout's rules; the
// chameleon stays on its branch.
std::vector<Point> landings(const Character& c, const Game& game, const Layout& g, Point stays) {
    static const double kFishPoints[5][2] = {{0.10, 0.20}, {0.145, 0.04}, {0.30, 0.125}, {0.32, 0.29}, {0.54, 0.14}};
    std::vector<Point> out;
    const std::string type = c.type;
    for (const auto& [tag, item] : game.apples) {
        const Point p = placeOf(item);
        const double h = boxOf(item).h;
        if (type == kMonkey) out.push_back({p.x, g.ground()});
        if (type == kFish) out.push_back({kFishPoints[tag][0] * g.W, kFishPoints[tag][1] * g.H});
        if (type == kFrog) out.push_back({p.x, p.y - 0.5 * h});
        if (type == kKangaroo) out.push_back({p.x, p.y - 0.2 * h});
    }
    if (type == kChameleon) out.assign(game.apples.size(), stays);
    return out;
}

} // namespace

TEST(FindMeFit, NoCharacterRestsOverTheHomeOrRestartButtonWhereverItsCatchTakesIt) {
    for (const Character& c : kCharacters) {
        for (const Layout& g : kSizes) {
            SCOPED_TRACE(std::string(c.type) + " " + nameOf(g));
            const auto seed = characterSeedWhere(c.type, kEnglish, g, 0.2, [](const Game&, const json&) { return true; });
            ASSERT_TRUE(seed);
            Round round(kEnglish, g, *seed);
            round.advanceTo(round.start() + c.restsFrom);
            const Game waiting = round.game();
            ASSERT_EQ(waiting.apples.size(), 5u);
            const Rest first = restFor(round, c.restSeconds);
            expectOffTheButtons(first.box, waiting, "waiting");
            if (std::string(c.type) == kMonkey) {
                round.until("jump_down_3");
                expectOffTheButtons(restFor(round, 2.0).box, waiting, "dancing on the ground");
            }

            const std::vector<Point> ends = landings(c, waiting, g, first.at);
            const int target = waiting.targetTag();
            ASSERT_GE(target, 0);
            round.tap(waiting.tapOn(target));
            const double pressed = round.now();
            if (*c.catchEnd) {
                const double end = round.until(c.catchEnd, pressed);
                ASSERT_GT(end, 0);
                round.advanceTo(end + 0.1);
            } else {
                round.advanceTo(pressed + c.catchSeconds);
            }
            const Rest caught = restFor(round, 1.2);
            const Point landed = ends.at(static_cast<std::size_t>(target));
            EXPECT_NEAR(caught.at.x, landed.x, 0.5) << "the catch ends where the layout puts it";
            EXPECT_NEAR(caught.at.y, landed.y, 0.5);
            // The same rest after the catch of any other answer: the box moved to its landing.
            for (std::size_t i = 0; i < ends.size(); ++i) {
                Box box = caught.box;
                box.x += ends[i].x - caught.at.x;
                box.y += ends[i].y - caught.at.y;
                expectOffTheButtons(box, waiting, "after catching answer " + std::to_string(i));
            }
        }
    }
}

TEST(FindMeFit, FishLeavesFloatOverTheWatersFrontEachBehindTheLeavesBelowIt) {
    for (const Layout& g : kSizes) {
        SCOPED_TRACE(nameOf(g));
        const auto seed = characterSeedWhere(kFish, kEnglish, g, 0.2, [](const Game&, const json&) { return true; });
        ASSERT_TRUE(seed);
        Round round(kEnglish, g, *seed);
        round.advanceTo(round.start() + 2.6);
        const Game game = round.game();
        int front = -1, menu = -1;
        const json& children = game.layer.at("children");
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (children[i].value("image", "").ends_with("/alpha_bg.png")) front = static_cast<int>(i);
            if (children[i].value("type", "") == "Menu") menu = static_cast<int>(i);
        }
        ASSERT_GE(front, 0);
        ASSERT_GE(menu, 0);
        EXPECT_GT(menu, front) << "the leaves and their letters are drawn over the water's front";
        // In drawing order, each leaf no higher than the one before: none covers a letter above it.
        double before = 1e9;
        int leaves = 0;
        for (const json& item : children[static_cast<std::size_t>(menu)].at("children")) {
            const int tag = item.value("tag", -1);
            if (tag < 0 || tag >= 5) continue;
            ++leaves;
            const double y = placeOf(item).y;
            EXPECT_LE(y, before) << "leaf " << tag;
            before = y;
        }
        EXPECT_EQ(leaves, 5);
    }
}
