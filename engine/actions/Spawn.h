#pragma once
// Runs finite actions side by side; it lasts as long as the longest. Each
// part gets exactly t = 1 once, when its own time is up.
#include "engine/scene/Action.h"

#include <cstdint>
#include <vector>

namespace engine {

class Spawn : public ActionInterval {
public:
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    template <class A, class B, class... Rest>
    static Ref<Spawn> create(Ref<A> first, Ref<B> second, Ref<Rest>... rest) {
        return create(std::vector<Ref<FiniteTimeAction>>{std::move(first), std::move(second), std::move(rest)...});
    }
    explicit Spawn(std::vector<Ref<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    enum class PartState : std::uint8_t { Waiting, Running, Finished };
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<PartState> states_;
};

} // namespace engine
