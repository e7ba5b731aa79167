#pragma once
// One letter's tile in the parents' progress section: a rounded square
// tinted by what the child has done with the letter (ZuProgress's rule), the
// letter on it. The node's box is the tile; its anchor is the centre. A tile
// picture that cannot be loaded gives way to the stand-in (logged), which is
// tinted the same, so the tile still shows its state.
#include "Classes/ZuProgress.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

class ZuProgressTile : public engine::Node {
public:
    static const char* const PICTURE; // white, for tinting; the legend uses it too

    // side: of the square, in points.
    static engine::Ref<ZuProgressTile> create(const std::string& letter, ZuProgress::State state, float side);
    using engine::Node::init;
    bool init(const std::string& letter, ZuProgress::State state, float side);
    std::string typeName() const override { return "ZuProgressTile"; }
    // Adds "letter" (the form shown) and "state" ("new", "met", "practised", "mastered").
    void describe(nlohmann::json& out) const override;

    // The tile's colour for a state, and its letter's on it.
    static engine::Color3B colorOf(ZuProgress::State state);
    static engine::Color3B letterColorOf(ZuProgress::State state);

private:
    std::string letter_;
    ZuProgress::State state_ = ZuProgress::State::New;
};
