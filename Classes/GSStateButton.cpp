/*
 * Builds the one-shot button and extends the normal activation with a step that disables it.
 */
#include "Classes/GSStateButton.h"

engine::Ref<GSStateButton> GSStateButton::create(engine::Ref<engine::Node> normalSprite,
                                                 engine::Ref<engine::Node> selectedSprite,
                                                 engine::Ref<engine::Node> disabledSprite, Callback callback) {
    return engine::createWithInit<GSStateButton>(std::move(normalSprite), std::move(selectedSprite),
                                                 std::move(disabledSprite), std::move(callback));
}

void GSStateButton::activate() {
    // The callback may free everything that holds this button.
    const engine::Ref<GSStateButton> keep(this);
    // The callback runs while the button is still enabled; disabling comes after, so the reference
    // above must outlive both calls.
    engine::MenuItemSprite::activate();
    setEnabled(false);
}
