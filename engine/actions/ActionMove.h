#pragma once
// Moves a node's position over a duration. Moves add up: each step applies
// only this action's change since its last step, so two moves running at
// once on one node (a glide beside a hop) both take effect, and a position
// set by hand mid-move shifts the rest of the move. A lone move is exact.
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
    // Where the move starts, with everything else that moved the node since.
    Vec2 start_;
    Vec2 delta_;
    // Nobody else has moved the node since the action started.
    bool alone() const { return start_ == origin_; }
    // Sets the node to start_ + offset after folding in other moves.
    void placeAt(Vec2 offset, const Vec2* exact = nullptr);

private:
    Vec2 origin_;   // the node's position when the action started
    Vec2 lastSet_;  // where this action last put the node
};

// Moves to a position; a lone move ends exactly on it, a move that others
// shared ends shifted by what they added.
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
