/*
 * Turns a node from the rotation it has at the start, either by an amount or to an angle.
 */
#include "engine/actions/ActionRotate.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Ref<RotateBy> RotateBy::create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

Ref<RotateTo> RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // From 350 to 10 the difference is -340, which becomes +20: a short turn forward through 360
    // instead of a long one back.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    delta_ = diff;
}

void RotateTo::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        // In that example the turn runs up towards 370, and this last step stores 10.
        target_->setRotation(end_);
    } else {
        RotateBy::update(t);
    }
}

} // namespace engine
