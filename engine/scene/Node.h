#pragma once
// The scene graph's node. A node owns its children through Ref handles; the
// parent pointer is plain. Position is the place of the anchor point in the
// parent; rotation (degrees, positive turns clockwise) and scale act about it.
// Colour and opacity apply to the node itself and never cascade.
#include "engine/base/Ref.h"
#include "engine/base/Geometry.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Timer.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

class Node : public RefCounted {
public:
    static Ref<Node> create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // The class name the script driver's dump shows ("Node", "Sprite", or a
    // game class such as "ZuAlphabetScene").
    virtual std::string typeName() const;
    // Fills the script driver's dump of this node (without children): the
    // common fields here, subclasses add theirs ("image", "text", "enabled").
    virtual void describe(nlohmann::json& out) const;

    // --- transform and look
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The uniform scale; only meaningful when x and y agree.
    float getScale() const { return scaleX_; }
    // The content size times the scale, each axis on its own (rotation left out).
    Size getScaledSize() const { return {contentSize_.width * scaleX_, contentSize_.height * scaleY_}; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    int getLocalZOrder() const { return z_; }
    // Reorders among the siblings at once.
    void setLocalZOrder(int z);

    // --- geometry
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    // The content box (0, 0, w, h) mapped to the parent, as an axis-aligned box.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // --- tree
    // Children draw by z-order, then by order of adding.
    void addChild(Ref<Node> child);
    void addChild(Ref<Node> child, int z);
    void addChild(Ref<Node> child, int z, int tag);
    // cleanup stops the child's actions and schedules (the usual case).
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }
    // In the running scene.
    bool isRunning() const { return running_; }

    // --- actions: run while the node is in the running scene; started before
    // it joins, they begin when it joins.
    Action* runAction(Ref<Action> action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- scheduling
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls fn every interval seconds (0: every frame), repeat + 1 times in all
    // (kRepeatForever: until unscheduled), first after delay. A key names it.
    void schedule(const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- lifecycle: the node joins or leaves the running scene.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and schedules of the node and its subtree.
    virtual void cleanup();

    // --- drawing
    // Draws the subtree, parentToTarget mapping the parent's space to the
    // current render target.
    virtual void visit(Renderer& renderer, const Affine& parentToTarget);
    // Draws the subtree into whatever target the screen's renderer has now,
    // as if the node's parent were the target's origin (render textures).
    void visit();
    // Draws the node itself; plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const Affine& nodeToTarget);

protected:
    // Lets subclasses keep anchor defaults of their own (0.5, 0.5 for sprites).
    void setAnchorPointRaw(Vec2 a) {
        anchor_ = a;
        transformDirty_ = true;
    }
    // What the running scene lends its nodes; null while out of play.
    const SceneContext* sceneContext() const { return context_; }
    // Hands the context over and enters; a scene's runner calls it on the root.
    void enterWith(const SceneContext* context);

private:
    friend class Scheduler;

    void insertChild(Ref<Node> child);
    void setRunning(bool running);
    // Registers with the scheduler exactly while running with work to do.
    void refreshScheduling();
    // The scratch lists are the scheduler's, reused from frame to frame.
    void tickTimers(float dt, std::vector<std::shared_ptr<Timer>>& scratch);
    void tickActions(float dt, std::vector<Ref<Action>>& scratch);
    bool hasAction(const Action* action) const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    // nodeToParentTransform, worked out again after any field above changes
    // (each of their setters marks it dirty).
    mutable Affine toParent_;
    mutable bool transformDirty_ = true;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_ = colors::White;
    int tag_ = -1;
    int z_ = 0;
    bool running_ = false;
    const SceneContext* context_ = nullptr;  // set while running
    Node* parent_ = nullptr;
    // Sorted by z; an added or reordered child goes after (over) the siblings of its z.
    std::vector<Ref<Node>> children_;

    std::vector<Ref<Action>> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    bool updateScheduled_ = false;
    std::uint64_t schedulerKey_ = 0;  // 0: not registered
};

} // namespace engine
