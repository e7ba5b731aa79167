/*
 * Moves a container node inside a fixed view rectangle, by finger or by call. The container's
 * position is the only record of the scroll offset, so drags, animations and getters share it. A
 * touch is tracked by id from onTouchBegan, becomes a drag in onTouchMoved, and is let go by
 * onTouchEnded, onTouchCancelled or onExit.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Log.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionEase.h"
#include "engine/render/Renderer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {
// Marks the offset animation so that it can be stopped without ending other actions on the
// container.
constexpr int kOffsetAnimationTag = 0x5c011;
constexpr float kOffsetAnimationTime = 0.15f;
} // namespace

Ref<ScrollView> ScrollView::create(Size viewSize, Ref<Node> container) {
    return createWithInit<ScrollView>(viewSize, std::move(container));
}

bool ScrollView::init(Size viewSize, Ref<Node> container) {
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setContainer(container ? std::move(container) : Node::create());
    return true;
}

void ScrollView::setContainer(Ref<Node> container) {
    if (!container) {
        logWarning("scrollview", "setContainer: no container given");
        return;
    }
    if (container_) removeChild(container_);
    container_ = std::move(container);
    // With the anchor at the lower-left corner, the node's position is the content offset itself.
    container_->setAnchorPoint({0, 0});
    container_->setPosition({0, 0});
    addChild(container_);
}

// Sizes the container, not this node. The view's own size goes through setViewSize, which calls
// Node::setContentSize directly to get past this override.
void ScrollView::setContentSize(Size s) {
    if (container_) container_->setContentSize(s);
}

Size ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : Size{}; }

void ScrollView::setViewSize(Size s) {
    viewSize_ = s;
    Node::setContentSize(s);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) return;
    // Done for both cases: an animation still running would overwrite the position set below.
    container_->stopActionByTag(kOffsetAnimationTag);
    if (!animated) {
        container_->setPosition(offset);
        return;
    }
    Ref<Action> move = EaseOut::create(MoveTo::create(kOffsetAnimationTime, offset), 2.0f);
    move->setTag(kOffsetAnimationTag);
    container_->runAction(move);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2{}; }

// A view 100 high with content 300 high at scale 1 gives a lowest y of -200. Content 60 high gives
// min(40, 0) = 0, so it cannot be dragged.
Vec2 ScrollView::minContainerOffset() const {
    const Size content = getContentSize();
    const float w = content.width * (container_ ? container_->getScaleX() : 1.0f);
    const float h = content.height * (container_ ? container_->getScaleY() : 1.0f);
    // Content smaller than the view rests at the lower-left corner.
    return {std::min(viewSize_.width - w, 0.0f), std::min(viewSize_.height - h, 0.0f)};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

// std::clamp needs lo <= hi, which holds because minContainerOffset is capped at 0.
Vec2 ScrollView::clamped(Vec2 offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

Rect ScrollView::viewRectInWorld() const { return nodeToWorldTransform().boundsOf(viewSize_); }

bool ScrollView::isPointVisibleThroughClipping(const Node* node, Vec2 world) {
    // Starts at the parent, so a view's own rectangle is not tested here; onTouchBegan checks that
    // itself.
    for (const Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        const auto* view = dynamic_cast<const ScrollView*>(p);
        if (view && view->clipping_ && !view->viewRectInWorld().contains(world)) return false;
    }
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // -1 means no finger is tracked. A second finger is refused until the first is let go.
    if (trackedTouch_ != -1 || !container_) return false;
    const Vec2 at = touch->getLocation();
    if (!viewRectInWorld().contains(at) || !isPointVisibleThroughClipping(this, at)) return false;
    trackedTouch_ = touch->getId();
    dragging_ = false;
    container_->stopActionByTag(kOffsetAnimationTag);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->getId() != trackedTouch_) return;
    if (!dragging_) {
        if (touch->getLocation().distance(touch->getStartLocation()) <= kScrollStartDistance) return;
        dragging_ = true;
        // From here on the finger scrolls: whoever else holds the touch (a
        // pressed menu item) lets go without acting on it.
        if (TouchDispatcher* dispatcher = touchDispatcher()) dispatcher->claimExclusively(touch, this);
    }
    // The finger's movement in this view's own space.
    const Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    // Just the latest step is added, so the content does not jump by the distance covered before
    // the drag began.
    Vec2 offset = getContentOffset();
    if (direction_ != ScrollDirection::Vertical) offset.x += delta.x;
    if (direction_ != ScrollDirection::Horizontal) offset.y += delta.y;
    // An offset that setContentOffset placed out of range is pulled back in by the first drag
    // step.
    container_->setPosition(clamped(offset));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->getId() != trackedTouch_) return;
    trackedTouch_ = -1;
    dragging_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

bool ScrollView::isServedBefore(const TouchHandler& other) const {
    const auto* node = dynamic_cast<const Node*>(&other.handlerOwner());
    for (const Node* p = node ? node->getParent() : nullptr; p; p = p->getParent()) {
        if (p == this) return true;
    }
    return false;
}

void ScrollView::onExit() {
    // A stale id would make onTouchBegan refuse every touch after the view is shown again.
    trackedTouch_ = -1;
    dragging_ = false;
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const Affine& parentToTarget) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, parentToTarget);
        return;
    }
    // The clip is the bounding box of the transformed view, so a rotated view clips to a larger
    // upright rectangle.
    renderer.pushClip((parentToTarget * nodeToParentTransform()).boundsOf(viewSize_));
    Layer::visit(renderer, parentToTarget);
    renderer.popClip();
}

void ScrollView::describe(nlohmann::json& out) const {
    Layer::describe(out);
    const Vec2 offset = getContentOffset();
    const Size content = getContentSize();
    out["offset"] = {offset.x, offset.y};
    out["contentSize"] = {content.width, content.height};
}

} // namespace engine
