/*
 * Keeps a thumb and a scroll panel in step in both directions. Outside a drag, follow reads the
 * panel's offset and moves the thumb; during one, touchMoved moves the thumb and writes the
 * panel's offset while follow stands aside. The drag belongs to the finger that began it, so other
 * fingers change nothing, and it lasts until touchEnded gets that finger's id.
 */
#include "Classes/ZuScrollBar.h"

#include "engine/input/Touch.h"

#include <algorithm>

namespace {

const char* const kPixel = "textures/pixel.png";
constexpr engine::Color3B kThumbColor{200, 200, 200};


engine::Ref<engine::Sprite> bar(engine::Rect rect) {
    auto sprite = engine::Sprite::create(kPixel);
    if (!sprite) return nullptr;
    const engine::Size picture = sprite->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        sprite->setScaleX(rect.size.width / picture.width);
        sprite->setScaleY(rect.size.height / picture.height);
    }
    // With the lower left corner as anchor, a sprite's y is its lower edge; follow and touchMoved
    // count on this when they add the thumb's travel to the track's y.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(rect.origin);
    return sprite;
}

} // namespace

engine::Ref<ZuScrollBar> ZuScrollBar::create(engine::Rect track, float thumbHeight) {
    return engine::createWithInit<ZuScrollBar>(track, thumbHeight);
}

bool ZuScrollBar::init(engine::Rect track, float thumbHeight) {
    if (!engine::Node::init()) return false;
    auto trackSprite = bar(track);
    // At the top of the track.
    auto thumbSprite = bar({track.origin.x, track.maxY() - thumbHeight, track.size.width, thumbHeight});
    if (!trackSprite || !thumbSprite) return false;
    thumbSprite->setColor(kThumbColor);
    addChild(trackSprite);
    addChild(thumbSprite);
    scrollTrack = trackSprite;
    scrollThumb = thumbSprite;
    return true;
}

float ZuScrollBar::range() const { return scrollTrack->getScaledSize().height - scrollThumb->getScaledSize().height; }

void ZuScrollBar::follow(const engine::ScrollView& panel) {
    if (isDraggingThumb) return;
    // Measured by the view's height, as the drag measures it, so that thumb
    // and panel agree wherever the thumb is let go.
    const float scrollable = panel.getContentSize().height - panel.getViewSize().height;
    // The offset runs from -scrollable, with the top in view, to 0 at the end, so r is 1 at the
    // top. With content 1000 and view 400 high, an offset of -150 gives r = 0.25. A panel pulled
    // past either end is held to 0 or 1.
    float r = 1;
    if (scrollable > 0) {
        r = panel.getContentOffset().y / scrollable;
        r = r < 0 ? std::min(-r, 1.0f) : 0;
    }
    scrollThumb->setPositionY(scrollTrack->getPosition().y + range() * r);
}

void ZuScrollBar::touchBegan(const engine::Touch& touch) {
    if (isDraggingThumb || !scrollThumb->isVisible() || !isVisible()) return;
    if (!scrollThumb->getBoundingBox().contains(convertToNodeSpace(touch.getLocation()))) return;
    isDraggingThumb = true;
    thumbTouch = touch.getId();
}

void ZuScrollBar::touchMoved(const engine::Touch& touch, engine::ScrollView& panel) {
    if (!isDraggingThumb || touch.getId() != thumbTouch) return;
    const float travel = range();
    if (travel <= 0) return;
    const float dy = convertToNodeSpace(touch.getLocation()).y - convertToNodeSpace(touch.getPreviousLocation()).y;
    const float trackY = scrollTrack->getPosition().y;
    // Adds the finger's step instead of jumping to its position, so the thumb stays where it was
    // gripped. The check on travel above keeps the bounds in order for clamp and the divisor below
    // above zero.
    const float y = std::clamp(scrollThumb->getPosition().y + dy, trackY, trackY + travel);
    scrollThumb->setPositionY(y);
    const float topOffset = panel.getViewSize().height - panel.getContentSize().height;
    panel.setContentOffset({0, topOffset * (y - trackY) / travel});
}

void ZuScrollBar::touchEnded(const engine::Touch& touch) {
    if (touch.getId() != thumbTouch) return;
    isDraggingThumb = false;
    thumbTouch = -1;
}
