#pragma once
// A menu button that can be chosen once: after its first activation it is
// disabled for good and shows its disabled picture (a language choice shows
// the chosen language that way). Nothing enables it again.
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"

class GSStateButton : public engine::MenuItemSprite {
public:
    // Null without a normal image.
    static engine::Ref<GSStateButton> create(engine::Ref<engine::Node> normalSprite,
                                             engine::Ref<engine::Node> selectedSprite,
                                             engine::Ref<engine::Node> disabledSprite, Callback callback);

    std::string typeName() const override { return "GSStateButton"; }
    // The item's own activation (the callback, with this button as sender),
    // then disabled, also when the callback replaced the running scene.
    void activate() override;
};
