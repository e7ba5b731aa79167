#pragma once
// A rectangular picture: one region of the atlas placed in its bone's space by
// an offset, a rotation, a scale and a size. A trimmed region keeps the place
// of its original image; a region turned on its page is drawn upright. With
// a sequence, each frame is a region of its own, placed the same way.
#include "engine/render/Renderer.h"
#include "engine/skeleton/model/Atlas.h"
#include "engine/skeleton/model/Attachment.h"
#include "engine/skeleton/model/BoneData.h"
#include "engine/skeleton/model/PictureSequence.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

struct RegionPlacement {
    float x = 0, y = 0;         // loading scale applied
    float rotation = 0;         // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0; // loading scale applied
};

class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string regionName) : Attachment(AttachmentKind::Region, std::move(regionName)) {}

    // Works out the corners and their texture coordinates on each picture
    // (one, or a sequence's frames). Without a region (not in the atlas) the
    // quad has the placement's size and no picture.
    void setGeometry(const RegionPlacement& placement, std::span<const AtlasPicture> pictures);
    void setGeometry(const RegionPlacement& placement, const AtlasRegion* region, const AtlasPage* page) {
        const AtlasPicture picture{region, page};
        setGeometry(placement, std::span<const AtlasPicture>(&picture, 1));
    }
    void setSequence(const PictureSequence& sequence) { sequence_ = sequence; }
    const std::optional<PictureSequence>& getSequence() const { return sequence_; }
    int frameFor(int sequenceIndex) const { return sequence_ ? sequence_->frameFor(sequenceIndex) : 0; }

    // The four corners of the frame in skeleton space (x, y pairs:
    // bottom-left, top-left, top-right, bottom-right) for the bone's world
    // transform.
    void computeWorldVertices(const BoneWorld& bone, float out[8], int frame = 0) const;

    const float* getUVs(int frame = 0) const { return frames_[pick(frame)].uvs; }
    // The page's picture; null when there is none.
    const Texture* getTexture(int frame = 0) const { return frames_[pick(frame)].texture; }

private:
    struct Frame {
        float corners[8] = {};
        float uvs[8] = {};
        const Texture* texture = nullptr;
    };
    std::size_t pick(int frame) const {
        return frame > 0 && static_cast<std::size_t>(frame) < frames_.size() ? static_cast<std::size_t>(frame) : 0;
    }
    static void place(const RegionPlacement& placement, const AtlasPicture& picture, Frame& out);

    std::vector<Frame> frames_ = std::vector<Frame>(1);
    std::optional<PictureSequence> sequence_;
};

} // namespace engine
