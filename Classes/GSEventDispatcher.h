#pragma once
// The sending side of named events: a widget adds it as a further base class
// next to its engine node. Each record names an event, the listener that
// asked for it and the callback to call. Dispatcher and listener know each
// other: whichever is destroyed first takes itself out of the other's list,
// so no callback reaches a destroyed listener.
//
// Callbacks may do anything: subscribe, unsubscribe, destroy their listener
// or even this dispatcher. A record taken out during a dispatch is only
// marked and compacted once the outermost dispatch is over, so no record is
// skipped or visited twice.
#include "Classes/GSEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GSEventListerner;

struct EventListenerInfo {
    std::string eventName;
    GSEventListerner* listener = nullptr;
    std::function<void(GSEvent)> callback; // may be empty: such a record is skipped
};

class GSEventDispatcher {
public:
    GSEventDispatcher();
    GSEventDispatcher(const GSEventDispatcher&) = delete;
    GSEventDispatcher& operator=(const GSEventDispatcher&) = delete;
    virtual ~GSEventDispatcher();

    // Nothing happens when this listener already has a record for this name
    // (the new callback is dropped). A record without a listener is refused.
    void addEventListener(EventListenerInfo info);
    // Takes out the first record with the same name and listener (the
    // callback is not compared), and the listener's matching note of it.
    void removeListener(EventListenerInfo info);
    // Calls, in order, every record of the event's name with a callback,
    // including records added meanwhile.
    void dispatchEvent(GSEvent event);

    // The number of records in effect.
    std::size_t listenerCount() const;

private:
    bool isLive(const EventListenerInfo& record) const { return record.listener != nullptr; }
    void compact();

    std::vector<EventListenerInfo> listeners;
    int dispatchDepth = 0;
    bool needsCompacting = false;
    // False once destroyed; a dispatch in progress checks it after each
    // callback, in case one of them destroyed this dispatcher.
    std::shared_ptr<bool> alive;
};
