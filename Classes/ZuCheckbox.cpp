#include "Classes/ZuCheckbox.h"

#include "engine/base/Log.h"
#include "engine/ui/Menu.h"

const char* const ZuCheckbox::EVENT_CHECKED = "ZuCheckbox_checked";
const char* const ZuCheckbox::EVENT_UNCHECKED = "ZuCheckbox_unchecked";

namespace {

// A node has one parent, so the pressed image is a second sprite of the same
// picture with the same look.
engine::Ref<engine::Sprite> sameLook(const engine::Sprite& sprite) {
    engine::Ref<engine::Sprite> copy = sprite.getTexture()
                                           ? engine::Sprite::createWithTexture(sprite.getTexture(), sprite.getTextureRect())
                                           : engine::Sprite::create();
    if (!copy) return nullptr;
    copy->setScaleX(sprite.getScaleX());
    copy->setScaleY(sprite.getScaleY());
    copy->setColor(sprite.getColor());
    copy->setOpacity(sprite.getOpacity());
    copy->setPosition(sprite.getPosition());
    return copy;
}

} // namespace

engine::Ref<ZuCheckbox> ZuCheckbox::create(engine::Ref<engine::Sprite> checkedSprite,
                                           engine::Ref<engine::Sprite> uncheckedSprite, const State& initial) {
    return engine::createWithInit<ZuCheckbox>(std::move(checkedSprite), std::move(uncheckedSprite), initial);
}

bool ZuCheckbox::init(engine::Ref<engine::Sprite> checkedSprite, engine::Ref<engine::Sprite> uncheckedSprite,
                      const State& initial) {
    if (!engine::Node::init()) return false;
    // Each missing picture is reported, then the box is refused: an item
    // without a picture would be a control nobody can see.
    const bool hasChecked = engine::check(checkedSprite != nullptr, "Null sprite for ZuCheckbox");
    const bool hasUnchecked = engine::check(uncheckedSprite != nullptr, "Null sprite for ZuCheckbox");
    if (!hasChecked || !hasUnchecked) return false;

    checkedItem = makeItem(std::move(checkedSprite), CHECKED_ITEM_TAG);
    uncheckedItem = makeItem(std::move(uncheckedSprite), UNCHECKED_ITEM_TAG);
    if (!checkedItem || !uncheckedItem) return false;
    setContentSize(checkedItem->getContentSize());

    auto menu = engine::Menu::create({checkedItem, uncheckedItem});
    menu->setPosition(0, 0);
    addChild(menu);

    setState(initial, false); // nobody listens yet
    return true;
}

engine::Ref<engine::MenuItemSprite> ZuCheckbox::makeItem(engine::Ref<engine::Sprite> sprite, int tag) {
    engine::Ref<engine::Sprite> pressed = sameLook(*sprite);
    auto item = engine::MenuItemSprite::create(std::move(sprite), std::move(pressed), nullptr,
                                               [this](engine::MenuItem* sender) { onBtnPress(sender); });
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(0, 0);
    return item;
}

void ZuCheckbox::setState(const State& s, bool silent) {
    state = s;
    if (s != Checked && s != Unchecked) return;
    const bool checked = s == Checked;
    checkedItem->setVisible(checked);
    uncheckedItem->setVisible(!checked);
    if (silent) return;
    // A listener may take this box out of the tree; it stays whole until the dispatch is over.
    const engine::Ref<ZuCheckbox> keep(this);
    dispatchEvent({this, checked ? EVENT_CHECKED : EVENT_UNCHECKED});
}

void ZuCheckbox::onBtnPress(engine::MenuItem* sender) {
    if (!sender) return;
    if (sender->getTag() == CHECKED_ITEM_TAG) {
        setState(Unchecked, false);
    } else if (sender->getTag() == UNCHECKED_ITEM_TAG) {
        setState(Checked, false);
    }
}
