#pragma once
// An animated skeleton in the scene graph, made from a ".json" skeleton file
// and its ".atlas" at a loading scale (lengths are multiplied by it). The
// skeleton's origin is the node's position; the node's scale, rotation and
// mirroring (x scale -1) apply to it, and the node's colour and opacity tint
// all of it.
//
// It animates from its own per-frame update, not through an action, so
// stopAllActions leaves the animation running; it goes on animating and
// firing listeners while hidden. One track (0) plays at a time. A mix time
// (default 0: an instant switch) can be set per pair of animations. A one-shot
// animation holds its last pose; after a switch, everything the old one keyed
// and the new one does not is back at its setup value.
//
// Bad input never stops the game: create gives nothing (logged) for files
// that cannot be used, setAnimation with an unknown name logs once and gives
// an entry that never plays, and findSlot of an unknown slot gives no
// vertices.
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationPlayer.h"
#include "engine/skeleton/SkeletonDrawer.h"
#include "engine/skeleton/pose/SkeletonPose.h"
#include "engine/skeleton/SkeletonSlot.h"
#include "engine/skeleton/TrackEntry.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

class SkeletonData;

class SkeletonNode : public Node {
public:
    // Files are found through the asset search paths; the atlas's pages
    // beside the atlas. Nodes of the same files and scale share their data.
    static Ref<SkeletonNode> create(const std::string& skeletonPath, const std::string& atlasPath, float scale);
    // A node over data already loaded; the paths are only what it reports.
    static Ref<SkeletonNode> createWithData(Ref<SkeletonData> data, const std::string& skeletonPath = {},
                                            const std::string& atlasPath = {});
    SkeletonNode();
    ~SkeletonNode() override;
    using Node::init;
    bool init(Ref<SkeletonData> data, const std::string& skeletonPath, const std::string& atlasPath);

    // --- animation (track 0 only)
    // Starts the animation at once and hands back its entry, always usable:
    // for an unknown name (or another track) the current animation goes on
    // and the entry never fires.
    Ref<TrackEntry> setAnimation(int trackIndex, const std::string& name, bool loop);
    // Null when nothing plays.
    TrackEntry* getCurrent(int trackIndex = 0) const;
    // Ends the current animation; the pose stays as it is.
    void clearTrack(int trackIndex = 0);
    bool hasAnimation(const std::string& name) const;
    void setDefaultMix(float seconds) { player_.setDefaultMix(seconds); }
    void setMix(const std::string& from, const std::string& to, float seconds) { player_.setMix(from, to, seconds); }

    // --- skins
    // Shows the skin of that name (its attachments, and the bones and
    // constraints it lists) and poses at once; false, logged and nothing
    // changed, for a name the skeleton lacks.
    bool setSkin(const std::string& name);
    // The name of the skin shown; empty when none is.
    std::string getSkinName() const;

    // --- pose
    SkeletonSlot findSlot(const std::string& name) const;
    // The same into a record the caller keeps: its storage is reused, so a
    // caller that asks every frame allocates nothing once it has asked once.
    void findSlot(const std::string& name, SkeletonSlot& out) const;
    // The box around every region and mesh shown, in node space; an empty
    // box at the origin when nothing is shown.
    Rect getPoseBounds() const;
    const SkeletonPose& getPose() const { return pose_; }
    const SkeletonData& getData() const;
    const std::string& getSkeletonPath() const { return skeletonPath_; }
    const std::string& getAtlasPath() const { return atlasPath_; }
    // Numbers the node in trace events ("id"), 1 up, in order of making.
    int getTraceId() const { return traceId_; }
    // Draw calls made by the last draw.
    int getLastBatchCount() const { return drawer_.getLastBatchCount(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& nodeToTarget) override;
    void describe(nlohmann::json& out) const override;
    void onEnter() override;
    void cleanup() override;

private:
    void fire(const AnimationPlayer::Notice& notice);
    void announceEnd(Ref<TrackEntry> ended);
    Ref<TrackEntry> deadEntry(const std::string& name, bool loop);
    void trace(const char* op, const std::string& animation, const std::string* event = nullptr, bool loop = false) const;

    Ref<SkeletonData> data_;
    std::string skeletonPath_;
    std::string atlasPath_;
    int traceId_ = 0;
    SkeletonPose pose_;
    AnimationPlayer player_;
    SkeletonDrawer drawer_;
    std::vector<AnimationPlayer::Notice> notices_; // kept between frames
    std::set<std::string> unknownLogged_;
    mutable std::vector<float> scratch_;
};

} // namespace engine
