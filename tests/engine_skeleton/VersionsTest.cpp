// One skeleton written as 3.8 JSON with an old-style atlas and as 4.2 JSON
// with a new-style, premultiplied atlas poses the same: the curves (unit
// square against absolute), "angle" against "value", the colour timelines'
// names and the two deform layouts all come out alike; and so do the
// constraint rigs, with their constraints and keys in each version's names.
#include "SkeletonTestSupport.h"

#include "PoseReport.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace {

using namespace skeletontest;

class Versions : public SkeletonTest {};

// Two nodes, one for each export, are stepped side by side through three one-shot animations. At
// each sample the vertices, draw order, attachment names and slot colours must agree.
TEST_F(Versions, BothExportsOfTheCritterPoseTheSameAtSampledTimes) {
    Ref<SkeletonNode> old = SkeletonNode::create("critter-38/skeleton.json", "critter-38/skeleton.atlas", 1.5f);
    Ref<SkeletonNode> current = SkeletonNode::create("critter-42/skeleton.json", "critter-42/skeleton.atlas", 1.5f);
    ASSERT_TRUE(old && current) << allLines();
    EXPECT_EQ(old->getData().version, "3.8.99");
    EXPECT_EQ(current->getData().version, "4.2.43");

    for (const char* name : {"idle", "jump", "wave"}) {
        SCOPED_TRACE(name);
        // Both nodes get the same animations in the same order, so whatever a switch carries over
        // from the last one is alike on both sides.
        old->setAnimation(0, name, false);
        current->setAnimation(0, name, false);
        ASSERT_FLOAT_EQ(old->getCurrent()->getDuration(), current->getCurrent()->getDuration());
        // The two extra steps carry the samples past the end, where a one-shot holds its last
        // pose. A 1 s animation gives 20 + 2 = 22, and the inclusive loop then samples 23 times,
        // from 0 to 1.10 s.
        const int steps = static_cast<int>(old->getCurrent()->getDuration() / 0.05f) + 2;
        for (int step = 0; step <= steps; ++step) {
            SCOPED_TRACE("t = " + std::to_string(old->getCurrent()->getTrackTime()));
            // The sizes must match before the loop below, which indexes b by a's length.
            const std::vector<float> a = allVertices(*old), b = allVertices(*current);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 0.01f) << "value " << i;
            const SkeletonPose& pa = old->getPose();
            const SkeletonPose& pb = current->getPose();
            ASSERT_EQ(pa.drawOrder, pb.drawOrder);
            for (std::size_t s = 0; s < pa.slots.size(); ++s) {
                // The two files own separate attachment objects, so names are compared, not
                // pointers. A slot that shows nothing counts as an empty name, which keeps a null
                // from being followed.
                ASSERT_EQ(pa.slots[s].attachment ? pa.slots[s].attachment->name : "",
                          pb.slots[s].attachment ? pb.slots[s].attachment->name : "");
                // 0.01 is about two and a half steps of an 8-bit channel (0.01 * 255 = 2.55).
                ASSERT_NEAR(pa.slots[s].color.r, pb.slots[s].color.r, 0.01f);
                ASSERT_NEAR(pa.slots[s].color.g, pb.slots[s].color.g, 0.01f);
                ASSERT_NEAR(pa.slots[s].color.b, pb.slots[s].color.b, 0.01f);
                ASSERT_NEAR(pa.slots[s].color.a, pb.slots[s].color.a, 0.01f);
            }
            // Advancing comes after the checks, so step 0 sees the pose setAnimation left. Equal
            // steps keep both track times together.
            old->update(0.05f);
            current->update(0.05f);
        }
    }
    EXPECT_TRUE(logLines().size() <= 2u) << allLines(); // only the notes about what is not drawn
}

TEST_F(Versions, TheConstraintRigsPoseAlikeInBothVersions) {
    for (const char* rig : {"ik", "transform", "path"}) {
        SCOPED_TRACE(rig);
        // The 3.8 file and the 4.2 one it was written from, whose mixes of y match those of x as 3.8 has them.
        const std::string folder = std::string("rigs/") + rig + "-38";
        // Both files use one atlas, so a difference in the poses comes from the JSON alone.
        Ref<SkeletonData> a = SkeletonDataCache::load(folder + "/skeleton.json", folder + "/skeleton.atlas", 1.5f);
        Ref<SkeletonData> b = SkeletonDataCache::load(folder + "/skeleton-42.json", folder + "/skeleton.atlas", 1.5f);
        ASSERT_TRUE(a && b) << allLines();
        EXPECT_EQ(a->version, "3.8.99");
        // This compares the totals over the three kinds, not the count of each kind.
        ASSERT_EQ(a->ik.size() + a->transforms.size() + a->paths.size(), b->ik.size() + b->transforms.size() + b->paths.size());
        std::string error;
        const auto ra = posereport::report(a, {}, error), rb = posereport::report(b, {}, error);
        ASSERT_TRUE(ra && rb) << error;
        const auto& sa = (*ra)["samples"];
        const auto& sb = (*rb)["samples"];
        ASSERT_EQ(sa.size(), sb.size());
        // Samples are paired by position; the id is taken from a and only labels a failure.
        for (std::size_t i = 0; i < sa.size(); ++i) {
            const std::string id = sa[i]["id"];
            for (const auto& [slot, v] : sa[i]["slots"].items()) {
                // The JSON is const here, so looking up a slot adds nothing: every slot in a's
                // sample must be in b's too.
                const auto& w = sb[i]["slots"][slot];
                // A slot without "verts" counts as having none, so it matches only a slot that has
                // none either.
                ASSERT_EQ(v.value("verts", nlohmann::json::array()).size(), w.value("verts", nlohmann::json::array()).size());
                for (std::size_t k = 0; k < v.value("verts", nlohmann::json::array()).size(); ++k) {
                    ASSERT_NEAR(v["verts"][k].get<double>(), w["verts"][k].get<double>(), 1e-3) << id << " " << slot;
                }
            }
        }
    }
    EXPECT_TRUE(logLines().empty()) << allLines();
}

TEST_F(Versions, TheOtherFixturesLoadInTheirOwnVersions) {
    struct Case {
        const char* folder;
        const char* version;
    };
    for (const Case& c : {Case{"snake", "3.8.99"}, Case{"bird", "4.0.64"}, Case{"blob", "4.1.24"}}) {
        SCOPED_TRACE(c.folder);
        const std::string dir = c.folder;
        Ref<SkeletonNode> node = SkeletonNode::create(dir + "/skeleton.json", dir + "/skeleton.atlas", 1);
        ASSERT_TRUE(node) << allLines();
        EXPECT_EQ(node->getData().version, c.version);
        EXPECT_TRUE(node->hasAnimation("idle"));
    }
    // Checked after the loop, so one line logged by any of the three loads fails the test.
    EXPECT_TRUE(logLines().empty()) << allLines();
}

} // namespace
