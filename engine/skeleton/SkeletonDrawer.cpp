/*
 * Turns a posed skeleton into batches of triangles. draw walks the slots in draw order, starts and
 * stops the clipper as it goes and appends each visible slot's vertices and indices to shared
 * buffers. When the texture, the blend or the use of a dark colour changes, flush sends what has
 * gathered and empties the buffers. texture_, blend_ and dark_ describe the batch being gathered,
 * so flush has to run before they change and once more after the last slot.
 */
#include "engine/skeleton/SkeletonDrawer.h"

#include "engine/skeleton/model/ClippingAttachment.h"
#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/RegionAttachment.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

std::uint8_t byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

PartBlend partBlend(SlotBlend blend) {
    switch (blend) {
    case SlotBlend::Normal: return PartBlend::Normal;
    case SlotBlend::Additive: return PartBlend::Additive;
    case SlotBlend::Multiply: return PartBlend::Multiply;
    case SlotBlend::Screen: return PartBlend::Screen;
    }
    return PartBlend::Normal;
}

} // namespace

void SkeletonDrawer::draw(Renderer& renderer, const Affine& nodeToTarget, const SkeletonPose& pose, Color3B tint,
                          std::uint8_t opacity) {
    const SkeletonData& data = pose.getData();
    const SkeletonColor node{tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, opacity / 255.0f};
    vertices_.clear();
    darks_.clear();
    indices_.clear();
    texture_ = nullptr;
    batches_ = 0;
    int clipEnd = -1; // the slot after which clipping stops; -1: none running
    bool clipping = false;
    for (const int slot : pose.drawOrder) {
        const SlotPose& s = pose.slots[static_cast<std::size_t>(slot)];
        const Attachment* a = pose.isSlotActive(slot) ? s.attachment : nullptr;
        if (a && a->kind == AttachmentKind::Clipping && !clipping) {
            // One clipping at a time; its polygon in skeleton space.
            const int count = pose.computeAttachmentVertices(slot, clipWorld_);
            // When begin refuses the polygon, clipping stays false and the slots that follow are
            // drawn whole.
            clipping = clipper_.begin(std::span<const float>(clipWorld_.data(), static_cast<std::size_t>(count) * 2));
            clipEnd = static_cast<const ClippingAttachment*>(a)->endSlot;
            a = nullptr;
        }
        if (a && a->isDrawn()) {
            const bool region = a->kind == AttachmentKind::Region;
            const auto* regionAttachment = region ? static_cast<const RegionAttachment*>(a) : nullptr;
            const auto* mesh = region ? nullptr : static_cast<const MeshAttachment*>(a);
            const int frame = region ? regionAttachment->frameFor(s.sequenceIndex) : mesh->frameFor(s.sequenceIndex);
            const Texture* texture = region ? regionAttachment->getTexture(frame) : mesh->getTexture(frame);
            const SkeletonColor color = node * s.color * a->color;
            const SlotData& slotData = data.slots[static_cast<std::size_t>(slot)];
            // An invisible slot is skipped before the batch test, so it does not split a batch.
            if (texture && color.a > 0) {
                const PartBlend blend = partBlend(slotData.blend);
                if (texture != texture_ || blend != blend_ || slotData.hasDark != dark_) {
                    flush(renderer, nodeToTarget);
                    texture_ = texture;
                    blend_ = blend;
                    dark_ = slotData.hasDark;
                }
                const int count = pose.computeSlotVertices(slot, world_);
                const float* uvs = region ? regionAttachment->getUVs(frame) : mesh->getUVs(frame).data();
                const std::uint8_t r = byte(color.r), g = byte(color.g), b = byte(color.b), alpha = byte(color.a);
                const Color3B darkColor{byte(s.dark.r), byte(s.dark.g), byte(s.dark.b)};
                const std::span<const int> triangles =
                    region ? std::span<const int>(kQuadIndices) : std::span<const int>(mesh->getGeometry().triangles);
                // Taken after a possible flush, which empties vertices_. The slot's own indices
                // start at 0, so with 8 vertices gathered a quad becomes 8, 9, 10, 10, 11, 8.
                const int base = static_cast<int>(vertices_.size());
                if (clipping) {
                    clipper_.clip(std::span<const float>(world_.data(), static_cast<std::size_t>(count) * 2),
                                  std::span<const float>(uvs, static_cast<std::size_t>(count) * 2), triangles);
                    // The clipper numbers its result from 0 as well, so the same base applies; an
                    // empty result adds nothing.
                    const auto& cv = clipper_.vertices();
                    for (std::size_t i = 0; i + 3 < cv.size(); i += 4) {
                        vertices_.push_back(TriangleVertex{{cv[i], cv[i + 1]}, {cv[i + 2], cv[i + 3]}, r, g, b, alpha});
                    }
                    for (const int i : clipper_.triangles()) indices_.push_back(base + i);
                } else {
                    for (int v = 0; v < count; ++v) {
                        const auto i = static_cast<std::size_t>(v) * 2;
                        vertices_.push_back(TriangleVertex{{world_[i], world_[i + 1]}, {uvs[i], uvs[i + 1]}, r, g, b, alpha});
                    }
                    for (const int i : triangles) indices_.push_back(base + i);
                }
                // resize fills only the entries just added, so earlier slots of the batch keep
                // their own dark colour and darks_ stays as long as vertices_.
                if (dark_) darks_.resize(vertices_.size(), darkColor);
            }
        }
        // Tested for inactive slots too, and after the slot is drawn, so the end slot itself is
        // still clipped.
        if (clipping && slot == clipEnd) {
            clipping = false;
            clipper_.end();
        }
    }
    // If the end slot does not come up after clipping began, clipping runs to the last slot and is
    // closed here.
    if (clipping) clipper_.end();
    flush(renderer, nodeToTarget);
    lastBatches_ = batches_;
}

void SkeletonDrawer::flush(Renderer& renderer, const Affine& nodeToTarget) {
    // Nothing is sent before the first texture is set or when clipping left no triangles. A batch
    // without dark colours passes an empty span for them.
    if (texture_ && !indices_.empty()) {
        renderer.drawPartTriangles(*texture_, vertices_, dark_ ? std::span<const Color3B>(darks_) : std::span<const Color3B>(),
                                   indices_, nodeToTarget, blend_);
        ++batches_;
    }
    vertices_.clear();
    darks_.clear();
    indices_.clear();
}

} // namespace engine
