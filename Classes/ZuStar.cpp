/*
 * Creates a star from a picture path and adds its velocity to the sprite's JSON description.
 */
#include "Classes/ZuStar.h"

#include <nlohmann/json.hpp>

engine::Ref<ZuStar> ZuStar::create(const char* imagePath) {
    // A std::string must not be built from a null pointer.
    if (!imagePath) return nullptr;
    return engine::createWithInit<ZuStar>(std::string(imagePath));
}

void ZuStar::describe(nlohmann::json& out) const {
    engine::Sprite::describe(out);
    out["velocity"] = {velocity.x, velocity.y};
}
