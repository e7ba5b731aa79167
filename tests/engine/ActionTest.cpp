/*
 * Runs actions on nodes and checks what they do to the node and when, frame by frame. Time moves
 * only when a test steps the Director, mostly through frames(n) at 60 frames a second, so 30
 * frames are half a second and the results can be worked out by hand. RecordingAction takes the
 * place of a real action where the progress values themselves matter. Checks against Director's
 * frame count rely on it starting at 0 in each test. Intervals must end on exactly 1, and that is
 * compared without tolerance.
 */
#include "CoreTestSupport.h"

#include "engine/actions/Actions.h"

#include <cmath>

namespace coretest {
namespace {

// Records every progress value it receives and the frame of each.
class RecordingAction : public ActionInterval {
public:
    static Ref<RecordingAction> create(float duration) { return make<RecordingAction>(duration); }
    using ActionInterval::ActionInterval;
    // Stores the progress unclamped, so the tests see just what the engine sent. Both lists grow
    // together, so the same index in each belongs to the same update.
    void update(float t) override {
        values.push_back(t);
        frames.push_back(Director::get().frameCount());
    }
    // Compares exactly: a last value of 0.9999999 would not count as an end.
    int ones() const { return static_cast<int>(std::count(values.begin(), values.end(), 1.0f)); }

    std::vector<float> values;
    std::vector<unsigned long> frames;
};

class ActionTest : public CoreTest {
protected:
    // The scene holds the node too, so it goes on running its actions after the caller's Ref is
    // gone.
    Ref<Node> addNode() {
        Ref<Node> n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(ActionTest, IntervalDeliversExactlyOneOnItsLastStepAndNothingAfter) {
    struct Case {
        float duration;
        float dt;
        size_t steps;
    };
    // The steps are the duration divided by dt, rounded up: 0.1 / 0.03 needs 4 and 2 / 0.07 needs
    // 29. The 10 s row adds up 600 frames, where rounding errors in the elapsed time must not cost
    // or save a step.
    const Case cases[] = {
        {1.0f, kFrame, 60}, {0.5f, kFrame, 30}, {1.0f / 60.0f, kFrame, 1},
        {0.1f, 0.03f, 4},   {2.0f, 0.07f, 29},  {10.0f, kFrame, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " dt " << c.dt);
        Ref<Node> node = addNode();
        Ref<RecordingAction> a = RecordingAction::create(c.duration);
        node->runAction(a);
        // Five steps more than needed, so an update after the end would show up in the count
        // below.
        for (size_t i = 0; i < c.steps + 5; ++i) Director::get().mainLoop(c.dt);
        ASSERT_EQ(a->values.size(), c.steps);
        EXPECT_EQ(a->values.back(), 1.0f);
        EXPECT_EQ(a->ones(), 1);
        EXPECT_TRUE(std::is_sorted(a->values.begin(), a->values.end()));
        // The first step already carries its dt, so progress starts above 0.
        EXPECT_GT(a->values.front(), 0.0f);
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        // A finished action lets go of its target, which leaves it free to run on another node.
        EXPECT_EQ(a->getTarget(), nullptr);
    }
}

// With no duration to divide by, the action gets a single update of 1 on its first step and is
// done.
TEST_F(ActionTest, ZeroAndNegativeDurationsCompleteOnTheFirstStep) {
    for (float duration : {0.0f, -1.0f}) {
        Ref<Node> node = addNode();
        Ref<RecordingAction> a = RecordingAction::create(duration);
        node->runAction(a);
        frames(3);
        EXPECT_EQ(a->values, std::vector<float>{1.0f}) << duration;
        EXPECT_EQ(node->numberOfRunningActions(), 0);
    }
}

TEST_F(ActionTest, MovesRunningAtOnceOnOneNodeAddUp) {
    // A glide to the right beside a hop up and down (a frog's leap): the
    // node follows both, and lands where the glide ends.
    Ref<Node> node = addNode();
    node->setPosition(100, 50);
    // Each move has to add its own change to the current position. If it wrote start plus progress
    // instead, the last one to run would wipe out the other. After 30 frames the glide has covered
    // half of 200, so x is 200, and the hop is at its top, y = 50 + 80.
    node->runAction(MoveTo::create(1, {300, 50}));
    node->runAction(Sequence::create(MoveBy::create(0.5f, {0, 80}), MoveBy::create(0.5f, {0, -80})));
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 200, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 130, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 300, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 50, 1e-3);

    // Two move-bys beside a move-to (a kangaroo's bound).
    Ref<Node> other = addNode();
    other->setPosition(0, 0);
    other->runAction(MoveTo::create(0.6f, {60, 0}));
    other->runAction(MoveBy::create(0.6f, {0, 30}));
    other->runAction(MoveBy::create(0.3f, {0, -10}));
    // 36 frames are 0.6 s. The two move-bys overlap for the first half and add up to 30 - 10 = 20,
    // while the move-to brings x to 60.
    frames(36);
    EXPECT_NEAR(other->getPosition().x, 60, 1e-3);
    EXPECT_NEAR(other->getPosition().y, 20, 1e-3);

    // A position set by hand mid-move shifts the rest of the move.
    Ref<Node> moved = addNode();
    moved->setPosition(0, 0);
    moved->runAction(MoveBy::create(1, {100, 0}));
    frames(30);
    // Sets y in the middle of a move along x. The move must neither undo the 40 nor lose its own
    // remaining 50.
    moved->setPosition(moved->getPosition() + Vec2(0, 40));
    frames(30);
    EXPECT_NEAR(moved->getPosition().x, 100, 1e-3);
    EXPECT_NEAR(moved->getPosition().y, 40, 1e-3);
}

TEST_F(ActionTest, ALoneMoveIsExactAndEndsOnItsTarget) {
    Ref<Node> node = addNode();
    node->setPosition(0.1f, 0.7f);
    node->runAction(MoveTo::create(0.7f, {123.4f, 56.7f}));
    // 0.7 s are 42 frames. EXPECT_FLOAT_EQ allows only the last few bits to differ, so a lone move
    // can't pile up the rounding of 42 small additions. The last frame is left to the check below,
    // which allows no difference at all.
    for (int i = 1; i <= 42; ++i) {
        frames(1);
        if (i < 42) {
            const float t = static_cast<float>(i) / 42.0f;
            EXPECT_FLOAT_EQ(node->getPosition().x, 0.1f + (123.4f - 0.1f) * t) << "frame " << i;
        }
    }
    EXPECT_EQ(node->getPosition(), Vec2(123.4f, 56.7f));
}

TEST_F(ActionTest, PropertyActionsReachTheirTargets) {
    Ref<Node> node = addNode();
    node->setPosition(10, 20);
    node->setScale(2);
    node->setRotation(350);
    node->setOpacity(100);

    node->runAction(MoveTo::create(1, {110, 20}));
    node->runAction(ScaleTo::create(1, 0.5f, 3.0f));
    node->runAction(RotateTo::create(1, 10));  // the short way: +20 degrees
    node->runAction(FadeIn::create(1));
    // Halfway, each property stands midway between its value at the start and its target: scale x
    // from 2 to 0.5 is 1.25, and rotation from 350 by half of 20 is 360, which is not wrapped to
    // 0.
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 60, 0.01);
    EXPECT_NEAR(node->getScaleX(), 1.25, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 2.5, 1e-4);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    EXPECT_NEAR(node->getOpacity(), 178, 1);  // from 100, not from 0
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(110, 20));
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 3.0f);
    // The rotation has gone through 370 on the short way but ends on the angle that was asked for.
    EXPECT_EQ(node->getRotation(), 10.0f);
    EXPECT_EQ(node->getOpacity(), 255);

    node->runAction(MoveBy::create(0.5f, {-10, 5}));
    node->runAction(RotateBy::create(0.5f, -90));
    node->runAction(FadeOut::create(0.5f));
    node->runAction(ScaleTo::create(0.5f, 1));
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 100, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 25, 1e-3);
    // 10 - 90 stays -80 and is not brought into the range from 0 to 360.
    EXPECT_NEAR(node->getRotation(), -80, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, EaseCurves) {
    struct Case {
        const char* name;
        // A plain function pointer, which works because the lambdas below capture nothing. They
        // also bring the three create functions to one common signature.
        Ref<ActionInterval> (*wrap)(Ref<ActionInterval>, float);
        float rate;
        float t;
        float expected;
    };
    auto in = [](Ref<ActionInterval> a, float r) -> Ref<ActionInterval> { return EaseIn::create(a, r); };
    auto out = [](Ref<ActionInterval> a, float r) -> Ref<ActionInterval> { return EaseOut::create(a, r); };
    auto inOut = [](Ref<ActionInterval> a, float r) -> Ref<ActionInterval> { return EaseInOut::create(a, r); };
    // In gives t^rate, so 0.5^3 = 0.125, and out gives t^(1/rate), so 0.125^(1/3) = 0.5. InOut
    // joins two halves: below 0.5 it is half of (2t)^rate, so 0.25 at rate 2 gives 0.125, and
    // above it the mirror image, so 0.75 gives 1 - 0.125 = 0.875. Rate 1 changes nothing.
    const Case cases[] = {
        {"in", in, 2, 0.5f, 0.25f},         {"in", in, 3, 0.5f, 0.125f},
        {"in", in, 2, 1.0f, 1.0f},          {"out", out, 2, 0.25f, 0.5f},
        {"out", out, 3, 0.125f, 0.5f},      {"out", out, 2, 1.0f, 1.0f},
        {"inOut", inOut, 2, 0.25f, 0.125f}, {"inOut", inOut, 2, 0.5f, 0.5f},
        {"inOut", inOut, 2, 0.75f, 0.875f}, {"inOut", inOut, 3, 0.25f, 0.0625f},
        {"inOut", inOut, 2, 1.0f, 1.0f},    {"in", in, 1, 0.3f, 0.3f},
    };
    Ref<Node> node = addNode();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " rate " << c.rate << " t " << c.t);
        Ref<RecordingAction> inner = RecordingAction::create(1);
        Ref<ActionInterval> ease = c.wrap(inner, c.rate);
        ASSERT_TRUE(ease);
        EXPECT_EQ(ease->getDuration(), 1.0f);
        // Starts and updates the ease by hand, without runAction, so the inner action receives the
        // one value under test and no others.
        ease->startWithTarget(node);
        ease->update(c.t);
        ASSERT_EQ(inner->values.size(), 1u);
        EXPECT_NEAR(inner->values[0], c.expected, 1e-6);
        // At the end the tolerance above is not enough, as the wrapped action lands on its target
        // only if it is given exactly 1.
        if (c.t == 1.0f) {
            EXPECT_EQ(inner->values[0], 1.0f);
        }
    }
}

TEST_F(ActionTest, EasedActionStillEndsExactlyOnItsTarget) {
    Ref<Node> node = addNode();
    node->runAction(EaseInOut::create(MoveTo::create(0.7f, {123.4f, 56.7f}), 2.5f));
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(123.4f, 56.7f));
    // With nothing to wrap, create returns an empty Ref.
    EXPECT_FALSE(EaseIn::create(nullptr, 2));
}

TEST_F(ActionTest, SequencePartsEndWithOneAtTheirOwnTime) {
    // Two timed callbacks of 1 s and then 2 s fire at about 1 s and 3 s.
    Ref<Node> node = addNode();
    Ref<RecordingAction> first = RecordingAction::create(1);
    Ref<RecordingAction> second = RecordingAction::create(2);
    node->runAction(Sequence::create(first, second));
    frames(200);
    ASSERT_EQ(first->ones(), 1);
    ASSERT_EQ(second->ones(), 1);
    // The second part starts when the first ends, so its 2 s run out on frame 60 + 120 = 180. The
    // 60 values of the first show that it gets nothing while the second runs.
    EXPECT_EQ(first->frames.back(), 60u);
    EXPECT_EQ(second->frames.back(), 180u);
    EXPECT_EQ(first->values.size(), 60u);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextPart) {
    Ref<Node> node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})));
    // 45 frames are 0.75 s: 0.5 s complete the move along x, and the remaining 0.25 s are half of
    // the move along y.
    frames(45);
    EXPECT_NEAR(node->getPosition().x, 100, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 50, 0.01);
}

TEST_F(ActionTest, InstantAndZeroLengthPartsRunInOrderOnTheSameFrame) {
    Ref<Node> node = addNode();
    std::vector<std::string> log;
    // Logs the frame and the node's x at the moment of the call. The log and the node are captured
    // by reference and outlive the action, while the text is copied because the parameter is gone
    // when note returns.
    auto note = [&](std::string what) {
        return CallFunc::create([&log, &node, what] {
            log.push_back(what + "@" + std::to_string(Director::get().frameCount()) + " x" +
                          std::to_string(static_cast<int>(node->getPosition().x)));
        });
    };
    node->runAction(Sequence::create({note("a"), DelayTime::create(0), note("b"), MoveTo::create(0, {7, 0}),
                                      note("c"), Hide::create(), DelayTime::create(0.5f), note("d"),
                                      Show::create()}));
    frames(1);
    // All parts up to the long delay run on frame 1. "c" sees x at 7, so the zero-length move has
    // already been applied when the next part starts.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1 x0", "b@1 x0", "c@1 x7"}));
    EXPECT_FALSE(node->isVisible());
    frames(30);
    // The delay begins within frame 1 and that frame's time counts towards it, so 0.5 s are over
    // on frame 30, not 31.
    EXPECT_EQ(log.back(), "d@30 x7");
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, SpawnRunsPartsSideBySideAndInstantsOnce) {
    Ref<Node> node = addNode();
    int calls = 0;
    Ref<RecordingAction> shortPart = RecordingAction::create(0.5f);
    Ref<Spawn> spawn = Spawn::create({MoveTo::create(1, {60, 0}), shortPart,
                                      CallFunc::create([&calls] { ++calls; })});
    // A spawn lasts as long as its longest part.
    EXPECT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shortPart->ones(), 1);
    EXPECT_EQ(shortPart->frames.back(), 30u);
    EXPECT_NEAR(node->getPosition().x, 30, 0.01);
    frames(30);
    EXPECT_EQ(calls, 1);
    // Still 30 values: the short part is not updated again while the longer move goes on.
    EXPECT_EQ(shortPart->values.size(), 30u);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatRunsRoundsBackToBack) {
    Ref<Node> node = addNode();
    int rounds = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&rounds] { ++rounds; })), 3));
    // One round takes 0.25 s, or 15 frames, and the callback fires on the frame that ends the
    // round.
    frames(15);
    EXPECT_EQ(rounds, 1);
    frames(30);
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(node->getPosition().x, 30, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    // Time beyond the third round must not start a fourth.
    frames(30);
    EXPECT_EQ(rounds, 3);

    int instants = 0;
    node->runAction(Repeat::create(CallFunc::create([&instants] { ++instants; }), 4));
    // Rounds without a length use up no time, so all four run in a single step.
    frames(1);
    EXPECT_EQ(instants, 4);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingUntilStopped) {
    Ref<Node> node = addNode();
    int rounds = 0;
    Ref<RecordingAction> inner = RecordingAction::create(0.5f);
    node->runAction(RepeatForever::create(
        Sequence::create(inner, CallFunc::create([&rounds] { ++rounds; }))));
    // 180 frames are 3 s, which makes six rounds of 0.5 s. The inner action is started afresh for
    // each round, so it ends with 1 six times.
    frames(180);
    EXPECT_EQ(rounds, 6);
    EXPECT_EQ(inner->ones(), 6);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    node->stopAllActions();
    frames(60);
    EXPECT_EQ(rounds, 6);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, StoppingInsideAStepIsSafe) {
    Ref<Node> node = addNode();
    // A part stops every action of its node: the rest of its sequence never
    // runs, and neither does a later action of the same frame.
    bool after = false, other = false;
    Ref<RecordingAction> later = RecordingAction::create(1);
    // The callback changes the node's list of actions while the engine is walking through it. The
    // order of the runAction calls matters: the stopping sequence comes first, so the two after it
    // are still waiting for their turn.
    node->runAction(Sequence::create({CallFunc::create([&] { node->stopAllActions(); }),
                                      CallFunc::create([&] { after = true; })}));
    node->runAction(later);
    node->runAction(CallFunc::create([&] { other = true; }));
    frames(2);
    EXPECT_FALSE(after);
    EXPECT_FALSE(other);
    EXPECT_TRUE(later->values.empty());

    // A part stops a single other action that would run later this frame.
    Ref<RecordingAction> victim = RecordingAction::create(1);
    // The callback reads this pointer through a reference. runAction doesn't run the callback at
    // once but on the next frame, and by then the handle has been filled in.
    Action* victimHandle = nullptr;
    node->runAction(CallFunc::create([&] { node->stopAction(victimHandle); }));
    victimHandle = node->runAction(victim);
    frames(3);
    EXPECT_TRUE(victim->values.empty());
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    // A part stops its own sequence and runs it again from the start.
    int starts = 0;
    Ref<Sequence> seq;
    // seq is declared before it is assigned because the callback refers to it. On starts 1 and 2
    // the callback stops and reruns the sequence before the move is reached. Start 3 goes through,
    // so the node moves by 1 just once.
    seq = Sequence::create({CallFunc::create([&] {
                                if (++starts < 3) {
                                    node->stopAction(seq);
                                    node->runAction(seq);
                                }
                            }),
                            MoveBy::create(0, {1, 0})});
    node->runAction(seq);
    frames(5);
    EXPECT_EQ(starts, 3);
    EXPECT_NEAR(node->getPosition().x, 1, 1e-6);
}

TEST_F(ActionTest, StoppedEarlyIntervalNeverSeesOne) {
    Ref<Node> node = addNode();
    Ref<RecordingAction> a = RecordingAction::create(1);
    node->runAction(a);
    frames(30);
    // Stopping is not finishing: the action gets no closing update of 1.
    node->stopAction(a);
    frames(60);
    EXPECT_EQ(a->values.size(), 30u);
    EXPECT_EQ(a->ones(), 0);
}

TEST_F(ActionTest, RemoveSelfFreesTheNodeAndEndsItsSequence) {
    bool freed = false, after = false;
    {
        // The inner block drops the test's own Ref, so that the removal by the action can free the
        // node.
        Ref<Probe> p = Probe::create("p", nullptr, &freed);
        scene->addChild(p);
        p->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(),
                                       CallFunc::create([&after] { after = true; })}));
    }
    // 0.1 s are 6 frames, so the node is still there after 5 and gone after 7. The callback behind
    // the removal must not run, as its node has left the scene.
    frames(5);
    EXPECT_FALSE(freed);
    frames(2);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(after);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(ActionTest, ActionsWaitForTheNodeToJoinTheRunningScene) {
    Ref<Node> card = Node::create();
    card->setPosition(0, 0);
    card->runAction(MoveTo::create(1, {60, 0}));
    frames(10);
    EXPECT_EQ(card->getPosition(), Vec2(0, 0));
    // The action is held and counted, but its time stands still until the node is in the running
    // scene. After joining, the first 30 frames therefore bring it to 30 and not further.
    EXPECT_EQ(card->numberOfRunningActions(), 1);

    Ref<Node> parent = Node::create();
    parent->addChild(card);
    frames(10);  // a parent outside the scene does not start it either
    EXPECT_EQ(card->getPosition(), Vec2(0, 0));

    scene->addChild(parent);
    frames(30);
    EXPECT_NEAR(card->getPosition().x, 30, 0.01);
    frames(30);
    EXPECT_EQ(card->getPosition(), Vec2(60, 0));
}

TEST_F(ActionTest, RemovalStopsActionsUnlessAskedToKeepThem) {
    Ref<Node> kept = addNode();
    kept->runAction(MoveTo::create(1, {60, 0}));
    frames(30);
    // False keeps the actions. They pause at half their way and finish in the 30 frames after the
    // node is added again.
    kept->removeFromParent(false);
    frames(30);
    EXPECT_NEAR(kept->getPosition().x, 30, 0.01);  // paused while out
    EXPECT_EQ(kept->numberOfRunningActions(), 1);
    scene->addChild(kept);
    frames(30);
    EXPECT_EQ(kept->getPosition(), Vec2(60, 0));

    Ref<Node> stopped = addNode();
    Ref<Node> child = Node::create();
    stopped->addChild(child);
    stopped->runAction(MoveTo::create(1, {60, 0}));
    child->runAction(MoveTo::create(1, {60, 0}));
    frames(30);
    // The plain call stops the actions of the whole subtree, the child's too. Adding the node back
    // doesn't revive them, so x stays at 30.
    stopped->removeFromParent();
    EXPECT_EQ(stopped->numberOfRunningActions(), 0);
    EXPECT_EQ(child->numberOfRunningActions(), 0);
    scene->addChild(stopped);
    frames(60);
    EXPECT_NEAR(stopped->getPosition().x, 30, 0.01);
}

TEST_F(ActionTest, TaggedActionsAndBadArguments) {
    Ref<Node> node = addNode();
    Ref<Action> a = MoveBy::create(1, {10, 0});
    a->setTag(7);
    node->runAction(a);
    EXPECT_EQ(node->getActionByTag(7), a.get());
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    EXPECT_EQ(node->runAction(nullptr), nullptr);
    // An action runs on one node at a time; once done it may run elsewhere.
    Ref<Action> shared = MoveBy::create(0.1f, {10, 0});
    Ref<Node> second = addNode();
    node->runAction(shared);
    // An action has one target, so a second node is refused with null and the first run goes on
    // undisturbed.
    EXPECT_EQ(second->runAction(shared), nullptr);
    EXPECT_EQ(second->numberOfRunningActions(), 0);
    frames(10);
    // 10 frames are more than the 0.1 s the move needs, so it has finished and may be started
    // again. It then moves the second node from that node's own position.
    EXPECT_EQ(second->runAction(shared), shared.get());
    frames(10);
    EXPECT_NEAR(node->getPosition().x, 10, 1e-4);
    EXPECT_NEAR(second->getPosition().x, 10, 1e-4);

    EXPECT_FALSE(Repeat::create(nullptr, 2));
    EXPECT_FALSE(RepeatForever::create(nullptr));
    // A null part is skipped, and the sequence is built from the rest. A repeat has nothing left
    // without its one action, so it is refused above.
    Ref<Sequence> withGap = Sequence::create({MoveBy::create(1, {1, 0}), nullptr});
    ASSERT_TRUE(withGap);
    EXPECT_EQ(withGap->getDuration(), 1.0f);
}

} // namespace
} // namespace coretest
