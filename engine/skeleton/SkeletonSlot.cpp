/*
 * Averages a slot's vertices into one point, each vertex counting equally.
 */
#include "engine/skeleton/SkeletonSlot.h"

namespace engine {

Vec2 SkeletonSlot::center() const {
    if (vertices.empty()) return {};
    Vec2 sum;
    for (const Vec2& v : vertices) sum = sum + v;
    return sum * (1.0f / static_cast<float>(vertices.size()));
}

} // namespace engine
