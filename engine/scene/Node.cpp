/*
 * Implements the scene tree: placing, ordering, ticking and drawing nodes. Children stay sorted by
 * z, and visit walks them in that order around the node's own draw. Entering a running scene
 * passes the context down the tree; a node then joins the scheduler only while it has an update, a
 * timer or an action, and refreshScheduling is called after changes to these. Callbacks may change
 * the tree, the timers or the actions, so the loops that enter, exit and tick work on copies that
 * hold references, and check the current state again before each call.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Action.h"
#include "engine/scene/Scheduler.h"

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

namespace engine {

namespace {

std::vector<Ref<Node>> copyOf(const std::vector<Ref<Node>>& v) { return v; }

} // namespace

Ref<Node> Node::create() { return createWithInit<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A child held elsewhere may outlive this node and must not keep a pointer to it; the same
    // goes for an action's target.
    for (auto& child : children_) child->parent_ = nullptr;
    for (auto& action : actions_) action->stop();
    if (schedulerKey_ != 0 && context_ && context_->scheduler) context_->scheduler->remove(schedulerKey_);
}

std::string Node::typeName() const {
    // typeid on a polymorphic object yields the most derived class, so engine::Label is reported
    // as Label. Where demangling fails, the mangled name is used; free accepts the null left then.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void Node::describe(nlohmann::json& out) const {
    const Affine world = nodeToWorldTransform();
    const Vec2 anchorWorld = world.apply({anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
    const Rect box = world.boundsOf(contentSize_);
    out["type"] = typeName();
    out["tag"] = tag_;
    out["z"] = z_;
    out["visible"] = visible_;
    out["pos"] = {position_.x, position_.y};
    out["world"] = {anchorWorld.x, anchorWorld.y};
    out["box"] = {box.origin.x, box.origin.y, box.size.width, box.size.height};
    out["anchor"] = {anchor_.x, anchor_.y};
    out["size"] = {contentSize_.width, contentSize_.height};
    out["scale"] = {scaleX_, scaleY_};
    out["rotation"] = rotation_;
    out["opacity"] = opacity_;
    out["color"] = {color_.r, color_.g, color_.b};
    out["actions"] = numberOfRunningActions();
}

// --- transform and look

void Node::setPosition(Vec2 p) {
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    transformDirty_ = true;
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    transformDirty_ = true;
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    transformDirty_ = true;
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    if (!parent_) return;
    Node* parent = parent_;
    // The parent's list may hold the last reference, so self keeps the node alive across the
    // erase. Reinsertion puts it after siblings of equal z, so even an unchanged z moves it to the
    // end of its group, drawn last.
    Ref<Node> self(this);
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), self));
    parent->insertChild(std::move(self));
}

// --- geometry

Affine Node::nodeToParentTransform() const {
    if (!transformDirty_) return toParent_;
    // translate(position) * rotate(-rotation) * scale * translate(-anchor in points)
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    // The signs make positive degrees turn clockwise with y up: at 90, cs is 0 and sn is 1, so
    // with scale 1 the point (1, 0) maps to (0, -1) before the shift.
    const float cs = std::cos(radians), sn = std::sin(radians);
    Affine t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Chosen so that the anchor lands on position_: position (100, 50), anchor (0.5, 0.5), size 40
    // by 20 and scale 2 without rotation give anchorPoints (20, 10), t.tx = 60 and t.ty = 30, and
    // the anchor maps back to (100, 50).
    t.tx = position_.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = position_.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    toParent_ = t;
    transformDirty_ = false;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Rect Node::getBoundingBox() const { return nodeToParentTransform().boundsOf(contentSize_); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// --- tree

void Node::addChild(Ref<Node> child) {
    if (!child) {
        logWarning("node", "addChild: no child given");
        return;
    }
    // Read before the move: the order in which call arguments are evaluated is not fixed, and
    // child could already be empty.
    const int z = child->z_;
    addChild(std::move(child), z);
}

void Node::addChild(Ref<Node> child, int z) {
    if (!child) {
        logWarning("node", "addChild: no child given");
        return;
    }
    const int tag = child->tag_;
    addChild(std::move(child), z, tag);
}

void Node::addChild(Ref<Node> child, int z, int tag) {
    if (!child) {
        logWarning("node", "addChild: no child given");
        return;
    }
    if (child->parent_) {
        logWarning("node", "addChild: the %s already has a parent", child->typeName().c_str());
        return;
    }
    // An ancestor as child would close a loop of parents, and walks such as this one would never
    // end.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child.get()) {
            logWarning("node", "addChild: a node cannot be added below itself");
            return;
        }
    }
    child->z_ = z;
    child->tag_ = tag;
    child->parent_ = this;
    Node* added = child.get();
    insertChild(std::move(child));
    if (running_) added->enterWith(context_);
}

void Node::insertChild(Ref<Node> child) {
    // upper_bound finds the first sibling with a greater z, so equal ones keep the order they were
    // added: a 0 put into 0, 0, 5 goes to index 2.
    const auto at = std::upper_bound(children_.begin(), children_.end(), child->z_,
                                     [](int z, const Ref<Node>& n) { return z < n->z_; });
    children_.insert(at, std::move(child));
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    Ref<Node> keep(child);  // lives until this function is done with it
    // onExit and cleanup run while the child is still attached, so overrides can reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the tree; look the child up again.
    if (child->parent_ != this) return;
    child->parent_ = nullptr;
    children_.erase(std::find(children_.begin(), children_.end(), keep));
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    const auto children = copyOf(children_);
    for (const auto& child : children) removeChild(child, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// --- actions

Action* Node::runAction(Ref<Action> action) {
    if (!action) {
        logWarning("node", "runAction: no action given");
        return nullptr;
    }
    if (hasAction(action)) {
        logWarning("node", "runAction: the action already runs on this node");
        return action;
    }
    if (action->getTarget() && action->getTarget() != this) {
        // One action keeps one node's progress; sharing it would mix them up.
        logWarning("node", "runAction: the action already runs on another node");
        return nullptr;
    }
    // Listed before it starts, so a stop from within startWithTarget finds it. On a node out of
    // play the action is kept and first steps after onEnter.
    actions_.push_back(action);
    action->startWithTarget(this);
    refreshScheduling();
    return action;
}

bool Node::hasAction(const Action* action) const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [action](const Ref<Action>& a) { return a.get() == action; });
}

void Node::stopAction(Action* action) {
    const auto it = std::find_if(actions_.begin(), actions_.end(),
                                 [action](const Ref<Action>& a) { return a.get() == action; });
    if (it == actions_.end()) return;
    // Erasing may drop the last reference, and stop is still to be called; by then hasAction
    // already says false.
    Ref<Action> keep = *it;
    actions_.erase(it);
    keep->stop();
    refreshScheduling();
}

void Node::stopAllActions() {
    // Moved out so that stop may run new actions on this node without disturbing the loop.
    auto actions = std::move(actions_);
    actions_.clear();
    for (auto& action : actions) action->stop();
    refreshScheduling();
}

void Node::stopActionByTag(int tag) {
    if (Action* action = getActionByTag(tag)) stopAction(action);
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& action : actions_) {
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

int Node::numberOfRunningActions() const { return static_cast<int>(actions_.size()); }

// An action run during these steps is not in the copy and waits for the next tick. The vector
// belongs to the caller; clearing it lets go of the references but keeps its capacity.
void Node::tickActions(float dt, std::vector<Ref<Action>>& actions) {
    // Steps may stop, run or restart actions: go through the ones of the
    // frame's start, held so none is freed while it steps.
    actions.assign(actions_.begin(), actions_.end());
    for (const auto& action : actions) {
        // An earlier action may have stopped this one or taken the node out.
        if (!running_) break;
        if (!hasAction(action)) continue;
        action->step(dt);
        if (action->isDone() && hasAction(action)) stopAction(action);
    }
    actions.clear();
}

// --- scheduling

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    refreshScheduling();
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    refreshScheduling();
}

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval,
                    unsigned repeat, float delay) {
    if (!fn) {
        logWarning("node", "schedule: no callback for \"%s\"", key.c_str());
        return;
    }
    unschedule(key);
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = std::max(interval, 0.0f);
    // Counts calls after the first: 2 gives three calls, 0 just one.
    timer->repeat = repeat;
    timer->delay = std::max(delay, 0.0f);
    timers_.push_back(std::move(timer));
    refreshScheduling();
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
    schedule(key, std::move(fn), 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    const auto it = std::find_if(timers_.begin(), timers_.end(),
                                 [&key](const auto& t) { return t->key == key; });
    if (it == timers_.end()) return;
    (*it)->cancelled = true;
    timers_.erase(it);
    refreshScheduling();
}

void Node::unscheduleAll() {
    for (auto& timer : timers_) timer->cancelled = true;
    timers_.clear();
    refreshScheduling();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&key](const auto& t) { return t->key == key; });
}

void Node::tickTimers(float dt, std::vector<std::shared_ptr<Timer>>& timers) {
    // Callbacks may schedule and unschedule: go through the timers of the
    // frame's start; a cancelled one stays allocated until the loop is done.
    timers.assign(timers_.begin(), timers_.end());
    for (const auto& timer : timers) {
        if (!running_) break;
        if (timer->cancelled) continue;
        timer->phase += dt;
        timer->sinceCall += dt;
        // The delay replaces the interval for the first call only; with delay 0 the first call
        // waits one interval.
        const double due = (timer->first && timer->delay > 0) ? timer->delay : timer->interval;
        // A hair of tolerance so an interval of n frame times fires on frame n.
        if (timer->phase + 1e-6 < due) continue;
        // The overshoot carries over, so calls keep their average rate, but by at most one
        // interval: with interval 0.5, phase 0.6 leaves 0.1, while 1.7 leaves 0.5 and not 1.2, so
        // a long frame brings one extra call on the next frame instead of a burst.
        timer->phase = due > 0 ? std::min(timer->phase - due, static_cast<double>(timer->interval)) : 0.0;
        timer->first = false;
        const auto since = static_cast<float>(timer->sinceCall);
        timer->sinceCall = 0;
        const bool last = timer->repeat == 0;
        if (timer->repeat != kRepeatForever && timer->repeat > 0) --timer->repeat;
        if (last) unschedule(timer->key);  // before the call, which may schedule anew
        timer->fn(since);
    }
    timers.clear();
}

// --- lifecycle

void Node::setRunning(bool running) {
    running_ = running;
    refreshScheduling();
}

void Node::refreshScheduling() {
    const bool wanted = running_ && (updateScheduled_ || !timers_.empty() || !actions_.empty());
    // A nonzero key means registered, so repeated calls change nothing unless the need for ticks
    // has changed.
    if (wanted == (schedulerKey_ != 0)) return;
    Scheduler* scheduler = context_ ? context_->scheduler : nullptr;
    if (!scheduler) return;  // in play without a scheduler: nothing ticks
    if (wanted) {
        schedulerKey_ = scheduler->add(this);
    } else {
        scheduler->remove(schedulerKey_);
        schedulerKey_ = 0;
    }
}

void Node::enterWith(const SceneContext* context) {
    context_ = context;
    onEnter();
}

void Node::onEnter() {
    setRunning(true);
    for (const auto& child : copyOf(children_)) {
        if (!running_) break;  // a child's onEnter took this node out again
        // A sibling's onEnter may have removed this child, or removed and added it again, in which
        // case addChild already entered it.
        if (child->parent_ == this && !child->running_) child->enterWith(context_);
    }
}

void Node::onExit() {
    // Leaves the scheduler while context_ is still there to reach it. Timers and actions are kept,
    // so they go on after the next onEnter.
    setRunning(false);
    for (const auto& child : copyOf(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    context_ = nullptr;
}

// Works down the whole subtree and, unlike onExit, drops timers and actions for good.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    unscheduleUpdate();
    for (const auto& child : copyOf(children_)) child->cleanup();
}

// --- drawing

void Node::visit(Renderer& renderer, const Affine& parentToTarget) {
    if (!visible_) return;
    const Affine toTarget = parentToTarget * nodeToParentTransform();
    std::size_t i = 0;
    // Children are sorted, so the first loop ends at the first z of 0 or more: z values -1, 0, 3
    // draw as -1, the node itself, 0, 3.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, toTarget);
    draw(renderer, toTarget);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toTarget);
}

void Node::visit() {
    Renderer* renderer = Screen::get().getRenderer();
    if (!renderer) return;
    visit(*renderer, Affine::identity());
}

void Node::draw(Renderer&, const Affine&) {}

} // namespace engine
