#pragma once
// A picture drawn as triangles over vertices that move with one bone, or with
// several by weight. A linked mesh shares another mesh's geometry with a
// region of its own, and may follow that mesh's deform keys.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/model/Attachment.h"
#include "engine/skeleton/model/BoneData.h"

#include <span>
#include <vector>

namespace engine {

struct AtlasPage;
struct AtlasRegion;

// The shape a mesh and its linked meshes share.
struct MeshGeometry : RefCounted {
    int vertexCount = 0;
    // Unweighted: x, y of each vertex in the slot's bone space.
    std::vector<float> vertices;
    // Weighted: for each vertex its bone count n, then n bone indices...
    std::vector<int> bones;
    // ...and for each of those groups bx, by (in that bone's space) and the weight.
    std::vector<float> weights;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<float> regionUVs; // u, v per vertex over the region's original image, v down

    bool isWeighted() const { return !bones.empty(); }
    // How many values a deform key holds: x, y per vertex, or per weight group.
    int deformLength() const {
        return static_cast<int>(isWeighted() ? weights.size() / 3 * 2 : vertices.size());
    }
};

class MeshAttachment : public Attachment {
public:
    explicit MeshAttachment(std::string meshName) : Attachment(AttachmentKind::Mesh, std::move(meshName)) {}

    // Takes the shape and works out the page coordinates of its vertices
    // from region, which lies on page (both null: no picture).
    void setGeometry(Ref<MeshGeometry> geometry, const AtlasRegion* region, const AtlasPage* page);
    // The mesh whose deform keys move this one: itself, or the mesh a linked
    // mesh follows.
    void setTimelineSource(const MeshAttachment* source) { timelineSource_ = source; }
    const MeshAttachment* getTimelineSource() const { return timelineSource_ ? timelineSource_ : this; }

    // The vertices in skeleton space (x, y pairs) for the bones' world
    // transforms: the slot's bone for an unweighted mesh, the weights' bones
    // otherwise. deform, when not empty, holds deformLength() offsets.
    void computeWorldVertices(std::span<const BoneWorld> bones, int slotBone, std::span<const float> deform,
                              float* out) const;

    const MeshGeometry& getGeometry() const { return *geometry_; }
    // For a linked mesh, which takes this one's shape.
    Ref<MeshGeometry> shareGeometry() const { return geometry_; }
    const std::vector<float>& getUVs() const { return uvs_; }
    const Texture* getTexture() const { return texture_; }

private:
    Ref<MeshGeometry> geometry_ = make<MeshGeometry>();
    std::vector<float> uvs_;
    const Texture* texture_ = nullptr;
    const MeshAttachment* timelineSource_ = nullptr;
};

} // namespace engine
