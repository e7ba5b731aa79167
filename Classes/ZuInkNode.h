#pragma once
// Soft round-ended lines and filled triangles in node space, drawn with one
// brush picture (a white disc whose rim fades out). A line is a quad along
// each of its pieces and a disc at each point it keeps, so it shows no gap
// however far apart its points are; points closer than a quarter of its width
// to the last kept one are left out.
//
// The node's colour is not used (each line has its own); its opacity fades
// everything. Without the brush picture (logged by the cache) the lines are
// drawn with the stand-in picture. Room reserved up front is reused after
// clear(), so growing and redrawing within it allocates nothing.
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <span>
#include <vector>

class ZuInkNode : public engine::Node {
public:
    static constexpr const char* BRUSH_PICTURE = "textures/trace/brush.png";

    struct Ink {
        engine::Color3B colour;
        std::uint8_t opacity = 255;
        float width = 1; // points
    };

    static engine::Ref<ZuInkNode> create();
    bool init() override;
    std::string typeName() const override { return "ZuInkNode"; }
    // Adds inkBox: [x, y, w, h] of what it draws, in the window (null when empty).
    void describe(nlohmann::json& out) const override;

    // Room for this many kept points (and as many triangles) before adding allocates.
    void reserve(std::size_t points);
    void addLine(std::span<const engine::Vec2> points, const Ink& ink);
    // A line that grows point by point: start it, then extend it.
    void startLine(engine::Vec2 at, const Ink& ink);
    void extendLine(engine::Vec2 to);
    void addTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color3B colour, std::uint8_t opacity = 255);
    void clear();
    bool isEmpty() const { return indices_.empty(); }

    void draw(engine::Renderer& renderer, const engine::Affine& nodeToTarget) override;

private:
    void addDisc(engine::Vec2 centre);
    void addPiece(engine::Vec2 from, engine::Vec2 to);
    void addQuad(const engine::TriangleVertex (&corners)[4]);
    void cover(engine::Vec2 p);
    engine::TriangleVertex vertex(engine::Vec2 at, engine::Vec2 uv) const;

    engine::Ref<engine::Texture> brush_;
    std::vector<engine::TriangleVertex> vertices_;
    std::vector<engine::TriangleVertex> faded_; // vertices_ at the node's opacity
    std::vector<int> indices_;
    // The line being extended.
    Ink ink_;
    engine::Vec2 last_;
    bool drawing_ = false;
    engine::Vec2 low_, high_; // what is drawn spans, in node space
};
