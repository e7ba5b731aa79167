#pragma once
// One animation set on a skeleton's track: what setAnimation hands back, to
// read its progress and to attach listeners. Listeners run on the game
// thread from the skeleton node's update, in this order within a frame:
// start (the first update), each event key passed, complete (each time the
// end is passed; every frame for a looping animation of no length). End runs when another animation replaces this one, or the
// track is cleared. Once the entry is no longer its track's current one,
// nothing more is heard from it, even from keys of the same frame; a
// listener may set a new animation or remove the node.
//
// An entry for an animation the skeleton does not have never plays and
// never fires; its duration is 0. Listeners are let go when the entry ends
// and when its node is cleaned up or freed.
#include "engine/base/Ref.h"
#include "engine/skeleton/model/EventData.h"

#include <functional>
#include <string>

namespace engine {

class Animation;

class TrackEntry : public RefCounted {
public:
    using Listener = std::function<void(TrackEntry& entry)>;
    using EventListener = std::function<void(TrackEntry& entry, const SkeletonEvent& event)>;

    TrackEntry(const Animation* animation, std::string name, bool loop, float duration)
        : animation_(animation), name_(std::move(name)), loop_(loop), duration_(duration) {}

    const std::string& getAnimationName() const { return name_; }
    bool isLooping() const { return loop_; }
    // Seconds since the animation was set (not wrapped by looping).
    float getTrackTime() const { return static_cast<float>(trackTime_); }
    // The animation's length in seconds: its latest key.
    float getDuration() const { return duration_; }
    // Where in the animation it is: track time wrapped when looping, held at
    // the end otherwise.
    float getAnimationTime() const;
    // The same in double, as the track keeps its time.
    double getExactAnimationTime() const;
    // The track's current entry (listeners are heard only while it is).
    bool isCurrent() const { return current_; }

    void setStartListener(Listener listener) { setIfAlive(start_, std::move(listener)); }
    void setEndListener(Listener listener) { setIfAlive(end_, std::move(listener)); }
    void setCompleteListener(Listener listener) { setIfAlive(complete_, std::move(listener)); }
    void setEventListener(EventListener listener) { setIfAlive(event_, std::move(listener)); }

private:
    friend class AnimationPlayer;
    friend class SkeletonNode;

    template <class Fn>
    void setIfAlive(Fn& slot, Fn listener) {
        if (!released_) slot = std::move(listener);
    }
    void fireStart() { fire(start_); }
    void fireEnd() { fire(end_); }
    void fireComplete() { fire(complete_); }
    void fireEvent(const SkeletonEvent& e);
    void fire(Listener& listener);
    // Drops every listener; while one runs, once it has returned.
    void releaseListeners();
    void finishRelease();

    const Animation* animation_;   // null once its node is gone
    std::string name_;
    bool loop_;
    float duration_;
    double trackTime_ = 0;
    bool started_ = false;          // the start notice was given
    bool updated_ = false;          // time has moved on at least once
    bool current_ = false;
    bool released_ = false;
    int firing_ = 0;                // listeners running now
    bool releasePending_ = false;

    Listener start_, end_, complete_;
    EventListener event_;
};

} // namespace engine
