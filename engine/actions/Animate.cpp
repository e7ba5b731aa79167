/*
 * Plays a list of sprite frames by turning progress into a frame index. Missing frames are dropped
 * at construction, and the duration is the number left times the delay. The target is checked
 * twice: the start logs a target that is no sprite, and each update then leaves it alone.
 */
#include "engine/actions/Animate.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<Ref<SpriteFrame>> withoutNulls(std::vector<Ref<SpriteFrame>> frames) {
    std::erase_if(frames, [](const Ref<SpriteFrame>& f) { return !f; });
    return frames;
}
} // namespace

Ref<Animate> Animate::create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame) {
    return make<Animate>(std::move(frames), delayPerFrame);
}

Ref<Animate> Animate::create(const std::vector<std::string>& paths, float delayPerFrame) {
    std::vector<Ref<SpriteFrame>> frames;
    frames.reserve(paths.size());
    for (const std::string& path : paths) frames.push_back(SpriteFrame::create(path));
    return create(std::move(frames), delayPerFrame);
}

// The base is initialised first, so it counts the frames from a copy before the list is moved into
// frames_. A negative delay counts as 0.
Animate::Animate(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame)
    : ActionInterval(static_cast<float>(withoutNulls(frames).size()) * std::max(0.0f, delayPerFrame)),
      frames_(withoutNulls(std::move(frames))),
      delay_(std::max(0.0f, delayPerFrame)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Makes the first update of a rerun set its frame even if the index matches the last one
    // shown.
    anyShown_ = false;
    if (target && !dynamic_cast<Sprite*>(target)) {
        logWarning("actions", "Animate: the %s it runs on is no sprite; nothing is shown", target->typeName().c_str());
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite || frames_.empty()) return;
    // Frame i shows from i * delay on; t = 1 shows the last frame.
    const auto count = frames_.size();
    // With 4 frames, t = 0.5 gives index 2, and t = 1 gives 4, capped to 3. The small addition
    // keeps a t rounded to just under a frame's start from showing the frame before it.
    const auto index = std::min(count - 1, static_cast<std::size_t>(std::floor(t * static_cast<float>(count) + 1e-4f)));
    if (anyShown_ && index == shown_) return;
    sprite->setSpriteFrame(frames_[index]);
    shown_ = index;
    anyShown_ = true;
}

} // namespace engine
