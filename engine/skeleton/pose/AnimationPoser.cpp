/*
 * Writes an animation's values at one moment into a pose: local bone transforms, slot colours,
 * deforms and attachments, draw order and constraint settings. The poser holds no state and leaves
 * the bones' world transforms alone, so those have to be worked out after it has run. The passes
 * are linked through each slot's attachment: the discrete pass sets it, and the deform and
 * sequence passes read it to decide which timelines count. Physics resets are a separate call
 * because they depend on the span of time just played, not on a single moment.
 */
#include "engine/skeleton/pose/AnimationPoser.h"

#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/model/VertexAttachment.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A sequence frame is counted as reached a hair before its time, so a delay
// that divides a key's time exactly is not lost to rounding.
constexpr float kFrameNudge = 0.0001f;

// Gives the last key at or before time, or -1 before the first; times must be ascending. With keys
// at 0, 0.5 and 1, time 0.5 gives 1, since upper_bound stops at the first key strictly later. Of
// several keys at the same time the last one wins.
int frameAt(const std::vector<float>& times, float time) {
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

// Maps a running frame number onto the frames of a sequence. The caller passes index >= 0 and
// count > 0, which the remainders rely on; Hold gives the index back without limiting it to count.
int sequenceIndex(SequenceMode mode, int index, int count) {
    const int bounce = count * 2 - 2; // frames in one way there and back
    switch (mode) {
    case SequenceMode::Hold: return index;
    case SequenceMode::Once: return std::min(count - 1, index);
    case SequenceMode::Loop: return index % count;
    case SequenceMode::PingPong: {
        // With 4 frames bounce is 6, so indices 0 to 6 show 0, 1, 2, 3, 2, 1, 0, and the end
        // frames are not doubled. A single frame makes bounce 0, which must not reach the
        // remainder.
        const int i = bounce == 0 ? 0 : index % bounce;
        return i >= count ? bounce - i : i;
    }
    case SequenceMode::OnceReverse: return std::max(count - 1 - index, 0);
    case SequenceMode::LoopReverse: return count - 1 - index % count;
    case SequenceMode::PingPongReverse: {
        // Starting count - 1 steps into the cycle begins at the last frame: with 4 frames, indices
        // 0 to 4 show 3, 2, 1, 0, 1.
        const int i = bounce == 0 ? 0 : (index + count - 1) % bounce;
        return i >= count ? bounce - i : i;
    }
    }
    return index;
}

} // namespace

// Without discrete, deforms are still applied, but to whichever attachment the slot already holds.
void AnimationPoser::apply(const Animation& animation, SkeletonPose& pose, float time, bool discrete) {
    // Attachments first: deform and sequence keys apply to the attachment they find.
    if (discrete) applyDiscrete(animation, pose, time);
    applyBones(animation, pose, time);
    applyColors(animation, pose, time);
    applyDeforms(animation, pose, time);
    if (discrete) applySequences(animation, pose, time);
    applyConstraints(animation, pose, time);
}

// Each value is worked out from the setup transform and not from the pose's current one, so
// applying the same time twice gives the same result. Properties without a timeline keep what the
// pose holds.
void AnimationPoser::applyBones(const Animation& animation, SkeletonPose& pose, float time) {
    const SkeletonData& data = pose.getData();
    for (const Animation::BoneTimeline& t : animation.boneTimelines) {
        BoneLocal& l = pose.bones[static_cast<std::size_t>(t.bone)];
        const BoneLocal& setup = data.bones[static_cast<std::size_t>(t.bone)].setup;
        float v[2] = {0, 0};
        // Before the first key the property has its setup value.
        if (!t.keys.evaluate(time, v)) {
            const bool factor = t.property == BoneProperty::Scale || t.property == BoneProperty::ScaleX ||
                                t.property == BoneProperty::ScaleY;
            // These are the values that change nothing in the switch below: scale keys multiply
            // the setup scale (setup 2 with key 1.5 gives 3), while the other keys are added to
            // it.
            v[0] = v[1] = factor ? 1.0f : 0.0f;
        }
        switch (t.property) {
        case BoneProperty::Rotate: l.rotation = setup.rotation + v[0]; break;
        case BoneProperty::Translate:
            l.x = setup.x + v[0];
            l.y = setup.y + v[1];
            break;
        case BoneProperty::TranslateX: l.x = setup.x + v[0]; break;
        case BoneProperty::TranslateY: l.y = setup.y + v[0]; break;
        case BoneProperty::Scale:
            l.scaleX = setup.scaleX * v[0];
            l.scaleY = setup.scaleY * v[1];
            break;
        case BoneProperty::ScaleX: l.scaleX = setup.scaleX * v[0]; break;
        case BoneProperty::ScaleY: l.scaleY = setup.scaleY * v[0]; break;
        case BoneProperty::Shear:
            l.shearX = setup.shearX + v[0];
            l.shearY = setup.shearY + v[1];
            break;
        case BoneProperty::ShearX: l.shearX = setup.shearX + v[0]; break;
        case BoneProperty::ShearY: l.shearY = setup.shearY + v[0]; break;
        }
    }
}

// Colour keys replace the setup colour outright, unlike bone keys, which build on it.
void AnimationPoser::applyColors(const Animation& animation, SkeletonPose& pose, float time) {
    const SkeletonData& data = pose.getData();
    for (const Animation::ColorTimeline& t : animation.colorTimelines) {
        SlotPose& slot = pose.slots[static_cast<std::size_t>(t.slot)];
        const SlotData& setup = data.slots[static_cast<std::size_t>(t.slot)];
        float v[7];
        if (!t.keys.evaluate(time, v)) {
            slot.color = setup.color;
            slot.dark = setup.dark;
            continue;
        }
        switch (t.channels) {
        case ColorChannels::Rgba: slot.color = {v[0], v[1], v[2], v[3]}; break;
        // The slot's present alpha is kept, so an Alpha timeline can drive it separately.
        case ColorChannels::Rgb: slot.color = {v[0], v[1], v[2], slot.color.a}; break;
        case ColorChannels::Alpha: slot.color.a = v[0]; break;
        case ColorChannels::Rgba2:
            slot.color = {v[0], v[1], v[2], v[3]};
            slot.dark = {v[4], v[5], v[6], 1};
            break;
        case ColorChannels::Rgb2:
            slot.color = {v[0], v[1], v[2], slot.color.a};
            // This form has no alpha value, so the dark colour starts at v[3], not at v[4] as in
            // Rgba2.
            slot.dark = {v[3], v[4], v[5], 1};
            break;
        }
    }
}

void AnimationPoser::applyDeforms(const Animation& animation, SkeletonPose& pose, float time) {
    for (const Animation::DeformTimeline& t : animation.deformTimelines) {
        SlotPose& slot = pose.slots[static_cast<std::size_t>(t.slot)];
        // The kind has to be checked before the cast below, since only these kinds are vertex
        // attachments.
        if (!slot.attachment || !hasVertices(slot.attachment->kind)) continue;
        const auto* vertices = static_cast<const VertexAttachment*>(slot.attachment);
        // Comparing the timeline source lets a linked mesh be moved by the keys of the mesh it
        // follows, while keys for an attachment not now shown are passed over.
        if (vertices->getTimelineSource() != t.attachment) continue;
        const auto length = static_cast<std::size_t>(vertices->getShape().deformLength());
        // Offsets left by another mesh, or of another length, mean nothing here, so the buffer
        // starts again from zeros. deformFor records the keyed source, not the linked mesh that
        // may be showing it.
        if (slot.deformFor != t.attachment || slot.deform.size() != length) {
            slot.deform.assign(length, 0.0f);
            slot.deformFor = t.attachment;
        }
        // The curve gives a place among the keys, not an offset: 2.25 means a quarter of the way
        // from key 2 to key 3. Offsets of 4 and 8 there blend to 5.
        float position = 0;
        if (!t.keys.evaluate(time, &position)) {
            // Before the first key: the setup shape.
            std::fill(slot.deform.begin(), slot.deform.end(), 0.0f);
            continue;
        }
        const int last = t.keys.getFrameCount() - 1;
        // Clamping keeps both key lookups in range wherever the curve's value lands; at the last
        // key from and to are the same and the fraction is 0.
        const int frame = std::clamp(static_cast<int>(std::floor(position)), 0, last);
        const float fraction = frame < last ? std::clamp(position - static_cast<float>(frame), 0.0f, 1.0f) : 0.0f;
        const Animation::DeformKey& from = t.offsets[static_cast<std::size_t>(frame)];
        const Animation::DeformKey& to = t.offsets[static_cast<std::size_t>(std::min(frame + 1, last))];
        for (std::size_t i = 0; i < length; ++i) {
            const float a = from.at(i), b = to.at(i);
            slot.deform[i] = a + (b - a) * fraction;
        }
    }
}

// These keys step from one to the next with no blending. Before a timeline's first key nothing is
// written, so the pose keeps what it was set up with.
void AnimationPoser::applyDiscrete(const Animation& animation, SkeletonPose& pose, float time) {
    for (const Animation::AttachmentTimeline& t : animation.attachmentTimelines) {
        const int frame = frameAt(t.times, time);
        if (frame < 0) continue;
        SlotPose& slot = pose.slots[static_cast<std::size_t>(t.slot)];
        const Attachment* attachment = t.attachmentAt(pose.getSkin(), frame);
        // Only a real change drops the sequence frame; finding the same attachment again leaves it
        // as it was.
        if (attachment != slot.attachment) {
            slot.attachment = attachment;
            slot.sequenceIndex = -1;
        }
    }
    for (const Animation::InheritTimeline& t : animation.inheritTimelines) {
        const int frame = frameAt(t.times, time);
        if (frame >= 0) pose.bones[static_cast<std::size_t>(t.bone)].inherit = t.modes[static_cast<std::size_t>(frame)];
    }
    for (const Animation::DrawOrderTimeline& t : animation.drawOrderTimelines) {
        const int frame = frameAt(t.times, time);
        if (frame < 0) continue;
        const std::vector<int>& order = t.orders[static_cast<std::size_t>(frame)];
        // An order of another length is skipped, so the pose's draw order never changes size here.
        if (order.size() == pose.drawOrder.size()) std::copy(order.begin(), order.end(), pose.drawOrder.begin());
    }
}

void AnimationPoser::applySequences(const Animation& animation, SkeletonPose& pose, float time) {
    for (const Animation::SequenceTimeline& t : animation.sequenceTimelines) {
        SlotPose& slot = pose.slots[static_cast<std::size_t>(t.slot)];
        const Attachment* shown = slot.attachment;
        // Runs after the discrete pass, so this is the attachment shown at this time.
        if (!shown) continue;
        // The keyed attachment, or a linked mesh that follows its keys.
        const bool keyed = shown == t.attachment ||
                           (hasVertices(shown->kind) &&
                            static_cast<const VertexAttachment*>(shown)->getTimelineSource() == t.attachment);
        if (!keyed) continue;
        const int frame = frameAt(t.times, time);
        if (frame < 0) {
            slot.sequenceIndex = -1;
            continue;
        }
        const auto f = static_cast<std::size_t>(frame);
        int index = t.indices[f];
        const SequenceMode mode = t.modes[f];
        // Hold, or a delay of zero, stays on the key's own index, which also keeps the division
        // below from having a zero divisor.
        if (mode != SequenceMode::Hold && t.delays[f] > 0) {
            // The nudge is a fraction of a frame, so it scales with the delay. For a key at 0 with
            // index 1 and a delay of 0.1, time 0.3 may divide to just under 3; the nudge still
            // makes it 3, giving index 4.
            index += static_cast<int>(std::floor((time - t.times[f]) / t.delays[f] + kFrameNudge));
        }
        // The index is raised to 0 because a remainder of a negative number would be negative, and
        // a count of 0 would divide by zero in the looping modes.
        slot.sequenceIndex = t.count > 0 ? sequenceIndex(mode, std::max(index, 0), t.count) : 0;
    }
}

void AnimationPoser::applyConstraints(const Animation& animation, SkeletonPose& pose, float time) {
    for (const Animation::IkTimeline& t : animation.ikTimelines) {
        IkConstraint& c = pose.ik[static_cast<std::size_t>(t.constraint)];
        float v[2];
        const int frame = t.keys.frameAt(time);
        // The frame is needed besides the curve values, because the bend, compress and stretch
        // settings step from key to key while mix and softness follow the curve.
        if (frame < 0 || !t.keys.evaluate(time, v)) {
            c.setToSetup();
            continue;
        }
        c.mix = v[0];
        c.softness = v[1];
        const auto f = static_cast<std::size_t>(frame);
        c.bendDirection = t.bendDirections[f];
        c.compress = t.compress[f] != 0;
        c.stretch = t.stretch[f] != 0;
    }
    for (const Animation::TransformTimeline& t : animation.transformTimelines) {
        TransformConstraint& c = pose.transforms[static_cast<std::size_t>(t.constraint)];
        float v[6];
        if (!t.keys.evaluate(time, v)) {
            c.setToSetup();
            continue;
        }
        c.mixRotate = v[0];
        c.mixX = v[1];
        c.mixY = v[2];
        c.mixScaleX = v[3];
        c.mixScaleY = v[4];
        c.mixShearY = v[5];
    }
    // Each path timeline writes its own property alone, so the fallback is made per property and
    // not by resetting the whole constraint.
    for (const Animation::PathTimeline& t : animation.pathTimelines) {
        PathConstraint& c = pose.paths[static_cast<std::size_t>(t.constraint)];
        const PathConstraintData& setup = c.getData();
        float v[3] = {0, 0, 0};
        const bool keyed = t.keys.evaluate(time, v);
        switch (t.property) {
        case PathProperty::Position: c.position = keyed ? v[0] : setup.position; break;
        case PathProperty::Spacing: c.spacing = keyed ? v[0] : setup.spacing; break;
        case PathProperty::Mix:
            c.mixRotate = keyed ? v[0] : setup.mixRotate;
            c.mixX = keyed ? v[1] : setup.mixX;
            c.mixY = keyed ? v[2] : setup.mixY;
            break;
        }
    }
    for (const Animation::PhysicsTimeline& t : animation.physicsTimelines) {
        float v = 0;
        const bool keyed = t.keys.evaluate(time, &v);
        for (std::size_t i = 0; i < pose.physics.size(); ++i) {
            PhysicsConstraint& c = pose.physics[i];
            const PhysicsConstraintData& d = c.getData();
            // A negative constraint index addresses all physics constraints at once, but a
            // property changes only where the constraint's matching global flag is set. A timeline
            // naming one constraint ignores those flags.
            const bool global = t.constraint < 0;
            if (!global && static_cast<std::size_t>(t.constraint) != i) continue;
            switch (t.property) {
            case PhysicsProperty::Inertia:
                if (!global || d.inertiaGlobal) c.inertia = keyed ? v : d.inertia;
                break;
            case PhysicsProperty::Strength:
                if (!global || d.strengthGlobal) c.strength = keyed ? v : d.strength;
                break;
            case PhysicsProperty::Damping:
                if (!global || d.dampingGlobal) c.damping = keyed ? v : d.damping;
                break;
            case PhysicsProperty::Mass:
                // Keys hold the mass and the constraint its inverse: a key of 4 stores 0.25. A
                // mass of zero or less cannot be inverted usefully, so the setup inverse is used.
                if (!global || d.massGlobal) c.massInverse = keyed && v > 0 ? 1 / v : d.massInverse;
                break;
            case PhysicsProperty::Wind:
                if (!global || d.windGlobal) c.wind = keyed ? v : d.wind;
                break;
            case PhysicsProperty::Gravity:
                if (!global || d.gravityGlobal) c.gravity = keyed ? v : d.gravity;
                break;
            case PhysicsProperty::Mix:
                if (!global || d.mixGlobal) c.mix = keyed ? v : d.mix;
                break;
            }
        }
    }
}

void AnimationPoser::applyPhysicsResets(const Animation& animation, SkeletonPose& pose, float after, float upTo) {
    for (const Animation::PhysicsResetTimeline& t : animation.physicsResetTimelines) {
        // The start is left out and the end included, so spans that follow on from each other fire
        // a key once: a key at 1.0 fires for 0.5 to 1.0 and not for 1.0 to 1.5. A key at 0 needs
        // after below 0, and a span whose after is not less than upTo fires nothing.
        const bool passed = std::any_of(t.times.begin(), t.times.end(), [&](float k) { return after < k && k <= upTo; });
        if (!passed) continue;
        for (std::size_t i = 0; i < pose.physics.size(); ++i) {
            // A negative index resets every physics constraint; the global flags of the properties
            // play no part here.
            if (t.constraint < 0 || static_cast<std::size_t>(t.constraint) == i) pose.physics[i].reset();
        }
    }
}

} // namespace engine
