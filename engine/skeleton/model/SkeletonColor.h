#pragma once
// A colour with straight alpha, each channel 0..1, as skeleton files write
// them: the slot, attachment and keyed colours that multiply into what a
// part is drawn with.
#include <optional>
#include <string_view>

namespace engine {

struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;

    SkeletonColor operator*(const SkeletonColor& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const SkeletonColor&) const = default;

    // "RRGGBBAA" or "RRGGBB" (alpha 1); nothing for any other text.
    static std::optional<SkeletonColor> fromHex(std::string_view text);
};

} // namespace engine
