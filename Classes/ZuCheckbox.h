#pragma once
// A two-state box (a checkbox or a radio button, by the pictures it is given)
// that reports every change of state as a named event. Both pictures sit in
// menu items at the node's origin, so the box is centred on its position;
// only the item of the current state shows and can be pressed.
//
// Both pictures are required: a missing one is reported by the assertion and
// create gives nothing, so the caller leaves that control out.
#include "Classes/GSEventDispatcher.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

class ZuCheckbox : public engine::Node, public GSEventDispatcher {
public:
    // Other values may be stored; they show nothing new and send nothing.
    enum State : int { Checked = 0, Unchecked = 1 };

    static const char* const EVENT_CHECKED;   // "ZuCheckbox_checked"
    static const char* const EVENT_UNCHECKED; // "ZuCheckbox_unchecked"

    static engine::Ref<ZuCheckbox> create(engine::Ref<engine::Sprite> checkedSprite,
                                          engine::Ref<engine::Sprite> uncheckedSprite, const State& initial);

    using engine::Node::init;
    virtual bool init(engine::Ref<engine::Sprite> checkedSprite, engine::Ref<engine::Sprite> uncheckedSprite,
                      const State& initial);
    std::string typeName() const override { return "ZuCheckbox"; }

    // Listeners run inside, after the state has changed; silent calls nobody.
    void setState(const State& s, bool silent);
    State getState() const { return state; }
    void onBtnPress(engine::MenuItem* sender);

    engine::MenuItemSprite* getCheckedItem() const { return checkedItem; }
    engine::MenuItemSprite* getUncheckedItem() const { return uncheckedItem; }

private:
    static constexpr int CHECKED_ITEM_TAG = 0;
    static constexpr int UNCHECKED_ITEM_TAG = 1;

    engine::Ref<engine::MenuItemSprite> makeItem(engine::Ref<engine::Sprite> sprite, int tag);

    State state = Unchecked;
    engine::Ref<engine::MenuItemSprite> checkedItem;
    engine::Ref<engine::MenuItemSprite> uncheckedItem;
};
