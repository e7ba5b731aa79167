#pragma once
// The grown-ups' gate before a link out of the game: a panel over the whole
// window that asks a grown-up to hold its button (the parents' button, with
// its ring) for three seconds. A full hold takes the gate away and runs the
// action once; letting go early, a touch outside the panel, a second finger,
// a touch the system cancels or the back key take it away and nothing runs.
// A touch that begins beside the button never completes it.
//
// While shown it claims and swallows every touch ahead of every overlay and
// menu, and takes the back key alone, so nothing below reacts. It asks the
// host nothing. The owner adds it through show(); the gate lives as its
// child, so the action may use the owner.
#include "Classes/GSEvent.h"
#include "Classes/GSEventListerner.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>

class ZuParentButton;

class ZuParentGate : public engine::Layer, public GSEventListerner {
public:
    static constexpr int TAG = 1046;
    static constexpr int Z = 100; // over the owner's overlays
    // Ahead of the more-apps overlay (-140) and the menus (-128).
    static constexpr int TOUCH_PRIORITY = -150;

    // Shows a gate over `owner` (a full-window layer at the origin) that runs
    // `onPassed` after a full hold; nothing when the owner shows one already.
    static void show(engine::Node& owner, std::function<void()> onPassed);
    static engine::Ref<ZuParentGate> create(std::function<void()> onPassed);

    using engine::Layer::init;
    bool init(std::function<void()> onPassed);
    std::string typeName() const override { return "ZuParentGate"; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onBackKey() override;
    bool takesBackKeyAlone() const override { return true; }

private:
    void addBackdrop();
    void addPanel();
    void addTexts();
    void addButton();
    // Takes the gate away; with `passed`, then runs the action.
    void close(bool passed);

    std::function<void()> onPassed_;
    engine::Rect panelBox_;             // in the window
    ZuParentButton* button_ = nullptr;  // a child
    int holdingTouch_ = -1;             // the finger holding the button, or -1
    int fingers_ = 0;                   // fingers down on the gate
    bool closed_ = false;
};
