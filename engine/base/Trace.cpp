/*
 * Collects events in one process-wide array until take() hands them over and starts a new one.
 */
#include "engine/base/Trace.h"

namespace engine {

Trace& Trace::get() {
    static Trace trace;
    return trace;
}

void Trace::record(const std::string& kind, nlohmann::json fields) {
    if (!enabled_) return;
    nlohmann::json event = nlohmann::json::object();
    event["t"] = clock_ ? clock_() : 0.0;
    event["kind"] = kind;
    if (fields.is_object()) {
        // Copied last, so a field named "t" or "kind" replaces the standard one.
        for (auto& [key, value] : fields.items()) event[key] = std::move(value);
    }
    events_.push_back(std::move(event));
}

nlohmann::json Trace::take() {
    nlohmann::json out = std::move(events_);
    // Moving leaves a null value behind; this keeps pending() an array.
    events_ = nlohmann::json::array();
    return out;
}

} // namespace engine
