/*
 * Places a mesh's vertices on its atlas page and in skeleton space. setGeometry does the page part
 * once, while computeWorldVertices reads the shared shape and the bones' current transforms and
 * leaves the mesh unchanged. The texture is a plain pointer, so the page must keep its picture
 * alive for as long as the mesh uses it.
 */
#include "engine/skeleton/model/MeshAttachment.h"

#include "engine/skeleton/model/Atlas.h"

namespace engine {

void MeshAttachment::setGeometry(Ref<MeshGeometry> geometry, const AtlasRegion* region, const AtlasPage* page) {
    geometry_ = std::move(geometry);
    texture_ = region && page ? page->texture.get() : nullptr;
    const std::vector<float>& uv = geometry_->regionUVs;
    // Sized before the early return, so there is a coordinate pair per vertex even without a
    // picture.
    uvs_.assign(uv.size(), 0.0f);
    if (!region || !page || page->width <= 0 || page->height <= 0) return;
    // The page coordinates of the region's original image: trimmed pixels
    // lie outside the packed rectangle.
    const auto pageW = static_cast<float>(page->width), pageH = static_cast<float>(page->height);
    const auto w = static_cast<float>(region->width), h = static_cast<float>(region->height);
    const auto ow = static_cast<float>(region->originalWidth), oh = static_cast<float>(region->originalHeight);
    const auto ox = static_cast<float>(region->offsetX), oy = static_cast<float>(region->offsetY);
    for (std::size_t i = 0; i + 1 < uv.size(); i += 2) {
        if (region->rotated) {
            // On a turned region, page x follows the original's v and page y runs against its u,
            // so the top trim comes off the left and the right trim off the top.
            uvs_[i] = region->u - (oh - oy - h) / pageW + uv[i + 1] * oh / pageW;
            uvs_[i + 1] = region->v - (ow - ox - w) / pageH + (1 - uv[i]) * ow / pageH;
        } else {
            // With x 50, left trim 5 and original width 100 on a page 200 wide, the original
            // starts at 45/200; u 0.5 lands at 0.225 + 0.25 = 0.475.
            uvs_[i] = region->u - ox / pageW + uv[i] * ow / pageW;
            uvs_[i + 1] = region->v - (oh - oy - h) / pageH + uv[i + 1] * oh / pageH;
        }
    }
}

void MeshAttachment::computeWorldVertices(std::span<const BoneWorld> bones, int slotBone,
                                          std::span<const float> deform, float* out) const {
    const MeshGeometry& g = *geometry_;
    const bool deformed = !deform.empty();
    if (!g.isWeighted()) {
        const BoneWorld& bone = bones[static_cast<std::size_t>(slotBone)];
        for (std::size_t i = 0; i + 1 < g.vertices.size(); i += 2) {
            const float x = g.vertices[i] + (deformed ? deform[i] : 0.0f);
            const float y = g.vertices[i + 1] + (deformed ? deform[i + 1] : 0.0f);
            out[i] = bone.a * x + bone.b * y + bone.x;
            out[i + 1] = bone.c * x + bone.d * y + bone.y;
        }
        return;
    }
    // Three cursors run through the packed arrays together: a vertex with two bones takes 3
    // entries of bones, 6 of weights and 4 of deform.
    std::size_t b = 0, w = 0, d = 0;
    for (int v = 0; v < g.vertexCount; ++v) {
        const int count = g.bones[b++];
        float wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, w += 3, d += 2) {
            const BoneWorld& bone = bones[static_cast<std::size_t>(g.bones[b++])];
            // The offset is added in each bone's own space before the transform, which is why
            // deform has a pair per weight group and not per vertex.
            const float x = g.weights[w] + (deformed ? deform[d] : 0.0f);
            const float y = g.weights[w + 1] + (deformed ? deform[d + 1] : 0.0f);
            const float weight = g.weights[w + 2];
            wx += (bone.a * x + bone.b * y + bone.x) * weight;
            wy += (bone.c * x + bone.d * y + bone.y) * weight;
        }
        out[v * 2] = wx;
        out[v * 2 + 1] = wy;
    }
}

} // namespace engine
