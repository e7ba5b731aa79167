/*
 * Builds the strip with a null container, which selects the default one.
 */
#include "Classes/ZuItemsScrollView.h"

engine::Ref<ZuItemsScrollView> ZuItemsScrollView::create(engine::Size size) {
    return engine::createWithInit<ZuItemsScrollView>(size, nullptr);
}
