/*
 * Scales a node on both axes in a straight line from the scales read at the start.
 */
#include "engine/actions/ActionScale.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<ScaleTo> ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // The end values are set directly, since start + (end - start) can miss them by a rounding
    // error.
    if (t >= 1.0f) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

} // namespace engine
