#pragma once
// A timed action that runs a stored function once, when its duration has
// passed: the game's way of running a step after d seconds inside sequences.
#include "engine/scene/Action.h"

#include <functional>

class LambdaAction : public engine::ActionInterval {
public:
    static engine::Ref<LambdaAction> create(float duration, std::function<void()> fn);

    void update(float t) override;
    bool hasFired() const { return fired; }

private:
    LambdaAction(float duration, std::function<void()> function);

    std::function<void()> fn;
    bool fired = false;
};
