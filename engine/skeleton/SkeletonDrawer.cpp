/*
 * Turns the visible slots of a pose into one growing triangle list and hands it to the renderer
 * whenever the texture or blend changes. draw fills the buffers and flush empties them, both
 * working on the batch state held in the members, so one drawer handles one draw at a time.
 */
#include "engine/skeleton/SkeletonDrawer.h"

#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/RegionAttachment.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/model/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

std::uint8_t byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void SkeletonDrawer::draw(Renderer& renderer, const Affine& nodeToTarget, const SkeletonPose& pose, Color3B tint,
                          std::uint8_t opacity) {
    const SkeletonData& data = pose.getData();
    const SkeletonColor node{tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, opacity / 255.0f};
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
    batches_ = 0;
    for (const int slot : pose.drawOrder) {
        const SlotPose& s = pose.slots[static_cast<std::size_t>(slot)];
        const Attachment* a = s.attachment;
        if (!a || !a->isDrawn()) continue;
        const bool region = a->kind == AttachmentKind::Region;
        const auto* regionAttachment = region ? static_cast<const RegionAttachment*>(a) : nullptr;
        // Whatever is drawn and is not a region is taken to be a mesh, so another drawn kind needs
        // its own branch here.
        const auto* mesh = region ? nullptr : static_cast<const MeshAttachment*>(a);
        const Texture* texture = region ? regionAttachment->getTexture() : mesh->getTexture();
        const SkeletonColor color = node * s.color * a->color;
        // Skipping before the batch test keeps an invisible slot from splitting a batch.
        if (!texture || color.a <= 0) continue;
        const BlendFunc blend =
            data.slots[static_cast<std::size_t>(slot)].blend == SlotBlend::Additive ? kBlendAdditive : kBlendAlpha;
        if (texture != texture_ || blend != blend_) {
            // The pending triangles belong to the old texture and blend, so they go out before
            // either member changes. Pages A, A, B, A make three calls.
            flush(renderer, nodeToTarget);
            texture_ = texture;
            blend_ = blend;
        }
        const int count = pose.computeSlotVertices(slot, world_);
        const float* uvs = region ? regionAttachment->getUVs() : mesh->getUVs().data();
        // Indices count from the start of the batch, so the base is taken before this slot's
        // vertices are added. With 8 vertices waiting, a quad becomes 8, 9, 10, 10, 11, 8.
        const int base = static_cast<int>(vertices_.size());
        const std::uint8_t r = byte(color.r), g = byte(color.g), b = byte(color.b), alpha = byte(color.a);
        for (int v = 0; v < count; ++v) {
            const auto i = static_cast<std::size_t>(v) * 2;
            vertices_.push_back(TriangleVertex{{world_[i], world_[i + 1]}, {uvs[i], uvs[i + 1]}, r, g, b, alpha});
        }
        if (region) {
            for (const int i : kQuadIndices) indices_.push_back(base + i);
        } else {
            for (const int i : mesh->getGeometry().triangles) indices_.push_back(base + i);
        }
    }
    // No later change of texture pushes out the last batch, so it is sent here.
    flush(renderer, nodeToTarget);
    lastBatches_ = batches_;
}

void SkeletonDrawer::flush(Renderer& renderer, const Affine& nodeToTarget) {
    if (texture_ && !indices_.empty()) {
        renderer.drawTriangles(*texture_, vertices_, indices_, nodeToTarget, blend_);
        ++batches_;
    }
    vertices_.clear();
    indices_.clear();
}

} // namespace engine
