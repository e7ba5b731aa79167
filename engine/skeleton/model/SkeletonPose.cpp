/*
 * Turns local bone poses into world transforms, and those into slot vertices and a bounding box.
 * The constructor sizes the arrays from the skeleton data and applies the setup pose. After that,
 * a caller changes the public bones or slots and calls updateWorldTransform before asking for
 * vertices, since the vertex methods read world as it stands. A mesh slot also depends on
 * currentDeform, which decides whether the stored offsets still belong to the attachment shown.
 */
#include "engine/skeleton/model/SkeletonPose.h"

#include "engine/skeleton/model/Angles.h"
#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/RegionAttachment.h"
#include "engine/skeleton/model/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

// World transforms are clamped to this: far beyond any picture, far below
// where products of them could overflow a float.
constexpr float kMaxWorld = 1e12f;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// The finite test comes first because std::clamp would let a NaN through. Non-finite values become
// 0, so one bad bone cannot pass them on to its children.
float bounded(float v) { return std::isfinite(v) ? std::clamp(v, -kMaxWorld, kMaxWorld) : 0.0f; }

} // namespace

SkeletonPose::SkeletonPose() : SkeletonPose(make<SkeletonData>()) {}

SkeletonPose::SkeletonPose(Ref<SkeletonData> data) : data_(std::move(data)) {
    const SkeletonData& d = *data_;
    bones.resize(d.bones.size());
    world.resize(d.bones.size());
    slots.resize(d.slots.size());
    drawOrder.resize(d.slots.size());
    setupAttachments_.resize(d.slots.size());
    // Looked up once here, so setToSetupPose can restore attachments without searching by name.
    for (std::size_t i = 0; i < d.slots.size(); ++i) {
        setupAttachments_[i] = d.findAttachment(static_cast<int>(i), d.slots[i].attachment);
    }
    // Room for the largest deform of each slot now, so posing allocates nothing later.
    for (const Skin& skin : d.skins) {
        skin.forEach([&](int slot, const std::string&, const Attachment& a) {
            if (a.kind != AttachmentKind::Mesh || slot < 0 || slot >= static_cast<int>(slots.size())) return;
            const auto length = static_cast<std::size_t>(static_cast<const MeshAttachment&>(a).getGeometry().deformLength());
            auto& deform = slots[static_cast<std::size_t>(slot)].deform;
            // Room never shrinks: meshes of 8, 20 and 12 floats on one slot leave capacity for at
            // least 20.
            deform.reserve(std::max(deform.capacity(), length));
        });
    }
    setToSetupPose();
    updateWorldTransform();
}

// Leaves world untouched, so updateWorldTransform has to follow before vertices are read.
void SkeletonPose::setToSetupPose() {
    const SkeletonData& d = *data_;
    for (std::size_t i = 0; i < bones.size(); ++i) bones[i] = d.bones[i].setup;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SlotPose& s = slots[i];
        s.color = d.slots[i].color;
        s.attachment = setupAttachments_[i];
        // clear keeps the capacity reserved by the constructor.
        s.deform.clear();
        s.deformFor = nullptr;
        drawOrder[i] = static_cast<int>(i);
    }
}

void SkeletonPose::updateWorldTransform() {
    // Index order works only while a parent's index is below its children's; otherwise a child
    // would use its parent's transform from the previous update.
    for (std::size_t i = 0; i < bones.size(); ++i) updateBone(static_cast<int>(i));
}

// Needs the parent's world transform to be up to date. In the result, (a, c) is where the x axis
// points, (b, d) where the y axis points, and (x, y) the origin.
void SkeletonPose::updateBone(int index) {
    const BoneLocal& l = bones[static_cast<std::size_t>(index)];
    BoneWorld& w = world[static_cast<std::size_t>(index)];
    const int parent = data_->bones[static_cast<std::size_t>(index)].parent;
    const CosSin rx = cosSinDegrees(l.rotation + l.shearX);
    // The y axis stands 90 degrees ahead of the x axis, and each has its own shear angle.
    const CosSin ry = cosSinDegrees(l.rotation + 90 + l.shearY);
    float la = rx.cos * l.scaleX, lb = ry.cos * l.scaleY;
    float lc = rx.sin * l.scaleX, ld = ry.sin * l.scaleY;

    if (parent < 0) {
        w = BoneWorld{la, lb, lc, ld, l.x, l.y};
    } else {
        const BoneWorld& p = world[static_cast<std::size_t>(parent)];
        float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
        // The origin goes through the whole parent matrix in every mode; the modes differ only in
        // the axes. It is worked out before the switch because one case overwrites pa to pd.
        w.x = pa * l.x + pb * l.y + p.x;
        w.y = pc * l.x + pd * l.y + p.y;
        switch (l.inherit) {
        case Inherit::Normal:
            w.a = pa * la + pb * lc;
            w.b = pa * lb + pb * ld;
            w.c = pc * la + pd * lc;
            w.d = pc * lb + pd * ld;
            break;
        case Inherit::OnlyTranslation:
            w.a = la;
            w.b = lb;
            w.c = lc;
            w.d = ld;
            break;
        case Inherit::NoRotationOrReflection: {
            float q = pa * pa + pc * pc;
            float phi = 0;
            if (q > 0.0001f) {
                // Replaces the parent's y axis by a perpendicular of its x axis, sized to keep the
                // area without its sign, which drops reflection. Taking phi off the local angle
                // then cancels the rotation. A parent turned by 90 degrees (pa 0, pb -1, pc 1, pd
                // 0) gives q 1 and phi 90, and an unrotated child comes out as a 1, b 0, c 0, d 1.
                q = std::fabs(pa * pd - pb * pc) / q;
                pb = pc * q;
                pd = pa * q;
                phi = std::atan2(pc, pa) * kDegrees;
            } else {
                // The parent's x axis has almost no length, so q cannot be divided by; the angle
                // comes from its y axis instead.
                pa = 0;
                pc = 0;
                phi = 90 - std::atan2(pd, pb) * kDegrees;
            }
            const CosSin ra = cosSinDegrees(l.rotation + l.shearX - phi);
            const CosSin rb = cosSinDegrees(l.rotation + l.shearY - phi + 90);
            la = ra.cos * l.scaleX;
            lb = rb.cos * l.scaleY;
            lc = ra.sin * l.scaleX;
            ld = rb.sin * l.scaleY;
            w.a = pa * la - pb * lc;
            w.b = pa * lb - pb * ld;
            w.c = pc * la + pd * lc;
            w.d = pc * lb + pd * ld;
            break;
        }
        case Inherit::NoScale:
        case Inherit::NoScaleOrReflection: {
            const CosSin r = cosSinDegrees(l.rotation);
            float za = pa * r.cos + pb * r.sin;
            float zc = pc * r.cos + pd * r.sin;
            float s = std::sqrt(za * za + zc * zc);
            // Normalises the rotated x axis, which removes the parent's scale: a length of 2 gives
            // a factor of 0.5. A length near zero is left alone to avoid dividing by it.
            if (s > 0.00001f) s = 1 / s;
            za *= s;
            zc *= s;
            s = std::sqrt(za * za + zc * zc);
            // A negative determinant means the parent mirrors; NoScale keeps that by flipping the
            // y axis, while NoScaleOrReflection does not.
            if (l.inherit == Inherit::NoScale && pa * pd - pb * pc < 0) s = -s;
            const CosSin theta = cosSinDegrees(90 + std::atan2(zc, za) * kDegrees);
            const float zb = theta.cos * s;
            const float zd = theta.sin * s;
            const CosSin sx = cosSinDegrees(l.shearX), sy = cosSinDegrees(90 + l.shearY);
            la = sx.cos * l.scaleX;
            lb = sy.cos * l.scaleY;
            lc = sx.sin * l.scaleX;
            ld = sy.sin * l.scaleY;
            w.a = za * la + zb * lc;
            w.b = za * lb + zb * ld;
            w.c = zc * la + zd * lc;
            w.d = zc * lb + zd * ld;
            break;
        }
        }
    }
    // Done last for every mode, so children read bounded values.
    w.a = bounded(w.a);
    w.b = bounded(w.b);
    w.c = bounded(w.c);
    w.d = bounded(w.d);
    w.x = bounded(w.x);
    w.y = bounded(w.y);
}

// The span points into the slot's own deform vector, so it holds only until that vector changes.
std::span<const float> SkeletonPose::currentDeform(int slot) const {
    const SlotPose& s = slots[static_cast<std::size_t>(slot)];
    if (!s.attachment || s.attachment->kind != AttachmentKind::Mesh || s.deform.empty()) return {};
    const auto* mesh = static_cast<const MeshAttachment*>(s.attachment);
    // Offsets are matched against the timeline source, not the mesh itself, so a mesh that follows
    // another can use the other's deform.
    if (s.deformFor != mesh->getTimelineSource()) return {};
    if (static_cast<int>(s.deform.size()) != mesh->getGeometry().deformLength()) return {};
    return s.deform;
}

// Resizes out to two floats per vertex when something is shown, but leaves it untouched when
// returning 0, so callers must go by the count and not by out.size().
int SkeletonPose::computeSlotVertices(int slot, std::vector<float>& out) const {
    const SlotPose& s = slots[static_cast<std::size_t>(slot)];
    if (!s.attachment) return 0;
    if (s.attachment->kind == AttachmentKind::Region) {
        out.resize(8);
        const int bone = data_->slots[static_cast<std::size_t>(slot)].bone;
        static_cast<const RegionAttachment*>(s.attachment)->computeWorldVertices(world[static_cast<std::size_t>(bone)],
                                                                                  out.data());
        return 4;
    }
    if (s.attachment->kind == AttachmentKind::Mesh) {
        const auto* mesh = static_cast<const MeshAttachment*>(s.attachment);
        const int count = mesh->getGeometry().vertexCount;
        out.resize(static_cast<std::size_t>(count) * 2);
        mesh->computeWorldVertices(world, data_->slots[static_cast<std::size_t>(slot)].bone, currentDeform(slot),
                                   out.data());
        return count;
    }
    return 0;
}

bool SkeletonPose::computeBounds(Rect& out, std::vector<float>& scratch) const {
    // Starts inside out, so the first vertex sets all four limits. Vertices (1, 2) and (4, 6)
    // alone give a box at (1, 2) of size 3 by 4; with no vertex, out is not written.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int count = computeSlotVertices(static_cast<int>(i), scratch);
        for (int v = 0; v < count; ++v) {
            const float x = scratch[static_cast<std::size_t>(v) * 2], y = scratch[static_cast<std::size_t>(v) * 2 + 1];
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            any = true;
        }
    }
    if (any) out = Rect(minX, minY, maxX - minX, maxY - minY);
    return any;
}

} // namespace engine
