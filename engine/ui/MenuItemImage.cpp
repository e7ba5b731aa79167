/*
 * Builds a button's image nodes from picture paths and passes them with the callback to
 * MenuItemSprite, which holds them.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// A null result means the item has no image for that state. That is allowed for the pressed and
// disabled pictures, while init gives up on a null normal one.
Ref<Node> optionalSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    return Sprite::create(path); // a missing picture is logged by the texture cache
}
} // namespace

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                         Callback callback) {
    return create(normalPath, selectedPath, std::string(), std::move(callback));
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                         const std::string& disabledPath, Callback callback) {
    return createWithInit<MenuItemImage>(normalPath, selectedPath, disabledPath, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalPath, const std::string& selectedPath,
                         const std::string& disabledPath, Callback callback) {
    Ref<Node> normal = Sprite::createOrStandIn(normalPath);
    if (!normal) return false;
    return MenuItemSprite::init(std::move(normal), optionalSprite(selectedPath), optionalSprite(disabledPath),
                                std::move(callback));
}

} // namespace engine
