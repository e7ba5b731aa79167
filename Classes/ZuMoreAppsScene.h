#pragma once
// A full-window overlay that advertises four other apps of the maker, each a
// tile with a picture, a title in the content language and a store link. The
// caller adds it as a child. While it is shown it claims and swallows every
// touch (a one-by-one handler ahead of every menu), so nothing below reacts.
//
// Its close button either quits the app (exitOnClose, the menu's way out) or
// sends EVENT_CLOSE and takes the overlay away. An app's store page opens only
// after the grown-ups' gate (ZuParentGate), unless the caller sits behind a
// gate of its own and says so.
#include "Classes/GSEventDispatcher.h"

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

#include <string>
#include <vector>

class ZuMoreAppsScene : public engine::Layer, public GSEventDispatcher {
public:
    static const char* const EVENT_CLOSE; // "ZuMoreAppsScene_close"
    static constexpr int CLOSE_TAG = 100;
    // Touches go here before any menu below (those sit at -128).
    static constexpr int TOUCH_PRIORITY = -140;

    static engine::Ref<ZuMoreAppsScene> create(bool exitOnClose);

    using engine::Layer::init;
    virtual bool init(bool quitsOnClose);
    std::string typeName() const override { return "ZuMoreAppsScene"; }

    // Tags 0 to 3 open their app's link, behind the gate when the links are
    // gated; CLOSE_TAG quits or closes.
    void onBtnPress(engine::MenuItem* sender);
    // On by default; off only where a grown-up has already passed a hold.
    void setLinksGated(bool gated) { linksGated = gated; }
    bool areLinksGated() const { return linksGated; }
    bool onTouchBegan(engine::Touch* touch) override;

    ~ZuMoreAppsScene() override;

private:
    // The background's scaled width, the base of the app buttons' size.
    float addBackground();
    engine::Ref<engine::MenuItem> makeCloseButton();
    void addHeading();
    // Adds the frame and the caption; returns the app button for the menu.
    engine::Ref<engine::MenuItem> addTile(int k, float backgroundWidth);
    void close();

    std::vector<std::string> links;
    bool exitOnClose = false;
    bool exiting = false;
    bool linksGated = true;
};
