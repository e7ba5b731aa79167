// The celebration after the last pair, frame by frame through the headless
// program: ten rising balloons of one colour that burst into their own
// colour's blast, or a fountain of thirty stars that fly and fall by
// themselves every frame; both above the cards and below the top buttons.
#include "MatchMeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace matchme;

namespace {

constexpr float W = 1280, H = 800;
constexpr int kBalloons = 10;
constexpr int kStars = 30;
const char* const kTap = "sound/minigames/sfx/tap1.ogg";
const char* const kBurst = "sound/minigames/completion/Balloon_blast.ogg";

// The kinds r = 0 to 3 and their pictures.
const char* const kPicture[] = {"textures/match/effects/balloon_yellow.png", "textures/match/effects/balloon_pink.png",
                                "textures/match/effects/star_yellow0.png", "textures/match/effects/star_blue1.png"};
const char* const kBlast[] = {"textures/match/effects/balloon_yellow_blast.png",
                              "textures/match/effects/balloon_pink_blast.png"};

// Whether v is one of base + spread x 0.0, 0.1, ..., 0.9.
bool onTenths(float v, float base, float spread, float tolerance = 1e-3f) {
    for (int k = 0; k < 10; ++k) {
        if (std::abs(v - (base + spread * static_cast<float>(k) / 10)) < tolerance) return true;
    }
    return false;
}

struct Effect {
    int index;  // among the scene's children
    nlohmann::json node;
};

std::vector<Effect> childrenWithImage(const nlohmann::json& dump, const std::set<std::string>& images) {
    std::vector<Effect> found;
    const auto& children = scene(dump)->at("children");
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (images.count(children[i].value("image", ""))) found.push_back({static_cast<int>(i), children[i]});
    }
    return found;
}

float num(const nlohmann::json& node, const char* key, int i) { return node.at(key).at(i).get<float>(); }

// Plays a settled table to its end and runs to the frame the celebration begins in.
void playToTheCelebration(GameSession& game) {
    const auto cards = cardsOf(game.dump());
    std::set<int> done;
    for (const Card& card : cards) {
        if (done.count(card.tag)) continue;
        done.insert({card.tag, card.pair});
        tapCard(game, game.dump(), card.tag);
        game.send("frames 1");
        tapCard(game, game.dump(), card.pair);
    }
    // The effects begin 0.75 s after the last tap.
    game.send("frames " + std::to_string(static_cast<int>(std::lround(kResultDelay * 60))));
}

void expectDrawnAboveTheCardsAndBelowTheButtons(const nlohmann::json& dump, const std::vector<Effect>& effects) {
    const auto& children = scene(dump)->at("children");
    int lastCard = -1;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].value("type", "") == "ZuCard") lastCard = static_cast<int>(i);
    }
    const int topMenu = static_cast<int>(children.size()) - 1;
    ASSERT_NE(findNode(children[static_cast<std::size_t>(topMenu)],
                       [](const nlohmann::json& n) { return n.value("tag", -1) == kHomeTag; }),
              nullptr)
        << "the top buttons draw last";
    for (const Effect& e : effects) {
        EXPECT_GT(e.index, lastCard);
        EXPECT_LT(e.index, topMenu);
    }
}

void checkBalloons(GameSession& game, int r) {
    SCOPED_TRACE(r == 0 ? "yellow balloons" : "pink balloons");
    const nlohmann::json start = game.dump();
    const auto balloons = childrenWithImage(start, {kPicture[r]});
    ASSERT_EQ(balloons.size(), static_cast<std::size_t>(kBalloons));
    EXPECT_TRUE(childrenWithImage(start, {kPicture[1 - r]}).empty()) << "all of one colour";
    expectDrawnAboveTheCardsAndBelowTheButtons(start, balloons);
    for (const Effect& b : balloons) {
        const float sh = num(b.node, "box", 3);
        EXPECT_EQ(b.node.value("tag", -1), r);
        EXPECT_TRUE(onTenths(num(b.node, "pos", 0) / W, 0, 1)) << "x on tenths of W";
        EXPECT_TRUE(onTenths(sh / H, 0.15f, 0.05f)) << sh;
        EXPECT_NEAR(num(b.node, "pos", 1), -0.5f * sh, 0.01) << "just below the window";
    }

    // Frame by frame: each balloon that goes leaves a blast of its colour where it was headed.
    game.trace();
    std::vector<nlohmann::json> previous;
    for (const Effect& b : balloons) previous.push_back(b.node);
    int bursts = 0;
    for (int frame = 0; frame < 220 && bursts < kBalloons; ++frame) {
        game.send("frames 1");
        const nlohmann::json now = game.dump();
        std::vector<nlohmann::json> left;
        for (const Effect& b : childrenWithImage(now, {kPicture[r]})) left.push_back(b.node);
        const auto blasts = childrenWithImage(now, {kBlast[0], kBlast[1]});
        const auto burstSounds = eventsOf(game.trace(), "sound");
        // Balloons keep their order among the scene's children; x and scale never change.
        std::vector<nlohmann::json> vanished;
        std::size_t j = 0;
        for (const nlohmann::json& was : previous) {
            if (j < left.size() && num(left[j], "pos", 0) == num(was, "pos", 0) &&
                num(left[j], "scale", 0) == num(was, "scale", 0)) {
                ++j;
            } else {
                vanished.push_back(was);
            }
        }
        for (const nlohmann::json& gone : vanished) {
            ++bursts;
            // The blast made this frame has the balloon's scale and its final place.
            const nlohmann::json* blast = nullptr;
            for (const Effect& e : blasts) {
                if (num(e.node, "scale", 0) == num(gone, "scale", 0) && num(e.node, "pos", 0) == num(gone, "pos", 0)) blast = &e.node;
            }
            ASSERT_NE(blast, nullptr) << "a blast where balloon at x " << num(gone, "pos", 0) << " burst";
            EXPECT_EQ(blast->value("image", ""), kBlast[r]) << "its own colour";
            const float sh = num(gone, "box", 3);
            EXPECT_TRUE(onTenths((H - num(*blast, "pos", 1)) / sh, 0.5f, 0.5f)) << "0.5 to 0.95 heights below the top";
            bool sound = false;
            for (const auto& e : burstSounds) sound = sound || e.value("path", "") == kBurst;
            EXPECT_TRUE(sound) << "each burst is heard";
        }
        previous = left;
    }
    EXPECT_EQ(bursts, kBalloons);
}

void checkStars(GameSession& game, int r) {
    SCOPED_TRACE(r == 2 ? "yellow stars" : "blue stars");
    const nlohmann::json start = game.dump();
    const auto stars = childrenWithImage(start, {kPicture[r]});
    ASSERT_EQ(stars.size(), static_cast<std::size_t>(kStars));
    expectDrawnAboveTheCardsAndBelowTheButtons(start, stars);
    for (const Effect& s : stars) {
        EXPECT_EQ(s.node.value("type", ""), "ZuStar");
        EXPECT_NEAR(num(s.node, "pos", 0), 0.5f * W, 0.01);
        EXPECT_TRUE(onTenths(-num(s.node, "pos", 1) / H, 0, 0.3f)) << "up to 0.3 H below the window";
        EXPECT_TRUE(onTenths(num(s.node, "box", 3) / H, 0.05f, 0.03f)) << "height";
        EXPECT_TRUE(onTenths(num(s.node, "velocity", 0) / (0.04f * W), -0.5f, 1.0f)) << "sideways";
        EXPECT_TRUE(onTenths(num(s.node, "velocity", 1) / H, 0.05f, 0.025f)) << "upwards";
    }
    // Every frame: moved by its velocity, slowed by gravity, turned by 10 degrees.
    nlohmann::json before = start;
    for (int frame = 0; frame < 3; ++frame) {
        game.send("frames 1");
        const nlohmann::json after = game.dump();
        const auto was = childrenWithImage(before, {kPicture[r]});
        const auto is = childrenWithImage(after, {kPicture[r]});
        ASSERT_EQ(is.size(), was.size());
        for (std::size_t i = 0; i < is.size(); ++i) {
            const auto& a = was[i].node;
            const auto& b = is[i].node;
            EXPECT_NEAR(num(b, "pos", 0), num(a, "pos", 0) + num(a, "velocity", 0), 1e-3);
            EXPECT_NEAR(num(b, "pos", 1), num(a, "pos", 1) + num(a, "velocity", 1), 1e-3);
            EXPECT_NEAR(num(b, "velocity", 0), num(a, "velocity", 0), 1e-6);
            EXPECT_NEAR(num(b, "velocity", 1), num(a, "velocity", 1) - 0.002f * H, 1e-3);
            EXPECT_NEAR(b.value("rotation", 0.0f), a.value("rotation", 0.0f) + 10, 1e-3);
        }
        before = after;
    }
}

} // namespace

TEST(MatchMeCelebration, BalloonsOfEitherColourOrStarsOfEitherColourFollowTheLastPair) {
    TempDir data;
    GameSession game({"--data-dir", data.path().string(), "--seed", "2", "--device-language", "en"});
    openMatchMe(game);
    chooseLevel(game, 0);
    std::set<int> seen;
    // One table after the other in the same run, until every kind has shown.
    for (int table = 0; table < 24 && seen.size() < 4; ++table) {
        SCOPED_TRACE("table " + std::to_string(table));
        game.send("wait " + std::to_string(kFaceUpSeconds[0] + kFlipSeconds + 0.05f));
        playToTheCelebration(game);
        const nlohmann::json dump = game.dump();
        int r = -1;
        for (int kind = 0; kind < 4; ++kind) {
            if (!childrenWithImage(dump, {kPicture[kind]}).empty()) r = kind;
        }
        ASSERT_GE(r, 0) << "no balloons and no stars";
        if (!seen.count(r)) {
            if (r < 2) checkBalloons(game, r);
            else checkStars(game, r);
            seen.insert(r);
        }
        game.send("wait 4.2"); // past the new deal
        game.trace();
    }
    EXPECT_EQ(seen.size(), 4u);
    ASSERT_EQ(game.finish().exitCode, 0);
}
