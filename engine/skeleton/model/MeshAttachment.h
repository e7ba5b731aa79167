#pragma once
// A picture drawn as triangles over vertices that move with one bone, or with
// several by weight. A linked mesh shares another mesh's geometry with a
// region of its own, and may follow that mesh's deform keys. With a
// sequence, each frame is a region of its own, with its own coordinates on
// its page.
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/model/Atlas.h"
#include "engine/skeleton/model/PictureSequence.h"
#include "engine/skeleton/model/VertexAttachment.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

// The shape a mesh and its linked meshes share.
struct MeshGeometry : VertexShape {
    std::vector<int> triangles;   // three vertex indices each
    std::vector<float> regionUVs; // u, v per vertex over the region's original image, v down
};

class MeshAttachment : public VertexAttachment {
public:
    explicit MeshAttachment(std::string meshName)
        : VertexAttachment(AttachmentKind::Mesh, std::move(meshName), make<MeshGeometry>()) {}

    // Takes the shape and works out the page coordinates of its vertices on
    // each picture (one, or a sequence's frames; a picture without a region
    // has none).
    void setGeometry(Ref<MeshGeometry> geometry, std::span<const AtlasPicture> pictures);
    void setGeometry(Ref<MeshGeometry> geometry, const AtlasRegion* region, const AtlasPage* page) {
        const AtlasPicture picture{region, page};
        setGeometry(std::move(geometry), std::span<const AtlasPicture>(&picture, 1));
    }
    void setSequence(const PictureSequence& sequence) { sequence_ = sequence; }
    const std::optional<PictureSequence>& getSequence() const { return sequence_; }

    const MeshGeometry& getGeometry() const { return static_cast<const MeshGeometry&>(*shape_); }
    // For a linked mesh, which takes this one's shape.
    Ref<MeshGeometry> shareGeometry() const { return Ref<MeshGeometry>(static_cast<MeshGeometry*>(shape_.get())); }
    // The frame's coordinates and picture (see PictureSequence::frameFor).
    const std::vector<float>& getUVs(int frame = 0) const { return frames_[pick(frame)].uvs; }
    const Texture* getTexture(int frame = 0) const { return frames_[pick(frame)].texture; }
    int frameFor(int sequenceIndex) const { return sequence_ ? sequence_->frameFor(sequenceIndex) : 0; }

private:
    struct Frame {
        std::vector<float> uvs;
        const Texture* texture = nullptr;
    };
    std::size_t pick(int frame) const {
        return frame > 0 && static_cast<std::size_t>(frame) < frames_.size() ? static_cast<std::size_t>(frame) : 0;
    }

    std::vector<Frame> frames_ = std::vector<Frame>(1);
    std::optional<PictureSequence> sequence_;
};

} // namespace engine
