#pragma once
// What fills the letter page's thumbnail strip (tablets): the pictures of a
// letter side by side in its scroll view, each framed in grey, a given height
// and gap apart and tagged with its index, and the green frame that marks
// the picture shown. The strip scrolls only when its pictures are wider than
// the view. The page keeps the view, the menu and the frame; this lays them out.
#include "Classes/ZuItemsScrollView.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

#include <functional>

class ZuThumbnailStrip {
public:
    // An empty strip, 0.75 W wide and itemHeight high, its left end at 0.22 W
    // and its lower edge at y.
    static engine::Ref<ZuItemsScrollView> makeView(float itemHeight, float y);

    // Puts a menu of `count` pictures into the view's container and returns it.
    // A picture that cannot be made (null) is left out and the strip closes
    // up. Makes the hidden selection frame, as wide as the first thumbnail,
    // unless `selectionFrame` already holds one.
    static engine::Ref<engine::Node> fill(ZuItemsScrollView& view, int count,
                                          const std::function<engine::Ref<engine::Sprite>(int)>& picture,
                                          float itemHeight, float gap, const engine::MenuItem::Callback& onPress,
                                          engine::Ref<engine::Node>& selectionFrame);
    // Shows the frame on thumbnail index; one that would leave the view
    // scrolls the strip so that two thumbnails stay to its left.
    static void moveSelection(ZuItemsScrollView& view, engine::Node& selectionFrame, int index, float gap);
};
