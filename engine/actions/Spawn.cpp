/*
 * Runs its parts side by side, lasting as long as the longest. Each part moves from Waiting to
 * Running to Finished on its own, started by the first update and stopped once its own length is
 * over. A restart puts them all back to Waiting.
 */
#include "engine/actions/Spawn.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

namespace {

float longest(const std::vector<Ref<FiniteTimeAction>>& actions) {
    float d = 0;
    for (const auto& a : actions) d = std::max(d, a->getDuration());
    return d;
}

} // namespace

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions) {
    const auto nulls = std::erase(actions, nullptr);
    if (nulls) logWarning("actions", "Spawn: skipping %zu missing actions", static_cast<std::size_t>(nulls));
    return make<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions)
    : ActionInterval(longest(actions)), actions_(std::move(actions)), states_(actions_.size(), PartState::Waiting) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), PartState::Waiting);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // A waiting part was never started, so only running ones are stopped.
        if (states_[i] == PartState::Running) actions_[i]->stop();
        states_[i] = PartState::Finished;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const unsigned run = runs();
    const double now = static_cast<double>(t) * getDuration();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!stillRuns(run)) return;
        // A part that ended early must not be updated again while longer ones go on.
        if (states_[i] == PartState::Finished) continue;
        const Ref<FiniteTimeAction> part = actions_[i];
        if (states_[i] == PartState::Waiting) {
            part->startWithTarget(target_);
            states_[i] = PartState::Running;
        }
        const double length = part->getDuration();
        // With parts of 1 and 2 s, t = 0.5 is 1 s: the first part gets 1 and ends, the second gets
        // 0.5.
        const bool finished = t >= 1.0f || length <= 0 || now + kTimeSlack >= length;
        part->update(finished ? 1.0f : static_cast<float>(now / length));
        // Checked before the state is written: after a restart from the callback, marking this
        // part Finished would make the new run skip it.
        if (!stillRuns(run)) return;
        if (finished) {
            part->stop();
            states_[i] = PartState::Finished;
        }
    }
}

} // namespace engine
