#pragma once
// Hands touches and the back key to the handlers of the running scene.
//
// Targeted (one-by-one) handlers are served first, lower priority numbers first;
// among equal priorities the handler registered later goes first. A handler
// registers as it enters the scene, before its children, so a child handler
// (a menu inside an overlay) is asked before its parent at equal priority,
// unless the parent asks to go first (TouchHandler::isServedBefore: a scroll
// view goes before the menus in its content, which would swallow its drags).
// A targeted handler claims a touch by returning true from onTouchBegan; it then
// gets the rest of that touch's life. A claimed touch of a swallowing handler
// reaches nobody else, even when the handler left the scene as it claimed it. Touches nobody swallowed go to the all-at-once handlers,
// in the same order; the rest of a touch's life goes to the all-at-once handlers
// that got its start. Only running handlers that are visible with all their
// ancestors get new touches.
//
// A scene change never carries a touch over: the director drops every touch
// in progress (the rest of its life, move, end or cancel, reaches nobody, in
// the old scene or the new one) and holds new touches for a moment, so a
// second tap of a double tap does not land on the next screen. A held touch
// goes to nobody for its whole life, even after the hold has ended.
//
// The back key goes to every handler that asked for it, in the order they
// asked, unless one takes it alone (a modal panel): then only the latest
// of those gets it.
#include "engine/base/Ref.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchPoint {
    int id;
    Vec2 location;
};

class TouchDispatcher {
public:
    // Delivers one touch event of the host at once; the host calls it between
    // frames. Unknown ids in Moved, Ended or Cancelled are ignored; a Began for
    // an id still down cancels the old touch first.
    void dispatch(TouchPhase phase, const std::vector<TouchPoint>& points);
    void dispatchBackKey();
    // Cancels every touch in progress (the app goes to the background).
    void cancelAllTouches();

    // The rest of every touch in progress, and of the touches of an event
    // being served, goes to nobody; nobody is told (the scene is leaving).
    void dropTouchesInProgress();
    // Touches that begin within the next `seconds` of frames go to nobody.
    void holdNewTouches(double seconds);
    bool isHoldingNewTouches() const { return holdSeconds_ > 0; }
    // The frame's time, which wears the hold down; the director calls it.
    void advance(double seconds);

    // Gives the touch to `owner` alone from now on: every other handler that
    // holds it gets a cancel. A scroll view does this when a drag starts.
    void claimExclusively(Touch* touch, TouchHandler* owner);

    // Layers register themselves while they are in the running scene.
    void addTouchHandler(TouchHandler* handler);
    void removeTouchHandler(TouchHandler* handler);
    void addKeypadHandler(TouchHandler* handler);
    void removeKeypadHandler(TouchHandler* handler);

    std::size_t touchHandlerCount() const { return handlers_.size(); }
    std::size_t activeTouchCount() const { return touches_.size(); }

private:
    struct Handler {
        TouchHandler* handler;
        std::uint64_t order;
    };
    struct ActiveTouch {
        Ref<Touch> touch;
        std::vector<TouchHandler*> claimedBy;  // targeted handlers, in serving order
        std::vector<TouchHandler*> allAtOnce;  // all-at-once handlers that got its Began
        bool swallowed = false;
        bool dropped = false;                  // goes to nobody for the rest of its life
    };
    // A touch of one event and the all-at-once handlers it goes to.
    struct Delivery {
        Ref<Touch> touch;
        std::vector<TouchHandler*> handlers;
    };

    std::vector<HeldHandler> servingOrder(bool targeted) const;
    bool isRegistered(const TouchHandler* handler) const;
    void began(const std::vector<TouchPoint>& points);
    void continued(TouchPhase phase, const std::vector<TouchPoint>& points);
    void deliverBegan(const std::vector<Ref<Touch>>& touches);
    void deliverToAllAtOnce(TouchPhase phase, const std::vector<Delivery>& deliveries);
    bool isLive(const Ref<Touch>& touch) const;

    std::vector<Handler> handlers_;
    std::vector<Handler> keypadHandlers_;
    std::map<int, ActiveTouch> touches_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t drops_ = 0; // grows with every drop, so an event being served sees one
    double holdSeconds_ = 0;
};

} // namespace engine
