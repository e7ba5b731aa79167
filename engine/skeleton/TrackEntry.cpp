/*
 * Turns the running track time into a position within the animation, and calls listeners under a
 * count of those running, so that a release asked for meanwhile waits until the outermost one has
 * returned.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::getAnimationTime() const { return static_cast<float>(getExactAnimationTime()); }

double TrackEntry::getExactAnimationTime() const {
    if (duration_ <= 0) return 0;
    // With a duration of 2, a track time of 5 gives 1 when looping and 2 when not; exactly 4 wraps
    // to 0.
    if (loop_) return std::fmod(trackTime_, static_cast<double>(duration_));
    return std::min(trackTime_, static_cast<double>(duration_));
}

void TrackEntry::fire(Listener& listener) {
    if (!listener || released_) return;
    // The listener may drop the last other reference, and the members are still used after it
    // returns.
    Ref<TrackEntry> keep(this);
    ++firing_;
    listener(*this);
    --firing_;
    if (firing_ == 0 && releasePending_) finishRelease();
}

void TrackEntry::fireEvent(const SkeletonEvent& e) {
    if (!event_ || released_) return;
    Ref<TrackEntry> keep(this);
    ++firing_;
    event_(*this, e);
    --firing_;
    if (firing_ == 0 && releasePending_) finishRelease();
}

void TrackEntry::releaseListeners() {
    // A listener may end its own entry: its function must live until it returns.
    if (firing_ > 0) {
        releasePending_ = true;
        // Set at once, so no further listener starts while the release waits.
        released_ = true;
        return;
    }
    finishRelease();
}

void TrackEntry::finishRelease() {
    released_ = true;
    releasePending_ = false;
    start_ = nullptr;
    end_ = nullptr;
    complete_ = nullptr;
    event_ = nullptr;
}

} // namespace engine
