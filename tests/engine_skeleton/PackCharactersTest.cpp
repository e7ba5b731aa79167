// The five Find Me characters of the content pack, loaded through the runtime
// at the scales the game uses and played to the end of every animation: their
// events in order with the gaps the game's moves rely on, the monkey's hands
// meeting over its head at the catch, the fish leaping clear of the water,
// and every vertex finite. The frog's 3.8 fixture poses like its 4.2 export.
#include "SkeletonTestSupport.h"

#include <algorithm>
#include <map>

namespace {

using namespace skeletontest;

constexpr float kLastingSlack = 0.1f;  // seconds a gap may differ by

// At H 800 the monkey loads at 800 / 1024 = 0.78125, the chameleon at 800 / 768, about 1.04.
struct Character {
    const char* folder;
    float heightsPerUnit;  // scale = H / this
};
// The order matters: the tests below take the monkey as 0, the fish as 2 and the frog as 3. Each
// folder also needs an entry in the animations map, whose at() throws on a missing key.
const Character kCharacters[] = {
    {"monkey", 1024}, {"chameleon", 768}, {"fish", 2048}, {"frog", 1536}, {"kangaroo", 768},
};

// The time is the entry's track time when the listener was called.
struct Heard {
    std::string name;
    float time;
};

class PackCharacters : public SkeletonTest {
protected:
    // The monkey's skeleton stands for the whole pack. GTEST_SKIP returns from here, so without it
    // no test body runs, the frog fixture's included, although that one reads from another root.
    void SetUp() override {
        SkeletonTest::SetUp();
        const std::filesystem::path pack = std::filesystem::path(LETTROVA_ASSETS) / "assets_common";
        if (!std::filesystem::exists(pack / "textures/findAlphabet/monkey/skeleton.json")) {
            GTEST_SKIP() << "no content pack at " << pack;
        }
        FileUtils::get().setContentRoot(pack.string());
    }

    // The paths are relative to the content root given in SetUp. Callers assert the result before
    // they use it.
    Ref<SkeletonNode> load(const Character& c, float H) {
        const std::string dir = std::string("textures/findAlphabet/") + c.folder + "/";
        return SkeletonNode::create(dir + "skeleton.json", dir + "skeleton.atlas", H / c.heightsPerUnit);
    }

    // Plays the animation once from its start, frame by frame, calling
    // `each` after every frame; gives the events with their track times.
    std::vector<Heard> play(SkeletonNode& node, const std::string& name,
                            const std::function<void(float time)>& each = {}) {
        std::vector<Heard> heard;
        Ref<TrackEntry> entry = node.setAnimation(0, name, false);
        entry->setEventListener([&heard](TrackEntry& e, const SkeletonEvent& ev) {
            heard.push_back({ev.name, e.getTrackTime()});
        });
        const float duration = entry->getDuration();
        // Each pass updates first and then adds to t, so the playing stops between one and two
        // frames past the end, and an event on the last key is still reached.
        for (float t = 0; t <= duration + kFrame; t += kFrame) {
            node.update(kFrame);
            // Called after the update, so the pose at time 0 is not seen.
            if (each) each(entry->getTrackTime());
        }
        return heard;
    }
};

// Gives the first event of that name. A missing one records a failure and returns -1000, so the
// test fails whatever the caller's gap then works out to.
float timeOf(const std::vector<Heard>& heard, const std::string& name) {
    for (const auto& h : heard) {
        if (h.name == name) return h.time;
    }
    ADD_FAILURE() << "no event " << name;
    return -1000;
}

// Keeps order and repeats, so comparing with an exact list also catches an extra or doubled event.
std::vector<std::string> namesOf(const std::vector<Heard>& heard) {
    std::vector<std::string> names;
    for (const auto& h : heard) names.push_back(h.name);
    return names;
}

TEST_F(PackCharacters, EveryAnimationPlaysToItsEndWithFiniteVertices) {
    const std::map<std::string, std::vector<std::string>> animations = {
        {"monkey", {"sit", "jump_down", "have_fun", "catch"}}, {"chameleon", {"idle", "eat"}},
        {"fish", {"idle", "jump", "dive"}}, {"frog", {"idle", "jump"}}, {"kangaroo", {"jump", "idle", "stand_on_tail"}},
    };
    for (const float H : {800.0f, 540.0f}) {
        for (const Character& c : kCharacters) {
            SCOPED_TRACE(std::string(c.folder) + " at H " + std::to_string(static_cast<int>(H)));
            Ref<SkeletonNode> node = load(c, H);
            ASSERT_TRUE(node) << allLines();
            for (const std::string& name : animations.at(c.folder)) {
                SCOPED_TRACE(name);
                ASSERT_TRUE(node->hasAnimation(name));
                // Gathered into one flag, so a broken animation fails once rather than once per
                // number.
                bool finite = true;
                play(*node, name, [&](float) {
                    for (const float v : allVertices(*node)) finite = finite && std::isfinite(v);
                });
                EXPECT_TRUE(finite);
                // With no vertices at all the loop above would leave the flag true.
                EXPECT_FALSE(allVertices(*node).empty());
            }
        }
    }
}

TEST_F(PackCharacters, EventsComeInOrderWithTheGapsTheGameMovesBy) {
    Ref<SkeletonNode> monkey = load(kCharacters[0], 800);
    Ref<SkeletonNode> fish = load(kCharacters[2], 800);
    Ref<SkeletonNode> frog = load(kCharacters[3], 800);
    ASSERT_TRUE(monkey && fish && frog) << allLines();

    // The same node plays several animations in turn; each play() sets its own on track 0 and
    // collects into a new list.
    const auto down = play(*monkey, "jump_down");
    EXPECT_EQ(namesOf(down), (std::vector<std::string>{"jump_down_1", "jump_down_3"}));
    EXPECT_GE(timeOf(down, "jump_down_3") - timeOf(down, "jump_down_1"), 0.5f) << "answers unlock after the landing";

    const auto caught = play(*monkey, "catch");
    EXPECT_EQ(namesOf(caught), (std::vector<std::string>{"catch_1", "catch_2", "catch_4"}));
    EXPECT_NEAR(timeOf(caught, "catch_2") - timeOf(caught, "catch_1"), 0.5f, kLastingSlack) << "the rise to the apple";

    const auto leap = play(*fish, "jump");
    EXPECT_EQ(namesOf(leap), (std::vector<std::string>{"jump1", "jump2"}));
    EXPECT_NEAR(timeOf(leap, "jump2") - timeOf(leap, "jump1"), 1.0f, kLastingSlack) << "the straight move between them";
    EXPECT_FALSE(play(*fish, "dive").empty()) << "the dive has an event";

    const auto hop = play(*frog, "jump");
    // Fatal, because front() needs at least one event.
    ASSERT_FALSE(hop.empty());
    // Measured from the start of the animation, so the first event must fall between 0.30 and 0.40
    // s.
    EXPECT_NEAR(hop.front().time, 0.35f, 0.05f) << "the on-the-spot hop lasts 0.35 s";
}

TEST_F(PackCharacters, TheMonkeysHandsMeetOverItsSeatAtTheCatch) {
    for (const float H : {800.0f, 540.0f}) {
        SCOPED_TRACE(H);
        Ref<SkeletonNode> monkey = load(kCharacters[0], H);
        ASSERT_TRUE(monkey) << allLines();
        Vec2 left, right;
        Ref<TrackEntry> entry = monkey->setAnimation(0, "catch", false);
        bool seen = false;
        // Stepped by hand instead of through play(), because the hands must be read when the event
        // fires, not after the frame. Setting "seen" also ends the loop, so the rest of the
        // animation isn't played.
        entry->setEventListener([&](TrackEntry&, const SkeletonEvent& ev) {
            if (ev.name != "catch_2") return;
            left = monkey->findSlot("hand1_3").center();
            right = monkey->findSlot("hand1_6").center();
            seen = true;
        });
        for (float t = 0; t <= entry->getDuration() + kFrame && !seen; t += kFrame) monkey->update(kFrame);
        ASSERT_TRUE(seen);
        // At H 800 the centres may be 96 apart, at 540 about 65.
        EXPECT_LE(std::hypot(left.x - right.x, left.y - right.y), 0.12f * H);
        // About half an apple below the node's origin: the apple the game rests on them stays where it hung.
        const float higher = std::max(left.y, right.y);
        // With the next line this keeps the upper hand between 0.05 and 0.12 of H below the
        // origin: at H 800, between -96 and -40.
        EXPECT_LT(higher, -0.05f * H);
        EXPECT_GT(higher, -0.12f * H);
    }
}

TEST_F(PackCharacters, TheFishLeapsWhollyClearOfItsOrigin) {
    for (const float H : {800.0f, 540.0f}) {
        SCOPED_TRACE(H);
        Ref<SkeletonNode> fish = load(kCharacters[2], H);
        ASSERT_TRUE(fish) << allLines();
        // Starts far below any real value, so the first frame replaces it.
        float highestLowest = -1e9f;  // the fish's lowest point, at its highest
        play(*fish, "jump", [&](float) {
            const std::vector<float> v = allVertices(*fish);
            float lowest = 1e9f;
            // The list holds x and y in turn, so the odd places are the heights.
            for (std::size_t i = 1; i < v.size(); i += 2) lowest = std::min(lowest, v[i]);
            // The minimum within a frame, then the maximum over frames: lowest points of -50, 300
            // and 120 give 300.
            highestLowest = std::max(highestLowest, lowest);
        });
        // At H 800 some frame must have every vertex above 280, at 540 above 189.
        EXPECT_GT(highestLowest, 0.35f * H);
    }
}

TEST_F(PackCharacters, TheFrogFixturePosesAlikeInBothVersions) {
    // Replaces the pack's root that SetUp has set; the paths below are relative to the fixtures.
    FileUtils::get().setContentRoot(LETTROVA_SKELETON_PACK_FIXTURES);
    Ref<SkeletonNode> old = SkeletonNode::create("frog/skeleton-3.8.json", "frog/skeleton-3.8.atlas", 0.5f);
    Ref<SkeletonNode> current = SkeletonNode::create("frog/skeleton.json", "frog/skeleton.atlas", 0.5f);
    ASSERT_TRUE(old && current) << allLines();
    for (const char* name : {"idle", "jump"}) {
        SCOPED_TRACE(name);
        old->setAnimation(0, name, false);
        current->setAnimation(0, name, false);
        // Compares before updating, so the first comparison is at time 0, and steps both nodes
        // alike to keep them at the same time.
        for (float t = 0; t <= current->getCurrent()->getDuration(); t += 0.05f) {
            const std::vector<float> a = allVertices(*old), b = allVertices(*current);
            // The sizes must match before one index can serve both lists.
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 0.01f) << "t " << t << ", value " << i;
            old->update(0.05f);
            current->update(0.05f);
        }
    }
}

} // namespace
