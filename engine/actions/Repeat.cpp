/*
 * Runs one inner action round after round, starting and stopping it for each. Repeat turns its
 * overall progress back into seconds and works out which round that falls in, while RepeatForever
 * adds up frame times itself. Both note runs() on entry and check it after a round's last update,
 * because that update may stop or restart the repeat.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

namespace {
// A frame can cover many rounds of a very short action; beyond this many the
// rest of the frame is dropped rather than spinning.
constexpr int kMaxRoundsPerFrame = 1000;
} // namespace

Ref<Repeat> Repeat::create(Ref<FiniteTimeAction> action, unsigned times) {
    if (!action) {
        logWarning("actions", "Repeat: no action given");
        return nullptr;
    }
    return make<Repeat>(std::move(action), times);
}

Repeat::Repeat(Ref<FiniteTimeAction> action, unsigned times)
    : ActionInterval(std::max(action ? action->getDuration() : 0.0f, 0.0f) * static_cast<float>(times)),
      inner_(std::move(action)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is started by the first update, not here, so innerStarted_ tells stop()
    // whether there is anything to stop.
    finished_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_ && inner_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!inner_) return;
    const unsigned run = runs();
    const double length = std::max(inner_->getDuration(), 0.0f);
    const double now = static_cast<double>(t) * getDuration();
    while (finished_ < times_ && stillRuns(run)) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const double roundStart = length * finished_;
        // Three rounds of 0.5 s last 1.5 s. At t = 0.5, now is 0.75: the first round ends, and the
        // second gets 0.25 / 0.5 = 0.5. At t = 1 all rounds still due are finished in this one
        // call.
        if (t >= 1.0f || length <= 0 || now + kTimeSlack >= roundStart + length) {
            inner_->update(1.0f);
            // Leaves before the lines below, which would stop the inner action and count a round
            // in a run that is no longer this one.
            if (!stillRuns(run)) return;
            inner_->stop();
            innerStarted_ = false;
            ++finished_;
            continue;
        }
        inner_->update(static_cast<float>((now - roundStart) / length));
        return;
    }
}

Ref<RepeatForever> RepeatForever::create(Ref<ActionInterval> action) {
    if (!action) {
        logWarning("actions", "RepeatForever: no action given");
        return nullptr;
    }
    return make<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const unsigned run = runs();
    if (!target_) return;
    const double length = inner_->getDuration();
    // Must be handled apart: with a length of 0 the loop below would never end, since elapsed_ >=
    // 0 holds even after the reset to 0.
    if (length <= 0) {
        // A zero-length round runs once per frame.
        inner_->update(1.0f);
        if (!stillRuns(run)) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    elapsed_ += dt;
    for (int rounds = 0; elapsed_ >= length; ++rounds) {
        inner_->update(1.0f);
        if (!stillRuns(run)) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        // With rounds of 0.5 s and elapsed_ at 1.2, two rounds end and 0.2 is left, so the update
        // below gets 0.4. Past the cap, the reset to 0 ends the loop.
        elapsed_ = rounds < kMaxRoundsPerFrame ? elapsed_ - length : 0.0;
    }
    inner_->update(static_cast<float>(elapsed_ / length));
}

} // namespace engine
