#pragma once
// A node that takes input: touches (all at once, or one by one as a targeted
// handler with a priority and a swallow flag) and the device's back key. Its
// content size is the window size when it is made. It takes input only while
// it is in the running scene; see TouchDispatcher for the serving order.
#include "engine/core/Node.h"

#include <vector>

namespace engine {

class Touch;

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node {
public:
    static Ref<Layer> create();
    Layer();
    ~Layer() override;
    bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode) { touchMode_ = mode; }
    TouchMode getTouchMode() const { return touchMode_; }
    // Takes effect at the next touch event.
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const { return touchPriority_; }
    // One-by-one mode only: a claimed touch reaches nobody else.
    void setSwallowsTouches(bool on) { swallowsTouches_ = on; }
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // All-at-once handlers: the touches of one event that concern this layer.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches);

    // One-by-one handlers; return true from onTouchBegan to claim the touch.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    virtual void onBackKey();

    void onEnter() override;
    void onExit() override;

private:
    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
};

} // namespace engine
