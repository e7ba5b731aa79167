// The chameleon's, the fish's, the frog's and the kangaroo's games laid out
// on a tablet, a phone and a 4:3 window: the answers at their points, the
// pictures they are made of, the character's place and the letter card.
// Every place is worked out from the layout's fractions and the dumped
// background, not copied from a run.
#include "FindMe.h"
#include "tests/app/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

namespace {

using namespace findme;

constexpr float kNear = 1e-2f;

float at(const json& node, const char* field, int i) { return node[field][i].get<float>(); }
float scaledHeight(const json& node) { return at(node, "size", 1) * std::fabs(at(node, "scale", 1)); }
float scaledWidth(const json& node) { return at(node, "size", 0) * std::fabs(at(node, "scale", 0)); }

const Layout k4by3{1024, 768, true};

// A picture's width in pixels, read from its PNG header.
int pngWidth(const std::string& path) {
    std::ifstream file(std::string(LETTROVA_ASSETS) + "/assets_common/" + path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    return (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
}

struct Opened {
    Game game;
    json dump;
};

// A game of that class on a window, waited on for the given seconds after it started.
Opened open(const std::string& type, const Layout& g, const Language& l, double seconds) {
    const auto seed = characterSeedWhere(type, l, g, 0.2, [](const Game&, const json&) { return true; });
    EXPECT_TRUE(seed);
    Round round(l, g, seed.value_or(1));
    round.advanceTo(round.start() + seconds);
    Opened o{round.game(), round.dump()};
    EXPECT_EQ(o.game.type, type);
    return o;
}

// The card lies against the right edge with its lower edge at mid-height.
void expectCardAtTheRight(const Game& game, const Layout& g) {
    ASSERT_TRUE(game.card.is_object());
    const Box card = boxOf(game.card);
    EXPECT_NEAR(card.right(), g.W, kNear);
    EXPECT_NEAR(card.y, 0.5f * g.H, kNear);
    EXPECT_NEAR(card.h, 0.25f * g.H, kNear);
}

const std::vector<std::pair<const char*, Layout>> kWindows = {{"tablet", kTablet}, {"phone", kPhone}};

TEST(FindMeCharactersLayout, ChameleonBeesHoverAtTheirWindowPointsOnceFlownIn) {
    const float fx[] = {0.11f, 0.24f, 0.34f, 0.40f, 0.54f};
    const float fy[] = {0.45f, 0.15f, 0.47f, 0.20f, 0.60f};
    const int frameWidth = pngWidth("textures/findAlphabet/chameleon/bee.png") / 3;
    for (const auto& [name, g] : kWindows) {
        SCOPED_TRACE(name);
        const float W = g.W, H = g.H;
        const Opened o = open(kChameleon, g, kEnglish, 2.2);
        ASSERT_EQ(o.game.apples.size(), 5u);
        std::set<bool> sides;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const json& item = o.game.apples.at(i);
            EXPECT_NEAR(at(item, "pos", 0), fx[i] * W, kNear);
            EXPECT_NEAR(at(item, "pos", 1), fy[i] * H, kNear);
            const json& parts = item["children"][0]["children"];
            ASSERT_EQ(parts.size(), 3u);
            const json &outline = parts[0], &label = parts[1], &bee = parts[2];
            EXPECT_EQ(outline.value("type", ""), "RenderTexture");
            EXPECT_EQ(label.value("fontSize", 0.0f), std::floor(H / 5.3333335f));
            EXPECT_EQ(label["color"], json::array({233, 255, 9}));
            EXPECT_EQ(bee.value("image", ""), "textures/findAlphabet/chameleon/bee.png");
            EXPECT_EQ(at(bee, "size", 0), static_cast<float>(frameWidth));
            EXPECT_NEAR(scaledHeight(bee), 0.15f * H, kNear);
            // A bee from the left is mirrored with its anchor at 0.4 of its width.
            const bool mirrored = at(bee, "scale", 0) < 0;
            EXPECT_FLOAT_EQ(at(bee, "anchor", 0), mirrored ? 0.4f : 0.6f);
            sides.insert(mirrored);
            // The letter hangs from just above the bee's foot; the container is as wide as the bee.
            const float c = scaledHeight(label) + scaledHeight(bee);
            EXPECT_NEAR(at(item, "size", 0), scaledWidth(bee), kNear);
            EXPECT_NEAR(at(item, "size", 1), c, kNear);
            EXPECT_NEAR(at(bee, "pos", 0), 0.5f * scaledWidth(bee), kNear);
            EXPECT_NEAR(at(bee, "pos", 1), c - scaledHeight(bee), kNear);
            EXPECT_NEAR(at(label, "pos", 1), at(bee, "pos", 1) + 0.39f * scaledHeight(label), kNear);
            EXPECT_NEAR(boxOf(outline).cx(), boxOf(label).cx(), kNear);
        }
        // The chameleon sits at the right edge on its branch, the tongue out of sight.
        ASSERT_EQ(o.game.skeletons.size(), 1u);
        EXPECT_NEAR(at(o.game.skeletons[0], "pos", 0), W, kNear);
        EXPECT_NEAR(at(o.game.skeletons[0], "pos", 1), 0.15f * H, kNear);
        const auto branch = picturesOf(o.game.layer, "/branch.png");
        const auto tongue = picturesOf(o.game.layer, "/toungue.png");
        ASSERT_EQ(branch.size(), 1u);
        ASSERT_EQ(tongue.size(), 1u);
        EXPECT_NEAR(scaledHeight(branch[0]), 0.44f * H, kNear);
        EXPECT_LE(boxOf(tongue[0]).right(), 0.01);
        expectCardAtTheRight(o.game, g);
    }
}

TEST(FindMeCharactersLayout, FishLeavesSitHalfTheirHeightAboveTheirPointsAndDriftAFiftiethOfTheirWidth) {
    const float fx[] = {0.10f, 0.145f, 0.30f, 0.32f, 0.54f};
    const float fy[] = {0.20f, 0.04f, 0.125f, 0.29f, 0.14f};
    for (const auto& [name, g] : kWindows) {
        SCOPED_TRACE(name);
        const float W = g.W, H = g.H;
        const Opened o = open(kFish, g, kEnglish, 0.2);
        const Box bg = boxOf(o.game.background);
        EXPECT_NEAR(bg.x, 0, kNear);
        EXPECT_NEAR(bg.h, H, kNear);
        const auto front = picturesOf(o.game.layer, "/alpha_bg.png");
        ASSERT_EQ(front.size(), 1u);
        EXPECT_NEAR(boxOf(front[0]).w, W, kNear);
        EXPECT_EQ(front[0].value("z", 0), 3);
        ASSERT_EQ(o.game.apples.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const json& item = o.game.apples.at(i);
            const json& parts = item["children"][0]["children"];
            ASSERT_EQ(parts.size(), 3u);
            const json& leaf = parts[0];
            EXPECT_EQ(leaf.value("image", ""), "textures/findAlphabet/fish/leaf.png");
            // One of ten heights, 0.175 H up in steps of 0.0075 H.
            const float step = (scaledHeight(leaf) / H - 0.175f) / 0.0075f;
            EXPECT_NEAR(step, std::round(step), 1e-3);
            EXPECT_GE(std::round(step), 0);
            EXPECT_LE(std::round(step), 9);
            EXPECT_EQ(parts[2].value("fontSize", 0.0f), std::floor(0.125f * H));
            EXPECT_NEAR(at(parts[2], "pos", 1), 0.5f * scaledHeight(leaf) + 0.3f * scaledHeight(parts[2]), kNear);
            const double x = bg.x + fx[i] * W, y = bg.y + 0.5f * scaledHeight(item) + fy[i] * H;
            EXPECT_NEAR(at(item, "pos", 1), y, kNear);
            EXPECT_GE(at(item, "pos", 0), x - kNear);
            EXPECT_LE(at(item, "pos", 0), x + 0.02f * scaledWidth(item) + kNear);
        }
        // The fish waits hidden at the bottom edge; the first start fish leaps at once.
        ASSERT_GE(o.game.skeletons.size(), 2u);
        const json& fish = o.game.skeletons[0];
        EXPECT_FALSE(fish.value("visible", true));
        EXPECT_NEAR(at(fish, "pos", 0), 0.82f * W, kNear);
        EXPECT_NEAR(at(fish, "pos", 1), 0, kNear);
        EXPECT_EQ(o.game.skeletons[1].value("animation", ""), "jump");
        expectCardAtTheRight(o.game, g);
    }
}

TEST(FindMeCharactersLayout, FrogLettersSitHalfTheirHeightAboveTheirSpotsAndA4by3WindowShiftsThePond) {
    const float fx[] = {0.16f, 0.285f, 0.33f, 0.42f, 0.46f};
    const float fy[] = {0.13f, 0.215f, 0.055f, 0.275f, 0.145f};
    std::vector<std::pair<const char*, Layout>> windows = kWindows;
    windows.emplace_back("4:3", k4by3);
    for (const auto& [name, g] : windows) {
        SCOPED_TRACE(name);
        const float W = g.W, H = g.H;
        const Opened o = open(kFrog, g, kEnglish, 0.2);
        const Box bg = boxOf(o.game.background);
        EXPECT_NEAR(bg.h, H, kNear);
        // Shifted left by a tenth of its width when 0.7 of it is wider than the window.
        const bool wide = 0.7f * bg.w > W;
        EXPECT_EQ(wide, g.W == k4by3.W) << "the 4:3 window is the one that shifts";
        EXPECT_NEAR(bg.x, wide ? -0.1f * bg.w : 0.0f, kNear);
        ASSERT_EQ(o.game.apples.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const json& item = o.game.apples.at(i);
            const json& parts = item["children"][0]["children"];
            ASSERT_EQ(parts.size(), 2u);
            EXPECT_EQ(parts[1].value("fontSize", 0.0f), std::floor(H / 7.804878f));
            EXPECT_NEAR(at(item, "pos", 0), bg.x + fx[i] * bg.w, kNear);
            EXPECT_NEAR(at(item, "pos", 1), bg.y + 0.5f * scaledHeight(item) + fy[i] * bg.h, kNear);
        }
        ASSERT_EQ(o.game.skeletons.size(), 1u);
        const json& frog = o.game.skeletons[0];
        EXPECT_NEAR(at(frog, "pos", 0), bg.x + 0.7f * bg.w, kNear);
        EXPECT_NEAR(at(frog, "pos", 1), bg.y + 0.0625f * bg.h, kNear);
        EXPECT_EQ(frog.value("z", 0), 2);
        EXPECT_EQ(frog.value("animation", ""), "idle");
        expectCardAtTheRight(o.game, g);
    }
}

TEST(FindMeCharactersLayout, KangarooLettersHaveInvisibleAreasAndItStopsByTheWindowsShape) {
    const float fx[] = {0.12f, 0.20f, 0.33f, 0.425f, 0.56f};
    const float fy[] = {0.55f, 0.275f, 0.50f, 0.63f, 0.45f};
    std::vector<std::pair<const char*, Layout>> windows = kWindows;
    windows.emplace_back("4:3", k4by3);
    for (const auto& [name, g] : windows) {
        SCOPED_TRACE(name);
        const float W = g.W, H = g.H;
        const Opened o = open(kKangaroo, g, kEnglish, 0.7);
        const Box bg = boxOf(o.game.background);
        EXPECT_NEAR(bg.x, 0, kNear);
        ASSERT_EQ(o.game.apples.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const json& item = o.game.apples.at(i);
            const json& parts = item["children"][0]["children"];
            ASSERT_EQ(parts.size(), 3u);
            const json& area = parts[0];
            EXPECT_EQ(area.value("image", ""), "textures/pixel.png");
            EXPECT_EQ(area.value("opacity", -1), 0);
            EXPECT_NEAR(scaledHeight(area), 0.27f * H, kNear);
            EXPECT_NEAR(scaledHeight(item), 0.27f * H, kNear);
            EXPECT_NEAR(boxOf(parts[2]).cx(), boxOf(area).cx(), kNear);
            EXPECT_NEAR(boxOf(parts[2]).cy(), boxOf(area).cy(), kNear);
            EXPECT_EQ(parts[2].value("fontSize", 0.0f), std::floor(H / 4.923077f));
            EXPECT_NEAR(at(item, "pos", 0), bg.x + fx[i] * bg.w, kNear);
            EXPECT_NEAR(at(item, "pos", 1), bg.y + 0.2f * scaledHeight(item) + fy[i] * bg.h, kNear);
        }
        ASSERT_EQ(o.game.skeletons.size(), 1u);
        const json& kangaroo = o.game.skeletons[0];
        EXPECT_NEAR(at(kangaroo, "pos", 0), (W / H > 1.5f ? 0.82f : 0.7f) * W, kNear);
        EXPECT_NEAR(at(kangaroo, "pos", 1), bg.y + 0.0625f * bg.h, kNear);
        // Mirrored to face the letters: its tail trails to the right of where it stands.
        EXPECT_GT(boxOf(json{{"box", kangaroo["bounds"]}}).cx(), at(kangaroo, "pos", 0));
        EXPECT_EQ(kangaroo.value("animation", ""), "idle");
        expectCardAtTheRight(o.game, g);
    }
}

} // namespace
