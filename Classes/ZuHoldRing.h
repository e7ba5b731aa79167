#pragma once
// The ring that shows how far a hold has come: a white track with a dark
// edge, filled clockwise from the top in orange as the progress grows from 0
// to 1, so it reads on the menu's sky as well as on a pale panel. Drawn in
// code as triangles of the pack's white pixel, loaded when first drawn (the
// stand-in picture, logged, when it is missing). The node's box is the
// ring's square; its anchor is the centre.
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

class ZuHoldRing : public engine::Node {
public:
    // radius: of the ring's outer edge, in the node's points (a radius of
    // zero or less draws nothing).
    static engine::Ref<ZuHoldRing> create(float radius);
    using engine::Node::init;
    bool init(float radius);
    std::string typeName() const override { return "ZuHoldRing"; }

    // Clamped to 0..1.
    void setProgress(float fraction);
    float getProgress() const { return progress_; }

    void draw(engine::Renderer& renderer, const engine::Affine& nodeToTarget) override;
    // Adds "progress".
    void describe(nlohmann::json& out) const override;

private:
    // Appends the band between two radii from the top, clockwise through `turn` of a circle.
    void addBand(float inner, float outer, float turn, engine::Color3B color, std::uint8_t opacity);

    float radius_ = 0;
    float progress_ = 0;
    engine::Ref<engine::Texture> white_;
    std::vector<engine::TriangleVertex> vertices_; // kept between frames: no allocation per frame
    std::vector<int> indices_;
};
