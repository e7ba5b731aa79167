/*
 * Turns a shape's stored vertices into x, y pairs in skeleton space, either through the slot's
 * bone alone or as a weighted sum over several bones. Deform offsets are added in bone space,
 * before the transform, so they turn and scale with the bone.
 */
#include "engine/skeleton/model/VertexAttachment.h"

namespace engine {

void VertexShape::computeWorld(std::span<const BoneWorld> boneWorlds, int slotBone, std::span<const float> deform,
                               float* out) const {
    const bool deformed = !deform.empty();
    if (!isWeighted()) {
        const BoneWorld& bone = boneWorlds[static_cast<std::size_t>(slotBone)];
        for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
            const float x = vertices[i] + (deformed ? deform[i] : 0.0f);
            const float y = vertices[i + 1] + (deformed ? deform[i + 1] : 0.0f);
            out[i] = bone.a * x + bone.b * y + bone.x;
            out[i + 1] = bone.c * x + bone.d * y + bone.y;
        }
        return;
    }
    // b walks the bone list, w the weight triples and d the deform pairs, and all three run on
    // from vertex to vertex. If the first vertex has two bones, the second starts at b = 3, w = 6,
    // d = 4.
    std::size_t b = 0, w = 0, d = 0;
    for (int v = 0; v < vertexCount; ++v) {
        const int count = bones[b++];
        float wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, w += 3, d += 2) {
            const BoneWorld& bone = boneWorlds[static_cast<std::size_t>(bones[b++])];
            const float x = weights[w] + (deformed ? deform[d] : 0.0f);
            const float y = weights[w + 1] + (deformed ? deform[d + 1] : 0.0f);
            const float weight = weights[w + 2];
            wx += (bone.a * x + bone.b * y + bone.x) * weight;
            wy += (bone.c * x + bone.d * y + bone.y) * weight;
        }
        out[v * 2] = wx;
        out[v * 2 + 1] = wy;
    }
}

} // namespace engine
