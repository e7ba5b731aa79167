#pragma once
// The frame of the parents' area, laid on its layer: the page background,
// whose height sets the panel's; the title tab over it (the tab stretches to
// its title); the invitation to write to us and its tell-us button on one
// line, the invitation shrunk to end before the button; and the back button,
// a labelled picture in the upper-left corner. Without a picture the page is
// laid out as if it were there; a button's picture gives way to the stand-in.
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"

class ZuParentPage {
public:
    struct Page {
        float height;      // the page background's
        float panelHeight; // the sections' panel: a share of the page
    };

    // Adds the page background; its height and the panel's.
    static Page addPageBackground(engine::Node& layer);
    // Adds the title tab and its title.
    static void addTitle(engine::Node& layer);
    // Adds the invitation just above the panel; null when it cannot be made.
    static engine::Label* addInvitation(engine::Node& layer, float panelHeight);
    static engine::Ref<engine::MenuItem> makeBackButton(int tag, const engine::MenuItem::Callback& onPress);
    // On the invitation's line (the panel's top without one).
    static engine::Ref<engine::MenuItem> makeTellUsButton(int tag, const Page& page, engine::Label* invitation,
                                                          const engine::MenuItem::Callback& onPress);
};
