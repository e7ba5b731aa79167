#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Ref<CallFunc> CallFunc::create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }

void CallFunc::update(float) {
    if (fn_) fn_();
}

Ref<RemoveSelf> RemoveSelf::create() { return make<RemoveSelf>(); }

void RemoveSelf::update(float) {
    if (!target_) return;
    // The node may go with its parent's handle; keep it until we are done.
    const Ref<Node> node(target_);
    node->removeFromParent(true);
}

Ref<Hide> Hide::create() { return make<Hide>(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Ref<Show> Show::create() { return make<Show>(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

} // namespace engine
