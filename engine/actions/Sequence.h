#pragma once
// Runs finite actions one after the other. Each part gets exactly t = 1 when
// its time is up, and the time left over in that frame goes to the next part,
// so instant and zero-length parts that fall due together all run in the same
// frame, in order.
#include "engine/scene/Action.h"

#include <vector>

namespace engine {

class Sequence : public ActionInterval {
public:
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    template <class A, class B, class... Rest>
    static Ref<Sequence> create(Ref<A> first, Ref<B> second, Ref<Rest>... rest) {
        return create(std::vector<Ref<FiniteTimeAction>>{std::move(first), std::move(second), std::move(rest)...});
    }
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<double> starts_;  // start time of each part
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
