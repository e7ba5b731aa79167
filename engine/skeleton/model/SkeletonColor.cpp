/*
 * Reads colours written as hex text, two digits per channel, and rejects the whole text if any
 * digit is bad.
 */
#include "engine/skeleton/model/SkeletonColor.h"

namespace engine {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<SkeletonColor> SkeletonColor::fromHex(std::string_view text) {
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Starting at 1 leaves alpha opaque when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Dividing by 255 makes "FF" exactly 1; "80" gives 128/255, about 0.502.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return SkeletonColor{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace engine
