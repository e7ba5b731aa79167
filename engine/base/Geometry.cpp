/*
 * Builds, combines and inverts 2-D affine transforms and maps boxes through them. Results are
 * returned as new values, so nothing here changes its operands.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,
            a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverted() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) {
        // A node squashed to nothing covers no point: map everything far away
        // so hit tests against it fail instead of hitting its origin.
        constexpr float far = std::numeric_limits<float>::lowest();
        return {0, 0, 0, 0, far, far};
    }
    // Scale 2 with a shift of 10 has det 4: the inverse scales by 0.5 and shifts by -5, so 14 goes
    // back to 2.
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv,
            (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// All four corners are needed because a rotation can make any of them the extreme. A quarter turn
// left of a 4 by 2 box gives origin (-2, 0) and size 2 by 4.
Rect Affine::boundsOf(Size size) const {
    const Vec2 corners[] = {apply({0, 0}), apply({size.width, 0}), apply({0, size.height}),
                            apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
