#pragma once
// The letter page's buttons: corner buttons of the screen kit in the corners
// of what the thumbnail strip leaves, home and sound above, previous and
// next below, and the pencil halfway down the right-hand side, where the page
// has nothing else. A slideshow page has only home. The boxes of the last
// previous and next buttons made are kept for every page of the process:
// captions fit between them.
#include "engine/base/Geometry.h"
#include "engine/ui/MenuItem.h"

#include <vector>

class ZuLetterButtons {
public:
    static constexpr int HOME_TAG = 0;
    static constexpr int SOUND_TAG = 1;
    static constexpr int PREVIOUS_TAG = 2;
    static constexpr int NEXT_TAG = 3;
    static constexpr int TRACE_TAG = 4;

    // The page's buttons but the pencil, pressed through onPress; a button
    // whose picture cannot be made is left out. Keeps the previous and next
    // buttons' boxes.
    static std::vector<engine::Ref<engine::MenuItem>> make(bool slideshow, float stripHeight,
                                                          const engine::MenuItem::Callback& onPress);
    // The pencil; null when it cannot be made.
    static engine::Ref<engine::MenuItem> makePencil(float stripHeight, const engine::MenuItem::Callback& onPress);
    // How wide a caption may be between the previous and next buttons of the
    // last page that made them or, before any did, where this page would
    // have them; 0 when neither box is known.
    static float captionRoom(float stripHeight);
};
