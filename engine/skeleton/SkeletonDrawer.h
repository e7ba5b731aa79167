#pragma once
// Draws a posed skeleton through the renderer's triangle call: slots in draw
// order, each region or mesh as triangles coloured by the node's tint and
// opacity times the slot's and the attachment's colour. Slots in a row that
// share a page and a blend go in one call. Multiply and screen draw as
// normal blending. Its buffers are kept from frame to frame, so drawing
// allocates nothing once they have grown.
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class SkeletonPose;

class SkeletonDrawer {
public:
    void draw(Renderer& renderer, const Affine& nodeToTarget, const SkeletonPose& pose, Color3B tint,
              std::uint8_t opacity);

    // Draw calls made by the last draw (for tests and benchmarks).
    int getLastBatchCount() const { return lastBatches_; }

private:
    void flush(Renderer& renderer, const Affine& nodeToTarget);

    std::vector<TriangleVertex> vertices_;
    std::vector<int> indices_;
    std::vector<float> world_;
    const Texture* texture_ = nullptr;
    BlendFunc blend_ = kBlendAlpha;
    int batches_ = 0;
    int lastBatches_ = 0;
};

} // namespace engine
