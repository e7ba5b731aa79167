#pragma once
// Buttons of a Menu. A menu item is a node (anchor 0.5, 0.5) with a callback
// that receives the item as sender. The menu calls selected() while the touch
// that began on the item stays on it and activate() when it ends there.
#include "engine/scene/Node.h"

#include <functional>

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static Ref<MenuItem> create(Callback callback = nullptr);
    MenuItem();
    using Node::init;
    bool init(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback with this item when the item is enabled; subclasses
    // may extend it (a button that disables itself once chosen).
    virtual void activate();
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    // Whether a window point lies on the item (its content box, in any
    // rotation or scale).
    bool containsWorldPoint(Vec2 world) const;

    void describe(nlohmann::json& out) const override;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item drawn by image nodes: the normal one, and where given the one
// shown while pressed and the one shown while disabled. The item's content
// size is the normal image's; the images lie inside it with anchor (0, 0) at
// their own positions.
class MenuItemSprite : public MenuItem {
public:
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                      Callback callback);
    using MenuItem::init;
    bool init(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback);

    void setNormalImage(Ref<Node> image);
    void setSelectedImage(Ref<Node> image);
    void setDisabledImage(Ref<Node> image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void setEnabled(bool on) override;
    void selected() override;
    void unselected() override;

private:
    void replaceImage(Ref<Node>& slot, Ref<Node> image);
    void updateImages();

    Ref<Node> normal_;
    Ref<Node> selectedImage_;
    Ref<Node> disabled_;
};

} // namespace engine
