// Animations on the track and what their entries tell: start, events,
// complete and end, each once and in order, over loop wraps and long frames;
// nothing from an entry once it is replaced; listeners that replace their
// entry or remove their node; unknown names; held last poses; switches and
// mixes; animation from the node's own update.
#include "SkeletonTestSupport.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <numbers>

namespace {

using namespace skeletontest;

// Two bones: "b" moved by "once" and "loop", "c" by "other" only. Events at
// 0, 0.5 and 1.0 (the end) of "once" and "loop".
const char* kJson = R"({"skeleton": {"spine": "4.2.1"},
    "bones": [{"name": "root"}, {"name": "b", "parent": "root"}, {"name": "c", "parent": "root", "y": 3}],
    "events": {"e0": {}, "e1": {"int": 7, "float": 0.25, "string": "seven"}, "e2": {"string": "two"}},
    "animations": {
      "once": {"bones": {"b": {"translate": [{"x": 0}, {"time": 1, "x": 10}]}},
               "events": [{"name": "e0"}, {"time": 0.5, "name": "e1", "int": 8}, {"time": 1, "name": "e2"}]},
      "loop": {"bones": {"b": {"translate": [{"x": 0}, {"time": 1, "x": 10}]}},
               "events": [{"name": "e0"}, {"time": 0.5, "name": "e1"}, {"time": 1, "name": "e2"}]},
      "other": {"bones": {"c": {"translatey": [{"value": 0}, {"time": 2, "value": 4}]}}}
    }})";

class Tracks : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        data = readJson(kJson);
        ASSERT_TRUE(data) << allLines();
        node = SkeletonNode::createWithData(data, "test.json", "test.atlas");
    }

    // Records everything an entry says as "name:what".
    void listen(TrackEntry& entry) {
        const std::string name = entry.getAnimationName();
        entry.setStartListener([this, name](TrackEntry&) { heard.push_back(name + ":start"); });
        entry.setEndListener([this, name](TrackEntry&) { heard.push_back(name + ":end"); });
        entry.setCompleteListener([this, name](TrackEntry&) { heard.push_back(name + ":complete"); });
        entry.setEventListener([this, name](TrackEntry&, const SkeletonEvent& e) { heard.push_back(name + ":" + e.name); });
    }
    void run(float seconds, float step = kFrame) {
        for (float t = 0; t < seconds - 1e-6f; t += step) node->update(step);
    }
    float boneX(int bone = 1) const { return node->getPose().bones[static_cast<std::size_t>(bone)].x; }
    float boneY(int bone = 2) const { return node->getPose().bones[static_cast<std::size_t>(bone)].y; }

    Ref<SkeletonData> data;
    Ref<SkeletonNode> node;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

// The skeleton trace events recorded so far, as "op animation [event]".
Heard tracedSkeletonEvents() {
    Heard out;
    for (const auto& e : Trace::get().pending()) {
        if (e.value("kind", "") != "skeleton") continue;
        std::string line = e.value("op", "") + " " + e.value("animation", "");
        if (e.contains("event")) line += " " + e.value("event", "");
        out.push_back(line);
    }
    return out;
}

TEST_F(Tracks, EventsFireOnceEachAndInOrder) {
    struct Case {
        const char* name;
        const char* animation;
        bool loop;
        std::vector<float> frames; // the update steps
        Heard expected;
    };
    const std::vector<float> sixtieths(150, kFrame); // 2.5 s
    const Case cases[] = {
        {"one-shot, small frames: at 0, in between, at the end", "once", false, std::vector<float>(90, kFrame),
         {"once:start", "once:e0", "once:e1", "once:e2", "once:complete"}},
        {"one-shot, one long frame", "once", false, {5}, {"once:start", "once:e0", "once:e1", "once:e2", "once:complete"}},
        {"loop, small frames: the end, complete, then the start again", "loop", true, sixtieths,
         {"loop:start", "loop:e0", "loop:e1", "loop:e2", "loop:complete", "loop:e0", "loop:e1", "loop:e2",
          "loop:complete", "loop:e0", "loop:e1"}},
        {"loop, long frames across the wrap", "loop", true, {0.7f, 0.7f},
         {"loop:start", "loop:e0", "loop:e1", "loop:e2", "loop:complete", "loop:e0"}},
        {"loop, a frame longer than the animation", "loop", true, {2.6f},
         {"loop:start", "loop:e0", "loop:e1", "loop:e2", "loop:complete", "loop:e0", "loop:e1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        Ref<SkeletonNode> fresh = SkeletonNode::createWithData(data);
        Ref<TrackEntry> entry = fresh->setAnimation(0, c.animation, c.loop);
        listen(*entry);
        for (const float dt : c.frames) fresh->update(dt);
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(Tracks, AnEventCarriesItsKeysValuesOrTheDeclaredOnes) {
    std::vector<SkeletonEvent> events;
    Ref<TrackEntry> entry = node->setAnimation(0, "once", false);
    entry->setEventListener([&](TrackEntry&, const SkeletonEvent& e) { events.push_back(e); });
    run(1.1f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].name, "e1");
    EXPECT_EQ(events[1].intValue, 8);          // the key's own
    EXPECT_FLOAT_EQ(events[1].floatValue, 0.25f); // declared
    EXPECT_EQ(events[1].stringValue, "seven");  // declared
    EXPECT_FLOAT_EQ(events[1].time, 0.5f);
    EXPECT_EQ(events[2].stringValue, "two");
    EXPECT_EQ(events[0].intValue, 0);
}

TEST_F(Tracks, AReplacedEntryEndsAndSaysNothingMore) {
    Ref<TrackEntry> first = node->setAnimation(0, "loop", true);
    listen(*first);
    run(0.6f);
    Ref<TrackEntry> second = node->setAnimation(0, "once", false);
    listen(*second);
    EXPECT_FALSE(first->isCurrent());
    EXPECT_TRUE(second->isCurrent());
    run(1.2f);
    EXPECT_EQ(heard, (Heard{"loop:start", "loop:e0", "loop:e1", "loop:end", "once:start", "once:e0", "once:e1",
                            "once:e2", "once:complete"}));
    // Listeners set on the old entry now are not kept: it is over.
    bool called = false;
    first->setEventListener([&](TrackEntry&, const SkeletonEvent&) { called = true; });
    run(2.0f);
    EXPECT_FALSE(called);
}

TEST_F(Tracks, AListenerThatReplacesOrEndsItsOwnEntryHearsNothingMoreInTheSameFrame) {
    struct Case {
        const char* name;
        std::function<void(SkeletonNode&)> act;
        Heard expected;
    };
    const Case cases[] = {
        {"replaced at its first event", [](SkeletonNode& n) { n.setAnimation(0, "other", false); },
         {"once:start", "once:end", "the once animation's listener, heard at e0"}},
        {"track cleared at its first event", [](SkeletonNode& n) { n.clearTrack(); },
         {"once:start", "once:end", "the once animation's listener, heard at e0"}},
        {"the same animation set again", [](SkeletonNode& n) { n.setAnimation(0, "once", false); },
         {"once:start", "once:end", "the once animation's listener, heard at e0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        Ref<SkeletonNode> fresh = SkeletonNode::createWithData(data);
        Ref<TrackEntry> entry = fresh->setAnimation(0, "once", false);
        listen(*entry);
        SkeletonNode* raw = fresh;
        // The listener goes on after ending its own entry, using what it
        // holds (a string too long to sit inside the function object): it
        // must live until the listener returns.
        const std::string label = "the once animation's listener, heard at ";
        entry->setEventListener([&, raw, label](TrackEntry&, const SkeletonEvent& e) {
            c.act(*raw);
            heard.push_back(label + e.name);
        });
        // One frame holds all three events and the completion.
        Trace::get().take();
        fresh->update(1.5f);
        EXPECT_EQ(heard, c.expected);
        const Heard traced = tracedSkeletonEvents();
        ASSERT_FALSE(traced.empty());
        EXPECT_EQ(traced.front(), "event once e0");
        EXPECT_EQ(std::count(traced.begin(), traced.end(), "event once e1"), 0);
        EXPECT_EQ(std::count(traced.begin(), traced.end(), "complete once"), 0);
    }
}

TEST_F(Tracks, AListenerMayRemoveTheNodeItHearsFrom) {
    // The parent holds the only handle: removing the node frees it once its update is done.
    Ref<Node> parent = Node::create();
    SkeletonNode* raw = nullptr;
    {
        Ref<SkeletonNode> fish = SkeletonNode::createWithData(data);
        raw = fish;
        parent->addChild(fish);
    }
    Ref<TrackEntry> entry = raw->setAnimation(0, "once", false);
    int events = 0;
    entry->setEventListener([&](TrackEntry&, const SkeletonEvent& e) {
        ++events;
        if (e.name == "e1") {
            raw->setAnimation(0, "loop", true);
            raw->removeFromParent();
        }
    });
    raw->update(0.6f);
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(parent->getChildren().empty());
    // The entry outlives its node and still answers.
    EXPECT_EQ(entry->getAnimationName(), "once");
    EXPECT_FALSE(entry->isCurrent());
}

TEST_F(Tracks, AnUnknownNameLogsOnceAndLeavesTheCurrentAnimationPlaying) {
    Ref<TrackEntry> playing = node->setAnimation(0, "loop", true);
    Ref<TrackEntry> unknown = node->setAnimation(0, "jump_down", false);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->getAnimationName(), "jump_down");
    EXPECT_FLOAT_EQ(unknown->getDuration(), 0);
    listen(*unknown);
    node->setAnimation(0, "jump_down", false);
    run(1.5f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(node->getCurrent(), playing.get());
    EXPECT_TRUE(playing->isCurrent());
    EXPECT_NEAR(playing->getTrackTime(), 1.5f, 1e-3);
    int lines = 0;
    for (const auto& l : logLines()) lines += l.find("no animation \"jump_down\"") != std::string::npos;
    EXPECT_EQ(lines, 1) << allLines();
    // Another track is a caller's mistake: checked, and nothing plays there.
    Ref<TrackEntry> elsewhere = node->setAnimation(1, "once", false);
    EXPECT_FALSE(elsewhere->isCurrent());
    EXPECT_EQ(node->getCurrent(), playing.get());
    EXPECT_TRUE(logged({"only track 0 plays"}, "assert")) << allLines();
}

TEST_F(Tracks, AOneShotHoldsItsLastPoseAndASwitchPutsOldKeysBackToSetup) {
    node->setAnimation(0, "once", false);
    run(3);
    EXPECT_NEAR(boneX(), 10, 1e-4);
    EXPECT_NEAR(node->getCurrent()->getAnimationTime(), 1, 1e-4);
    node->setAnimation(0, "other", false);
    // "b" is not keyed by "other": back at setup at once, before any update.
    EXPECT_NEAR(boneX(), 0, 1e-4);
    run(1);
    EXPECT_NEAR(boneY(), 3 + 2, 1e-3);
}

TEST_F(Tracks, AMixBlendsFromTheOldPoseAndTheDefaultSwitchesAtOnce) {
    node->setAnimation(0, "once", false);
    run(1); // b.x at 10
    node->setMix("once", "other", 0.5f);
    node->setAnimation(0, "other", false);
    // At the start of the mix the old pose shows.
    EXPECT_NEAR(boneX(), 10, 1e-4);
    node->update(0.25f);
    // Half way: b (keyed by "once" only) half way back to setup; c half way to
    // its keyed 3 + 0.5.
    EXPECT_NEAR(boneX(), 5, 1e-3);
    EXPECT_NEAR(boneY(), 3 + 0.5f * 0.5f, 1e-3);
    node->update(0.3f);
    EXPECT_NEAR(boneX(), 0, 1e-4);
    EXPECT_NEAR(boneY(), 3 + 0.55f * 2, 1e-3);
    // Another pair has the default: none.
    node->setAnimation(0, "loop", true);
    EXPECT_NEAR(boneY(), 3, 1e-4);
}

TEST_F(Tracks, ALoopingPoseOneLengthOnIsThePoseItWasAt) {
    // "loop" moves b from 0 to 10 over its 1 s: at t and at t + 1 and t + 2 it is at 10·t.
    for (const float t : {0.1f, 0.35f, 0.8f}) {
        for (const int cycles : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << t << " s, " << cycles << " lengths on");
            node->setAnimation(0, "loop", true);
            node->update(t + static_cast<float>(cycles));
            EXPECT_NEAR(boneX(), 10 * t, 1e-3);
        }
    }
}

TEST_F(Tracks, ALoopOfNoLengthCompletesOnEveryFrameAndFiresItsEventsOnce) {
    Ref<SkeletonData> still = readJson(R"({"skeleton": {"spine": "4.2.1"}, "bones": [{"name": "root"}],
        "events": {"beat": {}}, "animations": {"still": {"events": [{"name": "beat"}]}}})");
    ASSERT_TRUE(still) << allLines();
    node = SkeletonNode::createWithData(still, "still.json", "still.atlas");
    Ref<TrackEntry> entry = node->setAnimation(0, "still", true);
    listen(*entry);
    run(3 * kFrame);
    EXPECT_EQ(heard, (Heard{"still:start", "still:beat", "still:complete", "still:complete", "still:complete"}));
}

TEST_F(Tracks, AMixBetweenAnglesEitherSideOfAHalfTurnGoesTheShortWayThroughIt) {
    // 170° and -170° lie 20° apart across 180°: over a 0.4 s mix the bone
    // turns through 175°, 180° and 185°, never back through 0°.
    Ref<SkeletonData> turns = readJson(R"({"skeleton": {"spine": "4.2.1"},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
        "animations": {"left": {"bones": {"arm": {"rotate": [{"value": 170}]}}},
                       "right": {"bones": {"arm": {"rotate": [{"value": -170}]}}}}})");
    ASSERT_TRUE(turns) << allLines();
    node = SkeletonNode::createWithData(turns, "turns.json", "turns.atlas");
    node->setMix("left", "right", 0.4f);
    node->setAnimation(0, "left", true);
    node->update(0.1f);
    node->setAnimation(0, "right", true);
    for (const float expected : {175.0f, 180.0f, 185.0f}) {
        node->update(0.1f);
        SCOPED_TRACE(expected);
        const BoneWorld& w = node->getPose().world[1];
        const double r = expected * std::numbers::pi / 180;
        EXPECT_NEAR(w.a, std::cos(r), 1e-4);
        EXPECT_NEAR(w.c, std::sin(r), 1e-4);
    }
}

class TracksInAScene : public Tracks {
protected:
    void SetUp() override {
        Tracks::SetUp();
        Director::purge();
        scene = Scene::create();
        scene->addChild(node);
        Director::get().runWithScene(scene);
    }
    void TearDown() override {
        scene.reset();
        Director::purge();
        Tracks::TearDown();
    }
    void frames(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += kFrame) Director::get().mainLoop(kFrame);
    }
    Ref<Scene> scene;
};

TEST_F(TracksInAScene, TheNodeAnimatesOnItsOwnThroughStopAllActionsAndWhileHidden) {
    Ref<TrackEntry> entry = node->setAnimation(0, "loop", true);
    listen(*entry);
    node->runAction(MoveBy::create(5, Vec2(100, 0)));
    frames(0.3f);
    node->stopAllActions();
    node->setVisible(false);
    frames(0.4f);
    EXPECT_NEAR(entry->getTrackTime(), 0.7f, 0.02f);
    EXPECT_NEAR(boneX(), 7, 0.2f);
    EXPECT_EQ(heard, (Heard{"loop:start", "loop:e0", "loop:e1"}));
}

TEST_F(TracksInAScene, ANodeRemovedByItsListenerStopsHearingAndIsFreed) {
    bool endHeard = false;
    Ref<TrackEntry> entry = node->setAnimation(0, "once", false);
    SkeletonNode* raw = node;
    node.reset(); // the scene holds it now
    entry->setEventListener([&](TrackEntry&, const SkeletonEvent& e) {
        heard.push_back(e.name);
        if (e.name == "e0") raw->removeFromParent();
    });
    entry->setEndListener([&](TrackEntry&) { endHeard = true; });
    Trace::get().take();
    // One long frame holds every event: the first takes the node out of the
    // scene, and the scene had the only handle.
    raw->update(1.5f);
    EXPECT_EQ(heard, (Heard{"e0"}));
    EXPECT_EQ(tracedSkeletonEvents(), (Heard{"event once e0"}));
    EXPECT_TRUE(scene->getChildren().empty());
    frames(0.1f);
    // Its listeners went with it, unheard; only a freed node lets go of its
    // current entry.
    EXPECT_FALSE(endHeard);
    EXPECT_FALSE(entry->isCurrent());
}

} // namespace
