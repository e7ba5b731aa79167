#pragma once
// The receiving side of named events: a screen adds it as a further base
// class. It notes every dispatcher it subscribed to, so that its destruction
// takes its records out of each of them.
#include <string>
#include <vector>

class GSEventDispatcher;

struct DispatcherInfo {
    std::string eventName;
    GSEventDispatcher* dispatcher = nullptr;
};

class GSEventListerner {
public:
    GSEventListerner() = default;
    GSEventListerner(const GSEventListerner&) = delete;
    GSEventListerner& operator=(const GSEventListerner&) = delete;
    virtual ~GSEventListerner();

    // Appends a note (no check for duplicates); the dispatcher calls it.
    void addDispatcher(const std::string& eventName, GSEventDispatcher* dispatcher);
    // Takes out the first note equal in both fields.
    void removeDispatcher(const std::string& eventName, GSEventDispatcher* dispatcher);

    std::size_t dispatcherCount() const { return dispatchers.size(); }

private:
    std::vector<DispatcherInfo> dispatchers;
};
