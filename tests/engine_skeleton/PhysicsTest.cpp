// Physics constraints: a bone that lags behind its parent's move and springs
// back onto its pose, stepped at the constraint's own rate whatever the game's
// frames, snapped back by a reset key, left alone at mix 0 and held to its
// limit on a jump.
#include "SkeletonTestSupport.h"

namespace {

using namespace skeletontest;

// "head" moves right by 40 in the first 0.1 s of "move", then holds; "hair"
// hangs from it, pointing up, its x and its turn simulated.
std::string skeleton(const std::string& physics, const std::string& moveExtra = "") {
    return R"({"skeleton": {"spine": "4.2.1"},
        "bones": [{"name": "root"}, {"name": "head", "parent": "root"},
                  {"name": "hair", "parent": "head", "rotation": 90, "length": 20}],
        "physics": [{"name": "p", "bone": "hair", )" + physics + R"(}],
        "animations": {"move": {"bones": {"head": {"translate": [{"x": 0}, {"time": 0.1, "x": 40}, {"time": 3, "x": 40}]}})" +
           moveExtra + "}}}";
}

constexpr const char* kSpring = R"("x": 1, "rotate": 1, "inertia": 1, "strength": 100, "damping": 0.9)";

class Physics : public SkeletonTest {
protected:
    Ref<SkeletonNode> load(const std::string& json) {
        Ref<SkeletonData> data = readJson(json);
        EXPECT_TRUE(data) << allLines();
        if (!data) return nullptr;
        Ref<SkeletonNode> node = SkeletonNode::createWithData(data, "physics.json", "physics.atlas");
        node->setAnimation(0, "move", false);
        return node;
    }
    static void run(SkeletonNode& node, float seconds, float step) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / step)); i < n; ++i) node.update(step);
    }
    static const BoneWorld& hair(const SkeletonNode& node) { return node.getPose().world[2]; }
    static float hairTurn(const SkeletonNode& node) {
        return std::atan2(hair(node).c, hair(node).a) * 180 / std::numbers::pi_v<float>;
    }
};

TEST_F(Physics, ABoneLagsBehindAMoveAndSpringsBackOntoItsPose) {
    Ref<SkeletonNode> node = load(skeleton(kSpring));
    ASSERT_TRUE(node);
    run(*node, 0.1f, kFrame);
    // The head is at 40: the hair is left behind, and its tip trails to the left (a turn past 90°).
    EXPECT_LT(hair(*node).x, 40 - 1);
    EXPECT_GT(hairTurn(*node), 90 + 1);
    run(*node, 2.9f, kFrame);
    EXPECT_NEAR(hair(*node).x, 40, 0.01);
    EXPECT_NEAR(hairTurn(*node), 90, 0.01);
}

TEST_F(Physics, ItStepsAtItsOwnRateWhateverTheFramesAndCarriesWhatIsLeftOver) {
    // After the move, the same half second in frames of 1/120 s (a step every
    // other frame) and of 1/30 s (two steps a frame) ends the same.
    Ref<SkeletonNode> fine = load(skeleton(kSpring));
    Ref<SkeletonNode> coarse = load(skeleton(kSpring));
    ASSERT_TRUE(fine && coarse);
    run(*fine, 0.1f, kFrame);
    run(*coarse, 0.1f, kFrame);
    const float moving = hair(*fine).x;
    fine->update(1.0f / 120);
    EXPECT_FLOAT_EQ(hair(*fine).x, moving) << "half a step: nothing simulated yet";
    fine->update(1.0f / 120);
    EXPECT_NE(hair(*fine).x, moving) << "the step is made with the time left over";
    run(*fine, 0.5f - 1.0f / 60, 1.0f / 120);
    run(*coarse, 0.5f, 1.0f / 30);
    EXPECT_NEAR(hair(*fine).x, hair(*coarse).x, 1e-3);
    EXPECT_NEAR(hairTurn(*fine), hairTurn(*coarse), 1e-3);
}

TEST_F(Physics, AResetKeySnapsTheBoneBackOntoItsPose) {
    Ref<SkeletonNode> node = load(skeleton(kSpring, R"(, "physics": {"p": {"reset": [{"time": 0.11}]}})"));
    ASSERT_TRUE(node);
    run(*node, 0.1f, kFrame);
    EXPECT_LT(hair(*node).x, 40 - 1);
    node->update(kFrame); // passes 0.11
    EXPECT_FLOAT_EQ(hair(*node).x, 40);
    EXPECT_NEAR(hairTurn(*node), 90, 1e-4);
}

TEST_F(Physics, MixZeroLeavesTheBoneAndTheLimitCapsAJump) {
    struct Case {
        const char* name;
        std::string physics;
        float lowest; // the hair's x right after the move, at least
    };
    // Moving 40 in 0.1 s, a limit of 50 a second lets 5 through, times inertia 1.
    const Case cases[] = {
        {"mix 0", std::string(kSpring) + R"(, "mix": 0)", 40},
        {"limit 50", R"("x": 1, "inertia": 1, "strength": 0.0001, "damping": 1, "limit": 50)", 40 - 5.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SkeletonNode> node = load(skeleton(c.physics));
        ASSERT_TRUE(node);
        run(*node, 0.1f, kFrame);
        EXPECT_GE(hair(*node).x, c.lowest);
        EXPECT_LE(hair(*node).x, 40 + 1e-4f);
    }
}

} // namespace
