#include "engine/actions/ActionMove.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

Ref<MoveTo> MoveTo::create(float duration, Vec2 position) { return make<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t >= 1.0f ? end_ : start_ + delta_ * t);
}

} // namespace engine
