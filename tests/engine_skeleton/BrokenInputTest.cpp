// Damaged skeleton files and atlases: each gives a log line and no crash,
// and either the whole file is refused or just the damaged part is skipped
// (or given its default) while the rest loads.
#include "SkeletonTestSupport.h"

#include <functional>

namespace {

using namespace skeletontest;

// Feeds damaged skeleton and atlas text to the loader and checks both the outcome and the log line
// that explains it. Most cases start from a known good text and swap one fragment through the
// replaced helper. The result goes to readJson, then the log is matched, and for files that still
// load the data is inspected and a node is posed from it. The tests share the fixture's log, so
// table-driven loops clear it before each case. The last two tests leave readJson aside and go
// through real files or the atlas parser.
class BrokenInput : public SkeletonTest {};

// A small skeleton that loads without a single log line; the cases below
// break one piece of it each.
const std::string kGood = R"({"skeleton": {"spine": "4.2.43"},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 4}, {"name": "hand", "parent": "arm", "x": 2}],
  "slots": [{"name": "s", "bone": "arm", "attachment": "m"}, {"name": "t", "bone": "hand", "attachment": "r"}],
  "skins": [{"name": "default", "attachments": {
    "s": {"m": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2],
                "vertices": [1, 0, 1, 1, 1,  1, 1, 2, 1, 1,  2, 1, 0, 1, 0.5, 2, 1, 1, 0.5]}},
    "t": {"r": {"width": 4, "height": 4}, "r2": {"width": 2, "height": 2}}}}],
  "events": {"pop": {}},
  "animations": {"a": {
    "bones": {"arm": {"rotate": [{"value": 0}, {"time": 0.5, "value": 10}, {"time": 1, "value": 0}]}},
    "slots": {"t": {"attachment": [{"time": 0.5, "name": "r2"}]}},
    "drawOrder": [{"time": 0.2, "offsets": [{"slot": "s", "offset": 1}]}],
    "events": [{"time": 0.3, "name": "pop"}]}}})";

// Swaps just the first occurrence of the fragment, so a case's text must be long enough to hit the
// intended place: "bones": [ finds the bone list, while the animation's "bones": { needs its own
// spelling. Later repeats stay as they are.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // A fragment that no longer matches, say after an edit to the good text, would leave the file
    // undamaged and the case testing nothing. The failure is recorded instead.
    if (at == std::string::npos) {
        // ADD_FAILURE and not a fatal assertion, because googletest's fatal ones return void and
        // this function returns a string. The caller therefore still runs, with the unchanged
        // text.
        ADD_FAILURE() << "the case's text is not in the file: " << from;
        return text;
    }
    return text.replace(at, from.size(), to);
}

// The baseline for the two tests that damage kGood: if the untouched text already logged
// something, a matching line there would prove nothing about the damage.
TEST_F(BrokenInput, TheGoodFileLoadsQuietly) {
    Ref<SkeletonData> data = readJson(kGood);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->slots.size(), 2u);
    ASSERT_TRUE(data->findAnimation("a"));
    // The duration is the time of the latest key in any timeline: the rotate keys end at 1, after
    // the draw order at 0.2, the event at 0.3 and the attachment at 0.5.
    EXPECT_FLOAT_EQ(data->findAnimation("a")->duration, 1);
    EXPECT_TRUE(logLines().empty()) << allLines();
}

// Covers faults that leave nothing to draw on: readJson must return null and not a partly filled
// skeleton.
TEST_F(BrokenInput, FilesThatCannotBeUsedAreRefusedWithALogLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string logFragment;
    };
    // Each text is broken so that the named check is the one reached. The skins case also sets the
    // version to 3.8.99, which passes the version check, and parks the old list under "x" to keep
    // the JSON valid. In the last case only the root loses its name, yet no bone is left: arm then
    // has an unknown parent, and hand depends on arm.
    const Case cases[] = {
        {"truncated", kGood.substr(0, kGood.size() / 2), "not a JSON object"},
        {"not an object", "[1, 2, 3]", "not a JSON object"},
        {"NaN, which JSON has not", replaced(kGood, R"("x": 4})", R"("x": NaN})"), "not a JSON object"},
        {"empty", "", "not a JSON object"},
        {"no version", replaced(kGood, R"("spine": "4.2.43")", R"("hash": "x")"), "no version"},
        {"version 3.7", replaced(kGood, "4.2.43", "3.7.94"), "version \"3.7.94\" is not read"},
        {"version 4.3", replaced(kGood, "4.2.43", "4.3.01"), "version \"4.3.01\" is not read"},
        {"a version that is no number", replaced(kGood, "4.2.43", "four"), "version \"four\" is not read"},
        {"the version as a number", replaced(kGood, R"("4.2.43")", "4.2"), "no version"},
        {"skins as an object, as before 3.8", replaced(replaced(kGood, "4.2.43", "3.8.99"), R"("skins": [)", R"("skins": {"default": {}}, "x": [)"),
         "skins are an object"},
        {"bones of the wrong type", replaced(kGood, R"("bones": [)", R"("bones": 5, "old": [)"), "no list of bones"},
        {"no usable bone", replaced(kGood, R"({"name": "root"}, )", R"({"name": 4}, )"), "no usable bone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same fragment, such as "not a JSON object", so a line left from
        // the previous case would satisfy the check below.
        forgetLog();
        EXPECT_FALSE(readJson(c.text));
        EXPECT_TRUE(logged({"test.json", c.logFragment})) << allLines();
    }
}

// The counterpart to the refusals above: here the file must load. Each case checks that the damage
// went no further than its own part, or than the parts that depend on it.
TEST_F(BrokenInput, DamagedPartsAreSkippedOrDefaultedAndTheRestLoads) {
    using Check = std::function<void(const SkeletonData&)>;
    // One swap in kGood, the log text it must cause, and a check of the loaded data. The swap is
    // made when the case runs, so a fragment that is not found is reported under that case's name.
    struct Case {
        const char* name;
        std::string from, to;
        std::string logFragment;
        Check check;
    };
    // The limits follow from kGood's numbers. Its mesh has six uv values, so three vertices and
    // valid triangle indices 0 to 2. A weighted vertex is a bone count, then bone index, x, y and
    // weight for each bone; cutting one number leaves the third vertex with 7 of the 8 its two
    // bones need. 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38. Slot
    // indices in the checks follow the file: 0 is "s", 1 is "t".
    const Case cases[] = {
        {"a number of the wrong type", R"("x": 4})", R"("x": "four"})", "bone 'arm': 'x' is not a usable number; 0",
         [](const SkeletonData& d) { EXPECT_FLOAT_EQ(d.bones[1].setup.x, 0); }},
        {"a number too large for a float", R"("x": 4})", R"("x": 1e39})", "'x' is not a usable number",
         [](const SkeletonData& d) { EXPECT_FLOAT_EQ(d.bones[1].setup.x, 0); }},
        {"an unknown parent", R"("parent": "root", "x": 4)", R"("parent": "nobody", "x": 4)",
         "bone 'arm': its parent is unknown or comes after it; bone skipped",
         // The arm goes, and with it the hand below it and both slots.
         [](const SkeletonData& d) {
             EXPECT_EQ(d.bones.size(), 1u);
             EXPECT_TRUE(d.slots.empty());
         }},
        {"a parent that comes later", R"("parent": "root", "x": 4)", R"("parent": "hand", "x": 4)",
         "its parent is unknown or comes after it", [](const SkeletonData& d) { EXPECT_EQ(d.findBone("arm"), -1); }},
        {"a triangle index out of range", R"("triangles": [0, 1, 2])", R"("triangles": [0, 1, 3])",
         "mesh 'm': triangle index 3 is out of range (3 vertices); skipped",
         [](const SkeletonData& d) { EXPECT_FALSE(d.findAttachment(0, "m")); }},
        {"a triangle count that is no whole triangle", R"("triangles": [0, 1, 2])", R"("triangles": [0, 1])",
         "are not whole triangles", [](const SkeletonData& d) { EXPECT_FALSE(d.findAttachment(0, "m")); }},
        {"a weight's bone index out of range", R"("vertices": [1, 0, 1, 1,)", R"("vertices": [1, 9, 1, 1,)",
         "names bone 9 of 3", [](const SkeletonData& d) { EXPECT_FALSE(d.findAttachment(0, "m")); }},
        {"weighted vertices cut short", R"(2, 1, 1, 0.5]}},)", R"(2, 1, 1]}},)", "cut short or malformed",
         [](const SkeletonData& d) { EXPECT_FALSE(d.findAttachment(0, "m")); }},
        {"keys out of order", R"({"time": 0.5, "value": 10}, {"time": 1, "value": 0})",
         R"({"time": 0.5, "value": 10}, {"time": 0.25, "value": 0})", "a key at 0.25 s comes after one at 0.5 s; key skipped",
         [](const SkeletonData& d) {
             const auto& keys = d.findAnimation("a")->boneTimelines.at(0).keys;
             // Three keys are written at 0, 0.5 and 0.25 s. The last goes back in time and is
             // dropped, while the two before it stay, so the times that remain still rise.
             EXPECT_EQ(keys.getFrameCount(), 2);
         }},
        {"a key value too large", R"({"time": 0.5, "value": 10})", R"({"time": 0.5, "value": 1e39})",
         "angle is not a number; key skipped",
         [](const SkeletonData& d) { EXPECT_EQ(d.findAnimation("a")->boneTimelines.at(0).keys.getFrameCount(), 2); }},
        {"an unknown event in a timeline", R"("name": "pop")", R"("name": "bang")", "an unknown event 'bang'; key skipped",
         [](const SkeletonData& d) { EXPECT_TRUE(d.findAnimation("a")->events.empty()); }},
        {"an unknown slot in a timeline", R"("slots": {"t": {"attachment")", R"("slots": {"u": {"attachment")",
         "timelines of an unknown slot 'u'; skipped",
         [](const SkeletonData& d) { EXPECT_TRUE(d.findAnimation("a")->attachmentTimelines.empty()); }},
        {"an unknown bone in a timeline", R"("bones": {"arm": {"rotate")", R"("bones": {"leg": {"rotate")",
         "timelines of an unknown bone 'leg'", [](const SkeletonData& d) { EXPECT_TRUE(d.findAnimation("a")->boneTimelines.empty()); }},
        {"an unknown attachment in a timeline", R"("name": "r2"}]}})", R"("name": "r3"}]}})",
         "no attachment 'r3' in the skin; key skipped",
         [](const SkeletonData& d) { EXPECT_TRUE(d.findAnimation("a")->attachmentTimelines.empty()); }},
        {"an unknown slot in the draw order", R"([{"slot": "s", "offset": 1}])", R"([{"slot": "q", "offset": 1}])",
         "an entry naming an unknown slot", [](const SkeletonData& d) {
             // The key stays, with the setup order.
             EXPECT_EQ(d.findAnimation("a")->drawOrderTimelines.at(0).orders.at(0), (std::vector<int>{0, 1}));
         }},
        {"a draw-order move out of range", R"([{"slot": "s", "offset": 1}])", R"([{"slot": "s", "offset": 5}])",
         "slot 's' cannot move by 5; key skipped",
         [](const SkeletonData& d) { EXPECT_TRUE(d.findAnimation("a")->drawOrderTimelines.empty()); }},
        {"a slot on an unknown bone", R"({"name": "s", "bone": "arm")", R"({"name": "s", "bone": "leg")",
         "slot 's': its bone is unknown; slot skipped", [](const SkeletonData& d) { EXPECT_EQ(d.slots.size(), 1u); }},
        {"an unknown blend", R"("attachment": "r"})", R"("attachment": "r", "blend": "lighten"})",
         "slot 't': an unknown blend; normal is used",
         [](const SkeletonData& d) { EXPECT_EQ(d.slots[1].blend, SlotBlend::Normal); }},
        {"a colour that is no colour", R"("attachment": "r"})", R"("attachment": "r", "color": "ff00zz"})",
         "slot 't': 'color' is not a hex colour; white is used",
         [](const SkeletonData& d) { EXPECT_EQ(d.slots[1].color, SkeletonColor{}); }},
        {"an unknown attachment type", R"("r2": {"width": 2)", R"("r2": {"type": "sprite", "width": 2)",
         "unknown type 'sprite'; skipped", [](const SkeletonData& d) { EXPECT_FALSE(d.findAttachment(1, "r2")); }},
        {"a linked mesh without its parent", R"("r2": {"width": 2, "height": 2})",
         R"("r2": {"width": 2, "height": 2}, "l": {"type": "linkedmesh", "parent": "none"})",
         "linked mesh 'l': no mesh 'none' in skin 'default'", [](const SkeletonData& d) { EXPECT_FALSE(d.findAttachment(1, "l")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetLog();
        Ref<SkeletonData> data = readJson(replaced(kGood, c.from, c.to));
        // Fatal on purpose: the check and the node below both use the data, and a null here would
        // crash the run instead of failing one case.
        ASSERT_TRUE(data) << allLines();
        EXPECT_TRUE(logged({"test.json", c.logFragment})) << allLines();
        c.check(*data);
        // Whatever was skipped, every animation poses to finite vertices.
        Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
        // A case may cost the file its animation, as when the arm is skipped and its timelines
        // lose their bone. The node is then posed from its setup values alone.
        if (data->findAnimation("a")) node->setAnimation(0, "a", true);
        // 0.6 s lies past the draw-order, event and attachment keys at 0.2, 0.3 and 0.5, and
        // between the rotate keys at 0.5 and 1, so one step runs over every timeline that
        // survived.
        node->update(0.6f);
        for (const float v : allVertices(*node)) ASSERT_TRUE(std::isfinite(v));
    }
}

// The limits are inclusive: 10,000 bones load and 10,001 do not. Each oversized file goes just
// past one limit, so the refusal can be tied to it.
TEST_F(BrokenInput, FilesPastTheSizeLimitsAreRefusedWithOneLineEach) {
    // A chain of bones, a row of slots or of constraints, or bounding boxes
    // that declare more vertices than a skeleton may have in all.
    auto many = [](int count, const std::function<std::string(int)>& item) {
        std::string out;
        for (int i = 0; i < count; ++i) out += (i ? "," : "") + item(i);
        return out;
    };
    // The rest goes straight after the bone list's closing bracket, so it must be empty or begin
    // with a comma.
    auto file = [](const std::string& bones, const std::string& rest) {
        return R"({"skeleton": {"spine": "4.2.43"}, "bones": [)" + bones + "]" + rest + "}";
    };
    const std::string root = R"({"name": "b0"})";
    // Each bone hangs from the one before it: i = 2 gives "b2" with parent "b1". Parents thus come
    // first, as the reader demands, and the hierarchy is as deep as it is long.
    auto chain = [&](int i) { return i == 0 ? root : R"({"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"("})"; };
    // 16 boxes of 65,536 vertices make 1,048,576, while 15 would make 983,040 and stay under the
    // million. The vertex lists are empty, so it is the declared count that must trigger the
    // refusal.
    const std::string boxes = R"(, "slots": [{"name": "s", "bone": "b0"}], "skins": [{"name": "default", "attachments": {"s": {)" +
                              many(16, [](int i) { return R"("box)" + std::to_string(i) + R"(": {"type": "boundingbox", "vertexCount": 65536, "vertices": []})"; }) +
                              "}}}]";
    struct Case {
        const char* name;
        std::string text;
        std::string logFragment;
    };
    // The limit on constraints is for all kinds together: 5,000 ik and 5,001 transform entries are
    // each well below 10,000, but their sum is one too many.
    const Case cases[] = {
        {"10,001 bones", file(many(10001, chain), ""), "10001 bones, more than 10000; not loaded"},
        {"10,001 slots", file(root, R"(, "slots": [)" + many(10001, [](int i) {
             return R"({"name": "s)" + std::to_string(i) + R"(", "bone": "b0"})"; }) + "]"),
         "10001 slots, more than 10000; not loaded"},
        {"10,001 constraints", file(root, R"(, "ik": [)" + many(5000, [](int) { return std::string("{}"); }) +
                                              R"(], "transform": [)" + many(5001, [](int) { return std::string("{}"); }) + "]"),
         "10001 constraints, more than 10000; not loaded"},
        {"1,048,576 vertices", file(root, boxes), "1048576 vertices, more than 1000000; not loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetLog();
        EXPECT_FALSE(readJson(c.text));
        // Exactly one line, even though the constraints are empty objects and the boxes lack their
        // vertices: the file has to be refused before its entries are complained about one by one.
        ASSERT_EQ(logLines().size(), 1u) << allLines();
        EXPECT_TRUE(logged({"test.json", c.logFragment})) << allLines();
    }
    // Just within the limits, a file loads.
    forgetLog();
    // Guards the other side of the limit, so a comparison that refuses 10,000 itself would fail
    // here.
    EXPECT_TRUE(readJson(file(many(10000, chain), ""))) << allLines();
}

// Uses a skeleton of its own, since kGood has no constraints. Damage to a constraint or its keys
// must leave the file loadable and the node able to pose over many frames.
TEST_F(BrokenInput, DamagedConstraintsAndTheirKeysAreSkippedAndTheRestPoses) {
    // Two bones and a target, with one constraint of each kind and keys for each.
    const std::string good = R"({"skeleton": {"spine": "4.2.43"},
      "bones": [{"name": "root"}, {"name": "a", "parent": "root", "length": 5}, {"name": "b", "parent": "a", "x": 5},
                {"name": "t", "parent": "root", "x": 8, "y": 3}],
      "slots": [{"name": "s", "bone": "b", "attachment": "r"}, {"name": "p", "bone": "root", "attachment": "line"}],
      "ik": [{"name": "k", "order": 0, "bones": ["a", "b"], "target": "t"}],
      "transform": [{"name": "x", "order": 1, "bones": ["b"], "target": "t", "mixRotate": 0.5}],
      "path": [{"name": "q", "order": 2, "bones": ["b"], "target": "p", "rotateMode": "chain"}],
      "physics": [{"name": "f", "order": 3, "bone": "b", "x": 1}],
      "skins": [{"name": "default", "attachments": {"s": {"r": {"width": 2, "height": 2, "sequence": {"count": 2}}},
        "p": {"line": {"type": "path", "lengths": [10], "vertexCount": 6, "vertices": [-1, 0, 0, 0, 3, 1, 7, 1, 10, 0, 11, 0]}}}}],
      "animations": {"a": {"ik": {"k": [{"mix": 0.5}, {"time": 1, "mix": 1}]},
        "transform": {"x": [{"mixRotate": 1}, {"time": 1, "mixRotate": 0}]},
        "path": {"q": {"position": [{"value": 0.1}, {"time": 1, "value": 0.9}]}},
        "physics": {"f": {"mix": [{"value": 1}, {"time": 1, "value": 0.5}]}},
        "attachments": {"default": {"s": {"r": {"sequence": [{"mode": "loop", "delay": 0.1}]}}}}}}})";
    forgetLog();
    // The undamaged text has to load without a log line first; otherwise a line found later could
    // not be put down to the damage.
    ASSERT_TRUE(readJson(good));
    ASSERT_TRUE(logLines().empty()) << allLines();
    using Check = std::function<void(const SkeletonData&)>;
    struct Case {
        const char* name;
        std::string from, to;
        std::string logFragment;
        Check check;
    };
    // A fragment that spans two lines includes the line break and the indentation of the good
    // text, so reindenting one without the other breaks the match. In the repeated-name case the
    // new "x" is put in front, and one of the two must remain. The unknown rotate mode keeps its
    // constraint and falls back to Tangent. The last two cases have empty checks: their proof is
    // the log line and the posing below.
    const Case cases[] = {
        {"an IK target that is not a bone", R"("target": "t"}],
      "transform")", R"("target": "u"}],
      "transform")", "ik constraint 'k': its target is not a known bone; skipped",
         [](const SkeletonData& d) { EXPECT_TRUE(d.ik.empty()); }},
        {"an IK target below its own bones", R"(["a", "b"], "target": "t")", R"(["a"], "target": "b")",
         "its target is one of its bones or below them", [](const SkeletonData& d) { EXPECT_TRUE(d.ik.empty()); }},
        {"an IK of three bones", R"(["a", "b"], "target")", R"(["root", "a", "b"], "target")", "3 bones, where one or two",
         [](const SkeletonData& d) { EXPECT_TRUE(d.ik.empty()); }},
        {"an IK whose second bone is no child of its first", R"(["a", "b"], "target")", R"(["b", "a"], "target")",
         "its second bone is not a child of its first", [](const SkeletonData& d) { EXPECT_TRUE(d.ik.empty()); }},
        {"a constraint named again", R"("transform": [{)", R"("transform": [{"name": "x", "bones": ["a"], "target": "t"}, {)",
         "a transform constraint named 'x' again; skipped", [](const SkeletonData& d) { EXPECT_EQ(d.transforms.size(), 1u); }},
        {"a path whose target is no slot", R"("target": "p", "rotateMode")", R"("target": "z", "rotateMode")",
         "its target is not a known slot", [](const SkeletonData& d) { EXPECT_TRUE(d.paths.empty()); }},
        {"an unknown rotate mode", R"("rotateMode": "chain")", R"("rotateMode": "spin")", "unknown rotateMode 'spin'",
         [](const SkeletonData& d) { EXPECT_EQ(d.paths.at(0).rotateMode, PathRotateMode::Tangent); }},
        {"physics on an unknown bone", R"("bone": "b", "x": 1)", R"("bone": "c", "x": 1)", "its bone is not a known bone",
         [](const SkeletonData& d) { EXPECT_TRUE(d.physics.empty()); }},
        {"keys of an unknown constraint", R"("ik": {"k": [)", R"("ik": {"j": [)", "ik constraint 'j': not a known constraint",
         [](const SkeletonData& d) { EXPECT_TRUE(d.findAnimation("a")->ikTimelines.empty()); }},
        {"a path timeline of another name", R"("path": {"q": {"position")", R"("path": {"q": {"where")",
         "not a path timeline", [](const SkeletonData& d) { EXPECT_TRUE(d.findAnimation("a")->pathTimelines.empty()); }},
        {"a sequence key of an unknown mode", R"([{"mode": "loop", "delay": 0.1}])", R"([{"mode": "spin", "delay": 0.1}])",
         "a key with an unknown mode", [](const SkeletonData& d) { EXPECT_TRUE(d.findAnimation("a")->sequenceTimelines.empty()); }},
        {"a sequence of no frames", R"("sequence": {"count": 2})", R"("sequence": {"count": 0})",
         "its sequence cannot be read; one picture is shown", [](const SkeletonData&) {}},
        {"a path of too few lengths", R"("lengths": [10])", R"("lengths": [])", "too few lengths; it moves no bones",
         [](const SkeletonData&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetLog();
        Ref<SkeletonData> data = readJson(replaced(good, c.from, c.to));
        ASSERT_TRUE(data) << allLines();
        EXPECT_TRUE(logged({"test.json", c.logFragment})) << allLines();
        c.check(*data);
        Ref<SkeletonNode> node = SkeletonNode::createWithData(data);
        node->setAnimation(0, "a", true);
        // Forty updates and not one, because physics carries its state from frame to frame and a
        // bad value may take several steps to reach the vertices.
        for (int i = 0; i < 40; ++i) node->update(kFrame);
        for (const float v : allVertices(*node)) ASSERT_TRUE(std::isfinite(v));
    }
}

// Goes through SkeletonNode::create with files on disk, so that path handling and the matching of
// atlas regions to attachments are covered too.
TEST_F(BrokenInput, MissingFilesAndBadAtlasPagesAndRegions) {
    // Comes before the first write, as the relative paths below are used both for writing and for
    // loading.
    useTempRoot();
    // Gives slot "t" an "r3" attachment as well, so the region on the page outside the folder has
    // something in the skeleton that asks for it.
    const std::string json = replaced(kGood, R"("r2": {"width": 2, "height": 2})",
                                      R"("r2": {"width": 2, "height": 2}, "r3": {"width": 2, "height": 2})");
    writeFile("c/skeleton.json", json);
    // Three pages, each bad in its own way: a plain name whose picture is never written, a name
    // that climbs out of the folder, and a size of 100,000 a side. Region r2 starts at 60 and is 8
    // wide, so it ends at 68 on a page of 64.
    writeFile("c/skeleton.atlas", "\noutside.png\nsize: 64, 64\nr\n  rotate: false\n  xy: 2, 2\n  size: 4, 4\n"
                                  "r2\n  xy: 60, 60\n  size: 8, 8\n\n../x.png\nsize: 8, 8\nr3\n  bounds: 0, 0, 2, 2\n\n"
                                  "huge.png\nsize: 100000, 100000\nm\n  bounds: 0, 0, 2, 2\n");
    // One file is missing at a time, and either is enough for a null node. The log need not be
    // cleared between the two, as each expected line names its own path.
    EXPECT_FALSE(SkeletonNode::create("c/missing.json", "c/skeleton.atlas", 1));
    EXPECT_TRUE(logged({"c/missing.json cannot be read; not loaded"})) << allLines();
    EXPECT_FALSE(SkeletonNode::create("c/skeleton.json", "c/missing.atlas", 1));
    EXPECT_TRUE(logged({"the atlas c/missing.atlas cannot be read; not loaded"})) << allLines();

    Ref<SkeletonNode> node = SkeletonNode::create("c/skeleton.json", "c/skeleton.atlas", 1);
    // Atlas damage alone does not stop the node from being made, even with no page usable. The
    // assertion is fatal because the slots are read through the node below.
    ASSERT_TRUE(node) << allLines();
    EXPECT_TRUE(logged({"c/skeleton.atlas", "page '../x.png' is not a file name inside the atlas's folder"})) << allLines();
    EXPECT_TRUE(logged({"c/skeleton.atlas", "region 'r2' lies outside its 64x64 page; skipped"})) << allLines();
    EXPECT_TRUE(logged({"c/skeleton.atlas", "100000x100000", "its regions are skipped"})) << allLines();
    EXPECT_TRUE(logged({"c/skeleton.atlas", "page 'c/outside.png' could not be loaded"})) << allLines();
    // Follows from the skipped region: r2 was dropped from the atlas, so the attachment that names
    // it finds no match and the skeleton file gets a line of its own.
    EXPECT_TRUE(logged({"c/skeleton.json", "region 'r2' is not in the atlas; drawn without a picture"})) << allLines();
    // Nothing was looked for outside the atlas's folder.
    EXPECT_FALSE(logged({"x.png"}, "files")) << allLines();
    // The parts without pictures still have their places.
    EXPECT_EQ(node->findSlot("t").vertices.size(), 4u);
    // The shapes come from the skeleton file and not from the pictures: four corners for the
    // region "r" and the mesh's three vertices for "m".
    EXPECT_EQ(node->findSlot("s").vertices.size(), 3u);
}

// Three ways to have no page: no text, blank lines only, and page properties without a page name
// before them. The last must not be taken for a page called "size: 4, 4".
TEST_F(BrokenInput, AtlasTextsThatDeclareNoPageAreRefused) {
    for (const char* text : {"", "\n\n\n", "size: 4, 4\nfilter: Linear, Linear\n"}) {
        SCOPED_TRACE(text);
        forgetLog();
        // The name given here is what the log line must carry. The text is passed straight to the
        // parser, so no such file has to exist.
        SkeletonLoadLog log("bad.atlas");
        EXPECT_FALSE(AtlasReader::parse(text, log));
        EXPECT_TRUE(logged({"bad.atlas", "no page; the atlas is not used"})) << allLines();
    }
}

} // namespace
