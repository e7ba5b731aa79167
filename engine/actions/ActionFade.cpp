/*
 * Fades in a straight line from the opacity read at the start to a fixed end value.
 */
#include "engine/actions/ActionFade.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Ref<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) { return make<FadeTo>(duration, opacity); }
Ref<FadeIn> FadeIn::create(float duration) { return make<FadeIn>(duration); }
Ref<FadeOut> FadeOut::create(float duration) { return make<FadeOut>(duration); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 200 to 0, t = 0.25 gives 150.
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // Clamped before the cast, as a t outside 0 to 1 could give a value that a byte cannot hold.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 255.0f))));
}

} // namespace engine
