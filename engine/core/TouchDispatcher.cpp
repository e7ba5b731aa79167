/*
 * Routes finger events and the back key to the registered layers. A new finger gets a Touch that
 * is offered to the one-by-one layers in serving order; if none swallows it, it joins a batch for
 * the all-at-once layers. Later phases go to the layers noted in the finger's entry in touches_,
 * which is keyed by id and dropped on Ended or Cancelled. Handlers can re-enter the dispatcher, so
 * loops run over copies and look the entry up again after a call.
 */
#include "engine/core/TouchDispatcher.h"

#include "engine/core/Layer.h"

#include <algorithm>

namespace engine {

namespace {

// One hidden ancestor is enough to refuse, even if the node's own flag says visible.
bool visibleWithAncestors(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool contains(const std::vector<Layer*>& layers, const Layer* layer) {
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

} // namespace

void TouchDispatcher::addTouchHandler(Layer* layer) {
    // A repeated add keeps the old order number; removing and adding again gives a newer one,
    // which moves the layer ahead of its equals in priority.
    if (!layer || isRegistered(layer)) return;
    handlers_.push_back({layer, nextOrder_++});
}

void TouchDispatcher::removeTouchHandler(Layer* layer) {
    std::erase_if(handlers_, [layer](const Handler& h) { return h.layer == layer; });
    // Live touches hold plain layer pointers, so they must be dropped here too, or a finger still
    // down would later reach a layer that may be gone. The touch entry itself stays.
    for (auto& [id, active] : touches_) {
        std::erase(active.claimedBy, layer);
        std::erase(active.allAtOnce, layer);
    }
}

void TouchDispatcher::addKeypadHandler(Layer* layer) {
    const bool known = std::any_of(keypadHandlers_.begin(), keypadHandlers_.end(),
                                   [layer](const Handler& h) { return h.layer == layer; });
    if (layer && !known) keypadHandlers_.push_back({layer, nextOrder_++});
}

void TouchDispatcher::removeKeypadHandler(Layer* layer) {
    std::erase_if(keypadHandlers_, [layer](const Handler& h) { return h.layer == layer; });
}

bool TouchDispatcher::isRegistered(const Layer* layer) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [layer](const Handler& h) { return h.layer == layer; });
}

std::vector<Ref<Layer>> TouchDispatcher::servingOrder(bool targeted) const {
    std::vector<Handler> chosen;
    for (const Handler& h : handlers_) {
        if ((h.layer->getTouchMode() == TouchMode::OneByOne) == targeted) chosen.push_back(h);
    }
    // Lower priority numbers go first, and among equals the latest registered. With A (priority 0,
    // order 1), B (0, order 2) and C (-1, order 3) the result is C, B, A.
    std::sort(chosen.begin(), chosen.end(), [](const Handler& a, const Handler& b) {
        const int pa = a.layer->getTouchPriority(), pb = b.layer->getTouchPriority();
        return pa != pb ? pa < pb : a.order > b.order;
    });
    // Handles keep every layer alive while its handlers run, even one that a
    // handler removes from the scene.
    std::vector<Ref<Layer>> layers;
    layers.reserve(chosen.size());
    for (const Handler& h : chosen) layers.emplace_back(h.layer);
    return layers;
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<TouchPoint>& points) {
    if (points.empty()) return;
    if (phase == TouchPhase::Began) {
        began(points);
    } else {
        continued(phase, points);
    }
}

void TouchDispatcher::began(const std::vector<TouchPoint>& points) {
    // Taken once for the whole batch: layers that register during it are not offered its remaining
    // points, and those that leave are caught by the isRegistered check below.
    const auto targeted = servingOrder(true);
    std::vector<Ref<Touch>> forAllAtOnce;
    for (const TouchPoint& point : points) {
        // The id is still in use by an earlier touch. That one is cancelled at its last location,
        // so its receivers see it finish before the new one starts.
        if (touches_.count(point.id)) {
            const Vec2 last = touches_[point.id].touch->getLocation();
            continued(TouchPhase::Cancelled, {{point.id, last}});
        }
        Ref<Touch> touch = Touch::create(point.id, point.location);
        touches_[point.id].touch = touch;
        for (const auto& layer : targeted) {
            // A handler may cancel or replace this touch; stop serving it then.
            auto it = touches_.find(point.id);
            if (it == touches_.end() || it->second.touch != touch) break;
            if (!isRegistered(layer) || !layer->isTouchEnabled() || !visibleWithAncestors(layer)) continue;
            if (!layer->onTouchBegan(touch)) continue;
            it = touches_.find(point.id);
            if (it == touches_.end() || it->second.touch != touch) break;
            // A layer that left inside its own onTouchBegan has already been through
            // removeTouchHandler; storing it now would leave a pointer nobody clears.
            if (!isRegistered(layer)) continue;
            it->second.claimedBy.push_back(layer);
            // Without swallowing, the claim is recorded and the next layers are still asked, so
            // one touch can have several claimers.
            if (layer->isSwallowsTouches()) {
                it->second.swallowed = true;
                break;
            }
        }
        const auto it = touches_.find(point.id);
        if (it != touches_.end() && it->second.touch == touch && !it->second.swallowed) forAllAtOnce.push_back(touch);
    }
    // Called after the loop so that an all-at-once layer gets the unswallowed touches of the event
    // in one call.
    deliverBegan(forAllAtOnce);
}

void TouchDispatcher::continued(TouchPhase phase, const std::vector<TouchPoint>& points) {
    std::vector<Delivery> forAllAtOnce;
    for (const TouchPoint& point : points) {
        auto it = touches_.find(point.id);
        if (it == touches_.end()) continue;
        const Ref<Touch> touch = it->second.touch;
        touch->moveTo(point.location);
        // Handlers can change claimedBy while it is being served, so the loop walks a copy, and
        // keep holds references to the copied layers until this point is done.
        const auto claimers = it->second.claimedBy;
        std::vector<Ref<Layer>> keep(claimers.begin(), claimers.end());
        for (Layer* layer : claimers) {
            it = touches_.find(point.id);
            if (it == touches_.end() || it->second.touch != touch) break;
            // Dropped by the layer leaving, or taken over by another layer.
            if (!contains(it->second.claimedBy, layer)) continue;
            switch (phase) {
            case TouchPhase::Moved: layer->onTouchMoved(touch); break;
            case TouchPhase::Ended: layer->onTouchEnded(touch); break;
            case TouchPhase::Cancelled: layer->onTouchCancelled(touch); break;
            case TouchPhase::Began: break;
            }
        }
        it = touches_.find(point.id);
        // The id may now belong to a newer Touch started by a handler; comparing the object, not
        // just the id, keeps that one from being erased below.
        if (it == touches_.end() || it->second.touch != touch) continue;
        if (!it->second.swallowed && !it->second.allAtOnce.empty()) {
            forAllAtOnce.push_back({touch, it->second.allAtOnce});
        }
        // Erased before the all-at-once handlers run; they are served from the layer list copied
        // into forAllAtOnce.
        if (phase != TouchPhase::Moved) touches_.erase(it);
    }
    deliverToAllAtOnce(phase, forAllAtOnce);
}

void TouchDispatcher::deliverBegan(const std::vector<Ref<Touch>>& touches) {
    if (touches.empty()) return;
    const std::vector<Touch*> raw(touches.begin(), touches.end());
    for (const auto& layer : servingOrder(false)) {
        if (!isRegistered(layer) || !layer->isTouchEnabled() || !visibleWithAncestors(layer)) continue;
        // Noted first: the handler may end or cancel these touches itself.
        for (const auto& touch : touches) {
            const auto it = touches_.find(touch->getId());
            if (it != touches_.end() && it->second.touch == touch) it->second.allAtOnce.push_back(layer);
        }
        layer->onTouchesBegan(raw);
    }
}

void TouchDispatcher::deliverToAllAtOnce(TouchPhase phase, const std::vector<Delivery>& deliveries) {
    if (deliveries.empty()) return;
    // The rest of a touch's life goes to the layers that saw it begin.
    for (const auto& layer : servingOrder(false)) {
        // Visibility is not asked again, so a registered layer hidden mid-touch still learns how
        // the touch goes on. The noted layers are only compared by address here.
        if (!isRegistered(layer)) continue;
        std::vector<Touch*> touches;
        for (const Delivery& d : deliveries) {
            if (contains(d.layers, layer)) touches.push_back(d.touch);
        }
        if (touches.empty()) continue;
        switch (phase) {
        case TouchPhase::Began: layer->onTouchesBegan(touches); break;
        case TouchPhase::Moved: layer->onTouchesMoved(touches); break;
        case TouchPhase::Ended: layer->onTouchesEnded(touches); break;
        case TouchPhase::Cancelled: layer->onTouchesCancelled(touches); break;
        }
    }
}

// Makes owner the sole receiver of a live touch and cancels it for the others. With claimers A and
// B and owner B, A gets onTouchCancelled, B gets no call and later moves go to B. A null or
// unregistered owner leaves the touch without receivers until it ends.
void TouchDispatcher::claimExclusively(Touch* touch, Layer* owner) {
    if (!touch) return;
    auto it = touches_.find(touch->getId());
    if (it == touches_.end() || it->second.touch != touch) return;
    const Ref<Touch> keep(touch);
    const auto others = it->second.claimedBy;
    it->second.claimedBy.clear();
    if (owner && isRegistered(owner)) it->second.claimedBy.push_back(owner);
    std::vector<Delivery> allAtOnce;
    if (!it->second.swallowed && !it->second.allAtOnce.empty()) allAtOnce.push_back({keep, it->second.allAtOnce});
    // The entry is fully changed before any handler is called, so one that re-enters the
    // dispatcher meets the new ownership.
    it->second.swallowed = true;
    it->second.allAtOnce.clear();
    std::vector<Ref<Layer>> layers(others.begin(), others.end());
    for (const auto& layer : layers) {
        if (layer != owner && isRegistered(layer)) layer->onTouchCancelled(touch);
    }
    deliverToAllAtOnce(TouchPhase::Cancelled, allAtOnce);
}

void TouchDispatcher::cancelAllTouches() {
    // Points are collected first because continued erases from touches_ while it works.
    std::vector<TouchPoint> points;
    for (const auto& [id, active] : touches_) points.push_back({id, active.touch->getLocation()});
    if (!points.empty()) continued(TouchPhase::Cancelled, points);
}

// Goes to each keypad layer in registration order; priority plays no part and no layer can stop
// the key. The list is copied, and a layer removed by an earlier handler is skipped.
void TouchDispatcher::dispatchBackKey() {
    std::vector<Ref<Layer>> layers;
    for (const Handler& h : keypadHandlers_) layers.emplace_back(h.layer);
    for (const auto& layer : layers) {
        const bool stillThere = std::any_of(keypadHandlers_.begin(), keypadHandlers_.end(),
                                            [&layer](const Handler& h) { return h.layer == layer.get(); });
        if (stillThere) layer->onBackKey();
    }
}

} // namespace engine
