#pragma once
// One animation of a skeleton file: its timelines, each keying one property
// of one bone or slot (or the draw order, or events), and its duration, the
// latest key time. Applying it poses a SkeletonPose at a time; a mix blends
// from what the pose already holds.
#include "engine/skeleton/model/BoneData.h"
#include "engine/skeleton/model/EventData.h"
#include "engine/skeleton/model/Keyframes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Attachment;
class SkeletonPose;

enum class BoneProperty { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY };
enum class ColorChannels { Rgba, Rgb, Alpha };

class Animation {
public:
    struct BoneTimeline {
        int bone = 0;
        BoneProperty property = BoneProperty::Rotate;
        Keyframes keys;
    };
    struct InheritTimeline {
        int bone = 0;
        std::vector<float> times;
        std::vector<Inherit> modes;
    };
    struct ColorTimeline {
        int slot = 0;
        ColorChannels channels = ColorChannels::Rgba;
        Keyframes keys;
    };
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<float> times;
        std::vector<const Attachment*> attachments; // null: none shown
    };
    struct DeformTimeline {
        int slot = 0;
        const Attachment* attachment = nullptr; // the mesh keyed
        // One channel holding the key's index, so a key's curve gives the
        // fraction of the way to the next key's offsets.
        Keyframes keys;
        std::vector<std::vector<float>> offsets; // per key; empty: the setup shape
    };
    struct DrawOrderTimeline {
        std::vector<float> times;
        std::vector<std::vector<int>> orders; // per key, slot indices; empty: setup order
    };
    struct EventKey {
        SkeletonEvent event; // with its time
    };

    // Bits of the properties an animation keys, per bone and per slot.
    enum BoneKeys : std::uint8_t { kRotate = 1, kX = 2, kY = 4, kScaleX = 8, kScaleY = 16, kShearX = 32, kShearY = 64 };
    enum SlotKeys : std::uint8_t { kColor = 1, kAlpha = 2, kDeform = 4 };

    // Poses at time (seconds into the animation). alpha 1 sets the keyed
    // values; less blends toward them from what the pose holds. Without
    // discrete, attachment, draw-order and inherit keys are left out.
    void apply(SkeletonPose& pose, float time, float alpha, bool discrete) const;
    // Takes the properties this animation keys and next does not part of the
    // way (alpha) back to setup: the end of a mix from this one to next.
    void fadeToSetup(SkeletonPose& pose, const Animation& next, float alpha) const;
    // The event keys with after < time <= upTo, in order, appended to out.
    void collectEvents(float after, float upTo, std::vector<const SkeletonEvent*>& out) const;
    // Fills boneKeys and slotKeys from the timelines; the reader calls it.
    void computeKeyedProperties(std::size_t boneCount, std::size_t slotCount);

    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<InheritTimeline> inheritTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<DeformTimeline> deformTimelines;
    std::vector<DrawOrderTimeline> drawOrderTimelines;
    std::vector<EventKey> events; // in time order
    std::vector<std::uint8_t> boneKeys;
    std::vector<std::uint8_t> slotKeys;

private:
    void applyBones(SkeletonPose& pose, float time, float alpha) const;
    void applyColors(SkeletonPose& pose, float time, float alpha) const;
    void applyDeforms(SkeletonPose& pose, float time, float alpha) const;
    void applyDiscrete(SkeletonPose& pose, float time) const;
};

} // namespace engine
