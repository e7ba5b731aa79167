/*
 * Drives the director through scene changes, its frame clock, purging and rejected arguments. A
 * requested scene takes over in the next frame, so the tests run frames(1) before they rely on the
 * new scene or on the old one being freed. Freeing is seen through bools set by a scene's
 * destructor; such a bool has to outlive its scene.
 */
#include "CoreTestSupport.h"

#include "engine/base/Trace.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace game_like {
class ZuFirstLayer : public engine::Layer {};
class ZuSecondLayer : public engine::Layer {};
} // namespace game_like

namespace coretest {
namespace {

class TrackedScene : public Scene {
public:
    static Ref<TrackedScene> create(bool* freed) {
        Ref<TrackedScene> s = createWithInit<TrackedScene>();
        s->freed = freed;
        return s;
    }
    ~TrackedScene() override {
        if (freed) *freed = true;
    }
    bool* freed = nullptr;
};

class DirectorTest : public CoreTest {
protected:
    void TearDown() override {
        // The trace outlives a purged director, so it is switched off and emptied here for the
        // next test.
        Trace::get().setEnabled(false);
        Trace::get().take();
        CoreTest::TearDown();
    }
};

TEST_F(DirectorTest, ReplacingFromInsideCallbacksFreesTheOldSceneAfterTheFrame) {
    // Each way a game leaves a screen: an action's step, a scheduled
    // callback, a per-frame update and a button.
    enum class From { Action, Timer, Update, Button };
    class Updater : public Node {
    public:
        void update(float) override { fn(); }
        std::function<void()> fn;
    };
    for (From from : {From::Action, From::Timer, From::Update, From::Button}) {
        SCOPED_TRACE(static_cast<int>(from));
        bool oldFreed = false, newFreed = false;
        {
            // The block drops the test's own handle, which would otherwise keep the scene alive
            // and oldFreed false.
            Ref<TrackedScene> old = TrackedScene::create(&oldFreed);
            Director::get().replaceScene(old);
        }
        frames(1);
        // A newly shown scene holds back new touches, so a tap sent at once would not reach the
        // button.
        untilTouchesAreTaken();
        Ref<Node> worker = make<Updater>();
        Director::get().getRunningScene()->addChild(worker);
        auto leave = [&newFreed] {
            Director::get().replaceScene(TrackedScene::create(&newFreed));
            // The old scene is still whole while its callback runs.
            EXPECT_NE(Director::get().getRunningScene(), nullptr);
        };
        switch (from) {
        case From::Action:
            // Both steps are instant, so the second would follow in the same step if the sequence
            // went on after leaving.
            worker->runAction(Sequence::create(
                {CallFunc::create(leave), CallFunc::create([] { FAIL() << "ran after leaving"; })}));
            break;
        case From::Timer: worker->scheduleOnce("leave", [leave](float) { leave(); }, 0); break;
        case From::Update:
            static_cast<Updater*>(worker.get())->fn = leave;
            worker->scheduleUpdate();
            break;
        case From::Button: {
            Ref<MenuItem> button = MenuItem::create([leave](MenuItem*) { leave(); });
            button->setContentSize({10, 10});
            button->setPosition(5, 5);
            worker->addChild(Menu::create({button}));
            break;
        }
        }
        worker.reset();
        // The tap calls leave right here, outside a frame; the other three call it within the
        // frame below, which also swaps the scenes.
        if (from == From::Button) {
            tap({5, 5});
            EXPECT_FALSE(oldFreed);  // until the frame's handling is over
        }
        frames(1);
        EXPECT_TRUE(oldFreed);
        EXPECT_FALSE(newFreed);
        frames(2);
        EXPECT_FALSE(newFreed);
        // newFreed is local to this round, so the new scene must go before the round ends, or its
        // destructor would write to a dead variable.
        Director::get().replaceScene(Scene::create());
        frames(1);
        EXPECT_TRUE(newFreed);
    }
}

TEST_F(DirectorTest, SceneTraceNamesTheFirstLayer) {
    Trace::get().setEnabled(true);
    Trace::get().take();
    Ref<Scene> first = Scene::create();
    // A plain node comes first to show that the name is that of the first Layer, not of the first
    // child.
    first->addChild(Node::create());
    first->addChild(createWithInit<game_like::ZuFirstLayer>());
    Director::get().replaceScene(first);
    // 30 frames of 1/60 s put the next event at t = 0.5.
    frames(30);
    Ref<Scene> second = Scene::create();
    second->addChild(createWithInit<game_like::ZuSecondLayer>());
    Director::get().replaceScene(second);
    // No frame runs between these two requests, yet both are expected in the trace: a request is
    // logged when it is made. A scene without a layer goes by its own type name.
    Director::get().replaceScene(Scene::create());
    const nlohmann::json events = Trace::get().take();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["kind"], "scene");
    EXPECT_EQ(events[0]["op"], "replace");
    EXPECT_EQ(events[0]["scene"], "ZuFirstLayer");
    EXPECT_NEAR(events[1]["t"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(events[1]["scene"], "ZuSecondLayer");
    EXPECT_EQ(events[2]["scene"], "Scene");

    Director::purge();
    Trace::get().take();
    Director::get().runWithScene(second);
    EXPECT_EQ(Trace::get().take()[0]["op"], "run");
}

TEST_F(DirectorTest, ClockFramesPauseAndClamp) {
    CountingRenderer r;
    Director::get().setRenderer(&r);
    class Drawn : public Node {
    public:
        void draw(Renderer& renderer, const Affine&) override {
            renderer.drawTexture(TargetTexture(1, 1), {}, {}, {}, {}, 255, {});
        }
    };
    scene->addChild(make<Drawn>());
    Ref<Node> mover = Node::create();
    scene->addChild(mover);
    // 10 units in 10 s, so x equals the seconds on the clock: 1 after 60 frames, 1.1 after the
    // clamped one.
    mover->runAction(MoveBy::create(10, {10, 0}));

    EXPECT_DOUBLE_EQ(Director::get().getAnimationInterval(), 1.0 / 60.0);
    frames(60);
    EXPECT_EQ(Director::get().frameCount(), 60u);
    EXPECT_NEAR(Director::get().totalTime(), 1.0, 1e-5);
    EXPECT_EQ(r.draws, 60);

    Director::get().pause();
    EXPECT_TRUE(Director::get().isPaused());
    frames(30);
    EXPECT_EQ(Director::get().frameCount(), 60u);
    EXPECT_EQ(r.draws, 60);
    EXPECT_NEAR(mover->getPosition().x, 1, 1e-3);
    Director::get().resume();

    // A frame of five seconds (a debugger stop) counts as a tenth of one.
    Director::get().mainLoop(5.0f);
    EXPECT_NEAR(Director::get().totalTime(), 1.1, 1e-5);
    EXPECT_NEAR(mover->getPosition().x, 1.1, 1e-3);
    // A negative step counts as zero.
    Director::get().mainLoop(-1.0f);
    EXPECT_NEAR(Director::get().totalTime(), 1.1, 1e-5);

    Director::get().end();
    EXPECT_TRUE(Director::get().hasEnded());
    // The renderer is a local that dies before TearDown runs, so the director must let go of it
    // here.
    Director::get().setRenderer(nullptr);
}

TEST_F(DirectorTest, PurgeRunsTheHookAndFreesTheScene) {
    bool freed = false;
    int hookRuns = 0;
    Director::get().replaceScene(TrackedScene::create(&freed));
    scene.reset();
    frames(1);
    Director::get().setBeforePurgeHook([&] {
        ++hookRuns;
        EXPECT_FALSE(freed);  // the hook still sees the running scene
    });
    Director::purge();
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(Director::get().getRunningScene(), nullptr);
    // A second purge must not run the hook again: it captures locals by reference, and TearDown
    // purges once more after they are gone.
    Director::purge();
    EXPECT_EQ(hookRuns, 1);
}

TEST_F(DirectorTest, BadArgumentsAreIgnored) {
    Director::get().replaceScene(nullptr);
    Director::get().runWithScene(nullptr);
    EXPECT_EQ(Director::get().getRunningScene(), scene.get());
    Director::get().replaceScene(scene);
    EXPECT_TRUE(scene->isRunning());
    // One zero side rejects the whole size, so the fixture's 1000 x 500 stays.
    Director::get().setWinSize({0, 100});
    EXPECT_EQ(Director::get().getWinSize(), Size(1000, 500));
    Director::get().setAnimationInterval(0);
    EXPECT_DOUBLE_EQ(Director::get().getAnimationInterval(), 1.0 / 60.0);
}

} // namespace
} // namespace coretest
