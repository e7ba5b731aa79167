#pragma once
// One animation of a skeleton file: its timelines, each keying one property
// of one bone, slot, attachment or constraint (or the draw order, or
// events), and its duration, the latest key time. AnimationPoser poses a
// skeleton by it.
#include "engine/skeleton/model/BoneData.h"
#include "engine/skeleton/model/EventData.h"
#include "engine/skeleton/model/Keyframes.h"
#include "engine/skeleton/model/PictureSequence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Attachment;

enum class BoneProperty { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY };
// Light channels, then (for the two-colour forms) the dark rgb.
enum class ColorChannels { Rgba, Rgb, Alpha, Rgba2, Rgb2 };
enum class PathProperty { Position, Spacing, Mix };
enum class PhysicsProperty { Inertia, Strength, Damping, Mass, Wind, Gravity, Mix };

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
        // Entry names, looked up in the skin shown when the key applies; empty: none shown.
        std::vector<std::string> names;
        // Those look-ups made ahead: per skin (the first for none shown), per key.
        std::vector<std::vector<const Attachment*>> bySkin;
        const Attachment* attachmentAt(int skin, int key) const {
            return bySkin[static_cast<std::size_t>(skin + 1)][static_cast<std::size_t>(key)];
        }
    };
    // The offsets of one deform key: values from index start on, the rest 0.
    struct DeformKey {
        int start = 0;
        std::vector<float> values; // empty: the setup shape
        float at(std::size_t i) const {
            const auto k = i - static_cast<std::size_t>(start);
            return i >= static_cast<std::size_t>(start) && k < values.size() ? values[k] : 0.0f;
        }
    };
    struct DeformTimeline {
        int slot = 0;
        const Attachment* attachment = nullptr; // the vertex attachment keyed
        // One channel holding the key's index, so a key's curve gives the
        // fraction of the way to the next key's offsets.
        Keyframes keys;
        std::vector<DeformKey> offsets; // per key
    };
    struct SequenceTimeline {
        int slot = 0;
        const Attachment* attachment = nullptr; // the region or mesh keyed
        int count = 1;                          // its frames
        std::vector<float> times;
        std::vector<SequenceMode> modes;
        std::vector<int> indices;
        std::vector<float> delays;
    };
    struct DrawOrderTimeline {
        std::vector<float> times;
        std::vector<std::vector<int>> orders; // per key, slot indices; empty: setup order
    };
    struct IkTimeline {
        int constraint = 0;
        Keyframes keys{2}; // mix, softness
        std::vector<int> bendDirections;
        std::vector<std::uint8_t> compress, stretch;
    };
    struct TransformTimeline {
        int constraint = 0;
        Keyframes keys{6}; // mixRotate, mixX, mixY, mixScaleX, mixScaleY, mixShearY
    };
    struct PathTimeline {
        int constraint = 0;
        PathProperty property = PathProperty::Position;
        Keyframes keys; // one value, or mixRotate, mixX, mixY
    };
    struct PhysicsTimeline {
        int constraint = -1; // -1: every constraint whose value is global
        PhysicsProperty property = PhysicsProperty::Mix;
        Keyframes keys;
    };
    struct PhysicsResetTimeline {
        int constraint = -1;
        std::vector<float> times;
    };
    struct EventKey {
        SkeletonEvent event; // with its time
    };

    // The event keys with after < time <= upTo, in order, appended to out.
    void collectEvents(float after, float upTo, std::vector<const SkeletonEvent*>& out) const;

    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<InheritTimeline> inheritTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<DeformTimeline> deformTimelines;
    std::vector<SequenceTimeline> sequenceTimelines;
    std::vector<DrawOrderTimeline> drawOrderTimelines;
    std::vector<IkTimeline> ikTimelines;
    std::vector<TransformTimeline> transformTimelines;
    std::vector<PathTimeline> pathTimelines;
    std::vector<PhysicsTimeline> physicsTimelines;
    std::vector<PhysicsResetTimeline> physicsResetTimelines;
    std::vector<EventKey> events; // in time order

};

} // namespace engine
