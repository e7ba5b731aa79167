/*
 * Turns the path of one touch into a tap, a forward or backward swipe, or nothing. began picks the
 * touch, moved adds up its path and ends the tracking once it is a swipe, so the later end of that
 * touch is ignored.
 */
#include "Classes/ZuCenterSwipe.h"

#include <algorithm>

void ZuCenterSwipe::setArea(engine::Rect centre, float threshold) {
    centerRect = centre;
    swipeThreshold = threshold;
}

void ZuCenterSwipe::began(const std::vector<engine::Touch*>& touches) {
    if (isTracking || touches.empty()) return;
    engine::Touch* touch = touches.front();
    if (!centerRect.contains(touch->getLocation())) return;
    trackedTouch = touch;
    dragDistance = 0;
    isTracking = true;
}

ZuCenterSwipe::Gesture ZuCenterSwipe::moved(const std::vector<engine::Touch*>& touches) {
    engine::Touch* touch = trackedAmong(touches);
    if (!touch) return Gesture::None;
    const engine::Vec2 previous = touch->getPreviousLocation(), now = touch->getLocation();
    // The path is summed, not the distance from the start: with a threshold of 50, steps of 30 and
    // 25 make a swipe even if the finger came back.
    dragDistance += now.distance(previous);
    if (dragDistance <= swipeThreshold) return Gesture::None;
    endTracking();
    return previous.x - now.x > 0 ? Gesture::Forward : Gesture::Back;
}

ZuCenterSwipe::Gesture ZuCenterSwipe::ended(const std::vector<engine::Touch*>& touches) {
    engine::Touch* touch = trackedAmong(touches);
    if (!touch) return Gesture::None;
    const engine::Vec2 at = touch->getLocation();
    endTracking();
    // endTracking leaves dragDistance alone, so it still holds the path here. A path exactly as
    // long as the threshold is neither tap nor swipe.
    return dragDistance < swipeThreshold && centerRect.contains(at) ? Gesture::Tap : Gesture::None;
}

void ZuCenterSwipe::cancelled(const std::vector<engine::Touch*>& touches) {
    if (trackedAmong(touches)) endTracking();
}

engine::Touch* ZuCenterSwipe::trackedAmong(const std::vector<engine::Touch*>& touches) const {
    if (!isTracking) return nullptr;
    const auto it = std::find(touches.begin(), touches.end(), trackedTouch.get());
    return it == touches.end() ? nullptr : *it;
}

void ZuCenterSwipe::endTracking() {
    isTracking = false;
    trackedTouch = nullptr;
}
