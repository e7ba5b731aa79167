#pragma once
// A node's timed callback (Node::schedule): called every interval seconds,
// repeat + 1 times in all, first after its delay. The node owns its timers;
// the scheduler's frame holds them while they fire.
#include <functional>
#include <limits>
#include <string>

namespace engine {

inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

struct Timer {
    std::string key;
    std::function<void(float)> fn;
    float interval = 0;
    unsigned repeat = kRepeatForever;  // calls left after the next one
    float delay = 0;
    double phase = 0;      // time towards the next call
    double sinceCall = 0;  // handed to the callback
    bool first = true;
    bool cancelled = false;
};

} // namespace engine
