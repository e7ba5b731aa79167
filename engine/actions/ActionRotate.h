#pragma once
// Turns a node; positive degrees turn clockwise.
#include "engine/scene/Action.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static Ref<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0;
    float delta_;
};

// Turns to an angle the short way round (at most half a turn).
class RotateTo : public RotateBy {
public:
    static Ref<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    void startWithTarget(Node* target) override;
    // Ends on the angle as given, not on an equal one a turn away.
    void update(float t) override;

private:
    float end_;
};

} // namespace engine
