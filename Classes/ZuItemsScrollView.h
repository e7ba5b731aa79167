#pragma once
// The letter page's strip of thumbnails: a scroll view made with a visible
// size and the default content container. It changes no behaviour; what
// scrolls is its container, so the page puts the thumbnails there.
#include "engine/ui/ScrollView.h"

class ZuItemsScrollView : public engine::ScrollView {
public:
    static engine::Ref<ZuItemsScrollView> create(engine::Size size);

    std::string typeName() const override { return "ZuItemsScrollView"; }
};
