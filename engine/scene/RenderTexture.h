#pragma once
// An off-screen picture to draw nodes into, shown as a node: begin(), visit
// the nodes (Node::visit() draws with the render texture's lower-left corner
// as their parent's origin), end(). It starts transparent. As a node its
// content size is the picture's and its anchor the centre, so the picture is
// centred on its position.
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderTexture : public Node {
public:
    // width and height in points; a size of zero gives a node that shows nothing.
    static Ref<RenderTexture> create(int width, int height);
    RenderTexture();
    ~RenderTexture() override; // ends a drawing left open
    using Node::init;
    bool init(int width, int height);

    // Drawing between begin and end goes into the picture. Without a renderer
    // (the screen has none) nothing is drawn.
    void begin();
    void end();

    // Null until a renderer made the picture.
    Texture* getTexture() const { return target_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    void draw(Renderer& renderer, const Affine& nodeToTarget) override;

private:
    bool ensureTarget(Renderer& renderer);

    int width_ = 0;
    int height_ = 0;
    Ref<Texture> target_;
    Renderer* drawingInto_ = nullptr; // between begin and end
};

} // namespace engine
