#pragma once
// Frame animation: shows the frames on the target sprite one after another,
// each for delayPerFrame seconds; the last frame stays when it ends. The
// target must be a Sprite (anything else is left alone, logged). Wrap it in
// RepeatForever to loop.
#include "engine/scene/Action.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

class Animate : public ActionInterval {
public:
    static Ref<Animate> create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame);
    // Each picture file whole; files that cannot be loaded are left out (logged).
    static Ref<Animate> create(const std::vector<std::string>& paths, float delayPerFrame);
    Animate(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delay_; }

private:
    std::vector<Ref<SpriteFrame>> frames_;
    float delay_;
    std::size_t shown_ = 0;
    bool anyShown_ = false;
};

} // namespace engine
