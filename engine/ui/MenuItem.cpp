/*
 * Provides a pressable node with a callback, and a variant that shows one of up to three child
 * nodes depending on its state. Changes of enabled or selected state, and of the images
 * themselves, all end in updateImages, which works out the visible child afresh. The normal image
 * is required, as it is the fallback for the other two and gives the item its size.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

Ref<MenuItem> MenuItem::create(Callback callback) { return createWithInit<MenuItem>(std::move(callback)); }

MenuItem::MenuItem() { setAnchorPointRaw({0.5f, 0.5f}); }

bool MenuItem::init(Callback callback) {
    if (!Node::init()) return false;
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    // A disabled item or one without a callback ignores activation silently.
    if (!enabled_ || !callback_) return;
    // A copy: the callback may replace itself or free what it captured.
    const Callback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    const Size s = getContentSize();
    // The point is brought into the item's own space, where the content area starts at (0, 0)
    // whatever the anchor, so the item's transform needs no handling here.
    return Rect(0, 0, s.width, s.height).contains(convertToNodeSpace(world));
}

void MenuItem::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["enabled"] = enabled_;
}

// --- MenuItemSprite

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                           Callback callback) {
    return createWithInit<MenuItemSprite>(std::move(normal), std::move(selected), std::move(disabled),
                                          std::move(callback));
}

bool MenuItemSprite::init(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback) {
    if (!normal) {
        logWarning("menu", "a menu item sprite has no normal image");
        return false;
    }
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
    return true;
}

// Setting the node already held does nothing, which avoids removing and adding it again. A null
// image empties the slot, and updateImages still runs so that the fallback appears.
void MenuItemSprite::replaceImage(Ref<Node>& slot, Ref<Node> image) {
    if (slot == image) return;
    if (slot) removeChild(slot);
    slot = std::move(image);
    if (slot) {
        // With its anchor at (0, 0) the image's corner, not its centre, is what its position
        // places.
        slot->setAnchorPoint({0, 0});
        addChild(slot);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Ref<Node> image) {
    if (!image) {
        logWarning("menu", "a menu item sprite needs a normal image");
        return;
    }
    // The image is copied rather than moved because its size is read on the next line.
    replaceImage(normal_, image);
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Ref<Node> image) { replaceImage(selectedImage_, std::move(image)); }
void MenuItemSprite::setDisabledImage(Ref<Node> image) { replaceImage(disabled_, std::move(image)); }

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::updateImages() {
    // Disabled wins over selected: a selected but disabled item shows the disabled image, or the
    // normal one if there is none, never the selected image.
    Node* shown = normal_;
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* image : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

} // namespace engine
