/*
 * Poses a skeleton from keyframes and fades keyed properties back to setup. Applying runs the
 * stepped keys first if asked for, then bones, colours and deforms, each blending from what the
 * pose holds toward a target built from the key and the setup value. The pose is therefore the
 * state carried from one call to the next. The fade relies on the key bits of both animations, so
 * these must be computed once the timelines are filled in. Collecting events leaves the pose
 * alone.
 */
#include "engine/skeleton/model/Animation.h"

#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/model/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Returning the target itself at full alpha keeps keyed values exact; from + (to - from) can
// round.
float mix(float from, float to, float alpha) { return alpha >= 1 ? to : from + (to - from) * alpha; }

// Angles mix the short way round.
float mixAngle(float from, float to, float alpha) {
    // remainder brings the difference into -180 to 180: from 350 to 10 it is -340, which becomes
    // 20, so half way is 360 and not 180. The result is not wrapped back into one turn.
    return alpha >= 1 ? to : from + std::remainder(to - from, 360.0f) * alpha;
}

// Index of the last key at or before time, or -1 before the first key. With times 0, 0.5 and 1,
// time 0.5 gives 1: upper_bound stops at index 2, less one. The times must be in ascending order.
int frameAt(const std::vector<float>& times, float time) {
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

// A paired property sets the bits of both axes, so Translate in one animation and TranslateX in
// the next overlap on x only, and the fade still takes y back to setup.
std::uint8_t boneBits(BoneProperty p) {
    switch (p) {
    case BoneProperty::Rotate: return Animation::kRotate;
    case BoneProperty::Translate: return Animation::kX | Animation::kY;
    case BoneProperty::TranslateX: return Animation::kX;
    case BoneProperty::TranslateY: return Animation::kY;
    case BoneProperty::Scale: return Animation::kScaleX | Animation::kScaleY;
    case BoneProperty::ScaleX: return Animation::kScaleX;
    case BoneProperty::ScaleY: return Animation::kScaleY;
    case BoneProperty::Shear: return Animation::kShearX | Animation::kShearY;
    case BoneProperty::ShearX: return Animation::kShearX;
    case BoneProperty::ShearY: return Animation::kShearY;
    }
    return 0;
}

std::uint8_t colorBits(ColorChannels c) {
    switch (c) {
    case ColorChannels::Rgba: return Animation::kColor | Animation::kAlpha;
    case ColorChannels::Rgb: return Animation::kColor;
    case ColorChannels::Alpha: return Animation::kAlpha;
    }
    return 0;
}

} // namespace

// With alpha below 1, repeated calls on the same pose creep toward the target, as each starts from
// the last result: 0 toward 10 at alpha 0.5 gives 5, then 7.5.
void Animation::apply(SkeletonPose& pose, float time, float alpha, bool discrete) const {
    // Attachments first: deform keys apply to the attachment they find.
    if (discrete) applyDiscrete(pose, time);
    applyBones(pose, time, alpha);
    applyColors(pose, time, alpha);
    applyDeforms(pose, time, alpha);
}

// Bone keys are relative to setup: rotation, translation and shear are added, scale is multiplied.
// A setup x of 10 with a key of 5 aims at 15; a setup scale of 2 with a key of 1.5 aims at 3.
void Animation::applyBones(SkeletonPose& pose, float time, float alpha) const {
    const SkeletonData& data = pose.getData();
    for (const BoneTimeline& t : boneTimelines) {
        BoneLocal& l = pose.bones[static_cast<std::size_t>(t.bone)];
        const BoneLocal& setup = data.bones[static_cast<std::size_t>(t.bone)].setup;
        float v[2] = {0, 0};
        const bool keyed = t.keys.evaluate(time, v);
        // Before the first key the property has its setup value.
        const float added0 = keyed ? v[0] : 0.0f, added1 = keyed ? v[1] : 0.0f;
        // A factor needs 1 to leave setup unchanged, where an added value needs 0.
        const float factor0 = keyed ? v[0] : 1.0f, factor1 = keyed ? v[1] : 1.0f;
        switch (t.property) {
        case BoneProperty::Rotate: l.rotation = mixAngle(l.rotation, setup.rotation + added0, alpha); break;
        case BoneProperty::Translate:
            l.x = mix(l.x, setup.x + added0, alpha);
            l.y = mix(l.y, setup.y + added1, alpha);
            break;
        case BoneProperty::TranslateX: l.x = mix(l.x, setup.x + added0, alpha); break;
        // A single-axis timeline has its value in the first channel, so y reads added0 here and
        // not added1.
        case BoneProperty::TranslateY: l.y = mix(l.y, setup.y + added0, alpha); break;
        case BoneProperty::Scale:
            l.scaleX = mix(l.scaleX, setup.scaleX * factor0, alpha);
            l.scaleY = mix(l.scaleY, setup.scaleY * factor1, alpha);
            break;
        case BoneProperty::ScaleX: l.scaleX = mix(l.scaleX, setup.scaleX * factor0, alpha); break;
        case BoneProperty::ScaleY: l.scaleY = mix(l.scaleY, setup.scaleY * factor0, alpha); break;
        case BoneProperty::Shear:
            l.shearX = mix(l.shearX, setup.shearX + added0, alpha);
            l.shearY = mix(l.shearY, setup.shearY + added1, alpha);
            break;
        case BoneProperty::ShearX: l.shearX = mix(l.shearX, setup.shearX + added0, alpha); break;
        case BoneProperty::ShearY: l.shearY = mix(l.shearY, setup.shearY + added0, alpha); break;
        }
    }
}

// Colour keys replace the setup colour instead of adding to it.
void Animation::applyColors(SkeletonPose& pose, float time, float alpha) const {
    const SkeletonData& data = pose.getData();
    for (const ColorTimeline& t : colorTimelines) {
        SkeletonColor& c = pose.slots[static_cast<std::size_t>(t.slot)].color;
        const SkeletonColor& setup = data.slots[static_cast<std::size_t>(t.slot)].color;
        float v[4] = {setup.r, setup.g, setup.b, setup.a};
        SkeletonColor target = setup;
        if (t.keys.evaluate(time, v)) {
            switch (t.channels) {
            case ColorChannels::Rgba: target = {v[0], v[1], v[2], v[3]}; break;
            case ColorChannels::Rgb: target = {v[0], v[1], v[2], setup.a}; break;
            case ColorChannels::Alpha: target.a = v[0]; break;
            }
        }
        // Channels the timeline does not key are left alone, so separate Rgb and Alpha timelines
        // on one slot do not overwrite each other.
        if (t.channels != ColorChannels::Alpha) {
            c.r = mix(c.r, target.r, alpha);
            c.g = mix(c.g, target.g, alpha);
            c.b = mix(c.b, target.b, alpha);
        }
        if (t.channels != ColorChannels::Rgb) c.a = mix(c.a, target.a, alpha);
    }
}

void Animation::applyDeforms(SkeletonPose& pose, float time, float alpha) const {
    for (const DeformTimeline& t : deformTimelines) {
        SlotPose& slot = pose.slots[static_cast<std::size_t>(t.slot)];
        if (!slot.attachment || slot.attachment->kind != AttachmentKind::Mesh) continue;
        const auto* mesh = static_cast<const MeshAttachment*>(slot.attachment);
        // The match is on the mesh's timeline source, so meshes with the same source follow the
        // same deform keys.
        if (mesh->getTimelineSource() != t.attachment) continue;
        const auto length = static_cast<std::size_t>(mesh->getGeometry().deformLength());
        // Offsets kept for another source or length would blend in a wrong shape. Zeros start the
        // blend from the setup shape, and the size set here is what the loops below rely on.
        if (slot.deformFor != t.attachment || slot.deform.size() != length) {
            slot.deform.assign(length, 0.0f);
            slot.deformFor = t.attachment;
        }
        float position = 0;
        if (!t.keys.evaluate(time, &position)) {
            // Before the first key: the setup shape.
            for (float& d : slot.deform) d = mix(d, 0.0f, alpha);
            continue;
        }
        const int last = t.keys.getFrameCount() - 1;
        // position is a key index plus a fraction: 1.25 is a quarter of the way from key 1 to key
        // 2, so offsets 4 and 8 give 5. The clamp keeps both lookups inside the list, and at the
        // last key the shape is held.
        const int frame = std::clamp(static_cast<int>(std::floor(position)), 0, last);
        const float fraction = frame < last ? std::clamp(position - static_cast<float>(frame), 0.0f, 1.0f) : 0.0f;
        const std::vector<float>& from = t.offsets[static_cast<std::size_t>(frame)];
        const std::vector<float>& to = t.offsets[static_cast<std::size_t>(std::min(frame + 1, last))];
        for (std::size_t i = 0; i < length; ++i) {
            // An empty list reads as zeros; any other must hold at least length values, as it is
            // indexed unchecked.
            const float a = from.empty() ? 0.0f : from[i];
            const float b = to.empty() ? 0.0f : to[i];
            slot.deform[i] = mix(slot.deform[i], a + (b - a) * fraction, alpha);
        }
    }
}

// Stepped keys hold until the next one and take no alpha. Before a timeline's first key the pose
// keeps what it has, unlike bones and colours, which head for setup.
void Animation::applyDiscrete(SkeletonPose& pose, float time) const {
    for (const AttachmentTimeline& t : attachmentTimelines) {
        const int frame = frameAt(t.times, time);
        if (frame >= 0) pose.slots[static_cast<std::size_t>(t.slot)].attachment = t.attachments[static_cast<std::size_t>(frame)];
    }
    for (const InheritTimeline& t : inheritTimelines) {
        const int frame = frameAt(t.times, time);
        if (frame >= 0) pose.bones[static_cast<std::size_t>(t.bone)].inherit = t.modes[static_cast<std::size_t>(frame)];
    }
    for (const DrawOrderTimeline& t : drawOrderTimelines) {
        const int frame = frameAt(t.times, time);
        if (frame < 0) continue;
        const std::vector<int>& order = t.orders[static_cast<std::size_t>(frame)];
        if (order.size() == pose.drawOrder.size()) std::copy(order.begin(), order.end(), pose.drawOrder.begin());
    }
}

void Animation::fadeToSetup(SkeletonPose& pose, const Animation& next, float alpha) const {
    const SkeletonData& data = pose.getData();
    for (std::size_t b = 0; b < boneKeys.size() && b < pose.bones.size(); ++b) {
        // Leaves the bits keyed here but not in next: kRotate and kX (3) against kRotate (1)
        // leaves kX (2). A bone beyond next's table counts as not keyed there.
        const std::uint8_t bits = boneKeys[b] & static_cast<std::uint8_t>(~(b < next.boneKeys.size() ? next.boneKeys[b] : 0));
        if (!bits) continue;
        BoneLocal& l = pose.bones[b];
        const BoneLocal& setup = data.bones[b].setup;
        if (bits & kRotate) l.rotation = mixAngle(l.rotation, setup.rotation, alpha);
        if (bits & kX) l.x = mix(l.x, setup.x, alpha);
        if (bits & kY) l.y = mix(l.y, setup.y, alpha);
        if (bits & kScaleX) l.scaleX = mix(l.scaleX, setup.scaleX, alpha);
        if (bits & kScaleY) l.scaleY = mix(l.scaleY, setup.scaleY, alpha);
        if (bits & kShearX) l.shearX = mix(l.shearX, setup.shearX, alpha);
        if (bits & kShearY) l.shearY = mix(l.shearY, setup.shearY, alpha);
    }
    for (std::size_t s = 0; s < slotKeys.size() && s < pose.slots.size(); ++s) {
        const std::uint8_t bits = slotKeys[s] & static_cast<std::uint8_t>(~(s < next.slotKeys.size() ? next.slotKeys[s] : 0));
        if (!bits) continue;
        SlotPose& slot = pose.slots[s];
        const SkeletonColor& setup = data.slots[s].color;
        if (bits & kColor) {
            slot.color.r = mix(slot.color.r, setup.r, alpha);
            slot.color.g = mix(slot.color.g, setup.g, alpha);
            slot.color.b = mix(slot.color.b, setup.b, alpha);
        }
        if (bits & kAlpha) slot.color.a = mix(slot.color.a, setup.a, alpha);
        if (bits & kDeform) {
            // Zero offsets are the setup shape; the buffer keeps its size and its deformFor.
            for (float& d : slot.deform) d = mix(d, 0.0f, alpha);
        }
    }
}

void Animation::collectEvents(float after, float upTo, std::vector<const SkeletonEvent*>& out) const {
    auto it = std::upper_bound(events.begin(), events.end(), after,
                               [](float t, const EventKey& k) { return t < k.event.time; });
    for (; it != events.end() && it->event.time <= upTo; ++it) out.push_back(&it->event);
}

// Starts from cleared tables, so it can run again after the timelines change. Each timeline's bone
// or slot index must lie below the count given, and bits are OR-ed because several timelines may
// key the same one.
void Animation::computeKeyedProperties(std::size_t boneCount, std::size_t slotCount) {
    boneKeys.assign(boneCount, 0);
    slotKeys.assign(slotCount, 0);
    for (const BoneTimeline& t : boneTimelines) boneKeys[static_cast<std::size_t>(t.bone)] |= boneBits(t.property);
    for (const ColorTimeline& t : colorTimelines) slotKeys[static_cast<std::size_t>(t.slot)] |= colorBits(t.channels);
    for (const DeformTimeline& t : deformTimelines) slotKeys[static_cast<std::size_t>(t.slot)] |= kDeform;
}

} // namespace engine
