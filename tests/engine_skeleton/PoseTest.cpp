// The pose: world transforms of the five inherit modes under parents that
// turn, stretch and mirror, region quads with trim and their own placement,
// and mesh vertices, plain and weighted, with and without deform.
#include "SkeletonTestSupport.h"

#include "engine/skeleton/model/MeshAttachment.h"

#include <numbers>

namespace {

using namespace skeletontest;

class Pose : public SkeletonTest {};

struct Matrix {
    float a, b, c, d;
};

// A turn by degrees: the columns are the turned x and y axes.
Matrix turn(double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    return {static_cast<float>(std::cos(r)), static_cast<float>(-std::sin(r)), static_cast<float>(std::sin(r)),
            static_cast<float>(std::cos(r))};
}

std::string bonesJson(const std::string& version, const std::string& parent, const std::string& modeField,
                      const std::string& mode) {
    return R"({"skeleton": {"spine": ")" + version + R"("}, "bones": [
        {"name": "parent", )" + parent + R"(},
        {"name": "child", "parent": "parent", "x": 10, "rotation": 30, ")" + modeField + R"(": ")" + mode + R"("}]})";
}

TEST_F(Pose, InheritModesUnderATurnedStretchedAndMirroredParent) {
    // The child turns 30 degrees in its parent and sits 10 along its x axis.
    // Expected matrices are worked out by hand: a turn by 90 is [0 -1; 1 0],
    // a stretch (2, 1) is [2 0; 0 1], a mirror (-1, 1) is [-1 0; 0 1].
    const std::string turned = R"("rotation": 90)", stretched = R"("scaleX": 2)", mirrored = R"("scaleX": -1)";
    const double stretchedAxis = std::atan2(0.5, 2 * std::cos(std::numbers::pi / 6)) * 180 / std::numbers::pi;
    const float c30 = std::cos(static_cast<float>(std::numbers::pi / 6));
    struct Case {
        const char* name;
        std::string version, parent, field, mode;
        Matrix expected;
        Vec2 position;
    };
    const Case cases[] = {
        {"normal, turned", "4.2.1", turned, "inherit", "normal", turn(120), {0, 10}},
        {"normal, stretched", "4.2.1", stretched, "inherit", "normal", {2 * c30, -1, 0.5f, c30}, {20, 0}},
        {"normal, mirrored", "4.2.1", mirrored, "inherit", "normal", {-c30, 0.5f, 0.5f, c30}, {-10, 0}},
        {"onlyTranslation, turned", "4.2.1", turned, "inherit", "onlyTranslation", turn(30), {0, 10}},
        {"onlyTranslation, stretched", "4.2.1", stretched, "inherit", "onlyTranslation", turn(30), {20, 0}},
        {"onlyTranslation, mirrored", "4.2.1", mirrored, "inherit", "onlyTranslation", turn(30), {-10, 0}},
        {"noRotationOrReflection, turned", "4.2.1", turned, "inherit", "noRotationOrReflection", turn(30), {0, 10}},
        // Without a turn in the parent, its stretch stays.
        {"noRotationOrReflection, stretched", "4.2.1", stretched, "inherit", "noRotationOrReflection",
         {2 * c30, -1, 0.5f, c30}, {20, 0}},
        {"noRotationOrReflection, mirrored", "4.2.1", mirrored, "inherit", "noRotationOrReflection", turn(30), {-10, 0}},
        {"noScale, turned", "4.2.1", turned, "inherit", "noScale", turn(120), {0, 10}},
        // The stretched parent bends the child's axis, and the scale goes.
        {"noScale, stretched", "4.2.1", stretched, "inherit", "noScale", turn(stretchedAxis), {20, 0}},
        {"noScale, mirrored (the mirror stays)", "4.2.1", mirrored, "inherit", "noScale", {-c30, 0.5f, 0.5f, c30},
         {-10, 0}},
        {"noScaleOrReflection, turned", "4.2.1", turned, "inherit", "noScaleOrReflection", turn(120), {0, 10}},
        {"noScaleOrReflection, stretched", "4.2.1", stretched, "inherit", "noScaleOrReflection", turn(stretchedAxis),
         {20, 0}},
        {"noScaleOrReflection, mirrored (a turn by 150)", "4.2.1", mirrored, "inherit", "noScaleOrReflection",
         turn(150), {-10, 0}},
        // Older exports name the mode under "transform", in any case.
        {"3.8 NOSCALE, turned", "3.8.99", turned, "transform", "NOSCALE", turn(120), {0, 10}},
        {"4.1 onlyTranslation, turned", "4.1.1", turned, "transform", "onlyTranslation", turn(30), {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SkeletonData> data = readJson(bonesJson(c.version, c.parent, c.field, c.mode));
        ASSERT_TRUE(data) << allLines();
        Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
        const BoneWorld& w = node->getPose().world[1];
        EXPECT_NEAR(w.a, c.expected.a, 1e-4);
        EXPECT_NEAR(w.b, c.expected.b, 1e-4);
        EXPECT_NEAR(w.c, c.expected.c, 1e-4);
        EXPECT_NEAR(w.d, c.expected.d, 1e-4);
        EXPECT_NEAR(w.x, c.position.x, 1e-4);
        EXPECT_NEAR(w.y, c.position.y, 1e-4);
    }
    EXPECT_TRUE(logLines().empty()) << allLines();
}

// A trimmed 24 x 24 picture whose packed 12 x 12 pixels sit 8 from its left
// and 4 from its bottom, on a bone at (10, 0).
const char* kTrimAtlas = "page.png\nsize: 64, 64\ntrimmed\n  bounds: 2, 2, 12, 12\n  offsets: 8, 4, 24, 24\n";

std::string regionJson(const std::string& placement) {
    return R"({"skeleton": {"spine": "4.2.1"}, "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 10}],
        "slots": [{"name": "s", "bone": "b", "attachment": "trimmed"}],
        "skins": [{"name": "default", "attachments": {"s": {"trimmed": {)" + placement + R"(}}}}]})";
}

TEST_F(Pose, TrimmedRegionsKeepTheirPlaceInTheOriginalPicture) {
    struct Case {
        const char* name;
        std::string placement;
        float scale;
        std::vector<Vec2> corners; // bottom-left, top-left, top-right, bottom-right
    };
    const Case cases[] = {
        // left = -12 + 8, bottom = -12 + 4, then 12 across and up.
        {"as packed", R"("width": 24, "height": 24)", 1, {{6, -8}, {6, 4}, {18, 4}, {18, -8}}},
        // Everything but the angle doubles with the loading scale.
        {"loading scale 2", R"("width": 24, "height": 24)", 2, {{12, -16}, {12, 8}, {36, 8}, {36, -16}}},
        // A quarter turn takes (x, y) to (-y, x), then the offset (1, 2) applies.
        {"turned and moved", R"("width": 24, "height": 24, "rotation": 90, "x": 1, "y": 2)", 1,
         {{19, -2}, {7, -2}, {7, 10}, {19, 10}}},
        // Shown at half size: each original pixel is half a unit.
        {"shown smaller", R"("width": 12, "height": 12)", 1, {{8, -4}, {8, 2}, {14, 2}, {14, -4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SkeletonData> data = readJson(regionJson(c.placement), kTrimAtlas, c.scale);
        ASSERT_TRUE(data) << allLines();
        Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
        const SkeletonSlot slot = node->findSlot("s");
        EXPECT_EQ(slot.attachment, "trimmed");
        ASSERT_EQ(slot.vertices.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(slot.vertices[i].x, c.corners[i].x, 1e-4) << "corner " << i;
            EXPECT_NEAR(slot.vertices[i].y, c.corners[i].y, 1e-4) << "corner " << i;
        }
    }
}

// Bone a sits at (10, 0); bone b at (0, 20), turned a quarter.
std::string meshJson(const std::string& vertices, const std::string& deform) {
    return R"({"skeleton": {"spine": "4.2.1"}, "bones": [{"name": "root"},
        {"name": "a", "parent": "root", "x": 10}, {"name": "b", "parent": "root", "y": 20, "rotation": 90}],
        "slots": [{"name": "s", "bone": "a", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh",
            "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": )" + vertices + R"(}}}}],
        "animations": {"bend": {"attachments": {"default": {"s": {"m": {"deform": [
            {"time": 0, )" + deform + R"(}]}}}}}}})";
}

TEST_F(Pose, MeshVerticesFollowTheirBonesByWeightAndTheirDeformOffsets) {
    // Weighted: the first vertex is a quarter (2, 3) in a and three quarters
    // (1, 0) in b: 0.25 (12, 3) + 0.75 (0, 21) = (3, 16.5).
    const std::string weighted = "[2, 1, 2, 3, 0.25, 2, 1, 0, 0.75,  1, 1, 0, 0, 1,  1, 2, 0, 0, 1]";
    // Plain: in the slot's bone a.
    const std::string plain = "[5, 5, 0, 0, 0, 1]";
    struct Case {
        const char* name;
        std::string vertices, deform;
        Vec2 first; // the first vertex, posed
    };
    const Case cases[] = {
        {"weighted, setup", weighted, R"("vertices": [])", {3, 16.5f}},
        // Offsets go to (bx, by) of each weight group: a's becomes (3, 4), b's
        // (1, 2): 0.25 (13, 4) + 0.75 (-2, 21) = (1.75, 16.75).
        {"weighted, deformed", weighted, R"("vertices": [1, 1, 0, 2])", {1.75f, 16.75f}},
        {"plain, setup", plain, R"("vertices": [])", {15, 5}},
        {"plain, deformed from offset 0", plain, R"("vertices": [1, -2])", {16, 3}},
        // An offset of 2 skips the first vertex.
        {"plain, deformed from offset 2", plain, R"("offset": 2, "vertices": [1, -2])", {15, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SkeletonData> data = readJson(meshJson(c.vertices, c.deform));
        ASSERT_TRUE(data) << allLines();
        Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
        node->setAnimation(0, "bend", false);
        const SkeletonSlot slot = node->findSlot("s");
        ASSERT_EQ(slot.vertices.size(), 3u);
        EXPECT_NEAR(slot.vertices[0].x, c.first.x, 1e-4);
        EXPECT_NEAR(slot.vertices[0].y, c.first.y, 1e-4);
    }
    EXPECT_TRUE(logLines().empty()) << allLines();
}

TEST_F(Pose, ALinkedMeshTakesItsParentsShapeAndFollowsItsDeformKeysWhenItSaysSo) {
    struct Case {
        const char* name;
        std::string version, flag;
        bool follows;
    };
    const Case cases[] = {
        {"4.2, timelines true", "4.2.1", R"("timelines": true)", true},
        {"4.2, timelines false", "4.2.1", R"("timelines": false)", false},
        {"4.2, the default", "4.2.1", "", true},
        {"3.8, deform false", "3.8.99", R"("deform": false)", false},
        {"4.0, deform false", "4.0.1", R"("deform": false)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string deform = c.version == "4.2.1" ? R"("attachments": {"default": {"s": {"m": {"deform": [{"vertices": [3, 4]}]}}}})"
                                                         : R"("deform": {"default": {"s": {"m": [{"vertices": [3, 4]}]}}})";
        const std::string json = R"({"skeleton": {"spine": ")" + c.version + R"("}, "bones": [{"name": "root"}],
            "slots": [{"name": "s", "bone": "root", "attachment": "l"}],
            "skins": [{"name": "default", "attachments": {"s": {
              "m": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [1, 1, 5, 1, 5, 5]},
              "l": {"type": "linkedmesh", "parent": "m", "path": "other")" + (c.flag.empty() ? "" : ", " + c.flag) + R"(}}}}],
            "animations": {"a": {)" + deform + R"(}}})";
        Ref<SkeletonData> data = readJson(json, "p.png\nsize: 64, 64\nm\n  bounds: 0, 0, 16, 16\nother\n  bounds: 32, 0, 16, 16\n");
        ASSERT_TRUE(data) << allLines();
        Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
        const SkeletonSlot setup = node->findSlot("s");
        EXPECT_EQ(setup.attachment, "l");
        ASSERT_EQ(setup.vertices.size(), 3u);
        EXPECT_EQ(setup.vertices[1], Vec2(5, 1)) << "the parent's shape";
        node->setAnimation(0, "a", false);
        const SkeletonSlot posed = node->findSlot("s");
        EXPECT_EQ(posed.vertices[0], c.follows ? Vec2(4, 5) : Vec2(1, 1));
        // Its own region: the first vertex's u is at the start of "other".
        const auto* linked = static_cast<const MeshAttachment*>(data->findAttachment(0, "l"));
        ASSERT_TRUE(linked);
        EXPECT_FLOAT_EQ(linked->getUVs()[0], 0.5f);
    }
}

TEST_F(Pose, ASkinShownAtRuntimeBringsItsAttachmentsBonesAndConstraints) {
    // In the skins rig, "hat" has an attachment only in "red" and "blue",
    // "plume" hangs from a bone of "red" alone, and "red"'s IK turns that bone.
    Ref<SkeletonNode> node = SkeletonNode::create("rigs/skins/skeleton.json", "rigs/skins/skeleton.atlas", 1);
    ASSERT_TRUE(node) << allLines();
    EXPECT_EQ(node->getSkinName(), "default");
    EXPECT_EQ(node->findSlot("hat").attachment, "");
    ASSERT_TRUE(node->setSkin("red"));
    EXPECT_EQ(node->getSkinName(), "red");
    EXPECT_EQ(node->findSlot("hat").attachment, "hat");
    EXPECT_EQ(node->findSlot("plume").attachment, "plume");
    // The IK points the feather bone (30, 10 up the body) at its target at (60, 70).
    const int feather = node->getData().findBone("feather");
    const BoneWorld& w = node->getPose().world[static_cast<std::size_t>(feather)];
    EXPECT_NEAR(std::atan2(w.c, w.a), std::atan2(70.0 - 10, 60.0 - 30), 1e-4);
    // Blue's hat is its own size (14 x 10 against red's 12 x 12); red's plume goes.
    ASSERT_TRUE(node->setSkin("blue"));
    const SkeletonSlot hat = node->findSlot("hat");
    ASSERT_EQ(hat.vertices.size(), 4u);
    EXPECT_NEAR(hat.vertices[2].x - hat.vertices[0].x, 14, 1e-4);
    EXPECT_NEAR(hat.vertices[2].y - hat.vertices[0].y, 10, 1e-4);
    EXPECT_EQ(node->findSlot("plume").attachment, "");
    // An unknown name changes nothing.
    EXPECT_FALSE(node->setSkin("green"));
    EXPECT_EQ(node->getSkinName(), "blue");
    EXPECT_TRUE(logged({"rigs/skins/skeleton.json has no skin \"green\""})) << allLines();
}

TEST_F(Pose, AMissingSlotGivesNoVerticesAndAnEmptySlotNoAttachment) {
    Ref<SkeletonData> data = readJson(regionJson(R"("width": 24, "height": 24)"), kTrimAtlas);
    Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
    const SkeletonSlot missing = node->findSlot("hand1_3");
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.vertices.empty());
    EXPECT_EQ(missing.center(), Vec2(0, 0));
    const SkeletonSlot present = node->findSlot("s");
    EXPECT_TRUE(present.found);
    // The mean of the four corners: the centre of the original picture, moved by the trim.
    EXPECT_NEAR(present.center().x, 12, 1e-4);
    EXPECT_NEAR(present.center().y, -2, 1e-4);
}

} // namespace

TEST_F(Pose, ASlotRecordAskedAgainIsRefilledInTheStorageItKeeps) {
    Ref<SkeletonData> data = readJson(regionJson(R"("width": 24, "height": 24)"), kTrimAtlas);
    Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
    SkeletonSlot kept;
    node->findSlot("s", kept);
    const SkeletonSlot fresh = node->findSlot("s");
    EXPECT_TRUE(kept.found);
    EXPECT_EQ(kept.attachment, fresh.attachment);
    EXPECT_EQ(kept.vertices, fresh.vertices);
    const std::size_t room = kept.vertices.capacity();
    ASSERT_GE(room, 4u);

    // Nothing of the last answer is left over, and its room stays for the next.
    node->findSlot("hand1_3", kept);
    EXPECT_FALSE(kept.found);
    EXPECT_TRUE(kept.attachment.empty());
    EXPECT_TRUE(kept.vertices.empty());
    EXPECT_EQ(kept.vertices.capacity(), room);
    node->findSlot("s", kept);
    EXPECT_EQ(kept.vertices, fresh.vertices);
    EXPECT_EQ(kept.vertices.capacity(), room);
}
