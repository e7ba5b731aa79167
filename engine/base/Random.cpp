/*
 * Returns the fixed seed while one is set, otherwise the current time, read anew on each call.
 */
#include "engine/base/Random.h"

#include <ctime>

namespace engine {
namespace {
std::optional<long> g_fixedSeed;
}

long startupSeed() { return g_fixedSeed ? *g_fixedSeed : static_cast<long>(std::time(nullptr)); }

void setStartupSeed(std::optional<long> seed) { g_fixedSeed = seed; }

} // namespace engine
