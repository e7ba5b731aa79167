#pragma once
// A clipped window onto a larger content container that the finger drags.
// The content offset is the container's position in the view: (0, 0) shows
// the content's lower-left corner at the view's lower-left corner, so a tall
// content scrolled to its top has a negative y offset.
//
// The view claims touches that begin inside its rectangle but does not swallow
// them, so a menu inside still gets taps. When a touch has moved more than
// kScrollStartDistance it becomes a drag: the view takes it for itself (the
// item under the finger is released without activating) and moves the content,
// clamped to the content's bounds. At equal touch priority the view is served
// before the handlers inside its content, so a swallowing menu in the content
// cannot keep a drag that starts on one of its items from scrolling.
#include "engine/scene/Layer.h"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

inline constexpr float kScrollStartDistance = 8.0f;

class ScrollView : public Layer {
public:
    static Ref<ScrollView> create(Size viewSize, Ref<Node> container = nullptr);
    using Layer::init;
    bool init(Size viewSize, Ref<Node> container);

    Node* getContainer() const { return container_; }
    void setContainer(Ref<Node> container);
    // The size of the content (the container's content size).
    void setContentSize(Size s) override;
    Size getContentSize() const;
    void setViewSize(Size s);
    Size getViewSize() const { return viewSize_; }

    // Sets the container's position in the view as given (no clamping), at
    // once or moving there in a short animation.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // The range a drag may move the offset in.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }
    bool isDragging() const { return dragging_; }

    // The view rectangle in window space.
    Rect viewRectInWorld() const;
    // False when a clipping scroll view above `node` hides the window point.
    static bool isPointVisibleThroughClipping(const Node* node, Vec2 world);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    bool isServedBefore(const TouchHandler& other) const override;
    void onExit() override;

    void visit(Renderer& renderer, const Affine& parentToTarget) override;
    void describe(nlohmann::json& out) const override;

private:
    Vec2 clamped(Vec2 offset) const;

    Size viewSize_;
    Ref<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool clipping_ = true;
    int trackedTouch_ = -1;
    bool dragging_ = false;
};

} // namespace engine
