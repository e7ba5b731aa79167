/*
 * Times how long a touch is held and sends one of two events: update sends the long one at
 * holdTime, onTouchEnded the short one, and both finish in letGo.
 */
#include "Classes/ZuHoldButton.h"

void ZuHoldButton::onTouchBegan() {
    isPressed = true;
    scheduleUpdate();
    showPressed(true);
}

void ZuHoldButton::update(float dt) {
    if (!isPressed) return;
    heldFor += dt;
    if (heldFor < holdTime) return;
    // A listener may replace the scene; the button stays whole until it has let go.
    const engine::Ref<ZuHoldButton> keep(this);
    dispatchEvent({this, longTouchEvent_});
    // heldFor has reached holdTime by now, so this call only lets go and sends no short event.
    onTouchEnded();
}

void ZuHoldButton::onTouchEnded() {
    if (!isPressed) return;
    const engine::Ref<ZuHoldButton> keep(this);
    if (heldFor < holdTime) dispatchEvent({this, touchEvent_});
    letGo();
}

void ZuHoldButton::onTouchCancelled() {
    if (isPressed) letGo();
}

void ZuHoldButton::letGo() {
    heldFor = 0;
    isPressed = false;
    unscheduleUpdate();
    showPressed(false);
}

void ZuHoldButton::showPressed(bool) {}
