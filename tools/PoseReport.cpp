/*
 * Turns loaded skeleton data into one JSON report of pose samples and fired events. Each animation
 * is first posed alone at fixed times, then played through a player twice, looping and once; a
 * requested pair is finally played with a mix between them. Snapshots from these passes go through
 * one function into a single samples array, while the runs append what they fire to one shared
 * events array. Time moves by fixed steps and physics mode None is passed throughout, so the
 * result does not depend on the clock.
 */
#include "PoseReport.h"

#include "engine/skeleton/AnimationPlayer.h"
#include "engine/skeleton/model/Attachment.h"
#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/RegionAttachment.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/pose/AnimationPoser.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace posereport {

namespace {

using namespace engine;
using nlohmann::json;

constexpr float kFrame = 1.0f / 30;      // a run's frame
constexpr float kPoseStep = 0.1f;        // between the poses of an animation alone
constexpr float kRunLength = 1.5f;       // a run lasts this many times its animation
constexpr int kLeastRunFrames = 2;
constexpr int kSampleEvery = 4;          // frames 3, 7, 11 ... of a run are sampled
constexpr int kMixLead = 12;             // frames of the first animation before the mix
// Fifteen frames last 0.5 s, longer than the 0.3 s mix of about nine frames, so the last samples
// show the second animation after the mix.
constexpr int kMixFrames = 15;
constexpr float kMixSeconds = 0.3f;
constexpr double kDecimals = 1e4;

// Scales up, rounds and scales back: 1.23456 becomes 12345.6, then 12346, then 1.2346. A value
// such as -0.00004 rounds to -0.0, which the zero test also catches.
double rounded(double v) {
    const double r = std::round(v * kDecimals) / kDecimals;
    return r == 0 ? 0.0 : r; // no "-0"
}

const char* kindName(AttachmentKind kind) {
    switch (kind) {
    case AttachmentKind::Region: return "region";
    case AttachmentKind::Mesh: return "mesh";
    case AttachmentKind::BoundingBox: return "boundingbox";
    case AttachmentKind::Path: return "path";
    case AttachmentKind::Point: return "point";
    case AttachmentKind::Clipping: return "clipping";
    }
    // Reached only by a value outside the listed kinds. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return "region";
}

json colorOf(const SkeletonColor& c, bool alpha) {
    json out = {rounded(c.r), rounded(c.g), rounded(c.b)};
    if (alpha) out.push_back(rounded(c.a));
    return out;
}

// Only reads the pose, so its world transforms must be up to date before the call. The caller
// keeps scratch between calls to reuse its memory. Bones and slots are keyed by name, so of two
// with the same name only the last would remain.
json sample(const std::string& id, const SkeletonPose& pose, std::vector<float>& scratch) {
    const SkeletonData& d = pose.getData();
    json bones = json::object();
    for (std::size_t i = 0; i < d.bones.size(); ++i) {
        const BoneWorld& w = pose.world[i];
        const BoneLocal& l = pose.bones[i]; // the local pose as animated, before constraints
        bones[d.bones[i].name] = {rounded(w.a), rounded(w.b), rounded(w.c), rounded(w.d), rounded(w.x),
                                  rounded(w.y), rounded(l.x), rounded(l.y), rounded(l.rotation), rounded(l.scaleX),
                                  rounded(l.scaleY), rounded(l.shearX), rounded(l.shearY)};
    }
    // The pose lists slot indices in drawing order. They need an array of their own, because a
    // JSON object here sorts its keys by name.
    json order = json::array();
    for (const int s : pose.drawOrder) order.push_back(d.slots[static_cast<std::size_t>(s)].name);
    json slots = json::object();
    for (std::size_t i = 0; i < d.slots.size(); ++i) {
        const SlotPose& s = pose.slots[i];
        const int slot = static_cast<int>(i);
        json out = json::object();
        const Attachment* a = s.attachment;
        out["att"] = a ? json(a->name) : json(nullptr);
        out["kind"] = a ? json(kindName(a->kind)) : json(nullptr);
        out["color"] = colorOf(s.color, true);
        if (d.slots[i].hasDark) out["dark"] = colorOf(s.dark, false);
        if (!pose.isSlotActive(slot)) out["inactive"] = true;
        // The kind is tested before the cast, since static_cast checks nothing at run time. Like
        // "dark" and "inactive", the key is left out where it does not apply.
        if (a && a->kind == AttachmentKind::Region && static_cast<const RegionAttachment*>(a)->getSequence()) {
            out["sequence"] = s.sequenceIndex;
        }
        if (a && a->kind == AttachmentKind::Mesh && static_cast<const MeshAttachment*>(a)->getSequence()) {
            out["sequence"] = s.sequenceIndex;
        }
        if (a && a->isDrawn()) {
            // The count is in vertices, each an x and a y, so four vertices give eight numbers.
            // Reading stops there, whatever else the shared buffer holds.
            const int count = pose.computeSlotVertices(slot, scratch);
            json verts = json::array();
            for (int v = 0; v < count * 2; ++v) verts.push_back(rounded(scratch[static_cast<std::size_t>(v)]));
            out["verts"] = std::move(verts);
        }
        slots[d.slots[i].name] = std::move(out);
    }
    return {{"id", id}, {"bones", std::move(bones)}, {"drawOrder", std::move(order)}, {"slots", std::move(slots)}};
}

// The slots go back to their setup pose after the skin change, not before it, so that their
// attachments are chosen with the new skin in place.
SkeletonPose freshPose(const Ref<SkeletonData>& data, int skin) {
    SkeletonPose pose(data);
    if (skin != pose.getSkin()) {
        pose.setSkin(skin);
        pose.setSlotsToSetupPose();
    }
    return pose;
}

// One run of frames on a track: the events it fires go to events under run.
class Run {
public:
    // Keeps a reference to events, which must therefore outlive the run; several runs append to
    // the same array.
    Run(const Ref<SkeletonData>& data, int skin, std::string run, json& events)
        : pose_(freshPose(data, skin)), name_(std::move(run)), events_(events) {}

    void set(const Animation& animation, bool loop) {
        Ref<TrackEntry> replaced;
        player_.setAnimation(animation, loop, replaced);
    }
    // Called before set() starts the second animation, so the mix time is already in place at the
    // switch.
    void setMix(const std::string& from, const std::string& to, float seconds) { player_.setMix(from, to, seconds); }
    // Advances the player, then the pose's own time, then applies the animation, so pose() shows
    // this frame when it returns. The frame number starts at 0 and grows once per call, which
    // makes it match the number in a looping sample's id.
    void frame() {
        notices_.clear();
        player_.advance(kFrame, notices_);
        pose_.update(kFrame);
        player_.apply(pose_, PhysicsMode::None);
        for (const AnimationPlayer::Notice& n : notices_) {
            // The node passes on only the current entry's notices; the report
            // also lists the completion of one mixed out, as that printer does.
            if (n.kind == AnimationPlayer::Notice::Kind::Start) continue;
            if (!n.entry->isCurrent() && n.kind != AnimationPlayer::Notice::Kind::Complete) continue;
            json e = {{"run", name_}, {"frame", frame_}, {"anim", n.entry->getAnimationName()}};
            if (n.kind == AnimationPlayer::Notice::Kind::Complete) {
                e["name"] = "<complete>";
            } else {
                // Anything other than a start or a completion is taken to carry an event, so event
                // is read without a check.
                e["name"] = n.event->name;
                e["time"] = rounded(n.event->time);
                e["int"] = n.event->intValue;
                e["float"] = rounded(n.event->floatValue);
                e["string"] = n.event->stringValue;
            }
            events_.push_back(std::move(e));
        }
        ++frame_;
    }
    const SkeletonPose& pose() const { return pose_; }

private:
    SkeletonPose pose_;
    AnimationPlayer player_;
    std::vector<AnimationPlayer::Notice> notices_;
    std::string name_;
    json& events_;
    int frame_ = 0;
};

// The frames of a run: one to set the animation going, then its length and a half.
int runFrames(float duration) {
    // A 1 s animation gives 45 + 1 = 46 frames. The small subtraction keeps a float result just
    // above 45 from being rounded up to 46. A zero duration would give 1, so the minimum of 2
    // applies.
    return std::max(kLeastRunFrames, static_cast<int>(std::ceil(kRunLength * duration / kFrame - 1e-4f)) + 1);
}

} // namespace

// Needs non-null data. error is written only when nothing is returned.
std::optional<json> report(const Ref<SkeletonData>& data, const Options& options, std::string& error) {
    const SkeletonData& d = *data;
    int skin = d.initialSkin;
    if (!options.skin.empty()) {
        skin = d.findSkin(options.skin);
        if (skin < 0) {
            error = "no skin \"" + options.skin + "\"";
            return std::nullopt;
        }
    }
    const Animation* mixFrom = nullptr;
    const Animation* mixTo = nullptr;
    if (options.mix) {
        mixFrom = d.findAnimation(options.mix->first);
        mixTo = d.findAnimation(options.mix->second);
        if (!mixFrom || !mixTo) {
            // Names the first animation of the pair if it is missing, even when both are.
            error = "no animation \"" + (mixFrom ? options.mix->second : options.mix->first) + "\"";
            return std::nullopt;
        }
    }
    json out = {{"runtime", "lettrova"}, {"version", d.version}, {"plain", false}, {"stripped", json::array()}};
    // The skin index can be negative when no skin is chosen, and is then reported as null.
    out["skin"] = skin >= 0 ? json(d.skins[static_cast<std::size_t>(skin)].getName()) : json(nullptr);
    // Only echoed here; the scale has to be applied when the skeleton is loaded.
    out["scale"] = rounded(options.scale);
    json bones = json::array(), slots = json::array(), animations = json::object();
    for (const BoneData& b : d.bones) bones.push_back(b.name);
    for (const SlotData& s : d.slots) slots.push_back(s.name);
    for (const Animation& a : d.animations) animations[a.name] = rounded(a.duration);
    out["bones"] = std::move(bones);
    out["slots"] = std::move(slots);
    out["animations"] = std::move(animations);

    json samples = json::array(), events = json::array();
    std::vector<float> scratch;
    for (const Animation& a : d.animations) {
        SkeletonPose pose = freshPose(data, skin);
        auto poseAt = [&](float t, const std::string& id) {
            // The pose is reused for all times of one animation, so it is reset first; otherwise
            // values from the previous time could remain.
            pose.setToSetupPose();
            AnimationPoser::apply(a, pose, t, true);
            pose.updateWorldTransform(PhysicsMode::None);
            samples.push_back(sample(id, pose, scratch));
        };
        int k = 0;
        for (; static_cast<float>(k) * kPoseStep <= a.duration + 1e-6f; ++k) {
            poseAt(static_cast<float>(k) * kPoseStep, "pose/" + a.name + "/" + std::to_string(k));
        }
        // A 0.25 s animation is posed at 0, 0.1 and 0.2, then at its end. One of 0.2 s already has
        // its end as the last step, so no extra sample is added.
        if (std::fabs(static_cast<float>(k - 1) * kPoseStep - a.duration) > 1e-6f) poseAt(a.duration, "pose/" + a.name + "/end");
    }
    for (const Animation& a : d.animations) {
        const int frames = runFrames(a.duration);
        Run looping(data, skin, "loop/" + a.name, events);
        looping.set(a, true);
        for (int f = 0; f < frames; ++f) {
            looping.frame();
            // A 46-frame run is sampled at 3, 7 and so on up to 43, eleven times; the shortest run
            // of two frames gives no sample.
            if (f % kSampleEvery == kSampleEvery - 1) {
                samples.push_back(sample("loop/" + a.name + "/" + std::to_string(f), looping.pose(), scratch));
            }
        }
        // The run without looping contributes only events, no samples.
        Run once(data, skin, "once/" + a.name, events);
        once.set(a, false);
        for (int f = 0; f < frames; ++f) once.frame();
    }
    if (mixFrom && mixTo) {
        const std::string name = "mix/" + mixFrom->name + ">" + mixTo->name;
        Run mix(data, skin, name, events);
        mix.setMix(mixFrom->name, mixTo->name, kMixSeconds);
        mix.set(*mixFrom, true);
        for (int f = 0; f < kMixLead; ++f) mix.frame();
        mix.set(*mixTo, true);
        // Sample numbers restart at 0 here while the run's frame count goes on, so sample 0
        // belongs to event frame 12.
        for (int f = 0; f < kMixFrames; ++f) {
            mix.frame();
            samples.push_back(sample(name + "/" + std::to_string(f), mix.pose(), scratch));
        }
    }
    out["samples"] = std::move(samples);
    out["events"] = std::move(events);
    return out;
}

} // namespace posereport
