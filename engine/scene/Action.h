#pragma once
// The action system's base classes. An action runs on one node at a time: the
// node calls startWithTarget when the action is run, step(dt) once per frame
// while the node is in the running scene, and stop() when the action is done
// or stopped. Actions are made by static create(...) functions returning Ref.
#include "engine/base/Ref.h"

namespace engine {

class Node;

// Containers work out their parts' progress from their own float progress;
// this much rounding (seconds) still counts as a part's end.
inline constexpr double kTimeSlack = 1e-5;

class Action : public RefCounted {
public:
    ~Action() override = default;

    // Binds the action to its node and resets its progress, so an action can
    // be run again after it finished.
    virtual void startWithTarget(Node* target);
    // Lets go of the node; the action does nothing more until started again.
    virtual void stop();
    virtual bool isDone() const;
    // Called once per frame with the frame time.
    virtual void step(float dt);
    // Applies progress t in [0, 1]; interval actions get exactly 1 at the end.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Changes whenever the action is started or stopped: a container that
    // calls into a part can tell afterwards whether a callback stopped or
    // restarted it.
    unsigned runs() const { return runs_; }
    bool stillRuns(unsigned run) const { return runs_ == run && target_ != nullptr; }

    Node* target_ = nullptr;

private:
    int tag_ = -1;
    unsigned runs_ = 0;
};

// An action with a known length; the parts of sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    void setDuration(float d) { duration_ = d; }

private:
    float duration_;
};

// Runs over a duration. step() accumulates the elapsed time and calls
// update(min(1, elapsed / duration)); the last step delivers exactly 1.0f. A
// zero or negative duration completes on the first step with update(1).
class ActionInterval : public FiniteTimeAction {
public:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }

private:
    double elapsed_ = 0;
    bool done_ = false;
};

// Happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant() : FiniteTimeAction(0) {}

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

} // namespace engine
