#pragma once
// Cosine and sine of an angle in degrees, exact at whole quarter turns: a
// skeleton at rest is mostly upright, and cos(90°) computed in float is not 0,
// which would tilt upright parts by a hair and shift their pixels.
#include <cmath>
#include <numbers>

namespace engine {

struct CosSin {
    float cos = 1, sin = 0;
};

inline CosSin cosSinDegrees(float degrees) {
    const float quarters = degrees / 90.0f;
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e6f) {
        switch (static_cast<int>(std::fmod(quarters, 4.0f) + 4) % 4) {
        case 0: return {1, 0};
        case 1: return {0, 1};
        case 2: return {-1, 0};
        default: return {0, -1};
        }
    }
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
}

} // namespace engine
