#pragma once
// An attachment made of vertices that move with the slot's bone, or with
// several bones by weight: meshes, paths, clipping polygons and bounding
// boxes. Deform keys move its vertices; a linked mesh may follow the keys of
// the mesh it shares its shape with (its timeline source).
#include "engine/base/Ref.h"
#include "engine/skeleton/model/Attachment.h"
#include "engine/skeleton/model/BoneData.h"

#include <span>
#include <vector>

namespace engine {

struct VertexShape : RefCounted {
    int vertexCount = 0;
    // Unweighted: x, y of each vertex in the slot's bone space.
    std::vector<float> vertices;
    // Weighted: for each vertex its bone count n, then n bone indices...
    std::vector<int> bones;
    // ...and for each of those groups bx, by (in that bone's space) and the weight.
    std::vector<float> weights;

    bool isWeighted() const { return !bones.empty(); }
    // How many values a deform key holds: x, y per vertex, or per weight group.
    int deformLength() const {
        return static_cast<int>(isWeighted() ? weights.size() / 3 * 2 : vertices.size());
    }
    // The vertices in skeleton space (x, y pairs) for the bones' world
    // transforms: the slot's bone when unweighted, the weights' bones
    // otherwise. deform, when not empty, holds deformLength() offsets.
    void computeWorld(std::span<const BoneWorld> bones, int slotBone, std::span<const float> deform, float* out) const;
};

class VertexAttachment : public Attachment {
public:
    VertexAttachment(AttachmentKind attachmentKind, std::string attachmentName, Ref<VertexShape> shape)
        : Attachment(attachmentKind, std::move(attachmentName)), shape_(std::move(shape)) {}

    const VertexShape& getShape() const { return *shape_; }
    void computeWorldVertices(std::span<const BoneWorld> bones, int slotBone, std::span<const float> deform,
                              float* out) const {
        shape_->computeWorld(bones, slotBone, deform, out);
    }
    // The attachment whose deform keys move this one: itself, or the mesh a
    // linked mesh follows.
    void setTimelineSource(const VertexAttachment* source) { timelineSource_ = source; }
    const VertexAttachment* getTimelineSource() const { return timelineSource_ ? timelineSource_ : this; }

protected:
    Ref<VertexShape> shape_;

private:
    const VertexAttachment* timelineSource_ = nullptr;
};

inline bool hasVertices(AttachmentKind kind) {
    return kind == AttachmentKind::Mesh || kind == AttachmentKind::Path || kind == AttachmentKind::Clipping ||
           kind == AttachmentKind::BoundingBox;
}

} // namespace engine
