#pragma once
// Draws a posed skeleton through the renderer's triangle calls: slots in
// draw order, each region or mesh as triangles coloured by the node's tint
// and opacity times the slot's and the attachment's colour, with the slot's
// dark colour and blend. A clipping attachment cuts what the slots from its
// own to its end slot draw down to its polygon. Slots in a row that share a
// page, a blend and whether they have a dark colour go in one call. Its
// buffers are kept from frame to frame, so drawing allocates nothing once
// they have grown.
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonClipper.h"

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
    std::vector<Color3B> darks_;
    std::vector<int> indices_;
    std::vector<float> world_;
    std::vector<float> clipWorld_;
    SkeletonClipper clipper_;
    const Texture* texture_ = nullptr;
    PartBlend blend_ = PartBlend::Normal;
    bool dark_ = false;
    int batches_ = 0;
    int lastBatches_ = 0;
};

} // namespace engine
