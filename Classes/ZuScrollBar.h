#pragma once
// The scroll bar beside the parents' settings panel: a track and a grey thumb
// that stands at the top of the track while the top of the panel's content is
// in view and at the bottom when its end is. Every frame it follows the panel,
// except while a finger drags the thumb, which scrolls the panel instead.
// The bar lies in the same space as the panel; the panel is handed in at each
// call, so the bar keeps no pointer to it. A panel whose content is no taller
// than its view leaves the thumb at the top.
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class Touch;
}

class ZuScrollBar : public engine::Node {
public:
    // The track fills the rectangle; the thumb is as wide and thumbHeight high.
    // Null when the bar's picture does not load (logged by the engine).
    static engine::Ref<ZuScrollBar> create(engine::Rect track, float thumbHeight);
    using engine::Node::init;
    bool init(engine::Rect track, float thumbHeight);
    std::string typeName() const override { return "ZuScrollBar"; }

    // The frame update: the thumb to where the panel stands.
    void follow(const engine::ScrollView& panel);
    // A touch that begins on the shown thumb starts a drag.
    void touchBegan(const engine::Touch& touch);
    // While dragging: the thumb follows the finger along the track and the
    // panel scrolls to match, the top of the track showing the top.
    void touchMoved(const engine::Touch& touch, engine::ScrollView& panel);
    void touchEnded(const engine::Touch& touch);
    bool isDragging() const { return isDraggingThumb; }

    engine::Sprite* getTrack() const { return scrollTrack; }
    engine::Sprite* getThumb() const { return scrollThumb; }

private:
    // How far the thumb travels: the track's height less its own.
    float range() const;

    engine::Sprite* scrollTrack = nullptr; // children
    engine::Sprite* scrollThumb = nullptr;
    bool isDraggingThumb = false;
    int thumbTouch = -1; // the touch that drags the thumb
};
