// Curves between keys: linear, stepped, and Bezier in both encodings (the
// unit square of 3.8, absolute control points of 4.x); rotation the short
// way in 3.8 and as written in 4.x; values before the first and after the
// last key.
#include "SkeletonTestSupport.h"

namespace {

using namespace skeletontest;

class Curves : public SkeletonTest {};

// The Bezier from (0, 0) to (1, 1) through (x1, y1) and (x2, y2), at x, by
// bisection: an independent reading of the curve.
double unitBezier(double x1, double y1, double x2, double y2, double x) {
    auto at = [](double p1, double p2, double u) {
        const double v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (at(x1, x2, mid) < x ? lo : hi) = mid;
    }
    return at(y1, y2, (lo + hi) / 2);
}

// One bone "b" with a timeline of one animation "a" as given.
std::string timelineJson(const std::string& version, const std::string& timelines) {
    return R"({"skeleton": {"spine": ")" + version + R"("}, "bones": [{"name": "root"},
        {"name": "b", "parent": "root", "x": 1, "rotation": 5}],
        "animations": {"a": {"bones": {"b": {)" + timelines + R"(}}}}})";
}

TEST_F(Curves, KeysAreFollowedAsTheirCurvesSay) {
    const double eased = unitBezier(0.25, 0.1, 0.5, 1.0, 0.3);
    struct Case {
        const char* name;
        std::string version, timelines;
        float time;
        float x;        // the bone's local x: setup 1 plus the keyed value
        float rotation; // its local rotation, mod 360
    };
    const Case cases[] = {
        {"linear", "4.2.1", R"("translate": [{"x": 0}, {"time": 1, "x": 10}])", 0.25f, 1 + 2.5f, 5},
        {"stepped holds", "4.2.1", R"("translate": [{"x": 0, "curve": "stepped"}, {"time": 1, "x": 10}])", 0.99f, 1, 5},
        {"stepped lands", "4.2.1", R"("translate": [{"x": 0, "curve": "stepped"}, {"time": 1, "x": 10}])", 1, 11, 5},
        {"unit square (3.8)", "3.8.99",
         R"("translate": [{"x": 0, "curve": 0.25, "c2": 0.1, "c3": 0.5, "c4": 1}, {"time": 1, "x": 10}])", 0.3f,
         static_cast<float>(1 + 10 * eased), 5},
        // The same curve as absolute (time, value) points, per channel (x, then y).
        {"absolute (4.x)", "4.2.1",
         R"("translate": [{"x": 0, "curve": [0.25, 1, 0.5, 10, 0.25, 0, 0.5, 0]}, {"time": 1, "x": 10}])", 0.3f,
         static_cast<float>(1 + 10 * eased), 5},
        {"absolute, one-axis form", "4.0.1",
         R"("translatex": [{"value": 0, "curve": [0.25, 1, 0.5, 10]}, {"time": 1, "value": 10}])", 0.3f,
         static_cast<float>(1 + 10 * eased), 5},
        {"before the first key: setup", "4.2.1", R"("translate": [{"time": 0.5, "x": 4}, {"time": 1, "x": 10}])",
         0.25f, 1, 5},
        {"after the last key: held", "4.2.1", R"("translate": [{"x": 0}, {"time": 0.5, "x": 4}])", 0.9f, 5, 5},
        // 3.8 turns the short way: 170 to -170 is 20 degrees through 180.
        {"3.8 rotation, short way", "3.8.99", R"("rotate": [{"angle": 170}, {"time": 1, "angle": -170}])", 0.25f, 1,
         5 + 175},
        // 4.x follows the values as written: 170 to 190 passes 180 too...
        {"4.x rotation as written", "4.2.1", R"("rotate": [{"value": 170}, {"time": 1, "value": 190}])", 0.25f, 1,
         5 + 175},
        // ...and 170 to -170 goes the long way, through 0.
        {"4.x rotation the long way", "4.2.1", R"("rotate": [{"value": 170}, {"time": 1, "value": -170}])", 0.5f, 1,
         5 + 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SkeletonData> data = readJson(timelineJson(c.version, c.timelines));
        ASSERT_TRUE(data) << allLines();
        Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
        node->setAnimation(0, "a", false);
        node->update(c.time);
        const BoneLocal& b = node->getPose().bones[1];
        // Bezier curves are followed through sampled points: within a hundredth of the change.
        EXPECT_NEAR(b.x, c.x, 0.1f);
        EXPECT_NEAR(std::remainder(b.rotation - c.rotation, 360.0f), 0.0f, 0.01f);
    }
    EXPECT_TRUE(logLines().empty()) << allLines();
}

TEST_F(Curves, ACurveArrayTooShortIsLinearWithALogLine) {
    Ref<SkeletonData> data =
        readJson(timelineJson("4.2.1", R"("translate": [{"x": 0, "curve": [0.5, 9]}, {"time": 1, "x": 10}])"));
    ASSERT_TRUE(data);
    EXPECT_TRUE(logged({"test.json", "animation 'a'", "fewer than 8 numbers", "linear"})) << allLines();
    Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
    node->setAnimation(0, "a", false);
    node->update(0.3f);
    EXPECT_NEAR(node->getPose().bones[1].x, 1 + 3, 1e-4);
}

} // namespace
