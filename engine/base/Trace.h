#pragma once
// The trace: an ordered record of what the game did (scenes run, log lines,
// sounds, host calls, message boxes), kept only while a script run asks for
// it. Each event is a JSON object with "t" (game seconds) and "kind".
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

class Trace {
public:
    static Trace& get();

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // Where "t" comes from; the director installs its game clock.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Appends {"t": now, "kind": kind, ...fields}. Does nothing when disabled.
    void record(const std::string& kind, nlohmann::json fields = nlohmann::json::object());

    // Everything recorded since the last take, oldest first.
    nlohmann::json take();
    const nlohmann::json& pending() const { return events_; }

private:
    Trace() = default;
    bool enabled_ = false;
    std::function<double()> clock_;
    nlohmann::json events_ = nlohmann::json::array();
};

} // namespace engine
