/*
 * Follows one touch from press to release over a set of items. The press stores the item and the
 * touch id, moves switch the item's selected state as the finger leaves and returns, and the
 * release activates it if the finger is still on it. tracked_ and trackedTouch_ are set together
 * and cleared together in releaseItem.
 */
#include "engine/ui/Menu.h"

#include "engine/ui/ScrollView.h"
#include "engine/input/Touch.h"

namespace engine {

Ref<Menu> Menu::create(std::vector<Ref<MenuItem>> items) { return createWithInit<Menu>(std::move(items)); }

bool Menu::init(std::vector<Ref<MenuItem>> items) {
    if (!Layer::init()) return false;
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    for (auto& item : items) {
        if (item) addChild(std::move(item));
    }
    return true;
}

// Disabling during a touch drops the item at once, so the release that follows finds nothing
// tracked and activates nothing.
void Menu::setEnabled(bool on) {
    enabled_ = on;
    if (!on) releaseItem();
}

MenuItem* Menu::itemAt(Vec2 world) const {
    if (!ScrollView::isPointVisibleThroughClipping(this, world)) return nullptr;
    const auto& children = getChildren();
    // Later children draw on top, so they are asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one item is tracked a second finger is refused.
    if (!enabled_ || tracked_) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracked_ = item;
    trackedTouch_ = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracked_ || touch->getId() != trackedTouch_) return;
    // The topmost item is looked up anew, so sliding under another item that covers the tracked
    // one also unselects it.
    const bool onItem = itemAt(touch->getLocation()) == tracked_.get();
    if (onItem && !tracked_->isSelected()) tracked_->selected();
    if (!onItem && tracked_->isSelected()) tracked_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracked_ || touch->getId() != trackedTouch_) return;
    const Ref<MenuItem> item = tracked_;  // kept alive through its callback
    const bool onItem = enabled_ && itemAt(touch->getLocation()) == item.get();
    // Tracking is cleared before the callback runs, so the callback meets a menu that is ready for
    // a new touch.
    releaseItem();
    if (onItem) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch->getId() == trackedTouch_) releaseItem();
}

void Menu::onExit() {
    releaseItem();
    Layer::onExit();
}

void Menu::releaseItem() {
    // The member is emptied before unselected() is called, so code reached from there sees no
    // tracked item.
    const Ref<MenuItem> item = std::move(tracked_);
    tracked_.reset();
    trackedTouch_ = -1;
    if (item && item->isSelected()) item->unselected();
}

} // namespace engine
