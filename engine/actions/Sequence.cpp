/*
 * Plays its parts in order on one shared timeline. The constructor lays out each part's start
 * time, and update() turns progress into seconds, finishes the parts that are due and gives the
 * current one its share. current_ and currentStarted_ hold the place between frames, so a part is
 * started only when its turn comes and sees the node as earlier parts left it.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Ref<FiniteTimeAction>> withoutNulls(std::vector<Ref<FiniteTimeAction>> actions, const char* name) {
    const auto nulls = std::erase(actions, nullptr);
    if (nulls) logWarning("actions", "%s: skipping %zu missing actions", name, static_cast<std::size_t>(nulls));
    return actions;
}

float totalDuration(const std::vector<Ref<FiniteTimeAction>>& actions) {
    double total = 0;
    // A negative duration counts as 0, here as in the start times and in update(), so the three
    // agree.
    for (const auto& a : actions) total += std::max(a->getDuration(), 0.0f);
    return static_cast<float>(total);
}

} // namespace

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return make<Sequence>(withoutNulls(std::move(actions), "Sequence"));
}

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
    double start = 0;
    for (const auto& a : actions_) {
        starts_.push_back(start);
        start += std::max(a->getDuration(), 0.0f);
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const unsigned run = runs();
    const double now = static_cast<double>(t) * getDuration();
    while (current_ < actions_.size() && stillRuns(run)) {
        // A handle of its own keeps the part alive while its callback runs.
        const Ref<FiniteTimeAction> part = actions_[current_];
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        const double length = std::max(part->getDuration(), 0.0f);
        // With parts of 1, 0 and 2 s, t = 0.5 is 1.5 s: the first part ends, the instant one runs,
        // and the third gets 0.5 / 2 = 0.25.
        if (t >= 1.0f || length <= 0 || now + kTimeSlack >= start + length) {
            part->update(1.0f);
            // The part's callback may have stopped or restarted this sequence.
            if (!stillRuns(run)) return;
            part->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // The slack can end a part slightly early, with now still before the next start; the max
        // keeps progress from going negative.
        part->update(static_cast<float>(std::max(now - start, 0.0) / length));
        return;
    }
}

} // namespace engine
