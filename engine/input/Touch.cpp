/*
 * Makes a counted touch whose previous and start locations equal its first.
 */
#include "engine/input/Touch.h"

namespace engine {

Ref<Touch> Touch::create(int id, Vec2 location) { return make<Touch>(id, location); }

} // namespace engine
