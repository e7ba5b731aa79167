/*
 * Wraps an interval action and feeds it a curved progress value in place of the linear one. The
 * factories check their arguments before building the wrapper, which takes its duration from the
 * inner action at construction. Start, stop and update pass through to the inner action, with
 * ease() supplying the curve on the way.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

namespace {

template <class T>
Ref<T> makeEase(Ref<ActionInterval> inner, float rate, const char* name) {
    if (!inner) {
        logWarning("actions", "%s: no inner action", name);
        return nullptr;
    }
    // Written as a negation so that a NaN rate is caught too; a rate of 0 would make EaseOut
    // divide by zero.
    if (!(rate > 0)) {
        logWarning("actions", "%s: rate %g is not positive, using 1", name, static_cast<double>(rate));
        rate = 1;
    }
    return make<T>(std::move(inner), rate);
}

} // namespace

ActionEase::ActionEase(Ref<ActionInterval> inner, float rate)
    : ActionInterval(inner ? inner->getDuration() : 0), inner_(std::move(inner)), rate_(rate) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // At the end the curve is skipped, so the inner action gets exactly 1 whatever pow rounds to.
    if (inner_) inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

Ref<EaseIn> EaseIn::create(Ref<ActionInterval> inner, float rate) {
    return makeEase<EaseIn>(std::move(inner), rate, "EaseIn");
}

float EaseIn::ease(float t) const { return std::pow(t, getRate()); }

Ref<EaseOut> EaseOut::create(Ref<ActionInterval> inner, float rate) {
    return makeEase<EaseOut>(std::move(inner), rate, "EaseOut");
}

float EaseOut::ease(float t) const { return std::pow(t, 1.0f / getRate()); }

Ref<EaseInOut> EaseInOut::create(Ref<ActionInterval> inner, float rate) {
    return makeEase<EaseInOut>(std::move(inner), rate, "EaseInOut");
}

float EaseInOut::ease(float t) const {
    // With rate 2, t = 0.25 gives u = 0.5 and 0.125; t = 0.75 gives u = 1.5 and 0.875, the mirror
    // image.
    const float u = t * 2;
    if (u < 1) return 0.5f * std::pow(u, getRate());
    return 1.0f - 0.5f * std::pow(2.0f - u, getRate());
}

} // namespace engine
