/*
 * Turns animated bone transforms into world transforms and slot vertices, with constraints woven
 * in between the bones they depend on. A change of skin works out which bones and constraints act
 * and builds a flat list of steps, which updateWorldTransform then replays in order. A bone step
 * copies its transform from bones to applied and derives world from it; constraints then edit
 * either form, and updateBoneWorld and updateApplied carry the change to the other. Vertices and
 * bounds are computed from world, so they are current only after a world update has followed the
 * last change to the pose.
 */
#include "engine/skeleton/pose/SkeletonPose.h"

#include "engine/skeleton/model/Angles.h"
#include "engine/skeleton/model/MeshAttachment.h"
#include "engine/skeleton/model/PathAttachment.h"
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
// Below this a parent's axis is too short to take a direction from.
constexpr float kTinyAxis = 0.0001f;
// Shorter lengths are not inverted, so a collapsed axis stays near zero instead of dividing by
// zero.
constexpr float kTinyLength = 0.00001f;

// NaN would pass through a plain clamp, so whatever is not finite becomes 0; a finite 3e12 becomes
// 1e12.
float bounded(float v) { return std::isfinite(v) ? std::clamp(v, -kMaxWorld, kMaxWorld) : 0.0f; }
float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

// Rotation, scale and shear of a local basis (x axis la, lc; y axis lb, ld),
// with no shear of x: the y scale is what the basis's area leaves to it.
void decompose(float la, float lb, float lc, float ld, BoneLocal& out) {
    // Rotation below takes the whole angle of the x axis; an old shearX left in place would be
    // added to it again by updateBoneWorld.
    out.shearX = 0;
    const float sx = std::sqrt(la * la + lc * lc);
    if (sx > kTinyAxis) {
        // The basis's area divided by the x length leaves the y extent at right angles to x. For
        // la 0, lc 2, lb -3, ld 0: sx is 2 and det is 6, which gives scaleX 2, scaleY 3, no shear
        // and a rotation of 90.
        const float det = la * ld - lb * lc;
        out.scaleX = sx;
        out.scaleY = det / sx;
        out.shearY = -std::atan2(la * lb + lc * ld, det) * kDegrees;
        out.rotation = std::atan2(lc, la) * kDegrees;
    } else {
        // With no usable x axis, length and angle both come from the y axis: (0, 2) gives scaleY 2
        // and rotation 90 - 90 = 0.
        out.scaleX = 0;
        out.scaleY = std::sqrt(lb * lb + ld * ld);
        out.shearY = 0;
        out.rotation = 90 - std::atan2(ld, lb) * kDegrees;
    }
    // The squares and products above can overflow for very long axes, so a result that is not
    // finite is replaced before it is stored in the applied pose.
    out.rotation = finiteOr0(out.rotation);
    out.scaleX = finiteOr0(out.scaleX);
    out.scaleY = finiteOr0(out.scaleY);
    out.shearY = finiteOr0(out.shearY);
}

} // namespace

// Holds an empty skeleton rather than none, because the methods dereference data_ without checking
// it.
SkeletonPose::SkeletonPose() : SkeletonPose(make<SkeletonData>()) {}

// The order of calls matters: constraints must exist before updateActivity flags them, the skin
// must be set before attachments are looked up in it, and the setup pose takes the attachments
// found there. data is dereferenced at once, so it must not be null.
SkeletonPose::SkeletonPose(Ref<SkeletonData> data) : data_(std::move(data)) {
    const SkeletonData& d = *data_;
    bones.resize(d.bones.size());
    applied.resize(d.bones.size());
    // A bone no skin shown poses keeps this: nothing.
    world.assign(d.bones.size(), BoneWorld{0, 0, 0, 0, 0, 0});
    active_.assign(d.bones.size(), 1);
    children_.resize(d.bones.size());
    for (std::size_t i = 0; i < d.bones.size(); ++i) {
        // The parent links turned round, so that resetChildren can walk downwards; a root has a
        // negative parent and is in no list.
        if (d.bones[i].parent >= 0) children_[static_cast<std::size_t>(d.bones[i].parent)].push_back(static_cast<int>(i));
    }
    slots.resize(d.slots.size());
    drawOrder.resize(d.slots.size());
    // Room for the largest deform of each slot now, so posing allocates nothing later.
    for (const Skin& skin : d.skins) {
        skin.forEach([&](int slot, const std::string&, const Attachment& a) {
            // The kind is tested before the cast to VertexAttachment below, and a slot index
            // outside the skeleton is passed over.
            if (!hasVertices(a.kind) || slot < 0 || slot >= static_cast<int>(slots.size())) return;
            const auto length = static_cast<std::size_t>(static_cast<const VertexAttachment&>(a).getShape().deformLength());
            auto& deform = slots[static_cast<std::size_t>(slot)].deform;
            // Skins may bring deforms of different lengths to one slot, so the longest wins: 24
            // and 40 floats leave room for at least 40.
            deform.reserve(std::max(deform.capacity(), length));
        });
    }
    makeConstraints();
    skin_ = d.initialSkin;
    updateActivity();
    setToSetupPose();
    // Gives bones their world transforms from the start, so vertices can be asked for before the
    // first animated update.
    updateWorldTransform(PhysicsMode::None);
}

// Makes one live constraint for each data entry, in the same order, so the index in a skin's
// constraint list or in a Step is valid for both the data and the live vector.
void SkeletonPose::makeConstraints() {
    const SkeletonData& d = *data_;
    for (const auto& c : d.ik) ik.emplace_back(c);
    for (const auto& c : d.transforms) transforms.emplace_back(c);
    for (const auto& c : d.paths) paths.emplace_back(c);
    for (const auto& c : d.physics) physics.emplace_back(c);
}

// Negative for a root, which is what ends the climb in requireBone. The bone itself must be a
// valid index.
int SkeletonPose::getParent(int bone) const { return data_->bones[static_cast<std::size_t>(bone)].parent; }

// --- skins

const Attachment* SkeletonPose::findAttachment(int slot, std::string_view name) const {
    return data_->findAttachment(skin_, slot, name);
}

void SkeletonPose::setSkin(int skin) {
    // -1 is let through as no skin. An index out of range, or the skin already shown, changes
    // nothing and saves rebuilding the steps. Slots keep the attachments they show until they are
    // set up again.
    if (skin < -1 || skin >= static_cast<int>(data_->skins.size()) || skin == skin_) return;
    skin_ = skin;
    updateActivity();
}

// Recomputes what depends on the skin, in order of need: setup attachments, bones, constraints
// (which ask whether their bones are posed), and last the step list, which reads all those flags.
void SkeletonPose::updateActivity() {
    const SkeletonData& d = *data_;
    setupAttachments_.resize(d.slots.size());
    for (std::size_t i = 0; i < d.slots.size(); ++i) {
        // Looked up once here, so putting slots back to their setup needs no search by name.
        setupAttachments_[i] = findAttachment(static_cast<int>(i), d.slots[i].attachment);
    }
    const Skin* skin = skin_ >= 0 ? &d.skins[static_cast<std::size_t>(skin_)] : nullptr;
    std::vector<std::uint8_t> listed(d.bones.size(), 0);
    if (skin) {
        for (const int b : skin->bones) listed[static_cast<std::size_t>(b)] = 1;
    }
    // A bone of a skin is posed while that skin shows, and only under a posed parent.
    for (std::size_t i = 0; i < d.bones.size(); ++i) {
        const BoneData& b = d.bones[i];
        const bool own = !b.skinRequired || listed[i];
        // Reads the parent's flag in the same pass that writes it, so parents must stand before
        // their children in the data; otherwise the flag would be the previous skin's.
        active_[i] = own && (b.parent < 0 || active_[static_cast<std::size_t>(b.parent)]);
    }
    auto inSkin = [&](ConstraintKind kind, int index) {
        // With no skin shown, a constraint that requires a skin stays off.
        if (!skin) return false;
        return std::any_of(skin->constraints.begin(), skin->constraints.end(),
                           [&](const Skin::ConstraintRef& r) { return r.kind == kind && r.index == index; });
    };
    auto allActive = [&](const std::vector<int>& list) {
        // An empty list passes, so a constraint without bones depends on its other conditions
        // alone.
        return std::all_of(list.begin(), list.end(), [&](int b) { return isActive(b); });
    };
    for (std::size_t i = 0; i < ik.size(); ++i) {
        const IkConstraintData& c = ik[i].getData();
        // The target and every bone must be posed, since a bone without steps would give the
        // constraint a transform that no bone step refreshes.
        ik[i].active = (!c.skinRequired || inSkin(ConstraintKind::Ik, static_cast<int>(i))) && isActive(c.target) &&
                       allActive(c.bones);
    }
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        const TransformConstraintData& c = transforms[i].getData();
        transforms[i].active = (!c.skinRequired || inSkin(ConstraintKind::Transform, static_cast<int>(i))) &&
                               isActive(c.target) && allActive(c.bones);
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const PathConstraintData& c = paths[i].getData();
        // A path constraint aims at a slot, so it is the bone carrying that slot that must be
        // posed.
        paths[i].active = (!c.skinRequired || inSkin(ConstraintKind::Path, static_cast<int>(i))) &&
                          isSlotActive(c.targetSlot) && allActive(c.bones);
    }
    for (std::size_t i = 0; i < physics.size(); ++i) {
        const PhysicsConstraintData& c = physics[i].getData();
        physics[i].active = (!c.skinRequired || inSkin(ConstraintKind::Physics, static_cast<int>(i))) && isActive(c.bone);
    }
    buildUpdateOrder();
}

bool SkeletonPose::isSlotActive(int slot) const {
    return isActive(data_->slots[static_cast<std::size_t>(slot)].bone);
}

// --- update order

void SkeletonPose::buildUpdateOrder() {
    // Lays out the steps constraint by constraint, and a bone can get more than one. Take a chain
    // 0, 1, 2 and an IK constraint that moves bone 1 toward a root bone 3: the steps are bone 3,
    // bone 0, bone 1, the constraint, then bone 2, which so follows its moved parent.
    const SkeletonData& d = *data_;
    order_.clear();
    // Bones not posed count as done, so nothing waits on them.
    std::vector<std::uint8_t> sorted(d.bones.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = active_[i] ? 0 : 1;

    struct Entry {
        int order;
        Step step;
    };
    std::vector<Entry> constraints;
    for (std::size_t i = 0; i < ik.size(); ++i) {
        if (ik[i].active) constraints.push_back({ik[i].getData().order, {Step::Kind::Ik, static_cast<int>(i)}});
    }
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        if (transforms[i].active) {
            constraints.push_back({transforms[i].getData().order, {Step::Kind::Transform, static_cast<int>(i)}});
        }
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].active) constraints.push_back({paths[i].getData().order, {Step::Kind::Path, static_cast<int>(i)}});
    }
    for (std::size_t i = 0; i < physics.size(); ++i) {
        if (physics[i].active) {
            constraints.push_back({physics[i].getData().order, {Step::Kind::Physics, static_cast<int>(i)}});
        }
    }
    // A stable sort keeps the order of insertion for equal order values: IK, transform, path,
    // physics, and by index within a kind.
    std::stable_sort(constraints.begin(), constraints.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });

    for (const Entry& e : constraints) {
        // Everything the constraint reads is posed first; what it moves is
        // then its own, and the children of what it moves are posed again after.
        std::vector<int> reads, moves;
        switch (e.step.kind) {
        case Step::Kind::Ik: {
            const IkConstraintData& c = ik[static_cast<std::size_t>(e.step.index)].getData();
            reads.push_back(c.target);
            // The bones it moves count as read too, so their own steps come before the constraint
            // and cannot undo its work afterwards.
            reads.insert(reads.end(), c.bones.begin(), c.bones.end());
            moves = c.bones;
            break;
        }
        case Step::Kind::Transform: {
            const TransformConstraintData& c = transforms[static_cast<std::size_t>(e.step.index)].getData();
            reads.push_back(c.target);
            reads.insert(reads.end(), c.bones.begin(), c.bones.end());
            moves = c.bones;
            break;
        }
        case Step::Kind::Path: {
            const PathConstraintData& c = paths[static_cast<std::size_t>(e.step.index)].getData();
            // The target is a slot, so the constraint itself is asked which bones its path needs.
            reads = paths[static_cast<std::size_t>(e.step.index)].bonesRead(*this);
            reads.insert(reads.end(), c.bones.begin(), c.bones.end());
            moves = c.bones;
            break;
        }
        case Step::Kind::Physics: {
            const PhysicsConstraintData& c = physics[static_cast<std::size_t>(e.step.index)].getData();
            reads.push_back(c.bone);
            moves.push_back(c.bone);
            break;
        }
        // Never met here, as only constraints were put in the list; it completes the switch.
        case Step::Kind::Bone: break;
        }
        for (const int b : reads) requireBone(b, sorted);
        order_.push_back(e.step);
        for (const int b : moves) resetChildren(b, sorted);
        // Done in a second loop because one moved bone can be the descendant of another. If bones
        // 1 and 2 both move and 2 hangs from 1, resetting the children of 1 also clears 2; a fresh
        // step for 2 would then copy its animated transform over the constraint's result.
        for (const int b : moves) sorted[static_cast<std::size_t>(b)] = 1;
    }
    // Adds the bones no constraint asked for and those reset since their last step.
    for (std::size_t i = 0; i < sorted.size(); ++i) requireBone(static_cast<int>(i), sorted);
}

// Adds steps for the bone and for those ancestors not yet done. The climb stops at the first one
// done, and the chain is then written backwards: with bone 0 done and 3 asked for in a chain 0 to
// 3, it collects 3, 2, 1 and adds 1, 2, 3. A bone already done adds nothing.
void SkeletonPose::requireBone(int bone, std::vector<std::uint8_t>& sorted) {
    // Parents first, without recursion: a chain can be thousands of bones long.
    if (sorted[static_cast<std::size_t>(bone)]) return;
    std::vector<int> chain;
    for (int b = bone; b >= 0 && !sorted[static_cast<std::size_t>(b)]; b = getParent(b)) chain.push_back(b);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        order_.push_back({Step::Kind::Bone, *it});
        sorted[static_cast<std::size_t>(*it)] = 1;
    }
}

// Marks the bone's descendants as not done, so they get new steps from the moved parent. The bone
// itself is left to the caller. An explicit stack spares deep chains the recursion.
void SkeletonPose::resetChildren(int bone, std::vector<std::uint8_t>& sorted) {
    std::vector<int> pending(children_[static_cast<std::size_t>(bone)]);
    while (!pending.empty()) {
        const int b = pending.back();
        pending.pop_back();
        // A bone that is not posed must stay marked as done, or it would gain a step; one already
        // cleared needs no second visit.
        if (!active_[static_cast<std::size_t>(b)] || !sorted[static_cast<std::size_t>(b)]) continue;
        sorted[static_cast<std::size_t>(b)] = 0;
        const auto& kids = children_[static_cast<std::size_t>(b)];
        pending.insert(pending.end(), kids.begin(), kids.end());
    }
}

// --- setup

void SkeletonPose::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Changes the animated transforms and the constraints' values but not applied or world, which
// follow at the next updateWorldTransform.
void SkeletonPose::setBonesToSetupPose() {
    const SkeletonData& d = *data_;
    for (std::size_t i = 0; i < bones.size(); ++i) bones[i] = d.bones[i].setup;
    for (auto& c : ik) c.setToSetup();
    for (auto& c : transforms) c.setToSetup();
    for (auto& c : paths) c.setToSetup();
    for (auto& c : physics) c.setToSetup();
}

void SkeletonPose::setSlotsToSetupPose() {
    const SkeletonData& d = *data_;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SlotPose& s = slots[i];
        s.color = d.slots[i].color;
        s.dark = d.slots[i].dark;
        attachSetup(static_cast<int>(i));
        drawOrder[i] = static_cast<int>(i);
    }
}

void SkeletonPose::attachSetup(int slot) {
    SlotPose& s = slots[static_cast<std::size_t>(slot)];
    s.attachment = setupAttachments_[static_cast<std::size_t>(slot)];
    // Clearing keeps the vector's capacity, so the room reserved in the constructor serves the
    // next deform.
    s.deform.clear();
    s.deformFor = nullptr;
    s.sequenceIndex = -1;
}

// --- world transforms

void SkeletonPose::updateWorldTransform(PhysicsMode physicsMode) {
    // Every bone a constraint reads has had its step first, which sets its applied transform.
    for (const Step& step : order_) {
        const auto i = static_cast<std::size_t>(step.index);
        switch (step.kind) {
        case Step::Kind::Bone:
            // Starts again from the animated transform, so what constraints did in the last
            // update, or earlier in this one, does not pile up.
            applied[i] = bones[i];
            updateBoneWorld(step.index);
            break;
        case Step::Kind::Ik: ik[i].apply(*this); break;
        case Step::Kind::Transform: transforms[i].apply(*this); break;
        case Step::Kind::Path: paths[i].apply(*this); break;
        case Step::Kind::Physics: physics[i].apply(*this, physicsMode); break;
        }
    }
}

// Needs the parent's world transform to be current already. The x axis is (a, c) and the y axis
// (b, d): rotation 90 with scaleX 2 and scaleY 1 gives la 0, lc 2, lb -1, ld 0.
void SkeletonPose::updateBoneWorld(int index) {
    const BoneLocal& l = applied[static_cast<std::size_t>(index)];
    BoneWorld& w = world[static_cast<std::size_t>(index)];
    const int parent = getParent(index);
    const CosSin rx = cosSinDegrees(l.rotation + l.shearX);
    const CosSin ry = cosSinDegrees(l.rotation + 90 + l.shearY);
    float la = rx.cos * l.scaleX, lb = ry.cos * l.scaleY;
    float lc = rx.sin * l.scaleX, ld = ry.sin * l.scaleY;

    if (parent < 0) {
        w = BoneWorld{la, lb, lc, ld, l.x, l.y};
    } else {
        const BoneWorld& p = world[static_cast<std::size_t>(parent)];
        float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
        // The position goes through the parent's full transform in every mode; inherit decides
        // only what happens to the axes.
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
            if (q > kTinyAxis) {
                // Rebuilds the parent's y axis at right angles to its x axis, with the length its
                // area leaves; the absolute value drops a mirroring. A parent with a 2 and d -3
                // has q 4, then 6 / 4 = 1.5, so pd becomes 2 * 1.5 = 3.
                q = std::fabs(pa * pd - pb * pc) / q;
                // A quarter turn of (pa, pc) is (-pc, pa). The minus is left out here and applied
                // in the products for w.a and w.b.
                pb = pc * q;
                pd = pa * q;
                phi = std::atan2(pc, pa) * kDegrees;
            } else {
                // The parent's x axis is too short to give an angle, so it is dropped and phi
                // comes from the y axis.
                pa = 0;
                pc = 0;
                phi = 90 - std::atan2(pd, pb) * kDegrees;
            }
            // The parent's axes used below still hold its turn, so phi is taken off the bone's
            // angles first and the two cancel.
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
            // The direction the parent's basis gives to the bone's rotated x axis. Scaling it to
            // length 1 afterwards removes the parent's scale but keeps its turn.
            float za = pa * r.cos + pb * r.sin;
            float zc = pc * r.cos + pd * r.sin;
            float s = std::sqrt(za * za + zc * zc);
            if (s > kTinyLength) s = 1 / s;
            za *= s;
            zc *= s;
            // Measured again for the y axis: about 1 normally, still near 0 when the x axis had
            // collapsed.
            s = std::sqrt(za * za + zc * zc);
            // Only NoScale passes on a parent's mirroring, by flipping the y axis.
            if (l.inherit == Inherit::NoScale && pa * pd - pb * pc < 0) s = -s;
            const CosSin theta = cosSinDegrees(90 + std::atan2(zc, za) * kDegrees);
            const float zb = theta.cos * s;
            const float zd = theta.sin * s;
            // The bone's rotation is already in za and zc, so only its shear and scale are left to
            // apply.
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
    // Limits hold before any child reads this transform: a product of two values at the limit is
    // 1e24, well within a float.
    w.a = bounded(w.a);
    w.b = bounded(w.b);
    w.c = bounded(w.c);
    w.d = bounded(w.d);
    w.x = bounded(w.x);
    w.y = bounded(w.y);
}

// Goes the other way from updateBoneWorld, for code that has edited world directly. The position
// is undone by the parent's full inverse, the axes only by the part that inherit lets through. The
// inherit mode is read from the applied transform and stays as it is.
void SkeletonPose::updateApplied(int index) {
    BoneLocal& out = applied[static_cast<std::size_t>(index)];
    const BoneWorld& w = world[static_cast<std::size_t>(index)];
    const int parent = getParent(index);
    if (parent < 0) {
        out.x = w.x;
        out.y = w.y;
        decompose(w.a, w.b, w.c, w.d, out);
        return;
    }
    const BoneWorld& p = world[static_cast<std::size_t>(parent)];
    float det = p.a * p.d - p.b * p.c;
    // A flattened parent has no inverse; 0 then puts the bone at its parent's origin instead of
    // dividing by nearly nothing. For a parent scaled by 2, det is 4 and inv 0.25, so a world
    // offset of 6 gives x = 6 * 2 * 0.25 = 3.
    const float inv = std::fabs(det) > 1e-12f ? 1 / det : 0.0f;
    const float dx = w.x - p.x, dy = w.y - p.y;
    out.x = finiteOr0((dx * p.d - dy * p.b) * inv);
    out.y = finiteOr0((dy * p.a - dx * p.c) * inv);

    // The world basis undone by what the bone takes from its parent.
    float ia = p.d * inv, ib = -p.b * inv, ic = -p.c * inv, id = p.a * inv; // the parent's inverse
    switch (out.inherit) {
    case Inherit::Normal: break;
    case Inherit::OnlyTranslation:
        // The axes took nothing from the parent, so there is nothing to undo: the identity.
        ia = 1, ib = 0, ic = 0, id = 1;
        break;
    case Inherit::NoRotationOrReflection: {
        // What the parent gives without its turn: [pa −pb; pc pd], as the
        // world update builds it. The turn the parent would give is not put
        // back, as exports are played.
        float pa = p.a, pc = p.c;
        float q = pa * pa + pc * pc;
        float pb = 0, pd = 0;
        if (q > kTinyAxis) {
            q = std::fabs(det) / q;
            pb = pc * q;
            pd = pa * q;
        } else {
            pa = 0;
            pc = 0;
            pb = p.b;
            pd = p.d;
        }
        // A plus, because the matrix holds -pb: its determinant is pa * pd - (-pb) * pc. For the
        // same reason ib below has no minus.
        det = pa * pd + pb * pc;
        const float qi = std::fabs(det) > 1e-12f ? 1 / det : 0.0f;
        ia = pd * qi, ib = pb * qi, ic = -pc * qi, id = pa * qi;
        break;
    }
    case Inherit::NoScale:
    case Inherit::NoScaleOrReflection: {
        // What the parent gives without its scale, built from the bone's
        // animated rotation as the world update does; the rotation found is
        // what the constraints added to it, as exports are played.
        const CosSin r = cosSinDegrees(bones[static_cast<std::size_t>(index)].rotation);
        float za = p.a * r.cos + p.b * r.sin, zc = p.c * r.cos + p.d * r.sin;
        float s = std::sqrt(za * za + zc * zc);
        if (s > kTinyLength) s = 1 / s;
        za *= s;
        zc *= s;
        s = std::sqrt(za * za + zc * zc);
        // det is still that of the parent's full basis here, negative when the parent is mirrored.
        if (out.inherit == Inherit::NoScale && det < 0) s = -s;
        const CosSin theta = cosSinDegrees(90 + std::atan2(zc, za) * kDegrees);
        const float zb = theta.cos * s, zd = theta.sin * s;
        const float zdet = za * zd - zb * zc;
        const float zi = std::fabs(zdet) > 1e-12f ? 1 / zdet : 0.0f;
        ia = zd * zi, ib = -zb * zi, ic = -zc * zi, id = za * zi;
        break;
    }
    }
    const float la = ia * w.a + ib * w.c, lb = ia * w.b + ib * w.d;
    const float lc = ic * w.a + id * w.c, ld = ic * w.b + id * w.d;
    decompose(la, lb, lc, ld, out);
    out.rotation = finiteOr0(out.rotation);
}

// --- vertices

std::span<const float> SkeletonPose::currentDeform(int slot) const {
    const SlotPose& s = slots[static_cast<std::size_t>(slot)];
    // An attachment without vertices must be turned away before the cast below.
    if (!s.attachment || !hasVertices(s.attachment->kind) || s.deform.empty()) return {};
    const auto* vertices = static_cast<const VertexAttachment*>(s.attachment);
    // A slot can still hold offsets made for another attachment; these must not bend the one shown
    // now.
    if (s.deformFor != vertices->getTimelineSource()) return {};
    // Offsets of another length do not match this shape's vertices, so its setup shape is used.
    if (static_cast<int>(s.deform.size()) != vertices->getShape().deformLength()) return {};
    // A view into the slot's own vector, valid only until that deform is resized or replaced.
    return s.deform;
}

int SkeletonPose::computeSlotVertices(int slot, std::vector<float>& out) const {
    const SlotPose& s = slots[static_cast<std::size_t>(slot)];
    if (!s.attachment || !s.attachment->isDrawn()) return 0;
    return computeAttachmentVertices(slot, out);
}

// Sizes out to fit instead of appending, so a vector passed in again reuses its memory. When 0 is
// returned out keeps its old contents, so callers must go by the count and not by its size.
int SkeletonPose::computeAttachmentVertices(int slot, std::vector<float>& out) const {
    const SlotPose& s = slots[static_cast<std::size_t>(slot)];
    if (!s.attachment) return 0;
    const int bone = data_->slots[static_cast<std::size_t>(slot)].bone;
    if (s.attachment->kind == AttachmentKind::Region) {
        const auto* region = static_cast<const RegionAttachment*>(s.attachment);
        out.resize(8);
        region->computeWorldVertices(world[static_cast<std::size_t>(bone)], out.data(),
                                     region->frameFor(s.sequenceIndex));
        return 4;
    }
    if (!hasVertices(s.attachment->kind)) return 0;
    const auto* vertices = static_cast<const VertexAttachment*>(s.attachment);
    const int count = vertices->getShape().vertexCount;
    out.resize(static_cast<std::size_t>(count) * 2);
    vertices->computeWorldVertices(world, bone, currentDeform(slot), out.data());
    return count;
}

bool SkeletonPose::computeBounds(Rect& out, std::vector<float>& scratch) const {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // Uses lowest() because min() is the smallest positive float, which would be wrong for a
    // picture wholly at negative x or y.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A bone that is not posed gets no bone step, so its world transform says nothing about
        // the current pose.
        if (!isSlotActive(static_cast<int>(i))) continue;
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
    // out is left untouched when nothing is drawn. Vertices (1, 2) and (4, 6) give a box at 1, 2
    // with width 3 and height 4.
    if (any) out = Rect(minX, minY, maxX - minX, maxY - minY);
    return any;
}

} // namespace engine
