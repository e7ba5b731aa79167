#pragma once
// Scales a node to a uniform scale or to separate x and y scales.
#include "engine/scene/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

} // namespace engine
