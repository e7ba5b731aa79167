/*
 * Works out a picture's quad in bone space ahead of time, so that posing it only needs the bone's
 * transform. setGeometry replaces all frames and has place fill each one's corners, texture
 * coordinates and texture; computeWorldVertices then reads the chosen frame's corners.
 */
#include "engine/skeleton/model/RegionAttachment.h"

#include "engine/skeleton/model/Angles.h"

#include <algorithm>

namespace engine {

void RegionAttachment::setGeometry(const RegionPlacement& p, std::span<const AtlasPicture> pictures) {
    frames_.assign(std::max<std::size_t>(1, pictures.size()), Frame{});
    if (pictures.empty()) {
        place(p, AtlasPicture{}, frames_[0]);
        return;
    }
    for (std::size_t f = 0; f < pictures.size(); ++f) place(p, pictures[f], frames_[f]);
}

void RegionAttachment::place(const RegionPlacement& p, const AtlasPicture& picture, Frame& out) {
    const AtlasRegion* region = picture.region;
    out.texture = region && picture.page ? picture.page->texture.get() : nullptr;
    // Packed and original sizes and the trim offsets; without a region the
    // picture is untrimmed at its given size.
    const float pw = region ? static_cast<float>(region->width) : p.width;
    const float ph = region ? static_cast<float>(region->height) : p.height;
    const float ow = region ? static_cast<float>(region->originalWidth) : p.width;
    const float oh = region ? static_cast<float>(region->originalHeight) : p.height;
    const float ox = region ? static_cast<float>(region->offsetX) : 0.0f;
    const float oy = region ? static_cast<float>(region->offsetY) : 0.0f;
    // Bone units per original pixel. Width 50 over 100 pixels at scale 2 gives 1; with 10 pixels
    // trimmed at the left and 80 packed, the quad runs from -40 to 40. A zero original size
    // collapses the quad instead of dividing by zero.
    const float kx = ow > 0 ? p.width / ow * p.scaleX : 0.0f;
    const float ky = oh > 0 ? p.height / oh * p.scaleY : 0.0f;
    const float left = -p.width / 2 * p.scaleX + ox * kx;
    const float bottom = -p.height / 2 * p.scaleY + oy * ky;
    const float right = left + pw * kx;
    const float top = bottom + ph * ky;

    // Rotation comes after scaling and trimming and before the offset, so the original image's
    // centre, not the trimmed one's, lands on p.x, p.y.
    const CosSin turn = cosSinDegrees(p.rotation);
    const float cs = turn.cos, sn = turn.sin;
    const float local[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        out.corners[i] = local[i] * cs - local[i + 1] * sn + p.x;
        out.corners[i + 1] = local[i] * sn + local[i + 1] * cs + p.y;
    }

    // The texture coordinates stay at the zeros Frame starts with.
    if (!region) return;
    const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
    // Corners bottom-left, top-left, top-right, bottom-right; a turned region
    // has its upright bottom-left at the page's bottom-right.
    const float upright[8] = {u, v2, u, v, u2, v, u2, v2};
    // Same corner order as local: going up the upright picture moves left on the page, from u2 to
    // u, and going right moves up, from v2 to v.
    const float turned[8] = {u2, v2, u, v2, u, v, u2, v};
    const float* chosen = region->rotated ? turned : upright;
    std::copy(chosen, chosen + 8, out.uvs);
}

void RegionAttachment::computeWorldVertices(const BoneWorld& bone, float out[8], int frame) const {
    const float* corners = frames_[pick(frame)].corners;
    for (int i = 0; i < 8; i += 2) {
        const float x = corners[i], y = corners[i + 1];
        out[i] = bone.a * x + bone.b * y + bone.x;
        out[i + 1] = bone.c * x + bone.d * y + bone.y;
    }
}

} // namespace engine
