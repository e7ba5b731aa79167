/*
 * Checks which layers touches and the back key reach, and in what order, by comparing a log of
 * calls with an exact expected list. LoggingLayer writes its callbacks into the fixture's log, and
 * its hooks let a test change the scene or the claim in the middle of a dispatch. Fingers go in
 * through the touch and tap helpers, or straight through the Director's dispatcher when several
 * share one event. Tests often clear the log after a finger goes down, to look at the rest of its
 * life alone. The scene change tests swap the running scene while fingers are down or about to go
 * down.
 */
#include "CoreTestSupport.h"

#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"

namespace coretest {
namespace {

// A layer that logs every touch call as "<name>:<call><id>".
class LoggingLayer : public Layer {
public:
    // The log is borrowed, not owned, so it must outlive any callback on the layer. The defaults
    // give a layer that claims and swallows; tests in which several layers should hear the same
    // finger pass false for swallows.
    static Ref<LoggingLayer> create(std::string name, std::vector<std::string>* log, TouchMode mode,
                                    int priority = 0, bool swallows = true, bool claims = true) {
        Ref<LoggingLayer> l = createWithInit<LoggingLayer>();
        l->name = std::move(name);
        l->log = log;
        l->setTouchMode(mode);
        l->setTouchPriority(priority);
        l->setSwallowsTouches(swallows);
        l->claims = claims;
        l->setTouchEnabled(true);
        return l;
    }

    // The answer is read after the hook has run, so a hook can decide the claim for this very
    // touch by setting claims. It also means the layer has to stay alive until this call returns,
    // even when the hook takes it out of the scene.
    bool onTouchBegan(Touch* t) override {
        note("began", t);
        if (onBegan) onBegan(t);
        return claims;
    }
    void onTouchMoved(Touch* t) override {
        note("moved", t);
        if (onMoved) onMoved(t);
    }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }
    // The set callbacks log with a capital letter, so "all:Began0" is a set holding finger 0,
    // while "p0:began0" is a single-touch call.
    void onTouchesBegan(const std::vector<Touch*>& ts) override { noteAll("Began", ts); }
    void onTouchesMoved(const std::vector<Touch*>& ts) override { noteAll("Moved", ts); }
    void onTouchesEnded(const std::vector<Touch*>& ts) override { noteAll("Ended", ts); }
    void onTouchesCancelled(const std::vector<Touch*>& ts) override { noteAll("Cancelled", ts); }
    void onBackKey() override { log->push_back(name + ":back"); }
    bool takesBackKeyAlone() const override { return alone; }
    // Lets a test see that nothing holds the layer any more, since its log entries alone could not
    // show that.
    ~LoggingLayer() override {
        if (freed) *freed = true;
    }

    void note(const char* what, Touch* t) { log->push_back(name + ":" + what + std::to_string(t->getId())); }
    // Ids are joined without a separator: "all:Began13" means fingers 1 and 3, not finger 13.
    // Tests that read sets from the log therefore need ids of one digit.
    void noteAll(const char* what, const std::vector<Touch*>& ts) {
        std::string ids;
        for (Touch* t : ts) ids += std::to_string(t->getId());
        log->push_back(name + ":" + what + ids);
        // These are the dispatcher's own pointers, kept without ownership, so a test may follow
        // them only while the fingers are still down.
        lastTouches = ts;
        // The positions are copied for a set of one finger; with more, the values from the last
        // single-finger set stay.
        if (lastTouches.size() == 1) lastLocation = ts[0]->getLocation(), lastPrevious = ts[0]->getPreviousLocation();
    }

    std::string name;
    std::vector<std::string>* log = nullptr;
    bool claims = true;
    bool alone = false;
    std::function<void(Touch*)> onBegan;
    std::function<void(Touch*)> onMoved;
    bool* freed = nullptr;
    std::vector<Touch*> lastTouches;
    Vec2 lastLocation, lastPrevious;
};

class TouchTest : public CoreTest {
protected:
    Ref<LoggingLayer> add(std::string name, TouchMode mode, int priority = 0, bool swallows = true,
                          bool claims = true, Node* parent = nullptr) {
        // The scene or the given parent keeps the layer alive, so a test may ignore the result
        // unless it needs to change or remove the layer later.
        auto l = LoggingLayer::create(std::move(name), &log, mode, priority, swallows, claims);
        (parent ? parent : scene.get())->addChild(l);
        return l;
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;
constexpr auto One = TouchMode::OneByOne;
constexpr auto All = TouchMode::AllAtOnce;

// The all-at-once layer is added first and still comes last, after the targeted layers at -10, 0
// and 5: a lower number is served earlier. None of the targeted layers swallows, otherwise the
// first would end the list.
TEST_F(TouchTest, TargetedLayersComeFirstInPriorityOrder) {
    add("all", All);
    add("p5", One, 5, false);
    add("m10", One, -10, false);
    add("p0", One, 0, false);
    tap({1, 1});
    EXPECT_EQ(log, (Log{"m10:began0", "p0:began0", "p5:began0", "all:Began0", "m10:ended0", "p0:ended0",
                        "p5:ended0", "all:Ended0"}));
}

// With one shared priority of -140, the order is the reverse of the order of adding. A single
// Began is enough, as nothing is claimed exclusively or swallowed.
TEST_F(TouchTest, EqualPrioritiesServeTheLaterRegisteredAndChildrenFirst) {
    Ref<LoggingLayer> parent = add("parent", One, -140, false);
    add("child", One, -140, false, true, parent);
    add("sibling", One, -140, false);
    touch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(log, (Log{"sibling:began0", "child:began0", "parent:began0"}));
}

// A scroll view that notes when it is asked for a touch.
class LoggingScrollView : public ScrollView {
public:
    // Logs the question and leaves the answer to the real scroll view, so the order under test is
    // that of its normal behaviour.
    bool onTouchBegan(Touch* t) override {
        log->push_back(name + ":began" + std::to_string(t->getId()));
        return ScrollView::onTouchBegan(t);
    }
    std::string name;
    std::vector<std::string>* log = nullptr;
};

// Later registration alone would put the content first, then inner, then outer. The expected list
// turns this round within a scroll view, so that the view is asked before what it holds, while the
// sibling outside, added later, still precedes them. The layer at -129 comes last although it was
// added last, because priority is compared first.
TEST_F(TouchTest, AtEqualPriorityAScrollViewGoesBeforeTheHandlersInsideIt) {
    auto view = [this](std::string name, Node* parent) {
        // No container is handed over; the view's own is fetched with getContainer below, and the
        // nested view and the content are added to it.
        Ref<LoggingScrollView> v = createWithInit<LoggingScrollView>(Size{100, 100}, Ref<Node>());
        v->name = std::move(name);
        v->log = &log;
        v->setTouchPriority(-130);
        parent->addChild(v);
        return v;
    };
    Ref<LoggingScrollView> outer = view("outer", scene.get());
    Ref<LoggingScrollView> inner = view("inner", outer->getContainer());
    add("content", One, -130, false, true, inner->getContainer());
    add("sibling", One, -130, false);
    add("late", One, -129, false);
    touch(TouchPhase::Began, {1, 1});
    EXPECT_EQ(log, (Log{"sibling:began0", "outer:began0", "inner:began0", "content:began0", "late:began0"}));
}

// The swallower is added last but has the lowest number, -10, so it is asked first. Both other
// layers miss the move and the end as well as the start.
TEST_F(TouchTest, ASwallowedTouchReachesNobodyElseForItsWholeLife) {
    add("all", All);
    add("late", One, 10, false);
    add("swallower", One, -10, true);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Moved, {2, 2});
    touch(TouchPhase::Ended, {3, 3});
    EXPECT_EQ(log, (Log{"swallower:began0", "swallower:moved0", "swallower:ended0"}));
}

// The refuser has swallowing switched on but returns false, which shows that swallowing takes
// effect only together with a claim.
TEST_F(TouchTest, UnclaimedTouchesPassOnAndEndOnlyWhereClaimed) {
    add("all", All);
    add("claimer", One, 0, true);
    add("refuser", One, -10, true, false);
    touch(TouchPhase::Began, {1, 1});
    touch(TouchPhase::Moved, {2, 2});
    touch(TouchPhase::Ended, {2, 2});
    // The refuser saw the start only; the claimer swallowed it from the rest.
    EXPECT_EQ(log, (Log{"refuser:began0", "claimer:began0", "claimer:moved0", "claimer:ended0"}));
}

TEST_F(TouchTest, AllAtOnceLayersGetTheSetOfTouchesNobodySwallowed) {
    Ref<LoggingLayer> all = add("all", All);
    Ref<LoggingLayer> picky = add("picky", One, 0, true, false);
    // The hook is stored in the layer itself, so it captures a plain pointer; a Ref would make the
    // layer hold itself and never be freed. Setting claims here makes the layer accept finger 2
    // and refuse 1 and 3.
    picky->onBegan = [p = picky.get()](Touch* t) { p->claims = t->getId() == 2; };
    // The targeted layer is asked finger by finger, and what it leaves over, 1 and 3, arrives at
    // the other layer as one set. That layer is served last, so its entry is at the back of the
    // log.
    Director::get().getTouchDispatcher().dispatch(TouchPhase::Began, {{1, {10, 10}}, {2, {20, 20}}, {3, {30, 30}}});
    EXPECT_EQ(log.back(), "all:Began13");
    // Finger 2 belongs to the targeted layer and finger 3 did not move, which leaves a set of one.
    // From (10, 10) to (15, 12) the delta is (5, 2), and the start location stays at (10, 10).
    Director::get().getTouchDispatcher().dispatch(TouchPhase::Moved, {{1, {15, 12}}, {2, {25, 25}}});
    EXPECT_EQ(log.back(), "all:Moved1");
    EXPECT_EQ(all->lastLocation, Vec2(15, 12));
    EXPECT_EQ(all->lastPrevious, Vec2(10, 10));
    EXPECT_EQ(all->lastTouches[0]->getDelta(), Vec2(5, 2));
    EXPECT_EQ(all->lastTouches[0]->getStartLocation(), Vec2(10, 10));
    Director::get().getTouchDispatcher().dispatch(TouchPhase::Ended, {{1, {15, 12}}, {3, {30, 30}}, {2, {1, 1}}});
    EXPECT_EQ(log.back(), "all:Ended13");
    EXPECT_EQ(Director::get().getTouchDispatcher().activeTouchCount(), 0u);
}

// Covers separate reasons for silence: a hidden ancestor, the layer itself hidden, touch switched
// off, never added to a scene, and removed from it. The Refs to the last two keep them alive, so
// it is their place outside the scene that counts, not their destruction.
TEST_F(TouchTest, OnlyVisibleRunningEnabledLayersGetTouches) {
    Ref<Node> hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    scene->addChild(hiddenParent);
    add("underHidden", One, 0, false, true, hiddenParent);
    add("hidden", All)->setVisible(false);
    add("disabled", One, 0, false)->setTouchEnabled(false);
    Ref<LoggingLayer> detached = LoggingLayer::create("detached", &log, One, 0, false);
    Ref<LoggingLayer> removed = add("removed", One, 0, false);
    removed->removeFromParent();
    add("seen", All);
    tap({1, 1});
    EXPECT_EQ(log, (Log{"seen:Began0", "seen:Ended0"}));

    // Switched on again while running, a layer takes part at once.
    log.clear();
    scene->addChild(removed);
    tap({1, 1});
    EXPECT_EQ(log.front(), "removed:began0");
}

// Finger 0 stays down while the priority changes, and finger 1 then starts. The order goes from a
// (0), b (5) to b (-5), a (0) without adding either layer again.
TEST_F(TouchTest, PriorityChangesApplyToTheNextTouch) {
    add("a", One, 0, false);
    Ref<LoggingLayer> b = add("b", One, 5, false);
    touch(TouchPhase::Began, {1, 1});
    b->setTouchPriority(-5);
    touch(TouchPhase::Began, {1, 1}, 1);
    EXPECT_EQ(log, (Log{"a:began0", "b:began0", "b:began1", "a:began1"}));
}

TEST_F(TouchTest, HandlersMayRemoveLayersOrCancelTouchesMidDispatch) {
    bool freed = false;
    {
        // The local Refs end with this block, so the scene is the lasting owner. The freed flag
        // can then prove that the dispatcher lets go of a layer once the event is over.
        Ref<LoggingLayer> first = add("first", One, -10, false);
        add("second", One, 0, false);
        add("all", All);
        // The first handler removes itself and the second from the scene.
        first->onBegan = [this](Touch*) { scene->removeAllChildren(); };
        first->freed = &freed;
    }
    // The second layer and the all-at-once layer were in line for this touch when it began, yet
    // get no call once the first handler has removed them.
    touch(TouchPhase::Began, {1, 1});
    EXPECT_TRUE(freed);
    EXPECT_EQ(log, (Log{"first:began0"}));
    touch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(log, (Log{"first:began0"}));
    EXPECT_EQ(Director::get().getTouchDispatcher().touchHandlerCount(), 0u);
}

// In the non-swallowing case the layers below get the touch in full, but the closer gets no end
// for a touch it claimed, because it is out of the scene by then.
TEST_F(TouchTest, ALayerThatLeavesAsItClaimsATouchStillSwallowsItWhenItSwallows) {
    // A panel that a touch outside it closes: what lies below must not take that touch.
    const struct {
        bool swallows;
        Log expected;
    } cases[] = {
        {true, {"closer:began0"}},
        {false, {"closer:began0", "below:began0", "all:Began0", "below:ended0", "all:Ended0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swallows ? "swallowing" : "not swallowing");
        scene->removeAllChildren();
        log.clear();
        Ref<LoggingLayer> closer = add("closer", One, -10, c.swallows);
        // Capturing the local Ref by reference works because the tap finishes within the same
        // round of the loop. That Ref also keeps the layer alive after it has left the scene.
        closer->onBegan = [&closer](Touch*) { closer->removeFromParent(); };
        add("below", One, 0, false);
        add("all", All);
        tap({1, 1});
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(Director::get().getTouchDispatcher().activeTouchCount(), 0u);
    }
}

TEST_F(TouchTest, OddEventSequencesFromTheHost) {
    add("one", One, 0, false);
    add("all", All);
    // Moves and ends of fingers that never went down are ignored.
    touch(TouchPhase::Moved, {1, 1}, 4);
    touch(TouchPhase::Ended, {1, 1}, 4);
    EXPECT_TRUE(log.empty());
    // A finger that goes down again without coming up cancels the old touch.
    touch(TouchPhase::Began, {1, 1}, 2);
    // The order matters: both layers hear the cancel of the old touch before either hears the new
    // start, so a handler never has two live touches with the same id.
    touch(TouchPhase::Began, {5, 5}, 2);
    EXPECT_EQ(log, (Log{"one:began2", "all:Began2", "one:cancelled2", "all:Cancelled2", "one:began2", "all:Began2"}));
    // Going to the background cancels whatever is down.
    log.clear();
    Director::get().getTouchDispatcher().cancelAllTouches();
    EXPECT_EQ(log, (Log{"one:cancelled2", "all:Cancelled2"}));
    EXPECT_EQ(Director::get().getTouchDispatcher().activeTouchCount(), 0u);
}

// When the other layer swallows, the all-at-once layer never had the touch and so gets no cancel;
// otherwise both are cancelled. They get the cancel in place of the move during which the claim is
// made.
TEST_F(TouchTest, ExclusiveClaimCancelsTheTouchForEveryoneElse) {
    struct Case {
        bool otherSwallows;
        Log expected;
    };
    const Case cases[] = {
        {true, {"taker:moved0", "other:cancelled0", "taker:moved0", "taker:ended0"}},
        {false, {"taker:moved0", "other:cancelled0", "all:Cancelled0", "taker:moved0", "taker:ended0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherSwallows);
        scene->removeAllChildren();
        Ref<LoggingLayer> taker = add("taker", One, -130, false);
        // The hook claims again on the second move. The expected lists hold a single cancel per
        // layer, so a repeated claim by the same layer must change nothing.
        taker->onMoved = [&taker](Touch* t) {
            Director::get().getTouchDispatcher().claimExclusively(t, taker);
        };
        add("other", One, -128, c.otherSwallows);
        add("all", All, 0);
        touch(TouchPhase::Began, {1, 1});
        log.clear();
        touch(TouchPhase::Moved, {2, 1});
        touch(TouchPhase::Moved, {3, 1});
        touch(TouchPhase::Ended, {3, 1});
        EXPECT_EQ(log, c.expected);
        log.clear();
    }
}

// Unlike touches, the back key goes to the layers in the order they were added. Asking for it is
// not enough: the layer must be in the running scene, which the offstage layer is not.
TEST_F(TouchTest, BackKeyGoesToLayersThatAskedForIt) {
    Ref<LoggingLayer> a = add("a", All);
    Ref<LoggingLayer> b = add("b", All);
    add("c", All);
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    Director::get().getTouchDispatcher().dispatchBackKey();
    EXPECT_EQ(log, (Log{"a:back", "b:back"}));
    log.clear();
    b->setKeypadEnabled(false);
    Ref<LoggingLayer> offstage = LoggingLayer::create("offstage", &log, All);
    offstage->setKeypadEnabled(true);
    Director::get().getTouchDispatcher().dispatchBackKey();
    EXPECT_EQ(log, (Log{"a:back"}));
    a->removeFromParent();
    log.clear();
    Director::get().getTouchDispatcher().dispatchBackKey();
    EXPECT_TRUE(log.empty());
}

// The plain layer asked for the key after the panel did and still gets nothing, so being alone
// beats being later. Between two such layers, the later one wins.
TEST_F(TouchTest, AModalLayerTakesTheBackKeyAloneAndTheLatestOfTwoGetsIt) {
    Ref<LoggingLayer> screen = add("screen", All);
    screen->setKeypadEnabled(true);
    Ref<LoggingLayer> panel = add("panel", One);
    panel->alone = true;
    panel->setKeypadEnabled(true);
    Ref<LoggingLayer> plain = add("plain", All);
    plain->setKeypadEnabled(true);
    Director::get().getTouchDispatcher().dispatchBackKey();
    EXPECT_EQ(log, (Log{"panel:back"}));

    log.clear();
    Ref<LoggingLayer> over = add("over", One);
    over->alone = true;
    over->setKeypadEnabled(true);
    Director::get().getTouchDispatcher().dispatchBackKey();
    EXPECT_EQ(log, (Log{"over:back"}));

    // Once the panels are gone every layer that asked gets it again.
    log.clear();
    // The test still holds both panels and their keypad stays enabled, so leaving the scene is
    // what gives the key back.
    over->removeFromParent();
    panel->removeFromParent();
    Director::get().getTouchDispatcher().dispatchBackKey();
    EXPECT_EQ(log, (Log{"screen:back", "plain:back"}));
}

// --- scene changes

class SceneChangeTest : public TouchTest {
protected:
    // A new running scene with a targeted and an all-at-once layer, which
    // log as "new-one" and "new-all".
    void replaceScene() {
        // The member keeps the scene reachable after the change, so a test can add further layers
        // to it.
        next = Scene::create();
        for (auto [name, mode] : {std::pair{"new-one", One}, std::pair{"new-all", All}}) {
            next->addChild(LoggingLayer::create(name, &log, mode, 0, false));
        }
        Director::get().replaceScene(next);
    }
    Ref<Scene> next;
};

TEST_F(SceneChangeTest, ATouchInProgressWhenTheSceneChangesReachesNobodyForTheRestOfItsLife) {
    const struct {
        const char* name;
        TouchPhase phase;
    } rests[] = {{"moved", TouchPhase::Moved}, {"ended", TouchPhase::Ended}, {"cancelled", TouchPhase::Cancelled}};
    for (const auto& rest : rests) {
        for (const TouchMode mode : {One, All}) {
            SCOPED_TRACE(std::string(rest.name) + (mode == One ? ", one by one" : ", all at once"));
            // The previous round left another scene running, so the fixture is set up again. The
            // log is a member of the fixture object and needs its own clearing.
            SetUp();
            log.clear();
            Ref<LoggingLayer> old = add("old", mode, 0, false);
            touch(TouchPhase::Began, {1, 1});
            replaceScene();
            // A layer that moves along into the new scene does not get it either.
            old->removeFromParent();
            next->addChild(old);
            // Drops the start and whatever was logged during the change itself; the test judges
            // only what comes afterwards.
            log.clear();
            touch(rest.phase, {2, 2});
            // After a move this lifts the finger. After an end or a cancel the finger is already
            // gone, and the extra end must be ignored.
            touch(TouchPhase::Ended, {2, 2});
            EXPECT_TRUE(log.empty()) << log.front();
            EXPECT_EQ(Director::get().getTouchDispatcher().activeTouchCount(), 0u);
        }
    }
}

TEST_F(SceneChangeTest, AChangeWhileATouchEventIsServedKeepsTheRestOfThatEventFromTheNewScene) {
    const struct {
        const char* name;
        TouchPhase phase; // of the event during which a handler changes the scene
    } cases[] = {{"fingers going down", TouchPhase::Began}, {"fingers moving", TouchPhase::Moved}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        log.clear();
        Ref<LoggingLayer> leaver = add("leaver", One, -10, false);
        add("old-all", All);
        // The scene changes while finger 1 is served. Finger 2 of the same event, and the
        // all-at-once layers of both scenes, must then hear nothing.
        auto leave = [this](Touch* t) {
            if (t->getId() == 1) replaceScene();
        };
        TouchDispatcher& dispatcher = Director::get().getTouchDispatcher();
        if (c.phase == TouchPhase::Began) {
            leaver->onBegan = leave;
            dispatcher.dispatch(TouchPhase::Began, {{1, {1, 1}}, {2, {2, 2}}});
            EXPECT_EQ(log, (Log{"leaver:began1"}));
        } else {
            // Both fingers go down before the hook is set, so the change happens during the move
            // and not during the start.
            dispatcher.dispatch(TouchPhase::Began, {{1, {1, 1}}, {2, {2, 2}}});
            leaver->onMoved = leave;
            log.clear();
            dispatcher.dispatch(TouchPhase::Moved, {{1, {3, 3}}, {2, {4, 4}}});
            EXPECT_EQ(log, (Log{"leaver:moved1"}));
        }
        log.clear();
        dispatcher.dispatch(TouchPhase::Moved, {{1, {5, 5}}, {2, {6, 6}}});
        dispatcher.dispatch(TouchPhase::Ended, {{1, {5, 5}}, {2, {6, 6}}});
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
    }
}

// At 60 frames a second the hold lasts 0.3 s, or 18 frames: a finger going down after 17 is
// ignored and one after 18 is served.
TEST_F(SceneChangeTest, TouchesThatBeginJustAfterAChangeReachNobodyEvenWhenTheyEndLater) {
    const struct {
        const char* name;
        int framesAfter; // from the change to the finger going down
        bool served;
    } cases[] = {
        {"at once (a double tap's second tap)", 0, false},
        {"a tenth of a second later", 6, false},
        {"just before the new screen takes touches", 17, false},
        {"0.3 s later", 18, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        log.clear();
        replaceScene();
        frames(c.framesAfter);
        touch(TouchPhase::Began, {1, 1});
        // For the 17-frame case the finger is still down at frame 57, long after the hold. It
        // stays unheard, so its fate is settled when it goes down.
        frames(40); // held well past the hold
        touch(TouchPhase::Moved, {2, 2});
        touch(TouchPhase::Ended, {2, 2});
        if (c.served) {
            EXPECT_EQ(log, (Log{"new-one:began0", "new-all:Began0", "new-one:moved0", "new-all:Moved0", "new-one:ended0",
                                "new-all:Ended0"}));
        } else {
            EXPECT_TRUE(log.empty()) << log.front();
        }
        EXPECT_EQ(Director::get().getTouchDispatcher().activeTouchCount(), 0u);
    }
}

} // namespace
} // namespace coretest
