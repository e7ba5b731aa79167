#pragma once
// Does nothing for a while; the pause between the parts of a sequence.
#include "engine/scene/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static Ref<DelayTime> create(float duration);
    using ActionInterval::ActionInterval;
};

} // namespace engine
