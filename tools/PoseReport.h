#pragma once
// Poses a skeleton the way the official runtime's pose printer does and
// gives the same JSON shape (see the README's skeleton_pose section):
// every animation alone at each tenth of a second and at its end, each
// animation's looping run at 30 frames a second, its events looping and
// once, and optionally a mix from one animation to another. Numbers are
// rounded to four decimals.
#include "engine/base/Ref.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {
class SkeletonData;
}

namespace posereport {

struct Options {
    std::string skin;                    // empty: the skin a new pose shows
    std::optional<std::pair<std::string, std::string>> mix; // from, to
    float scale = 1;
};

// The report; a skin or an animation of the mix the skeleton lacks gives
// nothing (the name is in error).
std::optional<nlohmann::json> report(const engine::Ref<engine::SkeletonData>& data, const Options& options,
                                     std::string& error);

} // namespace posereport
