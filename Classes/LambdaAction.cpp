#include "Classes/LambdaAction.h"

#include <cmath>

engine::Ref<LambdaAction> LambdaAction::create(float duration, std::function<void()> fn) {
    return engine::Ref<LambdaAction>(new LambdaAction(duration, std::move(fn)));
}

LambdaAction::LambdaAction(float duration, std::function<void()> function)
    : engine::ActionInterval(duration), fn(std::move(function)) {}

void LambdaAction::update(float t) {
    if (fired || std::fabs(t - 1.0f) >= 0.00001f) return;
    fired = true;
    // Move the function out first: it may stop this action or free its node,
    // and what it captured is released as soon as it has run.
    auto run = std::move(fn);
    fn = nullptr;
    if (run) run();
}
