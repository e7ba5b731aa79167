/*
 * Connects a node to the scene's touch dispatcher. The enabled flags hold what the owner asked
 * for, the registered flags what the dispatcher has been told, so a setter called out of play only
 * stores the wish and onEnter carries it out. onExit undoes the registrations but keeps the
 * wishes, and a layer that enters again registers again.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Screen.h"

namespace engine {

Ref<Layer> Layer::create() { return createWithInit<Layer>(); }

Layer::Layer() = default;

Layer::~Layer() {
    // Layers leave the dispatcher in onExit; this only guards a layer that
    // was entered by hand and never left.
    if (!registeredWith_) return;
    if (touchRegistered_) registeredWith_->removeTouchHandler(this);
    if (keypadRegistered_) registeredWith_->removeKeypadHandler(this);
}

bool Layer::init() {
    // Qualified: subclasses (scroll views) give setContentSize a meaning of their own.
    Node::setContentSize(Screen::get().getSize());
    return true;
}

// Null both without a context and with a context that has no dispatcher; callers check for it.
TouchDispatcher* Layer::touchDispatcher() const {
    const SceneContext* context = sceneContext();
    return context ? context->touches : nullptr;
}

bool Layer::canTakeNewTouches() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void Layer::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    TouchDispatcher* dispatcher = touchDispatcher();
    // Comparing with the registered flag, not the old wish, keeps a repeated call from adding the
    // handler twice or removing one that was never added.
    if (!isRunning() || !dispatcher || on == touchRegistered_) return;
    if (on) {
        dispatcher->addTouchHandler(this);
    } else {
        dispatcher->removeTouchHandler(this);
    }
    touchRegistered_ = on;
    registeredWith_ = dispatcher;
}

void Layer::setKeypadEnabled(bool on) {
    keypadEnabled_ = on;
    TouchDispatcher* dispatcher = touchDispatcher();
    if (!isRunning() || !dispatcher || on == keypadRegistered_) return;
    if (on) {
        dispatcher->addKeypadHandler(this);
    } else {
        dispatcher->removeKeypadHandler(this);
    }
    keypadRegistered_ = on;
    registeredWith_ = dispatcher;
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
    if (TouchDispatcher* dispatcher = touchDispatcher()) {
        if (touchEnabled_ && !touchRegistered_) {
            dispatcher->addTouchHandler(this);
            touchRegistered_ = true;
        }
        if (keypadEnabled_ && !keypadRegistered_) {
            dispatcher->addKeypadHandler(this);
            keypadRegistered_ = true;
        }
        registeredWith_ = dispatcher;
    }
    Node::onEnter();
}

void Layer::onExit() {
    // Uses the remembered dispatcher, so the handlers leave the one they joined, whatever the
    // scene context holds by now.
    if (registeredWith_) {
        if (touchRegistered_) registeredWith_->removeTouchHandler(this);
        if (keypadRegistered_) registeredWith_->removeKeypadHandler(this);
    }
    // Cleared so that the next onEnter registers anew; the destructor also reads registeredWith_
    // to see whether anything is left to undo.
    touchRegistered_ = false;
    keypadRegistered_ = false;
    registeredWith_ = nullptr;
    Node::onExit();
}

} // namespace engine
