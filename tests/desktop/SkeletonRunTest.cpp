// A scene with skeletons in it, run by the script driver: the dump shows each
// skeleton's files, scale, animation, times and the pose's box in the
// window; the trace shows the animations set, their events and completions
// on the game clock.
#include "DesktopTestSupport.h"

#include "desktop/Runner.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/services/FileUtils.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using namespace engine;

// Used by the app and by expectedBounds alike, so both poses have the same size. At a scale of 1,
// bounds that ignored the scale would still match.
constexpr float kScale = 1.5f;
const Vec2 kIdlePlace{100, 60}, kJumpPlace{220, 60};

// Two critters: one idles (looping), one jumps once, mirrored.
class SkeletonApp : public Application {
public:
    // Builds a scene with one layer and the two critters in it. The order of the addChild calls is
    // the order of the children in the dump, and the order of the setAnimation calls is that of
    // the trace, and the tests index both. Missing skeleton files make the launch fail here.
    bool applicationDidFinishLaunching() override {
        Ref<Scene> scene = Scene::create();
        Ref<Layer> layer = Layer::create();
        Ref<SkeletonNode> idle = SkeletonNode::create("critter/skeleton.json", "critter/skeleton.atlas", kScale);
        Ref<SkeletonNode> jump = SkeletonNode::create("critter/skeleton.json", "critter/skeleton.atlas", kScale);
        if (!idle || !jump) return false;
        idle->setPosition(kIdlePlace);
        idle->setAnimation(0, "idle", true);
        jump->setPosition(kJumpPlace);
        // Mirrors the critter about its own origin. The tests pass the same -1 to expectedBounds.
        jump->setScaleX(-1);
        jump->setAnimation(0, "jump", false);
        layer->addChild(idle);
        layer->addChild(jump);
        scene->addChild(layer);
        Director::get().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Gives each test its own temporary folder with a copy of the critter's files. run() writes a
// script there, drives the real desktop entry point with it and hands back what was printed,
// leaving the exit status and the error text in the members.
class SkeletonRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = desktoptest::makeTempDir("skeleton-run");
        // With an empty path the folders below would be created relative to the working directory.
        // A fatal failure in SetUp also keeps the test body from running.
        ASSERT_FALSE(dir.empty());
        std::filesystem::create_directories(dir / "assets/critter");
        for (const char* file : {"skeleton.json", "skeleton.atlas", "skeleton.png"}) {
            std::filesystem::copy_file(std::filesystem::path(LETTROVA_SKELETON_FIXTURES) / "critter-42" / file,
                                       dir / "assets/critter" / file);
        }
    }
    void TearDown() override {
        // The overload with an error code reports a failed removal instead of throwing, so a
        // leftover folder doesn't fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::vector<nlohmann::json> run(const std::string& script) {
        const auto path = dir / "script.txt";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the runner opens it.
        std::ofstream(path) << script;
        std::vector<std::string> args = {"lettrova", "--headless", "--assets", (dir / "assets").string(),
                                         "--data-dir", (dir / "data").string(), "--window", "320x200",
                                         "--script", path.string()};
        // The pointers lead into the strings of args, so args must stay alive and unchanged until
        // runDesktop returns.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        status = lettrova::runDesktop(static_cast<int>(argv.size()), argv.data(),
                                      [] { return std::make_unique<SkeletonApp>(); });
        const std::string out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        // Exceptions are switched off for parsing: a line that is not JSON becomes a discarded
        // value and keeps its place, so the number of lines still matches the number of printing
        // commands.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    std::filesystem::path dir;
    // A value other than 0, so a test that checks the status without a run fails.
    int status = -1;
    std::string err;
};

// The box of a critter's pose, posed here the same way, in the window.
std::vector<float> expectedBounds(const std::string& assets, const char* animation, bool loop, float time,
                                  Vec2 place, float scaleX) {
    // The critter's paths are relative to the content root, so it has to be set before the node is
    // created. The instance is released again below, so this root does not stay behind for later
    // code.
    FileUtils::get().setContentRoot(assets);
    Ref<SkeletonNode> node = SkeletonNode::create("critter/skeleton.json", "critter/skeleton.atlas", kScale);
    if (!node) return {};
    node->setAnimation(0, animation, loop);
    // One step of the whole time replaces the run's many small ones. The pose depends on the track
    // time, so the two agree within the tests' tolerance.
    node->update(time);
    const Rect box = node->getPoseBounds();
    FileUtils::releaseInstance();
    // A scale of -1 swaps the left and right edges, hence the min and the absolute width. A box
    // from -10 to 20 at place 220 gives x0 = 230 and x1 = 200, so it starts at 200 and is 30 wide.
    const float x0 = place.x + box.minX() * scaleX, x1 = place.x + box.maxX() * scaleX;
    return {std::min(x0, x1), place.y + box.minY(), std::fabs(x1 - x0), box.size.height};
}

TEST_F(SkeletonRun, DumpAndTraceShowTheSkeletonsAndTheirAnimations) {
    // Only trace and dump print, one line each, so lines holds the first trace, the dump and the
    // second trace.
    const auto lines = run("frames 1\ntrace\nwait 0.75\ndump\ntrace\n");
    ASSERT_EQ(status, 0) << err;
    ASSERT_EQ(lines.size(), 3u);

    // The animations were set before the first frame.
    std::vector<nlohmann::json> set;
    for (const auto& e : lines[0].at("trace")) {
        if (e.at("kind") == "skeleton" && e.at("op") == "animation") set.push_back(e);
    }
    ASSERT_EQ(set.size(), 2u) << lines[0];
    EXPECT_EQ(set[0].at("op"), "animation");
    EXPECT_EQ(set[0].at("animation"), "idle");
    EXPECT_EQ(set[0].at("loop"), true);
    EXPECT_EQ(set[0].at("skeleton"), "critter/skeleton.json");
    EXPECT_EQ(set[1].at("animation"), "jump");
    // Both nodes use the same skeleton file, so the id is what tells their entries apart.
    EXPECT_NE(set[0].at("id"), set[1].at("id"));

    const auto& layer = lines[1].at("dump").at("children").at(0);
    ASSERT_EQ(layer.at("children").size(), 2u);
    const auto& idle = layer.at("children").at(0);
    const auto& jump = layer.at("children").at(1);
    EXPECT_EQ(idle.at("type"), "SkeletonNode");
    EXPECT_EQ(idle.at("skeleton"), "critter/skeleton.json");
    EXPECT_EQ(idle.at("atlas"), "critter/skeleton.atlas");
    EXPECT_FLOAT_EQ(idle.at("scale").get<float>(), kScale);
    EXPECT_EQ(idle.at("animation"), "idle");
    EXPECT_EQ(idle.at("loop"), true);
    EXPECT_FLOAT_EQ(idle.at("duration").get<float>(), 1.0f);
    // 1 frame, then 45 for three quarters of a second.
    const float time = 46 / 60.0f;
    EXPECT_NEAR(idle.at("trackTime").get<float>(), time, 1e-4);
    EXPECT_EQ(jump.at("animation"), "jump");
    EXPECT_EQ(jump.at("loop"), false);
    EXPECT_FLOAT_EQ(jump.at("duration").get<float>(), 0.8f);

    const std::string assets = (dir / "assets").string();
    const auto idleBox = expectedBounds(assets, "idle", true, time, kIdlePlace, 1);
    // At 46 frames, about 0.767 s, the jump of 0.8 s is still under way, so this compares a pose
    // in motion. It is also why no completion is expected further down.
    const auto jumpBox = expectedBounds(assets, "jump", false, time, kJumpPlace, -1);
    ASSERT_EQ(idleBox.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(idle.at("bounds").at(i).get<float>(), idleBox[i], 1e-3) << i;
        EXPECT_NEAR(jump.at("bounds").at(i).get<float>(), jumpBox[i], 1e-3) << i;
    }

    // Events and completions come on the game clock, in order: the idle's
    // events at 0 and 0.5 s, the jump's at 0.2 s.
    std::vector<std::string> heard;
    // A trace holds only what came after the one before it. Otherwise the idle's start event would
    // be heard twice here.
    for (const auto* trace : {&lines[0].at("trace"), &lines[2].at("trace")}) {
        for (const auto& e : *trace) {
            if (e.at("kind") != "skeleton" || e.at("op") == "animation") continue;
            // Rounds to the nearest frame, as the clock is a sum of fractions and may come out
            // slightly off. The event at 0 s is heard on frame 1, the first step that moves the
            // animation at all.
            const int at = static_cast<int>(std::lround(e.at("t").get<double>() * 60));
            heard.push_back(e.at("op").get<std::string>() + " " + e.at("animation").get<std::string>() + " " +
                            e.value("event", "") + " @" + std::to_string(at));
        }
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"event idle start @1", "event jump step @12", "event idle step @30"}));
}

TEST_F(SkeletonRun, ACompletedOneShotIsTracedOnceAndHoldsItsLastPose) {
    const auto lines = run("wait 2\ntrace\ndump\n");
    ASSERT_EQ(status, 0) << err;
    int completions = 0;
    for (const auto& e : lines.at(0).at("trace")) {
        // Filtered by animation name because the looping idle shares this trace.
        if (e.value("kind", "") == "skeleton" && e.value("op", "") == "complete" && e.value("animation", "") == "jump") {
            ++completions;
            EXPECT_NEAR(e.at("t").get<double>(), 48 / 60.0, 1e-4); // the first frame at or past 0.8 s
        }
    }
    EXPECT_EQ(completions, 1);
    const auto& jump = lines.at(1).at("dump").at("children").at(0).at("children").at(1);
    // The track time runs on to 2 s after the animation has ended, and only the pose stops. That
    // is why the expected box below is posed at 0.8 s and not at 2.
    EXPECT_NEAR(jump.at("trackTime").get<float>(), 2, 1e-3);
    const auto box = expectedBounds((dir / "assets").string(), "jump", false, 0.8f, kJumpPlace, -1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(jump.at("bounds").at(i).get<float>(), box.at(i), 1e-3) << i;
}

} // namespace
