#pragma once
// The letter page's picture area: the shadow frame (shown on tablets) and the
// picture on it, sized by the shadow's height also when the shadow picture is
// missing; on phones the picture stands on the bottom edge in a frame of its
// own. The first picture of a letter slides down into view, the next ones
// cross-fade. The page keeps the container and the two sprites.
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

class ZuLetterPicture {
public:
    // The shadow, shadowHeight high in the middle of the window's width;
    // hidden on phones; null (logged by the engine) when its picture is missing.
    static engine::Ref<engine::Sprite> makeShadow(float shadowHeight, engine::Size window, bool tablet);
    // Sizes and places a picture on a shadow of this height.
    static void place(engine::Sprite& picture, float shadowHeight, engine::Size window, bool tablet);
    // The container, moved up out of view, slides down to the origin; its
    // pictures may be added before or after.
    static void slideIn(engine::Node& container, float windowHeight);
    // The container slides up out of view and is emptied.
    static void slideOut(engine::Node& container, float windowHeight);
    // The old picture of a cross-fade goes a moment later.
    static void removeLater(engine::Sprite& old);
    // The new one, added at opacity 0, fades in.
    static void fadeIn(engine::Sprite& fresh);
};
