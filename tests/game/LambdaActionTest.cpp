// The timed callback on the real action system and director clock.
#include "Classes/LambdaAction.h"

#include "engine/base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class LambdaActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        scene = Scene::create();
        Director::get().runWithScene(scene);
        // One frame passes before the test body, so the actions of a test are added after the
        // director's first loop.
        Director::get().mainLoop(kFrame);
    }
    void TearDown() override {
        // The fixture gives up its own reference before the director is purged, so it does not
        // keep the scene alive beyond that.
        scene.reset();
        Director::purge();
    }
    double now() const { return Director::get().totalTime(); }
    void runFor(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 3.5 seconds give 210 frames. Plain
        // truncation could lose one when the quotient falls just below a whole number.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) Director::get().mainLoop(kFrame);
    }

    Ref<Scene> scene;
};

TEST_F(LambdaActionTest, ZeroDurationRunsOnTheFirstFrame) {
    int calls = 0;
    scene->runAction(LambdaAction::create(0, [&] { ++calls; }));
    EXPECT_EQ(calls, 0) << "nothing runs before a frame";
    Director::get().mainLoop(kFrame);
    EXPECT_EQ(calls, 1);
    runFor(1);
    EXPECT_EQ(calls, 1) << "once only";
}

TEST_F(LambdaActionTest, StepsOfASequenceRunAtTheEndOfEachDuration) {
    std::vector<double> times;
    const double start = now();
    // The second duration starts when the first ends, so the times are 1 and 1 + 2 = 3 seconds.
    // The tolerance of two frames allows for steps that end on frame boundaries.
    scene->runAction(Sequence::create({LambdaAction::create(1.0f, [&] { times.push_back(now() - start); }),
                                       LambdaAction::create(2.0f, [&] { times.push_back(now() - start); })}));
    runFor(3.5f);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 1.0, 2 * kFrame);
    EXPECT_NEAR(times[1], 3.0, 2 * kFrame);
}

TEST_F(LambdaActionTest, StoppedEarlyNeverRuns) {
    int calls = 0;
    Action* action = scene->runAction(LambdaAction::create(1.0f, [&] { ++calls; }));
    runFor(0.5f);
    scene->stopAction(action);
    // Runs to 1.5 seconds in total, well past the moment at which the callback was due.
    runFor(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(LambdaActionTest, ReleasesWhatItCapturedOnceItRan) {
    auto captured = std::make_shared<int>(7);
    std::weak_ptr<int> watch = captured;
    // Moving the pointer makes the closure its sole owner, so `watch` expires exactly when the
    // closure is destroyed. The local `action` keeps the action object alive, which shows that the
    // release does not wait for the action's own end.
    auto action = LambdaAction::create(0.1f, [held = std::move(captured)] { (void)held; });
    scene->runAction(action);
    EXPECT_FALSE(watch.expired());
    runFor(0.2f);
    EXPECT_TRUE(action->hasFired());
    EXPECT_TRUE(watch.expired()) << "the function and its captures are gone while the action object lives";
}

TEST_F(LambdaActionTest, MayStopAllActionsOfItsOwnNode) {
    int calls = 0;
    scene->runAction(LambdaAction::create(0.1f, [&] {
        ++calls;
        // Removes the action whose callback is running at this moment, so the action and its
        // function have to survive until the callback returns.
        scene->stopAllActions();
    }));
    runFor(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->numberOfRunningActions(), 0);
}

} // namespace
