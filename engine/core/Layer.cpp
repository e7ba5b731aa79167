#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

Ref<Layer> Layer::create() { return createWithInit<Layer>(); }

Layer::Layer() = default;

Layer::~Layer() {
    // Layers leave the dispatcher in onExit; this only guards a layer that
    // was entered by hand and never left.
    if (touchRegistered_) Director::get().getTouchDispatcher().removeTouchHandler(this);
    if (keypadRegistered_) Director::get().getTouchDispatcher().removeKeypadHandler(this);
}

bool Layer::init() {
    // Qualified: subclasses (scroll views) give setContentSize a meaning of their own.
    Node::setContentSize(Director::get().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!isRunning() || on == touchRegistered_) return;
    TouchDispatcher& dispatcher = Director::get().getTouchDispatcher();
    if (on) {
        dispatcher.addTouchHandler(this);
    } else {
        dispatcher.removeTouchHandler(this);
    }
    touchRegistered_ = on;
}

void Layer::setKeypadEnabled(bool on) {
    keypadEnabled_ = on;
    if (!isRunning() || on == keypadRegistered_) return;
    TouchDispatcher& dispatcher = Director::get().getTouchDispatcher();
    if (on) {
        dispatcher.addKeypadHandler(this);
    } else {
        dispatcher.removeKeypadHandler(this);
    }
    keypadRegistered_ = on;
}

void Layer::onTouchesBegan(const std::vector<Touch*>&) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&) {}
bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::onBackKey() {}

void Layer::onEnter() {
    // Registering before the children enter puts a child layer ahead of its
    // parent among handlers of equal priority.
    TouchDispatcher& dispatcher = Director::get().getTouchDispatcher();
    if (touchEnabled_ && !touchRegistered_) {
        dispatcher.addTouchHandler(this);
        touchRegistered_ = true;
    }
    if (keypadEnabled_ && !keypadRegistered_) {
        dispatcher.addKeypadHandler(this);
        keypadRegistered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    TouchDispatcher& dispatcher = Director::get().getTouchDispatcher();
    if (touchRegistered_) {
        dispatcher.removeTouchHandler(this);
        touchRegistered_ = false;
    }
    if (keypadRegistered_) {
        dispatcher.removeKeypadHandler(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

} // namespace engine
