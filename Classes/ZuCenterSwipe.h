#pragma once
// The letter page's one followed touch: a touch that begins in the centre
// rectangle is followed until it ends. Once its path is longer than the swipe
// threshold it is a swipe, told by its last step (a finger moving left turns
// forward); one that ends shorter, inside the rectangle, is a tap. A
// cancelled touch (the app went to the background) is neither.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

#include <vector>

class ZuCenterSwipe {
public:
    enum class Gesture { None, Tap, Forward, Back };

    void setArea(engine::Rect centre, float threshold);

    void began(const std::vector<engine::Touch*>& touches);
    Gesture moved(const std::vector<engine::Touch*>& touches);
    Gesture ended(const std::vector<engine::Touch*>& touches);
    void cancelled(const std::vector<engine::Touch*>& touches);

private:
    engine::Touch* trackedAmong(const std::vector<engine::Touch*>& touches) const;
    void endTracking();

    engine::Rect centerRect;
    float swipeThreshold = 0;
    bool isTracking = false;
    engine::Ref<engine::Touch> trackedTouch;
    float dragDistance = 0;
};
