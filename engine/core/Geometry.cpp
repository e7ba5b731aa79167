#include "engine/core/Geometry.h"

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
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv,
            (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
