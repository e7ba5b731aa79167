#pragma once
// Fades a node's own opacity (it does not cascade to children). FadeIn and
// FadeOut go from the opacity the node has when they start to 255 and to 0.
#include "engine/scene/Action.h"

#include <cstdint>

namespace engine {

class FadeTo : public ActionInterval {
public:
    static Ref<FadeTo> create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

class FadeIn : public FadeTo {
public:
    static Ref<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static Ref<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace engine
