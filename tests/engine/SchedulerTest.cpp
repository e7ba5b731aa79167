/*
 * Steps the Director frame by frame and checks when per-frame updates and keyed timers run.
 * Callbacks belong to a node: they run while it is in the running scene, wait while it is out, and
 * go when it is removed with cleanup. The later tests change the schedule or free nodes from
 * inside a callback, while the scheduler is still working through that frame.
 */
#include "CoreTestSupport.h"

#include "engine/scene/Scheduler.h"

namespace coretest {
namespace {

class Ticker : public Node {
public:
    static Ref<Ticker> create(bool* freed = nullptr) {
        Ref<Ticker> t = make<Ticker>();
        t->freed = freed;
        return t;
    }
    ~Ticker() override {
        if (freed) *freed = true;
    }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
        // Called last, so the counters are already up to date when the callback removes this node.
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    float lastDt = 0;
    std::function<void()> onUpdate;
    bool* freed = nullptr;
};

using SchedulerTest = CoreTest;

TEST_F(SchedulerTest, PerFrameUpdateGetsTheFrameTime) {
    Ref<Ticker> t = Ticker::create();
    scene->addChild(t);
    t->scheduleUpdate();
    frames(5);
    EXPECT_EQ(t->updates, 5);
    EXPECT_FLOAT_EQ(t->lastDt, kFrame);
    t->unscheduleUpdate();
    frames(5);
    EXPECT_EQ(t->updates, 5);
}

// At 60 frames a second 0.5 s is 30 frames. A delay takes the place of the first interval, so a
// delay of 1 s with an interval of 0.5 s gives frame 60, then 90. The repeat count leaves out the
// first call: 2 means three calls. An empty list stands for every one of the 150 frames.
TEST_F(SchedulerTest, TimersFireOnTheFramesTheirIntervalDelayAndRepeatGive) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<unsigned long> expectedFrames;  // within the first 150 frames
    };
    const Case cases[] = {
        {"every frame", 0, kRepeatForever, 0, {}},
        {"every half second", 0.5f, kRepeatForever, 0, {30, 60, 90, 120, 150}},
        {"three times in all", 0.5f, 2, 0, {30, 60, 90}},
        {"after a delay", 0.5f, kRepeatForever, 1.0f, {60, 90, 120, 150}},
        {"once after a delay", 0, 0, 0.25f, {15}},
        {"once on the next frame", 0, 0, 0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Director for each case starts the frame count afresh, so the frames noted can be
        // compared with the table as they are.
        Director::purge();
        Director::get().runWithScene(Scene::create());
        Ref<Node> n = Node::create();
        Director::get().getRunningScene()->addChild(n);
        std::vector<unsigned long> fired;
        std::vector<float> dts;
        n->schedule("t", [&](float dt) {
            fired.push_back(Director::get().frameCount());
            dts.push_back(dt);
        }, c.interval, c.repeat, c.delay);
        frames(150);
        if (c.expectedFrames.empty()) {
            EXPECT_EQ(fired.size(), 150u);
        } else {
            EXPECT_EQ(fired, c.expectedFrames);
        }
        // Each call gets the time since the previous one (or since scheduling).
        ASSERT_FALSE(dts.empty());
        // An interval of 0 still waits for the next frame, so without a delay the shortest time
        // passed is kFrame.
        const float first = c.delay > 0 ? c.delay : std::max(c.interval, kFrame);
        EXPECT_NEAR(dts[0], first, 1e-4);
        if (dts.size() > 1) {
            EXPECT_NEAR(dts[1], std::max(c.interval, kFrame), 1e-4);
        }
        // Timers with a finite count have used it up by frame 150 and are gone.
        EXPECT_EQ(n->isScheduled("t"), c.repeat == kRepeatForever);
    }
    scene = nullptr;
}

TEST_F(SchedulerTest, UnschedulingFromInsideCallbacksIsSafe) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    int selfCalls = 0, otherCalls = 0, laterCalls = 0;
    n->schedule("self", [&](float) {
        if (++selfCalls == 2) n->unschedule("self");
    }, 0);
    // Due on the same frame as "killer", but unscheduled by it first.
    n->schedule("killer", [&](float) { n->unschedule("other"); }, 0.1f);
    n->schedule("other", [&](float) { ++otherCalls; }, 0.1f);
    // Reschedules itself under the same key with a longer interval.
    n->schedule("later", [&](float) {
        ++laterCalls;
        n->schedule("later", [&](float) { ++laterCalls; }, 1.0f);
    }, 0);
    // Frame 1 runs the first "later" call, and its replacement is due 60 frames on, at frame 61.
    frames(61);
    EXPECT_EQ(selfCalls, 2);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_FALSE(n->isScheduled("other"));
    EXPECT_EQ(laterCalls, 2);  // at frame 1, then a second later
}

TEST_F(SchedulerTest, CallbacksPauseOutsideTheRunningScene) {
    Ref<Ticker> t = Ticker::create();
    int calls = 0;
    t->scheduleUpdate();
    t->schedule("tick", [&calls](float) { ++calls; }, 0);
    frames(3);  // scheduled before it joins: nothing yet
    EXPECT_EQ(t->updates, 0);
    EXPECT_EQ(calls, 0);

    scene->addChild(t);
    frames(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(calls, 3);

    t->removeFromParent(false);  // kept: paused while out
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(t->isScheduled("tick"));
    scene->addChild(t);
    frames(2);
    EXPECT_EQ(t->updates, 5);
    EXPECT_EQ(calls, 5);

    t->removeFromParent();  // cleaned up: gone for good
    EXPECT_FALSE(t->isScheduled("tick"));
    scene->addChild(t);
    frames(3);
    EXPECT_EQ(t->updates, 5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(Director::get().getScheduler().activeNodeCount(), 0u);
}

TEST_F(SchedulerTest, CallbackThatFreesItsOwnNodeOrOthersIsSafe) {
    bool selfFreed = false, otherFreed = false;
    Ref<Ticker> other = Ticker::create(&otherFreed);
    {
        Ref<Ticker> self = Ticker::create(&selfFreed);
        scene->addChild(self);
        scene->addChild(other);
        other->scheduleUpdate();
        // Removes itself and every sibling in its update.
        self->scheduleUpdate();
        // Captures a raw pointer: a handle stored in the node's own member would keep the node
        // alive for good.
        self->onUpdate = [&scene = scene, raw = self.get()] {
            raw->removeFromParent();
            scene->removeAllChildren();
        };
        // Interval 0 makes this due on the first frame, the one in which the update removes the
        // node.
        self->schedule("after", [](float) { FAIL() << "a removed node's timer ran"; }, 0);
    }
    other.reset();
    EXPECT_FALSE(otherFreed);  // still a child
    frames(2);
    EXPECT_TRUE(selfFreed);
    EXPECT_TRUE(otherFreed);
    EXPECT_TRUE(scene->getChildren().empty());
}

} // namespace
} // namespace coretest
