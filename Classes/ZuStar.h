#pragma once
// A star of the completion fountain: a sprite that carries its own velocity,
// which the scene adds to its position every frame.
#include "engine/scene/Sprite.h"

class ZuStar : public engine::Sprite {
public:
    // Null (logged) when the picture cannot be loaded.
    static engine::Ref<ZuStar> create(const char* imagePath);

    std::string typeName() const override { return "ZuStar"; }
    // Adds "velocity".
    void describe(nlohmann::json& out) const override;

    // Points per frame; zero at creation.
    engine::Vec2 velocity;
};
