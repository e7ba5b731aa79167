/*
 * Builds a plain interval that only lets its duration pass.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

Ref<DelayTime> DelayTime::create(float duration) { return make<DelayTime>(duration); }

} // namespace engine
