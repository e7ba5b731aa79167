/*
 * Checks how a node places, draws, owns and describes itself and its children. The geometry tests
 * compare points mapped by hand with what the node's transform gives, in a space where y points
 * up. The tree tests use Probe nodes, whose draw log shows the visiting order and whose flags show
 * the moment of freeing. Nodes go into the fixture's running scene where a test needs frames,
 * actions or the running state; the others work on loose nodes.
 */
#include "CoreTestSupport.h"

#include "engine/actions/Actions.h"

#include <nlohmann/json.hpp>

namespace game_like {
// A class outside the engine namespace, as the game's own scenes are.
class ZuSampleLayer : public engine::Layer {};
} // namespace game_like

namespace coretest {
namespace {

using NodeTest = CoreTest;

// Float trigonometry leaves small errors, so points are compared to within a thousandth. A failure
// here does not stop the test, so both axes are reported.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST_F(NodeTest, TransformMapsContentPointsIntoTheParent) {
    struct Case {
        const char* name;
        Vec2 position, anchor;
        Size size;
        float sx, sy, rotation;
        Vec2 local, expected;
    };
    // The expected point is (local - anchor * size), scaled, turned, then moved by the position.
    // For "scale about the anchor": (100,50) - (50,25) = (50,25), times (2,3) gives (100,75). For
    // "rotation about the anchor": (20,10) - (10,10) = (10,0), turned clockwise by 90 degrees
    // gives (0,-10), plus (50,50) gives (50,40).
    const Case cases[] = {
        {"plain offset", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {5, 5}, {15, 25}},
        {"anchor is the position", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 25}, {10, 20}},
        {"anchor corner", {10, 20}, {1, 1}, {100, 50}, 1, 1, 0, {0, 0}, {-90, -30}},
        {"scale about the anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, 2, 3, 0, {100, 50}, {100, 75}},
        {"positive rotation turns clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {10, 0}, {0, -10}},
        {"rotation about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, {20, 10}, {50, 40}},
        {"mirrored", {0, 0}, {0.5f, 0.5f}, {100, 50}, -1, 1, 0, {100, 25}, {-50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setRotation(c.rotation);
        expectNear(n->nodeToParentTransform().apply(c.local), c.expected);
    }
}

TEST_F(NodeTest, TransformFollowsEveryChangeAfterItWasUsed) {
    struct Case {
        const char* name;
        std::function<void(Node&)> change;
    };
    const Case cases[] = {
        {"position", [](Node& n) { n.setPosition(-7, 3); }},
        {"position x", [](Node& n) { n.setPositionX(40); }},
        {"position y", [](Node& n) { n.setPositionY(-40); }},
        {"anchor", [](Node& n) { n.setAnchorPoint({1, 0}); }},
        {"content size", [](Node& n) { n.setContentSize({8, 90}); }},
        {"scale", [](Node& n) { n.setScale(0.25f); }},
        {"scale x", [](Node& n) { n.setScaleX(-2); }},
        {"scale y", [](Node& n) { n.setScaleY(3); }},
        {"rotation", [](Node& n) { n.setRotation(-120); }},
        {"an action's step", [](Node& n) {
             // Both actions last no time, so a single frame applies them in full: 5 units on each
             // axis and 15 degrees.
             n.runAction(Spawn::create(MoveBy::create(0, {5, 5}), RotateBy::create(0, 15)));
             frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> n = Node::create();
        n->setPosition(10, 20);
        n->setAnchorPoint({0.5f, 0.5f});
        n->setContentSize({30, 10});
        n->setRotation(30);
        // The last case needs this: its action is stepped by a frame, which takes a node in the
        // running scene.
        scene->addChild(n);
        // Asking for the transform before the change is the point of the test: a result kept from
        // this call and not renewed by a setter would show up below.
        const Affine before = n->nodeToParentTransform();
        c.change(*n);

        // A node given the final values at once has never worked out a transform.
        Ref<Node> fresh = Node::create();
        fresh->setPosition(n->getPosition());
        fresh->setAnchorPoint(n->getAnchorPoint());
        fresh->setContentSize(n->getContentSize());
        fresh->setScaleX(n->getScaleX());
        fresh->setScaleY(n->getScaleY());
        fresh->setRotation(n->getRotation());
        for (Vec2 local : {Vec2{0, 0}, Vec2{30, 10}}) {
            expectNear(n->nodeToParentTransform().apply(local), fresh->nodeToParentTransform().apply(local));
        }
        // The comparison above copies the node's getters, so it would also pass for a setter that
        // did nothing. This check makes sure that the change had an effect.
        const Vec2 now = n->nodeToParentTransform().apply({30, 10}), then = before.apply({30, 10});
        EXPECT_TRUE(now.x != then.x || now.y != then.y) << "the change moves the corner";
        n->removeFromParent();
    }
}

TEST_F(NodeTest, BoundingBoxIsAxisAlignedInTheParent) {
    Ref<Node> n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 100);
    n->setScale(2);
    // The scaled size is 200 x 100 and the centre sits at (200,100), which puts the lower left
    // corner at (100,50).
    const Rect box = n->getBoundingBox();
    expectNear(box.origin, {100, 50});
    EXPECT_NEAR(box.size.width, 200, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);

    // A quarter turn swaps the sides to 100 x 200 around the same centre, so the corner becomes
    // (200 - 50, 100 - 100) = (150,0).
    n->setRotation(90);
    const Rect turned = n->getBoundingBox();
    expectNear(turned.origin, {150, 0});
    EXPECT_NEAR(turned.size.width, 100, 1e-3);
    EXPECT_NEAR(turned.size.height, 200, 1e-3);
}

// The screens lay out by it: each axis by its own scale, and a turn changes nothing.
TEST_F(NodeTest, ScaledSizeIsTheContentSizeTimesEachAxisScale) {
    Ref<Node> n = Node::create();
    n->setContentSize({100, 50});
    n->setScaleX(3);
    n->setScaleY(0.5f);
    // 100 * 3 = 300 and 50 * 0.5 = 25. Unlike the bounding box, the sides do not swap after the
    // quarter turn below.
    EXPECT_EQ(n->getScaledSize(), (engine::Size{300, 25}));
    n->setRotation(90);
    EXPECT_EQ(n->getScaledSize(), (engine::Size{300, 25}));
}

TEST_F(NodeTest, WorldConversionsRoundTripThroughNestedTransforms) {
    Ref<Node> outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    outer->setRotation(30);
    Ref<Node> inner = Node::create();
    inner->setContentSize({40, 20});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 5);
    inner->setScaleX(-1.5f);
    inner->setRotation(-45);
    outer->addChild(inner);
    scene->addChild(outer);

    // Two opposite corners and a point outside the content: conversion is not limited to the
    // node's own area.
    for (Vec2 local : {Vec2{0, 0}, Vec2{40, 20}, Vec2{-3, 7.5f}}) {
        const Vec2 world = inner->convertToWorldSpace(local);
        expectNear(inner->convertToNodeSpace(world), local);
    }
    // The anchor point sits at the node's position in the parent.
    expectNear(inner->convertToWorldSpace({20, 10}), outer->convertToWorldSpace({10, 5}));
    // The outer node has no content size, so its origin is its anchor point and stays at the
    // position whatever the scale and rotation.
    expectNear(outer->convertToWorldSpace({0, 0}), {100, 50});

    // A node squashed to nothing contains no point.
    inner->setScaleY(0);
    // With a zero scale the transform cannot be inverted. The call still has to return a point,
    // and one outside the content, so that a hit test on such a node fails.
    const Vec2 nowhere = inner->convertToNodeSpace({100, 50});
    EXPECT_FALSE(Rect(0, 0, 40, 20).contains(nowhere));
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenOrderOfAdding) {
    std::vector<std::string> drawn;
    Ref<Probe> parent = Probe::create("parent", &drawn);
    // Each name ends in the z the node is added with. The handle is returned so that a node can be
    // reordered later.
    auto add = [&](const char* name, int z) {
        Ref<Probe> p = Probe::create(name, &drawn);
        parent->addChild(p, z);
        return p;
    };
    add("a1", 1);
    Ref<Probe> back = add("b-1", -1);
    add("c0", 0);
    add("d1", 1);
    Ref<Probe> e0 = add("e0", 0);
    scene->addChild(parent);

    CountingRenderer r;
    parent->visit(r, Affine::identity());
    // Children with a negative z come before the parent itself and the rest after it; c0 and e0
    // share a z and keep the order they were added in.
    EXPECT_EQ(drawn, (std::vector<std::string>{"b-1", "parent", "c0", "e0", "a1", "d1"}));

    // Reordering moves a node behind the others of its new z.
    drawn.clear();
    back->setLocalZOrder(1);
    // The names keep the old z: e0 now draws before its parent and b-1 comes last.
    e0->setLocalZOrder(-5);
    parent->visit(r, Affine::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"e0", "parent", "c0", "a1", "d1", "b-1"}));

    // An invisible node hides its subtree.
    drawn.clear();
    parent->setVisible(false);
    parent->visit(r, Affine::identity());
    EXPECT_TRUE(drawn.empty());
}

TEST_F(NodeTest, DrawingPassesTheFullTransformDown) {
    Ref<Probe> parent = Probe::create("parent");
    parent->setPosition(100, 0);
    Ref<Probe> child = Probe::create("child");
    child->setPosition(5, 5);
    child->setScale(2);
    parent->addChild(child);
    scene->addChild(parent);
    CountingRenderer r;
    Director::get().setRenderer(&r);
    frames(1);
    // The child maps (1,1) to 2 * (1,1) + (5,5) = (7,7), and the parent's offset of 100 makes it
    // (107,7).
    expectNear(child->lastTransform.apply({1, 1}), {107, 7});
    // Without arguments a node draws as if its parent were the target's origin.
    child->visit();
    expectNear(child->lastTransform.apply({1, 1}), {7, 7});
    Director::get().setRenderer(nullptr);
}

TEST_F(NodeTest, TreeEditing) {
    Ref<Node> parent = Node::create();
    Ref<Node> a = Node::create();
    Ref<Node> b = Node::create();
    parent->addChild(a, 0, 11);
    parent->addChild(b, 2, 12);
    EXPECT_EQ(parent->getChildByTag(12), b.get());
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(b->getLocalZOrder(), 2);
    EXPECT_EQ(a->getParent(), parent.get());

    // A node has one parent, and never goes below itself.
    Ref<Node> other = Node::create();
    // The node is not moved over: it has to leave its old parent first, and the refused call
    // leaves both parents as they were.
    other->addChild(a);
    EXPECT_EQ(a->getParent(), parent.get());
    EXPECT_TRUE(other->getChildren().empty());
    // The parent has no parent of its own, so only the check for a loop can refuse this call. A
    // loop of counted handles would never be freed.
    a->addChild(parent);
    EXPECT_EQ(parent->getParent(), nullptr);
    a->addChild(a);
    EXPECT_TRUE(a->getChildren().empty());
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildren().size(), 2u);

    a->removeFromParent();
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(parent->getChildren().size(), 1u);
    parent->removeChild(a);  // no longer a child: nothing happens
    parent->removeAllChildren();
    EXPECT_TRUE(parent->getChildren().empty());
    // The test's handle keeps this node alive, so its link to the former parent has to be cleared.
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(NodeTest, RemovedNodesAreFreedOnceNothingHoldsThem) {
    bool childFreed = false, grandFreed = false, heldFreed = false;
    Ref<Node> parent = Node::create();
    scene->addChild(parent);
    // Only a borrowed pointer leaves the block, so the parent's handle is the last one to the
    // child.
    Probe* child = nullptr;
    {
        Ref<Probe> c = Probe::create("c", nullptr, &childFreed);
        c->addChild(Probe::create("g", nullptr, &grandFreed));
        parent->addChild(c);
        child = c.get();
    }
    EXPECT_FALSE(childFreed);
    // The child is freed within this call, without waiting for a frame, and takes along the
    // grandchild that only it held. The borrowed pointer is dead from here on; only the flags are
    // read.
    parent->removeChild(child);
    EXPECT_TRUE(childFreed);
    EXPECT_TRUE(grandFreed);

    // A handle held elsewhere keeps a removed node, and outlives its parent.
    Ref<Probe> held = Probe::create("h", nullptr, &heldFreed);
    parent->addChild(held);
    parent->removeFromParent();
    parent.reset();
    EXPECT_FALSE(heldFreed);
    // The parent is gone by now, so a link left in place would point to freed memory.
    EXPECT_EQ(held->getParent(), nullptr);
    held.reset();
    EXPECT_TRUE(heldFreed);
}

TEST_F(NodeTest, LifecycleFollowsTheRunningScene) {
    Ref<Node> parent = Node::create();
    Ref<Node> child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    // Entering a running scene starts the whole subtree, not just the node that was added.
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    Ref<Node> late = Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // Leaving stops every level below as well, including the node added late, though the test's
    // handles keep them all alive.
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTest, DescribeGivesTheDumpFields) {
    Ref<Layer> layer = createWithInit<game_like::ZuSampleLayer>();
    Ref<Node> n = Node::create();
    n->setContentSize({10, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 50);
    n->setScale(2);
    n->setTag(4);
    n->setOpacity(128);
    n->setColor({1, 2, 3});
    layer->addChild(n, 3);
    // The offset tells the two spaces apart: the node stays at 100 in its parent but is at 110 in
    // the world.
    layer->setPosition(10, 0);
    scene->addChild(layer);
    // No frame runs after this, so the action is counted while the position is still the one set
    // above.
    n->runAction(MoveBy::create(1, {1, 1}));

    // The name comes without its namespace, for the game's classes as for the engine's.
    EXPECT_EQ(layer->typeName(), "ZuSampleLayer");
    EXPECT_EQ(scene->typeName(), "Scene");
    nlohmann::json d;
    n->describe(d);
    EXPECT_EQ(d["type"], "Node");
    EXPECT_EQ(d["tag"], 4);
    EXPECT_EQ(d["z"], 3);
    EXPECT_EQ(d["visible"], true);
    EXPECT_EQ(d["pos"], nlohmann::json({100.0, 50.0}));
    EXPECT_EQ(d["world"], nlohmann::json({110.0, 50.0}));
    // This box is in world space, unlike getBoundingBox: 20 x 40 after scaling, centred on
    // (110,50), so it starts at (100,30).
    EXPECT_EQ(d["box"], nlohmann::json({100.0, 30.0, 20.0, 40.0}));
    EXPECT_EQ(d["anchor"], nlohmann::json({0.5, 0.5}));
    // The size is given before scaling.
    EXPECT_EQ(d["size"], nlohmann::json({10.0, 20.0}));
    EXPECT_EQ(d["scale"], nlohmann::json({2.0, 2.0}));
    EXPECT_EQ(d["rotation"], 0.0);
    EXPECT_EQ(d["opacity"], 128);
    EXPECT_EQ(d["color"], nlohmann::json({1, 2, 3}));
    EXPECT_EQ(d["actions"], 1);
}

} // namespace
} // namespace coretest
