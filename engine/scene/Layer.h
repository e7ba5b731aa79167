#pragma once
// A node that takes input: touches (all at once, or one by one as a targeted
// handler with a priority and a swallow flag) and the device's back key. Its
// content size is the window size when it is made. It takes input only while
// it is in the running scene; see TouchDispatcher for the serving order.
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Touch;
class TouchDispatcher;

class Layer : public Node, public TouchHandler {
public:
    static Ref<Layer> create();
    Layer();
    ~Layer() override;
    bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const override { return touchEnabled_; }
    void setTouchMode(TouchMode mode) { touchMode_ = mode; }
    TouchMode getTouchMode() const override { return touchMode_; }
    // Takes effect at the next touch event.
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const override { return touchPriority_; }
    // One-by-one mode only: a claimed touch reaches nobody else.
    void setSwallowsTouches(bool on) { swallowsTouches_ = on; }
    bool isSwallowsTouches() const override { return swallowsTouches_; }
    // Visible, with every node it hangs from.
    bool canTakeNewTouches() const override;
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // All-at-once handlers: the touches of one event that concern this layer.
    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<Touch*>& touches) override;

    // One-by-one handlers; return true from onTouchBegan to claim the touch.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onBackKey() override;

    void onEnter() override;
    void onExit() override;

protected:
    // The running scene's dispatcher; null while out of play.
    TouchDispatcher* touchDispatcher() const;

private:
    const RefCounted& handlerOwner() const override { return *this; }

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    // The dispatcher the layer is registered with, kept until it leaves.
    TouchDispatcher* registeredWith_ = nullptr;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
};

} // namespace engine
