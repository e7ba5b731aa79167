#include "engine/skeleton/SkeletonNode.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/skeleton/model/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

int nextTraceId() {
    static int last = 0;
    return ++last;
}

} // namespace

Ref<SkeletonNode> SkeletonNode::create(const std::string& skeletonPath, const std::string& atlasPath, float scale) {
    Ref<SkeletonData> data = SkeletonDataCache::load(skeletonPath, atlasPath, scale);
    if (!data) return nullptr; // logged
    return createWithData(std::move(data), skeletonPath, atlasPath);
}

Ref<SkeletonNode> SkeletonNode::createWithData(Ref<SkeletonData> data, const std::string& skeletonPath,
                                               const std::string& atlasPath) {
    return createWithInit<SkeletonNode>(std::move(data), skeletonPath, atlasPath);
}

SkeletonNode::SkeletonNode() = default;

SkeletonNode::~SkeletonNode() {
    // Entries handed out may outlive the node: they keep their values and
    // lose their listeners and their tie to the data.
    player_.releaseEntries(true);
}

bool SkeletonNode::init(Ref<SkeletonData> data, const std::string& skeletonPath, const std::string& atlasPath) {
    if (!data) return false;
    data_ = std::move(data);
    skeletonPath_ = skeletonPath;
    atlasPath_ = atlasPath;
    traceId_ = nextTraceId();
    pose_ = SkeletonPose(data_);
    // A frame can pass every key of an animation twice (a long frame over a
    // loop's end), with a start and a completion: room for that now.
    std::size_t events = 0;
    for (const Animation& a : data_->animations) events = std::max(events, a.events.size());
    player_.reserveEvents(events);
    notices_.reserve(events * 2 + 2);
    return true;
}

const SkeletonData& SkeletonNode::getData() const { return pose_.getData(); }

// --- animation

Ref<TrackEntry> SkeletonNode::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (!check(trackIndex == 0, "SkeletonNode::setAnimation: only track 0 plays; the animation is not played")) {
        return deadEntry(name, loop);
    }
    const Animation* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) {
        if (unknownLogged_.insert(name).second) {
            logWarning("skeleton", "%s has no animation \"%s\"; the current one goes on", skeletonPath_.c_str(),
                       name.c_str());
        }
        return deadEntry(name, loop);
    }
    Ref<TrackEntry> replaced;
    Ref<TrackEntry> entry = player_.setAnimation(*animation, loop, replaced);
    trace("animation", name, nullptr, loop);
    // Posed at once, so slots read right after this are already the new animation's.
    player_.apply(pose_);
    announceEnd(std::move(replaced));
    return entry;
}

Ref<TrackEntry> SkeletonNode::deadEntry(const std::string& name, bool loop) {
    return make<TrackEntry>(nullptr, name, loop, 0.0f);
}

TrackEntry* SkeletonNode::getCurrent(int trackIndex) const {
    return trackIndex == 0 ? player_.getCurrent() : nullptr;
}

void SkeletonNode::clearTrack(int trackIndex) {
    if (trackIndex != 0) return;
    announceEnd(player_.clear());
}

void SkeletonNode::announceEnd(Ref<TrackEntry> ended) {
    if (!ended) return;
    ended->fireEnd();
    // Nothing more comes from it: let go of what its listeners hold.
    ended->releaseListeners();
}

bool SkeletonNode::hasAnimation(const std::string& name) const {
    return data_ && data_->findAnimation(name) != nullptr;
}

void SkeletonNode::update(float dt) {
    if (!data_) return;
    Ref<SkeletonNode> keep(this); // a listener may take the node out of the tree
    // The list moves out while listeners run: one of them could update the node again.
    std::vector<AnimationPlayer::Notice> notices = std::move(notices_);
    notices.clear();
    player_.advance(dt, notices);
    pose_.update(dt);
    player_.apply(pose_);
    const bool wasRunning = isRunning();
    for (const AnimationPlayer::Notice& notice : notices) {
        // Replaced or ended by a listener, or its node taken out of the scene: nothing more.
        if (!notice.entry->isCurrent()) continue;
        if (wasRunning && !isRunning()) break;
        fire(notice);
    }
    notices.clear();
    notices_ = std::move(notices);
}

void SkeletonNode::fire(const AnimationPlayer::Notice& notice) {
    TrackEntry& entry = *notice.entry;
    switch (notice.kind) {
    case AnimationPlayer::Notice::Kind::Start:
        entry.fireStart();
        break;
    case AnimationPlayer::Notice::Kind::Event:
        trace("event", entry.getAnimationName(), &notice.event->name);
        entry.fireEvent(*notice.event);
        break;
    case AnimationPlayer::Notice::Kind::Complete:
        trace("complete", entry.getAnimationName());
        entry.fireComplete();
        break;
    }
}

void SkeletonNode::trace(const char* op, const std::string& animation, const std::string* event, bool loop) const {
    Trace& t = Trace::get();
    if (!t.enabled()) return;
    nlohmann::json fields = {{"op", op}, {"id", traceId_}, {"skeleton", skeletonPath_}, {"animation", animation}};
    if (event) fields["event"] = *event;
    if (std::string(op) == "animation") fields["loop"] = loop;
    t.record("skeleton", std::move(fields));
}

// --- skins

bool SkeletonNode::setSkin(const std::string& name) {
    const int skin = data_ ? data_->findSkin(name) : -1;
    if (skin < 0) {
        logWarning("skeleton", "%s has no skin \"%s\"; the skin shown stays", skeletonPath_.c_str(), name.c_str());
        return false;
    }
    pose_.setSkin(skin);
    pose_.setSlotsToSetupPose();
    if (!player_.apply(pose_)) pose_.updateWorldTransform(PhysicsMode::Pose);
    return true;
}

std::string SkeletonNode::getSkinName() const {
    const int skin = pose_.getSkin();
    return skin >= 0 ? data_->skins[static_cast<std::size_t>(skin)].getName() : std::string();
}

// --- pose

SkeletonSlot SkeletonNode::findSlot(const std::string& name) const {
    SkeletonSlot out;
    findSlot(name, out);
    return out;
}

void SkeletonNode::findSlot(const std::string& name, SkeletonSlot& out) const {
    out.found = false;
    out.attachment.clear();
    out.vertices.clear();
    const int slot = data_ ? data_->findSlot(name) : -1;
    if (slot < 0) return;
    out.found = true;
    if (const Attachment* a = pose_.slots[static_cast<std::size_t>(slot)].attachment) out.attachment = a->name;
    const int count = pose_.computeSlotVertices(slot, scratch_);
    out.vertices.reserve(static_cast<std::size_t>(count));
    for (int v = 0; v < count; ++v) {
        out.vertices.emplace_back(scratch_[static_cast<std::size_t>(v) * 2], scratch_[static_cast<std::size_t>(v) * 2 + 1]);
    }
}

Rect SkeletonNode::getPoseBounds() const {
    Rect box;
    if (!pose_.computeBounds(box, scratch_)) return {};
    return box;
}

// --- scene graph

void SkeletonNode::onEnter() {
    Node::onEnter();
    // Every time it joins: a cleanup on leaving stops the update.
    scheduleUpdate();
}

void SkeletonNode::cleanup() {
    Node::cleanup();
    // A node taken out for good hears nothing more; listeners that hold a
    // handle of the node no longer keep it alive.
    player_.releaseEntries(false);
}

void SkeletonNode::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (!data_) return;
    drawer_.draw(renderer, nodeToTarget, pose_, getColor(), getOpacity());
}

void SkeletonNode::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["skeleton"] = skeletonPath_;
    out["atlas"] = atlasPath_;
    out["scale"] = data_ ? data_->scale : 1.0f;
    const TrackEntry* entry = player_.getCurrent();
    out["animation"] = entry ? nlohmann::json(entry->getAnimationName()) : nlohmann::json(nullptr);
    out["loop"] = entry ? entry->isLooping() : false;
    out["trackTime"] = entry ? entry->getTrackTime() : 0.0f;
    out["duration"] = entry ? entry->getDuration() : 0.0f;
    // The pose's box in the window.
    const Affine world = nodeToWorldTransform();
    Rect box;
    if (!pose_.computeBounds(box, scratch_)) box = Rect(0, 0, 0, 0);
    const Vec2 corners[4] = {world.apply(box.origin), world.apply({box.maxX(), box.minY()}),
                             world.apply({box.maxX(), box.maxY()}), world.apply({box.minX(), box.maxY()})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    out["bounds"] = {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
