#pragma once
// A slot of a skeleton file: the bone it hangs on, its setup colour and
// attachment, and how it blends. The order of the slots is the setup draw
// order, first drawn first.
#include "engine/skeleton/model/SkeletonColor.h"

#include <string>

namespace engine {

enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int bone = 0;
    SkeletonColor color;
    // Two-colour tint: the colour dark texels take (alpha unused).
    bool hasDark = false;
    SkeletonColor dark{0, 0, 0, 1};
    std::string attachment; // the setup attachment's entry name; empty for none
    SlotBlend blend = SlotBlend::Normal;
};

} // namespace engine
