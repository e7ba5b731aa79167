#pragma once
// What the touch dispatcher serves: something that takes touches and the back
// key (the scene's layers). The dispatcher asks its settings at every touch
// event and keeps its owner alive while a handler runs, so a handler may take
// its own layer out of the scene.
#include "engine/base/Ref.h"

#include <vector>

namespace engine {

class Touch;

enum class TouchMode { AllAtOnce, OneByOne };

class TouchHandler {
public:
    virtual TouchMode getTouchMode() const = 0;
    virtual int getTouchPriority() const = 0;
    virtual bool isTouchEnabled() const = 0;
    // One-by-one mode only: a claimed touch reaches nobody else.
    virtual bool isSwallowsTouches() const = 0;
    // False while the handler (or anything it hangs from) is hidden.
    virtual bool canTakeNewTouches() const = 0;

    // All-at-once handlers: the touches of one event that concern this handler.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) = 0;
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) = 0;
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) = 0;
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) = 0;
    // One-by-one handlers; return true from onTouchBegan to claim the touch.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) = 0;
    virtual void onTouchEnded(Touch* touch) = 0;
    virtual void onTouchCancelled(Touch* touch) = 0;
    virtual void onBackKey() = 0;

    // At equal priority, whether this handler is served before `other` even
    // though `other` registered later (a scroll view before the handlers
    // inside its content, so that it sees every touch it may turn into a drag).
    virtual bool isServedBefore(const TouchHandler& other) const {
        (void)other;
        return false;
    }

    // While true, the back key goes to this handler alone (a modal panel over
    // the screen); among several, to the one that asked for the key last.
    virtual bool takesBackKeyAlone() const { return false; }

    // The object whose lifetime the handler shares.
    virtual const RefCounted& handlerOwner() const = 0;

protected:
    ~TouchHandler() = default;
};

// A handler and a handle on its owner: alive as long as this is.
class HeldHandler {
public:
    explicit HeldHandler(TouchHandler* handler) : handler_(handler), owner_(&handler->handlerOwner()) {}
    TouchHandler* get() const { return handler_; }
    TouchHandler* operator->() const { return handler_; }
    operator TouchHandler*() const { return handler_; }

private:
    TouchHandler* handler_;
    Ref<const RefCounted> owner_;
};

} // namespace engine
