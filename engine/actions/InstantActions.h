#pragma once
// Actions that happen at once: in a sequence they run when their turn comes,
// run on their own they happen on the node's next frame.
#include "engine/scene/Action.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
public:
    static Ref<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// Removes the node from its parent, stopping its actions and schedules.
class RemoveSelf : public ActionInstant {
public:
    static Ref<RemoveSelf> create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Ref<Hide> create();
    void update(float t) override;
};

class Show : public ActionInstant {
public:
    static Ref<Show> create();
    void update(float t) override;
};

} // namespace engine
