#pragma once
// The seed the game hands to srand48 at start-up: the current time in seconds,
// unless the runner fixed one (--seed) for a reproducible run.
#include <optional>

namespace engine {

long startupSeed();
void setStartupSeed(std::optional<long> seed);

} // namespace engine
