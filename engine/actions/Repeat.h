#pragma once
// Repeats an action: Repeat a number of times (each round ends with t = 1 and
// the time left over starts the next), RepeatForever until stopped.
#include "engine/scene/Action.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Ref<Repeat> create(Ref<FiniteTimeAction> action, unsigned times);
    Repeat(Ref<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Ref<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned finished_ = 0;  // rounds done
    bool innerStarted_ = false;
};

class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(Ref<ActionInterval> action);
    explicit RepeatForever(Ref<ActionInterval> action) : inner_(std::move(action)) {}

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    Ref<ActionInterval> inner_;
    double elapsed_ = 0;  // in the current round
};

} // namespace engine
