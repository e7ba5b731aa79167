#include "Classes/GSEventDispatcher.h"

#include "Classes/GSEventListerner.h"

#include "engine/base/Log.h"

#include <algorithm>

GSEventDispatcher::GSEventDispatcher() : alive(std::make_shared<bool>(true)) {}

GSEventDispatcher::~GSEventDispatcher() {
    *alive = false;
    const std::vector<EventListenerInfo> records = std::move(listeners);
    listeners.clear();
    for (const EventListenerInfo& record : records) {
        if (isLive(record)) record.listener->removeDispatcher(record.eventName, this);
    }
}

void GSEventDispatcher::addEventListener(EventListenerInfo info) {
    if (!engine::check(info.listener != nullptr, "GSEventDispatcher: addEventListener without a listener")) return;
    const bool known = std::any_of(listeners.begin(), listeners.end(), [&info, this](const EventListenerInfo& r) {
        return isLive(r) && r.eventName == info.eventName && r.listener == info.listener;
    });
    if (known) return;
    GSEventListerner* listener = info.listener;
    const std::string name = info.eventName;
    listeners.push_back(std::move(info));
    listener->addDispatcher(name, this);
}

void GSEventDispatcher::removeListener(EventListenerInfo info) {
    const auto it = std::find_if(listeners.begin(), listeners.end(), [&info, this](const EventListenerInfo& r) {
        return isLive(r) && r.eventName == info.eventName && r.listener == info.listener;
    });
    if (it == listeners.end()) return;
    GSEventListerner* listener = it->listener;
    if (dispatchDepth > 0) {
        // A dispatch walks the list by position: mark now, close the gap later.
        it->listener = nullptr;
        it->callback = nullptr;
        needsCompacting = true;
    } else {
        listeners.erase(it);
    }
    // Without this the listener would keep a note of a dispatcher that may die
    // first, and reach it from its own destructor. A listener being destroyed
    // has emptied its notes already, so this finds nothing then.
    listener->removeDispatcher(info.eventName, this);
}

void GSEventDispatcher::dispatchEvent(GSEvent event) {
    const std::shared_ptr<bool> stillAlive = alive;
    ++dispatchDepth;
    // The count is read afresh at every step: records added by a callback are reached too.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const EventListenerInfo& record = listeners[i];
        if (!isLive(record) || record.eventName != event.name || !record.callback) continue;
        // A copy: the list may grow and move while the callback runs.
        const std::function<void(GSEvent)> callback = record.callback;
        callback(event);
        if (!*stillAlive) return; // a callback destroyed this dispatcher
    }
    if (--dispatchDepth == 0 && needsCompacting) compact();
}

std::size_t GSEventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners.begin(), listeners.end(), [this](const EventListenerInfo& r) { return isLive(r); }));
}

void GSEventDispatcher::compact() {
    std::erase_if(listeners, [this](const EventListenerInfo& r) { return !isLive(r); });
    needsCompacting = false;
}
