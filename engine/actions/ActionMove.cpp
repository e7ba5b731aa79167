/*
 * Moves a node by re-reading its position at each step, so that changes made by others are kept.
 */
#include "engine/actions/ActionMove.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = origin_ = lastSet_ = target->getPosition();
}

void MoveBy::placeAt(Vec2 offset, const Vec2* exact) {
    if (!target_) return;
    // If this action last set x = 30 and finds 35, the start shifts by 5 and the rest of the move
    // with it.
    start_ = start_ + (target_->getPosition() - lastSet_);
    lastSet_ = (exact && alone()) ? *exact : start_ + offset;
    target_->setPosition(lastSet_);
}

void MoveBy::update(float t) { placeAt(delta_ * t); }

Ref<MoveTo> MoveTo::create(float duration, Vec2 position) { return make<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out at each start, so a rerun from another place still heads for end_.
    delta_ = end_ - start_;
}

void MoveTo::update(float t) { placeAt(delta_ * t, t >= 1.0f ? &end_ : nullptr); }

} // namespace engine
