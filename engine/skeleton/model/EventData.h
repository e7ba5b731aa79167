#pragma once
// Events: what a skeleton file declares (the defaults) and what a listener
// hears when an animation passes one of its event keys.
#include <string>

namespace engine {

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One event as it fires: its name and values (the key's own, else the
// declared defaults) and its time in the animation, seconds.
struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float time = 0;
};

} // namespace engine
