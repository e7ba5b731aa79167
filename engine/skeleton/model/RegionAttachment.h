#pragma once
// A rectangular picture: one region of the atlas placed in its bone's space by
// an offset, a rotation, a scale and a size. A trimmed region keeps the place
// of its original image; a region turned on its page is drawn upright.
#include "engine/render/Renderer.h"
#include "engine/skeleton/model/Attachment.h"
#include "engine/skeleton/model/BoneData.h"

namespace engine {

struct AtlasPage;
struct AtlasRegion;

struct RegionPlacement {
    float x = 0, y = 0;         // loading scale applied
    float rotation = 0;         // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0; // loading scale applied
};

class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string regionName) : Attachment(AttachmentKind::Region, std::move(regionName)) {}

    // Works out the corners and their texture coordinates. Without a region
    // (not in the atlas) the quad has the placement's size and no picture.
    void setGeometry(const RegionPlacement& placement, const AtlasRegion* region, const AtlasPage* page);

    // The four corners in skeleton space (x, y pairs: bottom-left, top-left,
    // top-right, bottom-right) for the bone's world transform.
    void computeWorldVertices(const BoneWorld& bone, float out[8]) const;

    const float* getUVs() const { return uvs_; }
    // The page's picture; null when there is none.
    const Texture* getTexture() const { return texture_; }

private:
    float corners_[8] = {};
    float uvs_[8] = {};
    const Texture* texture_ = nullptr;
};

} // namespace engine
