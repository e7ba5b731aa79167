/*
 * Routes touch events and the back key to registered handlers, whose callbacks may themselves
 * change the registrations, the touches or the scene. A Began creates an entry in touches_ under
 * the finger's id and offers the touch to the one-by-one handlers, then to the all-at-once ones if
 * nobody swallowed it. Later phases read that entry to learn whom to tell, and Ended or Cancelled
 * erases it. Because of the callbacks, loops walk copies, held handles keep owners alive, and
 * registrations and entries are looked up again instead of being trusted across a call.
 */
#include "engine/input/TouchDispatcher.h"


#include <algorithm>

namespace engine {

namespace {

bool contains(const std::vector<TouchHandler*>& handlers, const TouchHandler* handler) {
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
}

} // namespace

void TouchDispatcher::addTouchHandler(TouchHandler* handler) {
    if (!handler || isRegistered(handler)) return;
    // Adding a handler twice keeps its first place, while removing and adding it again gives it a
    // newer number and so an earlier turn among equals.
    handlers_.push_back({handler, nextOrder_++});
}

void TouchDispatcher::removeTouchHandler(TouchHandler* handler) {
    std::erase_if(handlers_, [handler](const Handler& h) { return h.handler == handler; });
    // The touches hold plain pointers, so a leaving handler must go from them too. Their swallowed
    // flags stay, so a touch whose only claimer left is not offered to others.
    for (auto& [id, active] : touches_) {
        std::erase(active.claimedBy, handler);
        std::erase(active.allAtOnce, handler);
    }
}

void TouchDispatcher::addKeypadHandler(TouchHandler* handler) {
    const bool known = std::any_of(keypadHandlers_.begin(), keypadHandlers_.end(),
                                   [handler](const Handler& h) { return h.handler == handler; });
    if (handler && !known) keypadHandlers_.push_back({handler, nextOrder_++});
}

void TouchDispatcher::removeKeypadHandler(TouchHandler* handler) {
    std::erase_if(keypadHandlers_, [handler](const Handler& h) { return h.handler == handler; });
}

bool TouchDispatcher::isRegistered(const TouchHandler* handler) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [handler](const Handler& h) { return h.handler == handler; });
}

std::vector<HeldHandler> TouchDispatcher::servingOrder(bool targeted) const {
    std::vector<Handler> chosen;
    for (const Handler& h : handlers_) {
        if ((h.handler->getTouchMode() == TouchMode::OneByOne) == targeted) chosen.push_back(h);
    }
    std::sort(chosen.begin(), chosen.end(), [](const Handler& a, const Handler& b) {
        const int pa = a.handler->getTouchPriority(), pb = b.handler->getTouchPriority();
        // With handlers of priority 0, 0 and -1 registered as 1, 2 and 3, the result is 3, 2, 1.
        return pa != pb ? pa < pb : a.order > b.order;
    });
    // A handler that asks to go before others of its priority moves ahead of
    // the first of them; a plain comparison cannot say this, it is no order.
    for (std::size_t i = 1; i < chosen.size(); ++i) {
        const int priority = chosen[i].handler->getTouchPriority();
        std::size_t to = i;
        // Scans the whole run of equal priority without stopping at a refusal, so the last match
        // is the one furthest ahead. If C, B, A share a priority and A wants to precede C only,
        // the order becomes A, C, B.
        for (std::size_t j = i; j-- > 0 && chosen[j].handler->getTouchPriority() == priority;) {
            if (chosen[i].handler->isServedBefore(*chosen[j].handler)) to = j;
        }
        if (to != i) {
            const auto from = chosen.begin() + static_cast<std::ptrdiff_t>(i);
            // Rotating moves one handler forward and keeps the relative order of those it passes.
            std::rotate(chosen.begin() + static_cast<std::ptrdiff_t>(to), from, from + 1);
        }
    }
    // Handles keep every handler alive while its handlers run, even one that a
    // handler removes from the scene.
    std::vector<HeldHandler> handlers;
    handlers.reserve(chosen.size());
    for (const Handler& h : chosen) handlers.emplace_back(h.handler);
    return handlers;
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<TouchPoint>& points) {
    if (points.empty()) return;
    if (phase == TouchPhase::Began) {
        began(points);
    } else {
        continued(phase, points);
    }
}

bool TouchDispatcher::isLive(const Ref<Touch>& touch) const {
    const auto it = touches_.find(touch->getId());
    // Finger ids are reused, so a matching id is not enough: the entry must still hold this very
    // touch object.
    return it != touches_.end() && it->second.touch == touch && !it->second.dropped;
}

void TouchDispatcher::began(const std::vector<TouchPoint>& points) {
    const auto targeted = servingOrder(true);
    const std::uint64_t drops = drops_;
    std::vector<Ref<Touch>> forAllAtOnce;
    for (const TouchPoint& point : points) {
        // Also catches an id listed twice in one event. Passing the last known location makes the
        // cancel arrive with a delta of zero.
        if (touches_.count(point.id)) {
            const Vec2 last = touches_[point.id].touch->getLocation();
            continued(TouchPhase::Cancelled, {{point.id, last}});
        }
        Ref<Touch> touch = Touch::create(point.id, point.location);
        ActiveTouch& fresh = touches_[point.id];
        fresh = ActiveTouch{};
        fresh.touch = touch;
        // Down while the screen changes, or in the same event as the change:
        // meant for the old screen, so for nobody.
        if (drops_ != drops || isHoldingNewTouches()) {
            fresh.swallowed = true;
            fresh.dropped = true;
            // The entry stays in the map, so later events of this finger find it, reach nobody,
            // and the final one erases it.
            continue;
        }
        for (const auto& handler : targeted) {
            // A handler may cancel, replace or drop this touch; stop serving it then.
            if (!isLive(touch)) break;
            if (!isRegistered(handler) || !handler->isTouchEnabled() || !handler->canTakeNewTouches()) continue;
            if (!handler->onTouchBegan(touch)) continue;
            if (!isLive(touch)) break;
            // Looked up anew because the callback may have changed the map; the isLive check just
            // before ensures that this finds an entry and does not create one.
            ActiveTouch& active = touches_[point.id];
            if (!isRegistered(handler)) {
                // It claimed the touch and left (a panel a tap closes): a
                // swallowed touch still reaches nobody else.
                if (!handler->isSwallowsTouches()) continue;
                active.swallowed = true;
                break;
            }
            active.claimedBy.push_back(handler);
            if (handler->isSwallowsTouches()) {
                active.swallowed = true;
                break;
            }
        }
        // A touch claimed without swallowing comes here as well, so both kinds of handler can
        // follow it.
        if (isLive(touch) && !touches_[point.id].swallowed) forAllAtOnce.push_back(touch);
    }
    if (drops_ == drops) deliverBegan(forAllAtOnce);
}

void TouchDispatcher::continued(TouchPhase phase, const std::vector<TouchPoint>& points) {
    const std::uint64_t drops = drops_;
    std::vector<Delivery> forAllAtOnce;
    for (const TouchPoint& point : points) {
        auto it = touches_.find(point.id);
        if (it == touches_.end()) continue;
        const Ref<Touch> touch = it->second.touch;
        touch->moveTo(point.location);
        // Copied because a callback can edit the entry's own list, for example when a handler
        // leaves. The handles in keep let the remaining pointers be used until the loop ends.
        const auto claimers = it->second.claimedBy;
        std::vector<HeldHandler> keep;
        keep.reserve(claimers.size());
        for (TouchHandler* claimer : claimers) keep.emplace_back(claimer);
        for (TouchHandler* handler : claimers) {
            if (!isLive(touch)) break;
            it = touches_.find(point.id);
            // Dropped by the handler leaving, or taken over by another handler.
            if (!contains(it->second.claimedBy, handler)) continue;
            switch (phase) {
            case TouchPhase::Moved: handler->onTouchMoved(touch); break;
            case TouchPhase::Ended: handler->onTouchEnded(touch); break;
            case TouchPhase::Cancelled: handler->onTouchCancelled(touch); break;
            case TouchPhase::Began: break;
            }
        }
        // The callbacks may have erased the entry or put a new touch under this id; a newer touch
        // must not be erased in the old one's place.
        it = touches_.find(point.id);
        if (it == touches_.end() || it->second.touch != touch) continue;
        if (!it->second.swallowed && !it->second.allAtOnce.empty()) {
            forAllAtOnce.push_back({touch, it->second.allAtOnce});
        }
        // Erased before the all-at-once handlers are told, so to them the touch is already over in
        // the map; the Ref in the delivery keeps the object alive.
        if (phase != TouchPhase::Moved) touches_.erase(it);
    }
    if (drops_ == drops) deliverToAllAtOnce(phase, forAllAtOnce);
}

void TouchDispatcher::deliverBegan(const std::vector<Ref<Touch>>& touches) {
    if (touches.empty()) return;
    const std::uint64_t drops = drops_;
    // Plain pointers are enough here, as the caller's list of Refs outlives the loop.
    const std::vector<Touch*> raw(touches.begin(), touches.end());
    for (const auto& handler : servingOrder(false)) {
        if (drops_ != drops) return;
        if (!isRegistered(handler) || !handler->isTouchEnabled() || !handler->canTakeNewTouches()) continue;
        // Noted first: the handler may end or cancel these touches itself.
        for (const auto& touch : touches) {
            const auto it = touches_.find(touch->getId());
            if (it != touches_.end() && it->second.touch == touch) it->second.allAtOnce.push_back(handler);
        }
        handler->onTouchesBegan(raw);
    }
}

void TouchDispatcher::deliverToAllAtOnce(TouchPhase phase, const std::vector<Delivery>& deliveries) {
    if (deliveries.empty()) return;
    const std::uint64_t drops = drops_;
    // The rest of a touch's life goes to the handlers that saw it begin.
    for (const auto& handler : servingOrder(false)) {
        if (drops_ != drops) return;
        if (!isRegistered(handler)) continue;
        std::vector<Touch*> touches;
        for (const Delivery& d : deliveries) {
            // A handler gets only the touches it saw begin: if fingers 1 and 2 move together and
            // it was noted for 1 alone, its list holds just 1.
            if (contains(d.handlers, handler)) touches.push_back(d.touch);
        }
        if (touches.empty()) continue;
        switch (phase) {
        case TouchPhase::Began: handler->onTouchesBegan(touches); break;
        case TouchPhase::Moved: handler->onTouchesMoved(touches); break;
        case TouchPhase::Ended: handler->onTouchesEnded(touches); break;
        case TouchPhase::Cancelled: handler->onTouchesCancelled(touches); break;
        }
    }
}

void TouchDispatcher::claimExclusively(Touch* touch, TouchHandler* owner) {
    if (!touch) return;
    const Ref<Touch> keep(touch);
    if (!isLive(keep)) return;
    auto it = touches_.find(touch->getId());
    const auto others = it->second.claimedBy;
    it->second.claimedBy.clear();
    // With a null or unregistered owner the list stays empty, and since the touch is marked
    // swallowed below, the rest of it reaches nobody.
    if (owner && isRegistered(owner)) it->second.claimedBy.push_back(owner);
    std::vector<Delivery> allAtOnce;
    if (!it->second.swallowed && !it->second.allAtOnce.empty()) allAtOnce.push_back({keep, it->second.allAtOnce});
    // The new ownership is complete before any cancel goes out, so a handler that calls back in
    // from its cancel sees the final state.
    it->second.swallowed = true;
    it->second.allAtOnce.clear();
    std::vector<HeldHandler> handlers;
    handlers.reserve(others.size());
    for (TouchHandler* other : others) handlers.emplace_back(other);
    for (const auto& handler : handlers) {
        if (handler.get() != owner && isRegistered(handler.get())) handler->onTouchCancelled(touch);
    }
    deliverToAllAtOnce(TouchPhase::Cancelled, allAtOnce);
}

void TouchDispatcher::cancelAllTouches() {
    std::vector<TouchPoint> points;
    // Collected first, since continued erases entries from the map as it goes.
    for (const auto& [id, active] : touches_) points.push_back({id, active.touch->getLocation()});
    if (!points.empty()) continued(TouchPhase::Cancelled, points);
}

void TouchDispatcher::dropTouchesInProgress() {
    ++drops_;
    // Entries are marked and not erased: the fingers are still down, and their coming moves and
    // ends must find an entry that leads to nobody.
    for (auto& [id, active] : touches_) {
        active.claimedBy.clear();
        active.allAtOnce.clear();
        active.swallowed = true;
        active.dropped = true;
    }
}

void TouchDispatcher::holdNewTouches(double seconds) {
    // The longer hold wins and holds do not add up: asking for 0.3 with 0.5 left keeps 0.5.
    if (seconds > holdSeconds_) holdSeconds_ = seconds;
}

void TouchDispatcher::advance(double seconds) {
    // Stops at zero, so a frame of 1.0 with 0.25 left ends the hold and leaves no debt for the
    // next one.
    if (seconds > 0) holdSeconds_ = std::max(0.0, holdSeconds_ - seconds);
}

void TouchDispatcher::dispatchBackKey() {
    std::vector<HeldHandler> handlers;
    handlers.reserve(keypadHandlers_.size());
    const Handler* alone = nullptr;
    for (const Handler& h : keypadHandlers_) {
        // The higher order number is the later registration: of two takers numbered 4 and 7, the
        // one with 7 gets the key.
        if (h.handler->takesBackKeyAlone() && (!alone || h.order > alone->order)) alone = &h;
    }
    if (alone) {
        handlers.emplace_back(alone->handler);
    } else {
        for (const Handler& h : keypadHandlers_) handlers.emplace_back(h.handler);
    }
    for (const auto& handler : handlers) {
        // An earlier handler's onBackKey may have removed this one; its handle keeps it alive, but
        // it should no longer hear the key.
        const bool stillThere = std::any_of(keypadHandlers_.begin(), keypadHandlers_.end(),
                                            [&handler](const Handler& h) { return h.handler == handler.get(); });
        if (stillThere) handler->onBackKey();
    }
}

} // namespace engine
