/*
 * Moves bones toward the transform of a target bone, with a separate mix for each part of it. In
 * world mode the bone's world transform is edited and the pose derives the applied one from it; in
 * local mode it is the reverse, so both forms agree for whatever runs next. The target and the
 * bones must have been posed before apply, and children of the bones posed after it, which the
 * pose's step order provides.
 */
#include "engine/skeleton/pose/TransformConstraint.h"

#include "engine/skeleton/model/Angles.h"
#include "engine/skeleton/pose/SkeletonPose.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kHalfTurn = std::numbers::pi_v<float>;

// Takes off the nearest whole number of turns, so a mix goes the short way round: the equivalent
// of 350 degrees becomes -10.
float wrapPi(float radians) { return std::remainder(radians, 2 * kHalfTurn); }

} // namespace

void TransformConstraint::setToSetup() {
    mixRotate = data_->mixRotate;
    mixX = data_->mixX;
    mixY = data_->mixY;
    mixScaleX = data_->mixScaleX;
    mixScaleY = data_->mixScaleY;
    mixShearY = data_->mixShearY;
}

void TransformConstraint::apply(SkeletonPose& pose) const {
    // Returning here also leaves the applied transform as it was, where applyWorld would decompose
    // it anew.
    if (mixRotate == 0 && mixX == 0 && mixY == 0 && mixScaleX == 0 && mixScaleY == 0 && mixShearY == 0) return;
    for (const int bone : data_->bones) {
        if (data_->local) {
            applyLocal(pose, bone);
        } else {
            applyWorld(pose, bone);
        }
    }
}

void TransformConstraint::applyWorld(SkeletonPose& pose, int bone) const {
    const TransformConstraintData& d = *data_;
    const BoneWorld& t = pose.world[static_cast<std::size_t>(d.target)];
    BoneWorld& w = pose.world[static_cast<std::size_t>(bone)];
    // A mirrored target turns its offsets the other way.
    const float reflect = t.a * t.d - t.b * t.c > 0 ? kRadians : -kRadians;
    const float offsetRotation = d.offsetRotation * reflect, offsetShearY = d.offsetShearY * reflect;

    if (mixRotate != 0) {
        float r = std::atan2(t.c, t.a) + offsetRotation;
        // Without relative, the turn is the gap to the target; with it, the target's whole angle
        // is added. For a bone at 10 degrees, a target at 50 and a mix of 0.5, the bone ends at 30
        // or, relative, at 35.
        if (!d.relative) r -= std::atan2(w.c, w.a);
        r = wrapPi(r) * mixRotate;
        const float cs = std::cos(r), sn = std::sin(r);
        // Copied first, since the lines below overwrite values that later ones still need.
        const float a = w.a, b = w.b, c = w.c, dd = w.d;
        w.a = cs * a - sn * c;
        w.b = cs * b - sn * dd;
        w.c = sn * a + cs * c;
        w.d = sn * b + cs * dd;
    }
    if (mixX != 0 || mixY != 0) {
        // The offset is a point in the target's own space.
        const float x = t.a * d.offsetX + t.b * d.offsetY + t.x;
        const float y = t.c * d.offsetX + t.d * d.offsetY + t.y;
        if (d.relative) {
            w.x += x * mixX;
            w.y += y * mixY;
        } else {
            w.x += (x - w.x) * mixX;
            w.y += (y - w.y) * mixY;
        }
    }
    // Each axis's length toward the target's (or times it, relative), plus the offset.
    auto scaleAxis = [&](float& x, float& y, float tx, float ty, float offset, float axisMix) {
        if (axisMix == 0) return;
        const float s = std::sqrt(x * x + y * y), ts = std::sqrt(tx * tx + ty * ty);
        float k = 1;
        if (d.relative) {
            k = (ts - 1 + offset) * axisMix + 1;
        } else if (s != 0) {
            // For length 2, target length 4, no offset and mix 0.5, k is (2 + 1) / 2 = 1.5, so the
            // length becomes 3. An axis of length 0 has no direction to grow in and stays.
            k = (s + (ts - s + offset) * axisMix) / s;
        }
        x *= k;
        y *= k;
    };
    scaleAxis(w.a, w.c, t.a, t.c, d.offsetScaleX, mixScaleX);
    scaleAxis(w.b, w.d, t.b, t.d, d.offsetScaleY, mixScaleY);
    if (mixShearY > 0) {
        // The y axis keeps its length and turns toward the target's angle between its axes.
        const float yAngle = std::atan2(w.d, w.b);
        float r = std::atan2(t.d, t.b) - std::atan2(t.c, t.a);
        if (d.relative) {
            // Axes without shear are a quarter turn apart, so only the target's excess over that
            // is added.
            r = wrapPi(r - kHalfTurn / 2 + offsetShearY);
            r = yAngle + r * mixShearY;
        } else {
            // The gap between the two angles: target axes 120 degrees apart, bone axes 90 and mix
            // 0.5 turn the y axis by 15.
            r = wrapPi(r - (yAngle - std::atan2(w.c, w.a)));
            r = yAngle + (r + offsetShearY) * mixShearY;
        }
        const float s = std::sqrt(w.b * w.b + w.d * w.d);
        w.b = std::cos(r) * s;
        w.d = std::sin(r) * s;
    }
    // Must follow the last world edit, or later readers of applied would see the bone as it was
    // before.
    pose.updateApplied(bone);
}

void TransformConstraint::applyLocal(SkeletonPose& pose, int bone) const {
    const TransformConstraintData& d = *data_;
    // Compares applied values as they stand, whatever the parents of the two bones do.
    const BoneLocal& t = pose.applied[static_cast<std::size_t>(d.target)];
    BoneLocal& l = pose.applied[static_cast<std::size_t>(bone)];
    if (d.relative) {
        l.rotation += (t.rotation + d.offsetRotation) * mixRotate;
        l.x += (t.x + d.offsetX) * mixX;
        l.y += (t.y + d.offsetY) * mixY;
        // The target's scale counts as its excess over 1: a target of 3 at mix 0.5 doubles the
        // bone's scale.
        l.scaleX *= ((t.scaleX - 1 + d.offsetScaleX) * mixScaleX) + 1;
        l.scaleY *= ((t.scaleY - 1 + d.offsetScaleY) * mixScaleY) + 1;
        l.shearY += (t.shearY + d.offsetShearY) * mixShearY;
    } else {
        if (mixRotate != 0) {
            // Wrapped in radians, then turned back: from 170 to -170 the difference of -340
            // becomes 20.
            const float r = wrapPi((t.rotation - l.rotation + d.offsetRotation) * kRadians) * kDegrees;
            l.rotation += r * mixRotate;
        }
        l.x += (t.x - l.x + d.offsetX) * mixX;
        l.y += (t.y - l.y + d.offsetY) * mixY;
        // The scale becomes the ratio of the mixed scale to the bone's own, as exports are played.
        if (mixScaleX != 0 && l.scaleX != 0) l.scaleX = (l.scaleX + (t.scaleX - l.scaleX + d.offsetScaleX) * mixScaleX) / l.scaleX;
        if (mixScaleY != 0 && l.scaleY != 0) l.scaleY = (l.scaleY + (t.scaleY - l.scaleY + d.offsetScaleY) * mixScaleY) / l.scaleY;
        if (mixShearY != 0) {
            const float r = wrapPi((t.shearY - l.shearY + d.offsetShearY) * kRadians) * kDegrees;
            l.shearY += r * mixShearY;
        }
    }
    pose.updateBoneWorld(bone);
}

} // namespace engine
