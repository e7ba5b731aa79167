/*
 * Moves one animation track through time and poses a skeleton from it, in two separate steps.
 * advance adds dt to the entries' track times, appends the notices this brings and records in
 * passed_ which stretches of animation time went by. apply then builds the pose from those track
 * times, blends in the entry being mixed out and uses up the stretches for physics resets. So
 * apply belongs after each advance: the next advance drops stretches not yet applied.
 */
#include "engine/skeleton/AnimationPlayer.h"

#include "engine/skeleton/model/Animation.h"
#include "engine/skeleton/pose/AnimationPoser.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The mix time is looked up by the pair of names, and the old entry becomes previous_ only if that
// time is above 0 and it still has its animation. With A mixing into B, setting C drops A and
// mixes from B. The entry is given the animation's address, not a copy.
Ref<TrackEntry> AnimationPlayer::setAnimation(const Animation& animation, bool loop, Ref<TrackEntry>& replaced) {
    Ref<TrackEntry> entry = make<TrackEntry>(&animation, animation.name, loop, animation.duration);
    replaced = current_;
    const float mix = replaced ? getMix(replaced->name_, animation.name) : 0.0f;
    if (replaced && replaced->animation_ && mix > 0) {
        // A mix still running is cut short: the new one starts from the newer pose.
        previous_ = replaced;
        mixTime_ = 0;
        mixDuration_ = mix;
        blend_.restart();
    } else {
        previous_ = nullptr;
    }
    if (replaced) replaced->current_ = false;
    current_ = entry;
    entry->current_ = true;
    return entry;
}

Ref<TrackEntry> AnimationPlayer::clear() {
    Ref<TrackEntry> ended = std::move(current_);
    current_ = nullptr;
    previous_ = nullptr;
    if (ended) ended->current_ = false;
    return ended;
}

void AnimationPlayer::advance(float dt, std::vector<Notice>& out) {
    passedCount_ = 0;
    if (previous_) {
        // The entry mixed out still passes its end (a notice the node does
        // not pass on: it is no longer current); its events are not fired.
        const double last = previous_->trackTime_, duration = previous_->duration_;
        previous_->trackTime_ += dt;
        const double now = previous_->trackTime_;
        // A loop ends when the whole number of cycles grows: with duration 2, going from 1.9 to
        // 2.1 takes the floor from 0 to 1. Testing duration <= 0 first keeps the division from
        // dividing by zero.
        const bool ends = previous_->loop_ ? duration <= 0 || std::floor(now / duration) > std::floor(last / duration)
                                           : last < duration && now >= duration;
        if (ends && previous_->animation_) out.push_back(Notice{Notice::Kind::Complete, previous_, nullptr});
        mixTime_ += dt;
        if (mixTime_ >= mixDuration_) previous_ = nullptr;
    }
    Ref<TrackEntry> entry = current_;
    if (!entry || !entry->animation_) return;
    if (!entry->started_) {
        entry->started_ = true;
        out.push_back(Notice{Notice::Kind::Start, entry, nullptr});
    }
    const double last = entry->trackTime_;
    const double now = last + dt;
    entry->trackTime_ = now;
    // Keys at 0 fire on the first update.
    const bool first = !entry->updated_;
    entry->updated_ = true;
    const double duration = entry->duration_;

    if (entry->loop_ && duration <= 0) {
        // No length: every frame passes the end.
        if (first) collect(entry, -1.0f, 0.0f, out);
        if (first) passed(-1.0f, 0.0f);
        out.push_back(Notice{Notice::Kind::Complete, entry, nullptr});
        return;
    }
    if (entry->loop_) {
        // With duration 2, going from 1.5 to 2.5 gives cycles 0 and 1, so events are collected
        // from 1.5 to 2 and then from -1 to 0.5, the -1 letting keys at 0 in. A step over several
        // cycles still gives one Complete and these two ranges.
        const double lastCycle = first ? 0 : std::floor(last / duration);
        const double cycle = std::floor(now / duration);
        const double from = first ? -1 : last - lastCycle * duration;
        const double to = now - cycle * duration;
        if (cycle > lastCycle) {
            // Up to the end, the end itself, then on from the start.
            collect(entry, static_cast<float>(from), static_cast<float>(duration), out);
            out.push_back(Notice{Notice::Kind::Complete, entry, nullptr});
            collect(entry, -1.0f, static_cast<float>(to), out);
            passed(static_cast<float>(from), static_cast<float>(duration));
            passed(-1.0f, static_cast<float>(to));
        } else {
            collect(entry, static_cast<float>(from), static_cast<float>(to), out);
            passed(static_cast<float>(from), static_cast<float>(to));
        }
        return;
    }
    // Once past the end both bounds equal duration, so collect and passed return early. Testing
    // first below lets an entry of length 0 complete on its first update.
    const double from = first ? -1 : std::min(last, duration);
    collect(entry, static_cast<float>(from), static_cast<float>(std::min(now, duration)), out);
    passed(static_cast<float>(from), static_cast<float>(std::min(now, duration)));
    if ((first || last < duration) && now >= duration) out.push_back(Notice{Notice::Kind::Complete, entry, nullptr});
}

void AnimationPlayer::collect(const Ref<TrackEntry>& entry, float after, float upTo, std::vector<Notice>& out) {
    if (upTo <= after) return;
    events_.clear();
    entry->animation_->collectEvents(after, upTo, events_);
    for (const SkeletonEvent* e : events_) out.push_back(Notice{Notice::Kind::Event, entry, e});
}

void AnimationPlayer::passed(float after, float upTo) {
    if (upTo <= after || passedCount_ >= 2) return;
    passed_[passedCount_ * 2] = after;
    passed_[passedCount_ * 2 + 1] = upTo;
    ++passedCount_;
}

bool AnimationPlayer::apply(SkeletonPose& pose, PhysicsMode physics) {
    if (!current_ || !current_->animation_) return false;
    const bool mixing = previous_ && previous_->animation_ && mixDuration_ > 0;
    const float alpha = mixing ? std::clamp(mixTime_ / mixDuration_, 0.0f, 1.0f) : 1.0f;
    if (mixing && alpha < 1) {
        // The old animation's pose, without its attachment, draw-order,
        // inherit and sequence keys, is where the mix starts.
        pose.setToSetupPose();
        AnimationPoser::apply(*previous_->animation_, pose, previous_->getAnimationTime(), false);
        // Both animations are posed in the same object, so the old pose goes to blend_ before the
        // reset below wipes it.
        blend_.keep(pose, *previous_->animation_, previous_->getExactAnimationTime());
    }
    pose.setToSetupPose();
    AnimationPoser::apply(*current_->animation_, pose, current_->getAnimationTime(), true);
    if (mixing && alpha < 1) blend_.blendInto(pose, *current_->animation_, current_->getExactAnimationTime(), alpha);
    // Resets come before updateWorldTransform, which is given the physics mode. Zeroing the count
    // afterwards keeps a second apply without an advance from repeating them.
    for (int i = 0; i < passedCount_; ++i) {
        AnimationPoser::applyPhysicsResets(*current_->animation_, pose, passed_[i * 2], passed_[i * 2 + 1]);
    }
    passedCount_ = 0;
    pose.updateWorldTransform(physics);
    return true;
}

// Without detach only the listeners go and the entries keep playing. With it animation_ is cleared
// too, so a handle held elsewhere no longer points at the animation; advance and apply both test
// for that null.
void AnimationPlayer::releaseEntries(bool detach) {
    for (TrackEntry* entry : {current_.get(), previous_.get()}) {
        if (!entry) continue;
        entry->releaseListeners();
        if (detach) entry->animation_ = nullptr;
    }
    if (detach) {
        if (current_) current_->current_ = false;
        current_ = nullptr;
        previous_ = nullptr;
    }
}

// A stored 0 differs from no entry: it makes this pair, in this direction, switch at once even
// when defaultMix_ is above 0.
void AnimationPlayer::setMix(const std::string& from, const std::string& to, float seconds) {
    mixes_[{from, to}] = seconds > 0 ? seconds : 0;
}

float AnimationPlayer::getMix(const std::string& from, const std::string& to) const {
    const auto it = mixes_.find({from, to});
    return it != mixes_.end() ? it->second : defaultMix_;
}

} // namespace engine
