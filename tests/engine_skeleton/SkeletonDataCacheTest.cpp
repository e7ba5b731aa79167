// Skeleton data is shared by the nodes made from the same files at the same
// scale (the fish and its two start fishes), and goes, with its pictures,
// when the last of them does.
#include "SkeletonTestSupport.h"

#include "engine/skeleton/SkeletonDataCache.h"

namespace {

using namespace skeletontest;

class DataCache : public SkeletonTest {};

TEST_F(DataCache, NodesOfTheSameFilesAndScaleShareTheirDataUntilTheLastGoes) {
    const std::string json = "critter-42/skeleton.json", atlas = "critter-42/skeleton.atlas";
    const std::size_t before = SkeletonDataCache::size();
    Ref<SkeletonNode> fish = SkeletonNode::create(json, atlas, 0.5f);
    Ref<SkeletonNode> first = SkeletonNode::create(json, atlas, 0.5f);
    Ref<SkeletonNode> second = SkeletonNode::create(json, atlas, 0.5f);
    Ref<SkeletonNode> bigger = SkeletonNode::create(json, atlas, 1.0f);
    ASSERT_TRUE(fish && first && second && bigger) << allLines();
    EXPECT_EQ(&fish->getData(), &first->getData());
    EXPECT_EQ(&fish->getData(), &second->getData());
    EXPECT_NE(&fish->getData(), &bigger->getData());
    EXPECT_EQ(SkeletonDataCache::size(), before + 2);
    // One page picture for both scales.
    EXPECT_EQ(TextureCache::get().size(), 1u);

    fish.reset();
    first.reset();
    EXPECT_EQ(SkeletonDataCache::size(), before + 2) << "the second start fish still holds it";
    second.reset();
    bigger.reset();
    EXPECT_EQ(SkeletonDataCache::size(), before);
    TextureCache::get().removeUnusedTextures();
    EXPECT_EQ(TextureCache::get().size(), 0u) << "the page goes with the data";
}

TEST_F(DataCache, AnEntryHandedOutOutlivesItsNodeAndKeepsItsValues) {
    Ref<TrackEntry> entry;
    {
        Ref<SkeletonNode> node = SkeletonNode::create("critter-38/skeleton.json", "critter-38/skeleton.atlas", 1);
        ASSERT_TRUE(node) << allLines();
        entry = node->setAnimation(0, "jump", false);
        node->update(0.25f);
    }
    EXPECT_EQ(entry->getAnimationName(), "jump");
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.25f);
    EXPECT_FLOAT_EQ(entry->getDuration(), 0.8f);
    EXPECT_FALSE(entry->isCurrent());
}

} // namespace
