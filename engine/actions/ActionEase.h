#pragma once
// Ease actions reshape the progress of an inner interval action with the
// usual power curves: in t^rate, out t^(1/rate), in-out rising like "in" to
// the middle and finishing like "out". Each maps 0 to 0 and 1 to exactly 1.
#include "engine/scene/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ActionEase(Ref<ActionInterval> inner, float rate);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInner() const { return inner_; }
    float getRate() const { return rate_; }

protected:
    virtual float ease(float t) const = 0;

private:
    Ref<ActionInterval> inner_;
    float rate_;
};

class EaseIn : public ActionEase {
public:
    static Ref<EaseIn> create(Ref<ActionInterval> inner, float rate);
    using ActionEase::ActionEase;

protected:
    float ease(float t) const override;
};

class EaseOut : public ActionEase {
public:
    static Ref<EaseOut> create(Ref<ActionInterval> inner, float rate);
    using ActionEase::ActionEase;

protected:
    float ease(float t) const override;
};

class EaseInOut : public ActionEase {
public:
    static Ref<EaseInOut> create(Ref<ActionInterval> inner, float rate);
    using ActionEase::ActionEase;

protected:
    float ease(float t) const override;
};

} // namespace engine
