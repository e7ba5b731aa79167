#pragma once
// Moves a node's position over a duration.
#include "engine/scene/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves by a fixed offset from wherever the node is when the action starts.
class MoveBy : public ActionInterval {
public:
    static Ref<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    Vec2 delta_;
};

// Moves to a position; ends exactly on it.
class MoveTo : public MoveBy {
public:
    static Ref<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
};

} // namespace engine
