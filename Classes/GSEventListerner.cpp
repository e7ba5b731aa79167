/*
 * Keeps the listener's half of the two-way link with dispatchers: a note is added per
 * subscription, and the destructor uses the notes to withdraw its records.
 */
#include "Classes/GSEventListerner.h"

#include "Classes/GSEventDispatcher.h"

#include <algorithm>

GSEventListerner::~GSEventListerner() {
    // Emptied first, so the dispatchers' calls back into removeDispatcher find nothing.
    const std::vector<DispatcherInfo> notes = std::move(dispatchers);
    // A moved-from vector has unspecified contents; clearing it makes the list surely empty before
    // the calls back arrive.
    dispatchers.clear();
    for (const DispatcherInfo& note : notes) note.dispatcher->removeListener({note.eventName, this, {}});
}

void GSEventListerner::addDispatcher(const std::string& eventName, GSEventDispatcher* dispatcher) {
    dispatchers.push_back({eventName, dispatcher});
}

void GSEventListerner::removeDispatcher(const std::string& eventName, GSEventDispatcher* dispatcher) {
    const auto it = std::find_if(dispatchers.begin(), dispatchers.end(), [&](const DispatcherInfo& note) {
        return note.eventName == eventName && note.dispatcher == dispatcher;
    });
    if (it != dispatchers.end()) dispatchers.erase(it);
}
