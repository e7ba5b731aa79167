// Slot and draw-order timelines in the forms each version writes, the keyed
// inherit mode of 4.2, and the features we read but do not play: each noted
// once per file, with the setup frame of a sequence shown.
#include "SkeletonTestSupport.h"

namespace {

using namespace skeletontest;

// Adds nothing to the base fixture, whose set-up empties the trace before each test, so the log
// counts below see only lines the test itself caused.
class SlotTimelines : public SkeletonTest {};

// Slot "s" (setup colour 80402010: r 0.5, g 0.25, b 0.125, a 0.0625) with
// attachments "a" and "b"; "t" after it.
std::string slotJson(const std::string& version, const std::string& timelines, const std::string& extra = "") {
    // The arguments are spliced in as raw text. The timelines land inside the braces of "go", so
    // they are bare members such as "slots": {...}, separated by commas. The extra text follows
    // the closed "animations" object, so when not empty it has to start with a comma.
    return R"({"skeleton": {"spine": ")" + version + R"("}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a", "color": "80402010"},
                  {"name": "t", "bone": "root", "attachment": "a"}],
        "skins": [{"name": "default", "attachments": {"s": {"a": {"width": 1, "height": 1}, "b": {"width": 2, "height": 2}},
                   "t": {"a": {"width": 1, "height": 1}}}}],
        "animations": {"go": {)" + timelines + R"(}})" + extra + "}";
}

// Each case keys one channel form at time 0 over the same setup colour. A channel the form does
// not carry must keep its setup value: after "rgb" 0000ff the alpha is still 16 / 255, from the
// last byte of 80402010.
TEST_F(SlotTimelines, ColourKeysReplaceTheChannelsTheirFormNames) {
    struct Case {
        const char* name;
        std::string version, timeline;
        SkeletonColor expected;
    };
    const Case cases[] = {
        {"3.8 color", "3.8.99", R"("color": [{"color": "ff000080"}])", {1, 0, 0, 128 / 255.0f}},
        {"4.x rgba", "4.2.1", R"("rgba": [{"color": "00ff0040"}])", {0, 1, 0, 64 / 255.0f}},
        // rgb leaves alpha at setup; alpha leaves the colour.
        {"4.x rgb", "4.2.1", R"("rgb": [{"color": "0000ff"}])", {0, 0, 1, 16 / 255.0f}},
        {"4.x alpha", "4.1.1", R"("alpha": [{"value": 0.5}])", {128 / 255.0f, 64 / 255.0f, 32 / 255.0f, 0.5f}},
        // Two-colour keys give their light colour.
        {"3.8 twoColor", "3.8.99", R"("twoColor": [{"light": "ffffffff", "dark": "000000"}])", {1, 1, 1, 1}},
        {"4.x rgba2", "4.0.1", R"("rgba2": [{"light": "ff00ffff", "dark": "000000"}])", {1, 0, 1, 1}},
        {"4.x rgb2", "4.2.1", R"("rgb2": [{"light": "00ffff", "dark": "000000"}])", {0, 1, 1, 16 / 255.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The piece opened here is closed by the two braces after the timeline: one for slot "s",
        // one for "slots".
        Ref<SkeletonData> data = readJson(slotJson(c.version, R"("slots": {"s": {)" + c.timeline + "}}"));
        ASSERT_TRUE(data) << allLines();
        Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
        // No update follows: setting the animation must already pose the node at time 0, where a
        // key without a time sits.
        node->setAnimation(0, "go", false);
        const SkeletonColor& got = node->getPose().slots[0].color;
        // The tolerance is far below one 8-bit step (1 / 255, about 0.004), so a channel off by a
        // single step fails.
        EXPECT_NEAR(got.r, c.expected.r, 1e-4);
        EXPECT_NEAR(got.g, c.expected.g, 1e-4);
        EXPECT_NEAR(got.b, c.expected.b, 1e-4);
        EXPECT_NEAR(got.a, c.expected.a, 1e-4);
    }
}

// Stepped keys hold until the next one. The offset of 1 moves "s" one place later, turning order
// 0, 1 into 1, 0; the key at 1 has no offsets and so brings back the setup order.
TEST_F(SlotTimelines, AttachmentAndDrawOrderKeysStepAndANullNameShowsNothing) {
    Ref<SkeletonData> data = readJson(slotJson("4.2.1", R"(
        "slots": {"s": {"attachment": [{"time": 0.5, "name": "b"}, {"time": 1, "name": null}]}},
        "drawOrder": [{"time": 0.5, "offsets": [{"slot": "s", "offset": 1}]}, {"time": 1}])"));
    ASSERT_TRUE(data) << allLines();
    Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
    node->setAnimation(0, "go", false);
    struct Step {
        float dt;
        const char* attachment;
        std::vector<int> order;
    };
    // The steps add up on one node, to times 0.25, 0.75 and 1.25: before the first key, between
    // the two, and past the last. None falls on a key.
    for (const Step& step : {Step{0.25f, "a", {0, 1}}, Step{0.5f, "b", {1, 0}}, Step{0.5f, "", {0, 1}}}) {
        node->update(step.dt);
        SCOPED_TRACE(node->getCurrent()->getTrackTime());
        EXPECT_EQ(node->findSlot("s").attachment, step.attachment);
        EXPECT_EQ(node->getPose().drawOrder, step.order);
    }
    EXPECT_TRUE(node->findSlot("s").vertices.empty());
}

// The root's x scale of 2 shows in the child's world matrix as a = 2 while scale is inherited, and
// as 1 once "noScale" applies.
TEST_F(SlotTimelines, VersionFourTwoKeysTheInheritMode) {
    Ref<SkeletonData> data = readJson(R"({"skeleton": {"spine": "4.2.1"},
        "bones": [{"name": "root", "scaleX": 2}, {"name": "b", "parent": "root"}],
        "animations": {"go": {"bones": {"b": {"inherit": [{"time": 0.5, "inherit": "noScale"}]}}}}})");
    ASSERT_TRUE(data) << allLines();
    Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
    node->setAnimation(0, "go", false);
    EXPECT_FLOAT_EQ(node->getPose().world[1].a, 2);
    // This lands exactly on the key's time, which must already count as reached.
    node->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPose().world[1].a, 1);
}

TEST_F(SlotTimelines, EveryPartOfAVersion42FileIsReadAndOnlyWhatIsNotDrawnIsNoted) {
    // Constraints and their keys, dark colours, multiply and screen,
    // clipping and sequences are all read; of them only the dark colour of a
    // multiply or screen slot is not drawn, noted once for both.
    const std::string json = R"({"skeleton": {"spine": "4.2.1"}, "bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
        "ik": [{"name": "k", "bones": ["b"], "target": "root"}], "physics": [{"name": "p", "bone": "b"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "walk", "dark": "000000", "blend": "multiply"},
                  {"name": "t", "bone": "root", "attachment": "clip", "dark": "111111", "blend": "screen"}],
        "skins": [{"name": "default", "attachments": {
            "s": {"walk": {"width": 4, "height": 4, "sequence": {"count": 3, "start": 1, "digits": 2, "setup": 1}}},
            "t": {"clip": {"type": "clipping", "end": "s", "vertexCount": 3, "vertices": [0, 0, 1, 0, 1, 1]},
                  "clip2": {"type": "clipping", "vertexCount": 3, "vertices": [0, 0, 1, 0, 1, 1]}}}}],
        "animations": {"go": {"ik": {"k": [{"time": 2.5}]}, "physics": {"p": {"mix": [{"time": 0.5}]}},
            "slots": {"s": {"rgba2": [{"light": "ffffffff", "dark": "000000"}]}},
            "attachments": {"default": {"s": {"walk": {"sequence": [{"time": 0.5, "index": 2}]}}}}}}})";
    // The sequence's frames: "walk" + (start 1 + i) in two digits.
    Ref<SkeletonData> data = readJson(json, "p.png\nsize: 64, 64\nwalk01\n  bounds: 0, 0, 4, 4\n"
                                            "walk02\n  bounds: 4, 0, 4, 4\nwalk03\n  bounds: 8, 0, 4, 4\n");
    ASSERT_TRUE(data) << allLines();
    ASSERT_EQ(logLines().size(), 1u) << allLines();
    EXPECT_TRUE(logged({"dark colours of multiply and screen slots are not drawn"})) << allLines();
    const Animation* go = data->findAnimation("go");
    EXPECT_EQ(go->ikTimelines.size(), 1u);
    EXPECT_EQ(go->physicsTimelines.size(), 1u);
    EXPECT_EQ(go->sequenceTimelines.size(), 1u);
    // The constraint keys count for the duration.
    EXPECT_FLOAT_EQ(go->duration, 2.5f);
}

} // namespace
