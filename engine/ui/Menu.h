#pragma once
// A layer of menu items. It is a targeted touch handler (priority -128 by
// default) that claims a touch only when it begins on an enabled, visible
// item, and swallows the touches it claims. Its anchor is (0, 0) and its
// content size the window's, so a menu at (0, 0) covers the window and its
// items' positions are window positions.
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

#include <vector>

namespace engine {

inline constexpr int kMenuTouchPriority = -128;

class Menu : public Layer {
public:
    static Ref<Menu> create(std::vector<Ref<MenuItem>> items = {});
    using Layer::init;
    bool init(std::vector<Ref<MenuItem>> items);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // The item under a window point, topmost first; disabled or hidden items
    // and points clipped away by a scroll view above the menu do not count.
    MenuItem* itemAt(Vec2 world) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    void releaseItem();

    bool enabled_ = true;
    Ref<MenuItem> tracked_;  // the item the current touch began on
    int trackedTouch_ = -1;
};

} // namespace engine
