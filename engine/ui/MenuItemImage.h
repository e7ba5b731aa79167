#pragma once
// A menu item made from picture files: a sprite for the normal image and,
// where a path is given, for the pressed and the disabled image.
#include "engine/ui/MenuItem.h"

#include <string>

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    // A normal picture that cannot be loaded is replaced by the texture
    // cache's stand-in (logged), so a button never goes with its picture. An
    // empty path means no such image; a pressed or disabled picture that
    // cannot be loaded is left out (logged).
    static Ref<MenuItemImage> create(const std::string& normalPath, const std::string& selectedPath,
                                     Callback callback);
    static Ref<MenuItemImage> create(const std::string& normalPath, const std::string& selectedPath,
                                     const std::string& disabledPath, Callback callback);
    using MenuItemSprite::init;
    bool init(const std::string& normalPath, const std::string& selectedPath, const std::string& disabledPath,
              Callback callback);
};

} // namespace engine
