#pragma once
// The animation track of one skeleton: the current entry and, during a mix,
// the entry it blends from. It moves time on, says which listeners are due
// (in order, for the node to call) and poses the skeleton. With no mix time
// the switch is instant: each frame starts from the setup pose, so whatever
// the old animation keyed and the new one does not is back at setup. During
// a mix the old animation's pose is blended into the new one's (PoseBlend);
// its events are not heard, its completions are noticed but not current. A
// looping animation of no length completes on every frame.
#include "engine/base/Ref.h"
#include "engine/skeleton/model/EventData.h"
#include "engine/skeleton/pose/PoseBlend.h"
#include "engine/skeleton/pose/SkeletonPose.h"
#include "engine/skeleton/TrackEntry.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Animation;

class AnimationPlayer {
public:
    struct Notice {
        enum class Kind { Start, Event, Complete };
        Kind kind = Kind::Start;
        Ref<TrackEntry> entry;
        const SkeletonEvent* event = nullptr;
    };

    // Makes animation the current entry at once. The entry it replaces is
    // handed back in replaced (its end is the caller's to announce).
    Ref<TrackEntry> setAnimation(const Animation& animation, bool loop, Ref<TrackEntry>& replaced);
    // Ends the current entry (handed back); the pose stays as it is.
    Ref<TrackEntry> clear();
    TrackEntry* getCurrent() const { return current_; }
    TrackEntry* getMixingFrom() const { return previous_; }

    // Moves time on by dt and appends the notices due, in order.
    void advance(float dt, std::vector<Notice>& out);
    // Poses the skeleton for the entries' times (physics stepped by the
    // pose's clock, and reset by reset keys passed since the last advance);
    // false (the pose left as it is) without a current entry.
    bool apply(SkeletonPose& pose, PhysicsMode physics = PhysicsMode::Update);
    // Lets go of the entries: they stop, keep their last values and drop
    // their listeners. The node's cleanup and destructor call it.
    void releaseEntries(bool detach);

    // Makes room for the most event keys one animation has, so moving time
    // on allocates nothing.
    void reserveEvents(std::size_t count) { events_.reserve(count); }

    void setDefaultMix(float seconds) { defaultMix_ = seconds > 0 ? seconds : 0; }
    float getDefaultMix() const { return defaultMix_; }
    void setMix(const std::string& from, const std::string& to, float seconds);
    float getMix(const std::string& from, const std::string& to) const;

private:
    void collect(const Ref<TrackEntry>& entry, float after, float upTo, std::vector<Notice>& out);
    void passed(float after, float upTo);

    Ref<TrackEntry> current_;
    Ref<TrackEntry> previous_; // mixing from, while mixTime_ < mixDuration_
    float mixTime_ = 0;
    float mixDuration_ = 0;
    float defaultMix_ = 0;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::vector<const SkeletonEvent*> events_; // scratch, kept between frames
    PoseBlend blend_;
    // The stretches of the current animation the last advance passed, for its reset keys.
    float passed_[4] = {0, 0, 0, 0};
    int passedCount_ = 0;
};

} // namespace engine
