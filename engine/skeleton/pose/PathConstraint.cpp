/*
 * Moves a run of bones onto the path shown by the target slot and turns them along it. apply takes
 * the path's world vertices, then computeSpaces finds the gaps between places, measure the running
 * curve lengths, and computePlaces a point and direction for each place. The three pass results
 * through member buffers, so they must run in that order after world_ is filled. A last loop
 * blends the bones' world transforms toward the places by the mixes. Tangent mode needs one place
 * per bone; the chain modes need one more, for the last bone to aim at.
 */
#include "engine/skeleton/pose/PathConstraint.h"

#include "engine/skeleton/model/PathAttachment.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;
constexpr float kRadians = kHalfTurn / 180.0f;
// Serves as the zero threshold both for lengths and for the components of a curve's derivative.
constexpr float kTiny = 0.00001f;
// Straight pieces a curve is measured by, for the whole path's length and
// for finding a place along one curve at constant speed.
constexpr int kMeasureSegments = 4;
constexpr int kPlaceSegments = 10;

// The result lies within half a turn either way, so a turn scaled by a mix takes the short way:
// 340 degrees becomes -20, and half of that is -10.
float wrapPi(float radians) { return std::remainder(radians, 2 * kHalfTurn); }

// One cubic Bezier piece in world space: two end knots and the two handles between them.
struct Curve {
    float x1, y1, cx1, cy1, cx2, cy2, x2, y2;
    void at(float t, float& x, float& y) const {
        const float u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        x = a * x1 + b * cx1 + c * cx2 + d * x2;
        y = a * y1 + b * cy1 + c * cy2 + d * y2;
    }
    // The direction of travel at t, radians.
    float direction(float t) const {
        const float u = 1 - t;
        float dx = 3 * u * u * (cx1 - x1) + 6 * u * t * (cx2 - cx1) + 3 * t * t * (x2 - cx2);
        float dy = 3 * u * u * (cy1 - y1) + 6 * u * t * (cy2 - cy1) + 3 * t * t * (y2 - cy2);
        if (std::fabs(dx) < kTiny && std::fabs(dy) < kTiny) {
            // A handle on its knot: the chord gives the way.
            dx = x2 - x1;
            dy = y2 - y1;
        }
        return std::atan2(dy, dx);
    }
    // Adds up straight chords, so a bent curve measures a little short, and shorter with fewer
    // segments. Lengths taken with different segment counts can't be compared directly;
    // computePlaces carries over a share instead.
    float length(int segments) const {
        float total = 0, px = x1, py = y1;
        for (int i = 1; i <= segments; ++i) {
            float x, y;
            at(static_cast<float>(i) / static_cast<float>(segments), x, y);
            total += std::hypot(x - px, y - py);
            px = x;
            py = y;
        }
        return total;
    }
};

// Curve i of a path's world vertices: knot i, its out-handle, the next
// knot's in-handle and that knot (the first in-handle leads a closed path
// back from its last knot).
Curve curveOf(const std::vector<float>& w, int i, int vertexCount) {
    // Vertex 0 is the first in-handle, so knots sit at 1, 4, 7 and so on. The modulo matters for
    // the last curve of a closed path: with 6 vertices, curve 1 uses vertices 4, 5, 0 and 1.
    auto at = [&](int v) { return static_cast<std::size_t>((v % vertexCount) * 2); };
    const int k = i * 3 + 1;
    return {w[at(k)], w[at(k) + 1], w[at(k + 1)], w[at(k + 1) + 1], w[at(k + 2)], w[at(k + 2) + 1], w[at(k + 3)],
            w[at(k + 3) + 1]};
}

} // namespace

void PathConstraint::setToSetup() {
    position = data_->position;
    spacing = data_->spacing;
    mixRotate = data_->mixRotate;
    mixX = data_->mixX;
    mixY = data_->mixY;
}

// Looks through every skin, not just the attachment now shown, so the answer holds whichever of
// those paths the slot displays. The slot's own bone comes first, and a bone may appear more than
// once.
std::vector<int> PathConstraint::bonesRead(const SkeletonPose& pose) const {
    const SkeletonData& d = pose.getData();
    std::vector<int> out{d.slots[static_cast<std::size_t>(data_->targetSlot)].bone};
    for (const Skin& skin : d.skins) {
        skin.forEach([&](int slot, const std::string&, const Attachment& a) {
            if (slot != data_->targetSlot || a.kind != AttachmentKind::Path) return;
            const VertexShape& shape = static_cast<const PathAttachment&>(a).getShape();
            for (std::size_t b = 0; b < shape.bones.size();) {
                // The list is packed as a count followed by that many bone indices: 2, 5, 7, 1, 3
                // gives bones 5, 7 and 3.
                const int n = shape.bones[b++];
                for (int k = 0; k < n; ++k) out.push_back(shape.bones[b++]);
            }
        });
    }
    return out;
}

void PathConstraint::apply(SkeletonPose& pose) {
    if (mixRotate == 0 && mixX == 0 && mixY == 0) return;
    const SlotPose& slot = pose.slots[static_cast<std::size_t>(data_->targetSlot)];
    if (!slot.attachment || slot.attachment->kind != AttachmentKind::Path) return;
    const auto& path = static_cast<const PathAttachment&>(*slot.attachment);
    // Six vertices make two knots with their handles, the least that holds one open curve.
    if (path.getShape().vertexCount < 6) return;
    const PathConstraintData& d = *data_;
    const bool tangents = d.rotateMode == PathRotateMode::Tangent;
    const bool scale = d.rotateMode == PathRotateMode::ChainScale;
    const int boneCount = static_cast<int>(d.bones.size());
    const int count = tangents ? boneCount : boneCount + 1;

    pose.computeAttachmentVertices(data_->targetSlot, world_);
    // Bone lengths are read here, before the loop below starts changing the same world transforms.
    computeSpaces(pose, tangents, scale);
    const float pathLength = measure(path);
    computePlaces(path, count, pathLength);

    // With an offset the bone no longer points at the next place, so its tip isn't used as the
    // next bone's start.
    const bool tip = d.rotateMode == PathRotateMode::Chain && d.offsetRotation == 0;
    const float offsetRotation = d.offsetRotation * kRadians;
    float px = places_[0], py = places_[1];
    for (int i = 0; i < boneCount; ++i) {
        const int bone = d.bones[static_cast<std::size_t>(i)];
        BoneWorld& w = pose.world[static_cast<std::size_t>(bone)];
        w.x += (px - w.x) * mixX;
        w.y += (py - w.y) * mixY;
        // Chain modes aim at the next place; tangent mode only moves on to it.
        const bool hasNext = i + 1 < count;
        const float x = hasNext ? places_[static_cast<std::size_t>(i + 1) * 3] : px;
        const float y = hasNext ? places_[static_cast<std::size_t>(i + 1) * 3 + 1] : py;
        const float dx = tangents ? 0.0f : x - px, dy = tangents ? 0.0f : y - py;
        if (scale) {
            const float length = lengths_[static_cast<std::size_t>(i)];
            if (length >= kTiny) {
                // The stretch is blended from 1: a bone 100 long with its next place 150 away gets
                // 1.5 at full mix and 1.25 at half. Scaling a and c changes the bone's length axis
                // and leaves b and d alone.
                const float s = (std::hypot(dx, dy) / length - 1) * mixRotate + 1;
                w.a *= s;
                w.c *= s;
            }
        }
        // Done outside the rotation branch, so the next bone starts from its own place even when
        // rotation is off. The tip case below then shifts this start.
        px = x;
        py = y;
        if (mixRotate > 0) {
            const float a = w.a, b = w.b, c = w.c, dd = w.d;
            // When two chain places coincide there is no line to aim along, so the path's
            // direction at the next place is used.
            float r = tangents ? places_[static_cast<std::size_t>(i) * 3 + 2]
                               : (dx == 0 && dy == 0 ? places_[static_cast<std::size_t>(i + 1) * 3 + 2] : std::atan2(dy, dx));
            // From here r is the turn still needed from the bone's present angle, not an absolute
            // direction.
            r -= std::atan2(c, a);
            float cs = 0, sn = 0;
            if (tip) {
                // The bone's tip stays on the path while it turns part way.
                cs = std::cos(r);
                sn = std::sin(r);
                const float length = pose.getData().bones[static_cast<std::size_t>(bone)].length;
                // Shifts the next bone's start from its place toward the tip of this bone, taken
                // as fully turned. If the place is 100 away and the bone is 90 long, full mix
                // starts the next bone at 90, and it aims from there.
                px += (length * (cs * a - sn * c) - dx) * mixRotate;
                py += (length * (sn * a + cs * c) - dy) * mixRotate;
            } else {
                r += offsetRotation;
            }
            r = wrapPi(r) * mixRotate;
            cs = std::cos(r);
            sn = std::sin(r);
            // Both axes turn by the same angle, which keeps the bone's scale and shear. The copies
            // taken above are needed because these lines overwrite their own inputs.
            w.a = cs * a - sn * c;
            w.b = cs * b - sn * dd;
            w.c = sn * a + cs * c;
            w.d = sn * b + cs * dd;
        }
        pose.updateApplied(bone);
    }
}

void PathConstraint::computeSpaces(const SkeletonPose& pose, bool tangents, bool scale) {
    const PathConstraintData& d = *data_;
    const int boneCount = static_cast<int>(d.bones.size());
    const int count = tangents ? boneCount : boneCount + 1;
    // The first entry stays 0, which puts the first place exactly at position.
    spaces_.assign(static_cast<std::size_t>(count), 0.0f);
    lengths_.assign(scale ? static_cast<std::size_t>(boneCount) : 0, 0.0f);
    auto worldLength = [&](int i) {
        const int bone = d.bones[static_cast<std::size_t>(i)];
        const float setup = pose.getData().bones[static_cast<std::size_t>(bone)].length;
        const BoneWorld& w = pose.world[static_cast<std::size_t>(bone)];
        return setup < kTiny ? 0.0f : std::hypot(setup * w.a, setup * w.c);
    };
    // Tells computePlaces that the gaps are shares of the path's length rather than distances.
    percentSpacing_ = d.spacingMode == PathSpacingMode::Percent || d.spacingMode == PathSpacingMode::Proportional;
    const int spaced = count - 1;
    float total = 0;
    for (int i = 0; i < spaced; ++i) {
        const float length = worldLength(i);
        if (scale) lengths_[static_cast<std::size_t>(i)] = length;
        total += length;
        switch (d.spacingMode) {
        case PathSpacingMode::Length: spaces_[static_cast<std::size_t>(i + 1)] = length < kTiny ? spacing : length + spacing; break;
        case PathSpacingMode::Fixed:
        case PathSpacingMode::Percent: spaces_[static_cast<std::size_t>(i + 1)] = spacing; break;
        case PathSpacingMode::Proportional: spaces_[static_cast<std::size_t>(i + 1)] = length; break;
        }
    }
    if (scale && tangents) return;
    if (d.spacingMode == PathSpacingMode::Proportional) {
        // Shares spacing out by bone length: lengths 30 and 10 with spacing 0.5 give 0.375 and
        // 0.125, which on a path 200 long become gaps of 75 and 25.
        const float k = total > kTiny ? spacing / total : 0.0f;
        for (int i = 1; i < count; ++i) spaces_[static_cast<std::size_t>(i)] *= k;
    }
    if (scale) {
        for (int i = spaced; i < boneCount; ++i) lengths_[static_cast<std::size_t>(i)] = worldLength(i);
    }
}

float PathConstraint::measure(const PathAttachment& path) {
    const int vertexCount = path.getShape().vertexCount;
    // A closed path has a curve for each knot, an open one has one fewer: 12 vertices give 4 or 3.
    const int curves = path.closed ? vertexCount / 3 : vertexCount / 3 - 1;
    curveLengths_.assign(static_cast<std::size_t>(std::max(curves, 0)), 0.0f);
    float total = 0;
    for (int i = 0; i < curves; ++i) {
        if (path.constantSpeed) {
            total += curveOf(world_, i, vertexCount).length(kMeasureSegments);
        } else {
            // Stored lengths are running totals from the path's start, as the measured ones are. A
            // curve with no entry repeats the total so far and so counts as having no length.
            total = i < static_cast<int>(path.lengths.size()) ? path.lengths[static_cast<std::size_t>(i)] : total;
        }
        curveLengths_[static_cast<std::size_t>(i)] = total;
    }
    return total;
}

void PathConstraint::computePlaces(const PathAttachment& path, int count, float pathLength) {
    const PathConstraintData& d = *data_;
    const int vertexCount = path.getShape().vertexCount;
    const int curves = static_cast<int>(curveLengths_.size());
    places_.assign(static_cast<std::size_t>(count) * 3, 0.0f);
    float at = position;
    if (d.positionMode == PathPositionMode::Percent) at *= pathLength;
    const float spaceScale = percentSpacing_ ? pathLength : 1.0f;
    for (int k = 0; k < count; ++k) {
        // The sum carries on from place to place unwrapped; wrapping and end handling work on the
        // copy p, so they don't disturb later places.
        at += spaces_[static_cast<std::size_t>(k)] * spaceScale;
        float p = at;
        float* out = places_.data() + static_cast<std::size_t>(k) * 3;
        if (curves <= 0 || pathLength <= 0) continue;
        if (path.closed) {
            // fmod keeps the sign of p, hence the correction: on a loop 200 long, 450 becomes 50
            // and -30 becomes 170.
            p = std::fmod(p, pathLength);
            if (p < 0) p += pathLength;
        } else if (p < 0 || p > pathLength) {
            // Beyond an end of an open path: on along the end's straight line.
            const bool before = p < 0;
            const Curve c = curveOf(world_, before ? 0 : curves - 1, vertexCount);
            const float fromX = before ? c.x1 : c.cx2, fromY = before ? c.y1 : c.cy2;
            const float toX = before ? c.cx1 : c.x2, toY = before ? c.cy1 : c.y2;
            const float r = std::atan2(toY - fromY, toX - fromX);
            // Negative before the start, so the place goes backward from the first knot while its
            // direction still points forward along the path. At 230 on a path 200 long it lies 30
            // past the last knot.
            const float along = before ? p : p - pathLength;
            const float baseX = before ? c.x1 : c.x2, baseY = before ? c.y1 : c.y2;
            out[0] = baseX + along * std::cos(r);
            out[1] = baseY + along * std::sin(r);
            out[2] = r;
            continue;
        }
        // With running totals 80 and 200, p = 110 falls on curve 1, 30 into its 120, so t starts
        // as 0.25.
        int curve = 0;
        while (curve < curves - 1 && p > curveLengths_[static_cast<std::size_t>(curve)]) ++curve;
        const float startLength = curve > 0 ? curveLengths_[static_cast<std::size_t>(curve - 1)] : 0.0f;
        const float curveLength = curveLengths_[static_cast<std::size_t>(curve)] - startLength;
        const Curve c = curveOf(world_, curve, vertexCount);
        float t = curveLength > kTiny ? (p - startLength) / curveLength : 0.0f;
        if (path.constantSpeed && curveLength > kTiny) {
            // The same share of the curve measured finer, found piece by piece.
            const float wanted = t * c.length(kPlaceSegments);
            float walked = 0, px = c.x1, py = c.y1;
            // Stands if rounding leaves the walked sum just short of the wanted length.
            t = 1;
            for (int s = 1; s <= kPlaceSegments; ++s) {
                float x, y;
                c.at(static_cast<float>(s) / static_cast<float>(kPlaceSegments), x, y);
                const float piece = std::hypot(x - px, y - py);
                if (walked + piece >= wanted) {
                    // With wanted 30 and first pieces of 20 and 16, the second piece is entered by
                    // 10/16, so t = (1 + 0.625) / 10 = 0.1625.
                    const float f = piece > 0 ? (wanted - walked) / piece : 0.0f;
                    t = (static_cast<float>(s - 1) + f) / static_cast<float>(kPlaceSegments);
                    break;
                }
                walked += piece;
                px = x;
                py = y;
            }
        }
        t = std::clamp(t, 0.0f, 1.0f);
        c.at(t, out[0], out[1]);
        out[2] = c.direction(t);
    }
}

} // namespace engine
