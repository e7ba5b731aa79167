#pragma once
// What the menu's parents' and new-game buttons share: a node (anchor lower
// left) that acts only when held for holdTime seconds. The screen that owns
// it hands it the touches that begin on it and every lift; a finger that
// slides off keeps holding it.
//
// A lift before holdTime sends the short event; holdTime of holding sends the
// long event at once, without waiting for the lift. A touch the system
// cancels (the app went to the background) releases the button quietly: it
// sends nothing, since nobody let go. While held, a ring over the button
// fills with the hold, so a grown-up sees how long is left.
#include "Classes/GSEventDispatcher.h"

#include "engine/scene/Node.h"

#include <string>

class ZuHoldRing;

class ZuHoldButton : public engine::Node, public GSEventDispatcher {
public:
    void onTouchBegan();
    void onTouchEnded();
    void onTouchCancelled();
    void update(float dt) override;

    bool isHeld() const { return isPressed; }
    float getHeldFor() const { return heldFor; }
    float getHoldTime() const { return holdTime; }

protected:
    ZuHoldButton(const char* touchEvent, const char* longTouchEvent)
        : touchEvent_(touchEvent), longTouchEvent_(longTouchEvent) {}
    // The look while held and after; nothing by default.
    virtual void showPressed(bool pressed);
    // Lays the ring over the button's content, hidden until a hold begins;
    // subclasses call it once their content size is set.
    void addHoldRing();

private:
    void letGo();

    ZuHoldRing* ring_ = nullptr; // a child

    float holdTime = 3.0f;
    bool isPressed = false;
    float heldFor = 0;
    const char* touchEvent_;
    const char* longTouchEvent_;
};
