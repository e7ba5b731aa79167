/*
 * Turns touches into a short or a long event by adding up frame time while the button is held, and
 * shows the running share on a ring; a full hold, a lift and a cancelled touch all finish in
 * letGo.
 */
#include "Classes/ZuHoldButton.h"

#include "Classes/ZuHoldRing.h"

#include <algorithm>

namespace {
// The ring's outer radius, of the button's larger side.
constexpr float kRingRadius = 0.5f;
constexpr int kRingZ = 1; // over the button's pictures
} // namespace

void ZuHoldButton::addHoldRing() {
    const engine::Size size = getContentSize();
    auto ring = ZuHoldRing::create(kRingRadius * std::max(size.width, size.height));
    if (!ring) return;
    ring->setPosition(size.width / 2, size.height / 2);
    ring->setVisible(false);
    addChild(ring, kRingZ);
    ring_ = ring;
}

void ZuHoldButton::onTouchBegan() {
    isPressed = true;
    scheduleUpdate();
    showPressed(true);
    if (ring_) {
        ring_->setProgress(0);
        ring_->setVisible(true);
    }
}

void ZuHoldButton::update(float dt) {
    if (!isPressed) return;
    heldFor += dt;
    if (ring_) ring_->setProgress(heldFor / holdTime);
    if (heldFor < holdTime) return;
    // A listener may replace the scene; the button stays whole until it has let go.
    const engine::Ref<ZuHoldButton> keep(this);
    dispatchEvent({this, longTouchEvent_});
    // heldFor has reached holdTime, so this sends no short event and only lets go; if a listener
    // has already ended the hold, it returns at once.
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
    // Cleared here because onTouchBegan does not reset it; the next hold would otherwise start
    // partly filled.
    heldFor = 0;
    isPressed = false;
    unscheduleUpdate();
    showPressed(false);
    if (ring_) {
        ring_->setVisible(false);
        ring_->setProgress(0);
    }
}

void ZuHoldButton::showPressed(bool) {}
