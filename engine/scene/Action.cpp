/*
 * Keeps the run state of actions: starting binds a node and clears progress, each step turns frame
 * time into a call to update, and losing the target makes interval and instant steps do nothing.
 */
#include "engine/scene/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runs_;
}

void Action::stop() {
    target_ = nullptr;
    ++runs_;
}

bool Action::isDone() const { return true; }
void Action::step(float) {}
void Action::update(float) {}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_ || !target_) return;
    const float duration = getDuration();
    if (duration <= 0) {
        done_ = true;
        update(1.0f);
        return;
    }
    elapsed_ += dt;
    // The elapsed time is summed in double, so n steps of d / n reach 1.
    const float t = elapsed_ >= duration ? 1.0f : static_cast<float>(elapsed_ / duration);
    // Stored before update, whose callbacks may restart the action; written afterwards, it would
    // overwrite the fresh done_ flag.
    done_ = t >= 1.0f;
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_ || !target_) return;
    done_ = true;
    update(1.0f);
}

} // namespace engine
