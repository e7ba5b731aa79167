#pragma once
// The live pose of one skeleton: each bone's local transform as animated,
// as the constraints left it (applied) and its world transform; each slot's
// colours, attachment, mesh deform and sequence frame; the draw order; the
// skin shown and the live values of the constraints. Animations write it;
// drawing and slot lookups read it. World transforms are kept within a fixed
// range, so a pose of finite numbers always gives finite vertices.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/model/BoneData.h"
#include "engine/skeleton/pose/IkConstraint.h"
#include "engine/skeleton/pose/PathConstraint.h"
#include "engine/skeleton/pose/PhysicsConstraint.h"
#include "engine/skeleton/model/SkeletonColor.h"
#include "engine/skeleton/pose/TransformConstraint.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Attachment;
class SkeletonData;

struct SlotPose {
    SkeletonColor color;
    SkeletonColor dark{0, 0, 0, 1}; // two-colour tint, when the slot has it
    const Attachment* attachment = nullptr;
    // Offsets from the setup shape of deformFor (a vertex attachment); they
    // only count while deformFor is the slot's attachment or the one it follows.
    std::vector<float> deform;
    const Attachment* deformFor = nullptr;
    int sequenceIndex = -1; // the frame a sequence shows; -1: its setup frame
};

// How physics constraints take a world update: not at all, from rest,
// stepped on by the time update() gave, or posed from their last step.
enum class PhysicsMode { None, Reset, Update, Pose };

class SkeletonPose {
public:
    explicit SkeletonPose(Ref<SkeletonData> data);
    // A pose of an empty skeleton: no bones, no slots.
    SkeletonPose();

    const SkeletonData& getData() const { return *data_; }

    // --- skins
    int getSkin() const { return skin_; }
    // Shows skin (-1: none, attachments then come from "default" alone):
    // attachments are looked up in it from now on (setSlotsToSetupPose
    // shows its setup ones), and the bones and constraints skins list act
    // only while their skin is shown.
    void setSkin(int skin);
    // The attachment of that name for the slot in the current skin, else in
    // "default"; null when neither has it.
    const Attachment* findAttachment(int slot, std::string_view name) const;

    // Bones, constraints, slots and draw order as the file sets them up.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Moves the clock physics steps by.
    void update(float seconds) { time_ += seconds; }
    double getTime() const { return time_; }
    // Works out every bone's world transform, parents first, with the
    // constraints in their order.
    void updateWorldTransform(PhysicsMode physics = PhysicsMode::Update);

    // --- for the constraints
    // The bone's world transform from its applied local transform.
    void updateBoneWorld(int bone);
    // The applied local transform that gives the bone's world transform.
    void updateApplied(int bone);
    bool isActive(int bone) const { return active_[static_cast<std::size_t>(bone)] != 0; }
    int getParent(int bone) const;

    // The deform offsets that apply to the slot's current attachment; empty
    // when its setup shape holds.
    std::span<const float> currentDeform(int slot) const;
    // The slot's region or mesh vertices in skeleton space, as x, y pairs,
    // into out; gives the vertex count (0 when it shows neither).
    int computeSlotVertices(int slot, std::vector<float>& out) const;
    // The same for any attachment with vertices (paths, clipping polygons,
    // bounding boxes too).
    int computeAttachmentVertices(int slot, std::vector<float>& out) const;
    // The box around every region and mesh shown; false when none is.
    bool computeBounds(Rect& out, std::vector<float>& scratch) const;
    // Whether the slot's bone is posed under the current skin.
    bool isSlotActive(int slot) const;

    std::vector<BoneLocal> bones;   // as animated
    std::vector<BoneLocal> applied; // as the constraints left them
    std::vector<BoneWorld> world;
    std::vector<SlotPose> slots;
    std::vector<int> drawOrder; // slot indices, first drawn first
    std::vector<IkConstraint> ik;
    std::vector<TransformConstraint> transforms;
    std::vector<PathConstraint> paths;
    std::vector<PhysicsConstraint> physics;

private:
    struct Step {
        enum class Kind : std::uint8_t { Bone, Ik, Transform, Path, Physics } kind;
        int index;
    };
    void makeConstraints();
    void updateActivity();
    void buildUpdateOrder();
    void requireBone(int bone, std::vector<std::uint8_t>& sorted);
    void resetChildren(int bone, std::vector<std::uint8_t>& sorted);
    void attachSetup(int slot);

    Ref<SkeletonData> data_;
    int skin_ = -1;
    double time_ = 0;
    std::vector<std::uint8_t> active_;
    std::vector<const Attachment*> setupAttachments_; // in the skin shown
    std::vector<std::vector<int>> children_;
    std::vector<Step> order_;
};

} // namespace engine
