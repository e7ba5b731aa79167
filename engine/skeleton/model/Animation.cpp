/*
 * Finds the event keys in a time window by binary search, so they must be sorted by time.
 */
#include "engine/skeleton/model/Animation.h"


#include <algorithm>
#include <cmath>

namespace engine {

void Animation::collectEvents(float after, float upTo, std::vector<const SkeletonEvent*>& out) const {
    // Strictly later than after: a key at 1.0 belongs to (0.5, 1.0], not to (1.0, 1.5].
    auto it = std::upper_bound(events.begin(), events.end(), after,
                               [](float t, const EventKey& k) { return t < k.event.time; });
    for (; it != events.end() && it->event.time <= upTo; ++it) out.push_back(&it->event);
}

} // namespace engine
