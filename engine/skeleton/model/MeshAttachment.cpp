/*
 * Takes over a mesh's shared shape and turns its image coordinates into page coordinates, one set
 * per picture, which getUVs and getTexture later hand out by frame.
 */
#include "engine/skeleton/model/MeshAttachment.h"

namespace engine {

void MeshAttachment::setGeometry(Ref<MeshGeometry> geometry, std::span<const AtlasPicture> pictures) {
    shape_ = std::move(geometry);
    const std::vector<float>& uv = getGeometry().regionUVs;
    // One frame exists even without pictures, because pick falls back to index 0.
    frames_.assign(std::max<std::size_t>(1, pictures.size()), Frame{std::vector<float>(uv.size(), 0.0f), nullptr});
    for (std::size_t f = 0; f < pictures.size(); ++f) {
        const AtlasRegion* region = pictures[f].region;
        const AtlasPage* page = pictures[f].page;
        Frame& frame = frames_[f];
        // A borrowed pointer: the page's Ref keeps the texture alive, so the atlas must outlive
        // its use here.
        frame.texture = region && page ? page->texture.get() : nullptr;
        if (!region || !page || page->width <= 0 || page->height <= 0) continue;
        // The page coordinates of the region's original image: trimmed pixels
        // lie outside the packed rectangle.
        const auto pageW = static_cast<float>(page->width), pageH = static_cast<float>(page->height);
        const auto w = static_cast<float>(region->width), h = static_cast<float>(region->height);
        const auto ow = static_cast<float>(region->originalWidth), oh = static_cast<float>(region->originalHeight);
        const auto ox = static_cast<float>(region->offsetX), oy = static_cast<float>(region->offsetY);
        for (std::size_t i = 0; i + 1 < uv.size(); i += 2) {
            if (region->rotated) {
                // On a turned region page x follows the image's v and page y runs against its u.
                // With u 0.25, page width 200, original height 50 and 10 pixels trimmed above, v
                // from 0 to 1 spans 0.20 to 0.45.
                frame.uvs[i] = region->u - (oh - oy - h) / pageW + uv[i + 1] * oh / pageW;
                frame.uvs[i + 1] = region->v - (ow - ox - w) / pageH + (1 - uv[i]) * ow / pageH;
            } else {
                frame.uvs[i] = region->u - ox / pageW + uv[i] * ow / pageW;
                frame.uvs[i + 1] = region->v - (oh - oy - h) / pageH + uv[i + 1] * oh / pageH;
            }
        }
    }
}

} // namespace engine
