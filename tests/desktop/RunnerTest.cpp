// The lettrova program's runner with a probe application in place of the
// game: headless scripts, what they print, their clock, and their errors.
#include "DesktopTestSupport.h"

#include "desktop/Runner.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "platform_services/game_services.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

using namespace engine;

// What the probe saw, kept outside the application (which the runner frees).
struct Record {
    // Counted before failLaunch is looked at, so a refused launch still gives 1, and 0 proves that
    // the run stopped before the application was asked to start.
    int launched = 0;
    int background = 0;
    int foreground = 0;
    int backKeys = 0;
    // Counts updates of the probe layer, which is the measure the tests use for elapsed game time:
    // at 60 frames a second, 30 here means half a second.
    long frames = 0;
    // The layer compares this after counting the frame, when the count is at least 1, so the
    // default of -1 never matches and the run is left to the script.
    long endAtFrame = -1;
    bool failLaunch = false;
    std::function<void()> onLaunch; // runs once SDL is up
    std::function<void()> onTouch;  // runs when a touch begins
    int draws = 0;                  // of DrawCounter nodes
    std::vector<std::string> touches;
    std::vector<std::string> answers; // "id:answer" of the yes/no dialog
};

// The layer stands where a game screen would: it asks for touches, the back key and updates, and
// answers the dialog as its observer. What reaches it is written to the Record, since the tests
// look at the results after the run is over.
class ProbeLayer : public Layer, public game_services::ui_dialog_observer {
public:
    // The record travels through createWithInit to the init overload below. That overload would
    // hide the base's init without arguments, hence the using declaration that follows.
    static Ref<ProbeLayer> create(Record* record) { return createWithInit<ProbeLayer>(record); }
    using Layer::init;
    // The base is initialised first, and a failure there ends the set-up before anything is
    // registered or the dialog opened.
    bool init(Record* record) {
        if (!Layer::init()) return false;
        record_ = record;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        scheduleUpdate();
        // Opened at launch so that a script's answer command has a dialog to act on. The id 5
        // comes back with the answer: "answer 1" is recorded as "5:1".
        game_services::open_yes_no_dialog(5, this, "Leave?", "Lettrova", "No", "Yes", "Cancel");
        return true;
    }
    void ui_on_yes_no_dialog(unsigned id, int answer) override {
        record_->answers.push_back(std::to_string(id) + ":" + std::to_string(answer));
    }
    // The count goes up before the two comparisons, so the log line and the ending belong to the
    // frame just counted. With endAtFrame at 5, the fifth update calls end and the count stays at
    // 5.
    void update(float) override {
        ++record_->frames;
        if (record_->frames == 10) engine::logInfo("probe", "frame %ld", record_->frames);
        if (record_->frames == record_->endAtFrame) Director::get().end();
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override {
        // The touch is noted before the callback runs, because the callback may replace the scene
        // this layer belongs to.
        note("began", t);
        if (record_->onTouch) record_->onTouch();
    }
    void onTouchesMoved(const std::vector<Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { note("cancelled", t); }
    void onBackKey() override { ++record_->backKeys; }

private:
    // Adds one entry per touch, in the form "phase id x y". The stream's default number format
    // prints 160.0 as "160", and the tests compare these strings exactly, so a change of format
    // here breaks them.
    void note(const char* phase, const std::vector<Touch*>& touches) {
        for (const Touch* t : touches) {
            std::ostringstream line;
            line << phase << " " << t->getId() << " " << t->getLocation().x << " " << t->getLocation().y;
            record_->touches.push_back(line.str());
        }
    }
    // Not owned. It points at the fixture's member, which outlives the run.
    Record* record_ = nullptr;
};

// A node that counts how often the scene is drawn.
class DrawCounter : public Node {
public:
    explicit DrawCounter(Record* record) : record_(record) {}
    // Draws nothing itself. Being part of the scene, it is reached once whenever the scene is
    // drawn, so the count equals the number of pictures made.
    void draw(Renderer&, const Affine&) override { ++record_->draws; }

private:
    Record* record_;
};

// Builds the smallest scene the tests need: a scene holding the probe layer, which holds a sprite
// and then a label. The dump test reads the children by index, so the order in which they are
// added matters.
class ProbeApp : public Application {
public:
    explicit ProbeApp(Record* record) : record_(record) {}
    bool applicationDidFinishLaunching() override {
        ++record_->launched;
        if (record_->failLaunch) return false;
        // Left unflushed on purpose of the tests below: the store command must show this 7 from
        // memory, and the stop test looks for it in settings.json after the run.
        SettingsStore::get().setInt("probe", 7);
        Ref<Scene> scene = Scene::create();
        Ref<ProbeLayer> layer = ProbeLayer::create(record_);
        Ref<Sprite> sprite = Sprite::create("red.png");
        if (!sprite) return false;
        // The middle of the 320x200 window the fixture asks for. With a picture of 20 by 20 the
        // sprite covers 150 to 170 across and 90 to 110 up, which the dump test expects as its
        // box.
        sprite->setPosition(160, 100);
        sprite->setTag(3);
        layer->addChild(sprite);
        layer->addChild(Label::create("Hola ñ", "Arial", 20));
        scene->addChild(layer);
        Director::get().runWithScene(scene);
        // Comes after runWithScene because addMovingScene asks the Director for the running scene
        // and adds to its first child.
        if (record_->onLaunch) record_->onLaunch();
        return true;
    }
    void applicationDidEnterBackground() override { ++record_->background; }
    void applicationWillEnterForeground() override { ++record_->foreground; }

private:
    Record* record_;
};

// What one run left behind. The status starts at -1, a value that none of the tests expects from
// the runner.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> lines; // stdout, one JSON document a line
};

// Gives each test its own temporary folder with assets, scripts and saved data, and runs the real
// entry point inside the test process. The record is shared by all runs within a test, so tests
// that loop over cases reset it when they need counts from zero.
class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        dir = desktoptest::makeTempDir("runner");
        ASSERT_FALSE(dir.empty());
        // The one picture the probe application needs; without it Sprite::create has nothing to
        // load and the launch is refused. The colour is opaque red with alpha in the top byte.
        desktoptest::writeSolidPng(dir / "assets/red.png", 20, 20, 0xffff0000);
    }
    void TearDown() override {
        // Passing an error code keeps a failed removal from throwing out of the tear-down.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string writeScript(const std::string& text) {
        const auto path = dir / ("script" + std::to_string(++scripts) + ".txt");
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the path is handed to the runner. The counter gives several scripts in
        // one test different names.
        std::ofstream(path) << text;
        return path.string();
    }

    // The order is part of the contract, since tests edit the list by position: 0 is --headless, 2
    // the assets path, and 3 and 4 the --data-dir pair. Extra options are appended at the end.
    std::vector<std::string> headless(const std::string& scriptPath) {
        return {"--headless",  "--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string(),
                "--window",    "320x200",  "--seed",                  "5",          "--script",
                scriptPath};
    }

    // Takes the arguments by value because argv needs writable characters that stay alive during
    // the call. Both streams are captured around the call and released right after it, so that the
    // checks that follow can print normally.
    Outcome run(std::vector<std::string> args) {
        std::vector<char*> argv{const_cast<char*>("lettrova")};
        for (auto& a : args) argv.push_back(a.data());
        Outcome o;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // The factory makes a new application for each run, but hands it the same record.
        o.status = lettrova::runDesktop(static_cast<int>(argv.size()), argv.data(),
                                        [this] { return std::make_unique<ProbeApp>(&record); });
        o.out = testing::internal::GetCapturedStdout();
        o.err = testing::internal::GetCapturedStderr();
        std::istringstream lines(o.out);
        for (std::string line; std::getline(lines, line);) {
            // The last argument turns exceptions off: a line that is not JSON becomes a discarded
            // value, which then fails the is_object check of the test instead of throwing.
            o.lines.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        return o;
    }

    Outcome runScript(const std::string& text) { return run(headless(writeScript(text))); }

    std::filesystem::path dir;
    Record record;
    int scripts = 0;
};

// Returns the first event of the kind, or nullptr when there is none. The pointer leads into the
// caller's JSON and is good only while that lives. An event without a "kind" is passed over.
const nlohmann::json* findEvent(const nlohmann::json& events, const std::string& kind) {
    for (const auto& e : events) {
        if (e.value("kind", "") == kind) return &e;
    }
    return nullptr;
}

// Sends one long script through the runner. Its dump, two traces and store should give four lines
// of output; the screenshot goes to a file, and the frames after quit must not run.
TEST_F(Runner, ScriptDrivesTheGameAndPrintsOnlyItsJsonLines) {
    const std::string shot = (dir / "shot.png").string();
    const Outcome o = runScript("# probe run\n"
                                "frames 3\n"
                                "dump\n"
                                "trace\n"
                                "wait 0.5\n"
                                "tap 0.5w 0.5h\n"
                                "down 10 20 2\n"
                                "move 15 25 2\n"
                                "up 15 25 2\n"
                                "back\n"
                                "answer 1\n"
                                "background\n"
                                "foreground\n"
                                "store\n"
                                "screenshot " + shot + "\n"
                                "trace\n"
                                "quit\n"
                                "frames 100\n");
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(o.lines.size(), 4u) << o.out;
    for (const auto& line : o.lines) {
        ASSERT_TRUE(line.is_object() && line.size() == 1) << "not one JSON object: " << line;
    }

    // The tree, from the scene down.
    const auto& tree = o.lines[0].at("dump");
    EXPECT_EQ(tree.at("type"), "Scene");
    const auto& layer = tree.at("children").at(0);
    EXPECT_EQ(layer.at("type"), "ProbeLayer");
    ASSERT_EQ(layer.at("children").size(), 2u);
    const auto& sprite = layer.at("children").at(0);
    EXPECT_EQ(sprite.at("type"), "Sprite");
    EXPECT_EQ(sprite.at("image"), "red.png");
    EXPECT_EQ(sprite.at("tag"), 3);
    EXPECT_EQ(sprite.at("world"), nlohmann::json::array({160.0, 100.0}));
    EXPECT_EQ(sprite.at("box"), nlohmann::json::array({150.0, 90.0, 20.0, 20.0}));
    EXPECT_TRUE(sprite.at("children").empty());
    const auto& label = layer.at("children").at(1);
    EXPECT_EQ(label.at("text"), "Hola ñ");
    EXPECT_EQ(label.at("font"), "Arial");

    // The first trace holds the start; the second what came after, on the game clock.
    const auto* started = findEvent(o.lines[1].at("trace"), "scene");
    ASSERT_NE(started, nullptr) << o.lines[1];
    EXPECT_EQ(started->at("op"), "run");
    // The trace names the scene by its layer's type, while the dump above reports the scene itself
    // as "Scene".
    EXPECT_EQ(started->at("scene"), "ProbeLayer");
    EXPECT_EQ(started->at("t"), 0.0);
    const auto* logged = findEvent(o.lines[3].at("trace"), "log");
    ASSERT_NE(logged, nullptr) << o.lines[3];
    EXPECT_EQ(logged->at("module"), "probe");
    EXPECT_EQ(logged->at("level"), "info");
    EXPECT_EQ(logged->at("message"), "frame 10");
    // The probe logs in its tenth update, so the stamp is ten frames of 1/60 s, about 0.1667. The
    // frames before the first trace were 3, which is why this event turns up in the second.
    EXPECT_NEAR(logged->at("t").get<double>(), 10.0 / 60.0, 1e-5);
    EXPECT_EQ(findEvent(o.lines[3].at("trace"), "scene"), nullptr) << "taken by the first trace";

    EXPECT_EQ(o.lines[2].at("store").at("probe"), 7);

    // 3 frames, 30 for half a second, 1 for the tap; nothing after quit.
    EXPECT_EQ(record.frames, 34);
    // The tap at half the width and height of 320x200 lands on 160, 100 and uses finger 0. The
    // down, move and up commands name finger 2 and their points arrive unchanged.
    EXPECT_EQ(record.touches, (std::vector<std::string>{"began 0 160 100", "ended 0 160 100", "began 2 10 20",
                                                        "moved 2 15 25", "ended 2 15 25"}));
    EXPECT_EQ(record.backKeys, 1);
    EXPECT_EQ(record.answers, (std::vector<std::string>{"5:1"}));
    EXPECT_EQ(record.background, 1);
    EXPECT_EQ(record.foreground, 1);
    EXPECT_NE(o.err.find("probe: frame 10"), std::string::npos) << "logs go to stderr";

    SurfacePtr picture(IMG_Load(shot.c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_EQ(picture->w, 320);
    EXPECT_PRED3(desktoptest::near, desktoptest::pixelAt(picture.get(), 160, 100), (desktoptest::Rgb{255, 0, 0}), 0);
}

// Moving, turning and fading pictures, and a render texture filled once at
// launch, all under a node that counts how often the scene is drawn.
void addMovingScene(Record& record) {
    Scene* scene = Director::get().getRunningScene();
    Node* layer = scene->getChildren().front();
    // Added to the layer like the pictures, so it counts drawings of the whole scene, with the
    // screenshot's among them.
    layer->addChild(make<DrawCounter>(&record));
    Ref<Sprite> turning = Sprite::create("red.png");
    turning->setPosition(60, 60);
    turning->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    // Runs together with the rotation. After 45 frames, or 0.75 of its 2 seconds, it has done
    // 0.375 of the way: 60 + 80 * 0.375 = 90 and 60 + 40 * 0.375 = 75, the numbers the pixel check
    // uses.
    turning->runAction(MoveBy::create(2.0f, {80, 40}));
    layer->addChild(turning);
    Ref<Sprite> fading = Sprite::create("red.png");
    fading->setPosition(250, 150);
    fading->setScale(2);
    fading->runAction(FadeTo::create(1.0f, 40));
    layer->addChild(fading);
    Ref<RenderTexture> filled = RenderTexture::create(40, 30);
    Ref<Sprite> ink = Sprite::create("red.png");
    ink->setPosition(20, 15);
    ink->setRotation(30);
    // Everything visited between begin and end goes into the texture. The ink sprite never joins
    // the layer, so its pixels exist nowhere else, and must survive the frames that on-demand
    // drawing skips.
    filled->begin();
    ink->visit();
    filled->end();
    filled->setPosition(270, 40);
    layer->addChild(filled);
}

// Runs the same animated scene in three drawing modes and compares the screenshots pixel by pixel.
// Updates run in all modes, 45 of them; what differs is the number of drawings: 45 + 1 when every
// frame is drawn, and 1 when only the screenshot asks.
TEST_F(Runner, OnDemandDrawingShowsTheSamePicturesAndDrawsOnlyForScreenshots) {
    struct Mode {
        const char* name;
        std::vector<std::string> option;
        int draws; // 45 frames, then one screenshot
    };
    const Mode modes[] = {{"on demand (headless default)", {}, 1},
                          {"every frame", {"--draw", "every"}, 46},
                          {"on demand, asked", {"--draw", "on-demand"}, 1}};
    std::vector<std::vector<std::uint32_t>> pictures;
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        // Clears the counts of the previous mode. It clears the callback too, so onLaunch has to
        // be set after it.
        record = Record();
        record.onLaunch = [this] { addMovingScene(record); };
        const std::string shot = (dir / ("moving-" + std::to_string(pictures.size()) + ".png")).string();
        auto args = headless(writeScript("wait 0.75\nscreenshot " + shot + "\n"));
        args.insert(args.end(), mode.option.begin(), mode.option.end());
        const Outcome o = run(args);
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(record.frames, 45);
        EXPECT_EQ(record.draws, mode.draws);
        SurfacePtr picture(IMG_Load(shot.c_str()));
        ASSERT_TRUE(picture) << IMG_GetError();
        // Brings the loaded picture to one known 32-bit layout, so that a pixel can be read and
        // compared as a single number.
        SurfacePtr pixels(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_TRUE(pixels);
        std::vector<std::uint32_t> all;
        for (int y = 0; y < pixels->h; ++y) {
            // Steps by the pitch, which is in bytes and may be larger than the width times four.
            // Only the w pixels of the row are copied, which keeps padding bytes out of the
            // comparison.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
            all.insert(all.end(), row, row + pixels->w);
        }
        // Half-way through the move and the fade; the render texture shows its ink.
        EXPECT_NE(desktoptest::pixelAt(pixels.get(), 90, 75), (desktoptest::Rgb{0, 0, 0}));
        EXPECT_NE(desktoptest::pixelAt(pixels.get(), 270, 40), (desktoptest::Rgb{0, 0, 0}));
        pictures.push_back(std::move(all));
    }
    // The index follows the order of the modes: 0 is the headless default, 1 draws every frame, 2
    // asks for on-demand drawing.
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the frames drawn before change nothing in the picture";
    EXPECT_TRUE(pictures[2] == pictures[1]);
}

TEST_F(Runner, AScreenshotRightAfterASceneChangeShowsTheNewScene) {
    // As large as the window, so the centre pixel tells the scenes apart: blue for the new one,
    // red for the old.
    desktoptest::writeSolidPng(dir / "assets/blue.png", 320, 200, 0xff0000ff);
    // Replaces the scene from within the touch. The script takes its screenshot straight after the
    // down, with no frame or wait between, so the screenshot has to show a scene that no frame
    // command has yet run.
    record.onTouch = [] {
        Ref<Scene> next = Scene::create();
        Ref<Sprite> blue = Sprite::create("blue.png");
        blue->setPosition(160, 100);
        next->addChild(blue);
        Director::get().replaceScene(next);
    };
    const std::string shot = (dir / "after.png").string();
    for (const char* draw : {"on-demand", "every"}) {
        SCOPED_TRACE(draw);
        auto args = headless(writeScript("wait 0.1\ndown 160 100\nscreenshot " + shot + "\n"));
        args.insert(args.end(), {"--draw", draw});
        const Outcome o = run(args);
        ASSERT_EQ(o.status, 0) << o.err;
        SurfacePtr picture(IMG_Load(shot.c_str()));
        ASSERT_TRUE(picture) << IMG_GetError();
        EXPECT_PRED3(desktoptest::near, desktoptest::pixelAt(picture.get(), 160, 100), (desktoptest::Rgb{0, 0, 255}), 0);
    }
}

// Checks how commands turn into frames at 60 a second. Half a second is 30 frames, two waits of
// one second add up to 120, and 0.01 s, which is 0.6 of a frame, still runs a whole one. A tap
// costs one frame, and an empty script none.
TEST_F(Runner, WaitRunsWholeFramesOfTheGameClock) {
    struct Case {
        const char* script;
        long frames;
    };
    const Case cases[] = {
        {"wait 0\n", 0},  {"wait 0.01\n", 1}, {"wait 0.5\n", 30}, {"wait 1\nwait 1\n", 120},
        {"frames 7\n", 7}, {"tap 1 1\n", 1},   {"", 0},
    };
    for (const Case& c : cases) {
        record = Record{};
        const Outcome o = runScript(c.script);
        EXPECT_EQ(o.status, 0) << c.script << o.err;
        EXPECT_EQ(record.frames, c.frames) << c.script;
        EXPECT_TRUE(o.out.empty()) << c.script;
    }
}

// Compares quit with a signal raised during the launch. The runner's handlers must already be in
// place by then, as the default action of either signal would end the test process.
TEST_F(Runner, StopSignalsEndTheRunAsQuitDoesWithTheSettingsFlushed) {
    struct Case {
        const char* name;
        const char* script;
        int signal; // raised once the game has launched; 0: none
        int status;
    };
    // A stop by signal reports 128 plus the signal's number, as shells do. The dump after the
    // frames would print a line if the script went on.
    const Case cases[] = {
        {"quit", "quit\nframes 100\n", 0, 0},
        {"SIGTERM", "frames 100\ndump\n", SIGTERM, 128 + SIGTERM},
        {"SIGINT", "frames 100\ndump\n", SIGINT, 128 + SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = Record{};
        // Removes the settings of the case before, so that a settings.json found later was written
        // by this run.
        std::filesystem::remove_all(dir / "data");
        record.onLaunch = [&c] {
            if (c.signal) std::raise(c.signal);
        };
        const Outcome o = runScript(c.script);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_EQ(record.frames, 0) << "nothing runs after the stop";
        EXPECT_TRUE(o.out.empty());
        if (c.signal) {
            EXPECT_NE(o.err.find(c.name + std::string(" received")), std::string::npos) << o.err;
        }
        // The probe's launch set a value without flushing it: the orderly end did.
        std::ifstream settings(dir / "data" / "settings.json");
        const auto stored = nlohmann::json::parse(settings, nullptr, false);
        EXPECT_EQ(stored.value("probe", 0), 7) << stored;
    }
    // Installing a handler returns the one it replaces, which is how the test learns what the
    // runner left behind.
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL) << "the runner puts the old handlers back";
}

TEST_F(Runner, HeadlessRunsDecodeTheirSoundsOnlyWhenAskedTo) {
    // Bytes that are no Ogg file: only a decoder finds out.
    std::ofstream(dir / "assets/noise.ogg", std::ios::binary) << std::string(64, 'x');
    struct Case {
        const char* name;
        std::vector<std::string> option;
        bool decoded;
    };
    const Case cases[] = {{"silent (the default)", {}, false}, {"through the mixer", {"--sound", "on"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = Record();
        // Plays the broken file at launch. A decoder complains about it on stderr, so the message
        // shows whether the sound was decoded at all.
        record.onLaunch = [] { AudioEngine::get().playEffect("noise.ogg", false); };
        auto args = headless(writeScript("frames 2\n"));
        args.insert(args.end(), c.option.begin(), c.option.end());
        const Outcome o = run(args);
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(record.frames, 2) << "the simulated clock, not the sound device, sets the pace";
        // Works in both directions: with the mixer on, the complaint and the file name must both
        // appear, and in the silent run the pair must be missing.
        EXPECT_EQ(o.err.find("cannot decode sound") != std::string::npos && o.err.find("noise.ogg") != std::string::npos,
                  c.decoded)
            << o.err;
    }
}

// The game ends itself in its fifth update. The other 95 frames and the dump are dropped, and the
// status is 0, as for a normal end.
TEST_F(Runner, TheGameEndingStopsTheScript) {
    record.endAtFrame = 5;
    const Outcome o = runScript("frames 100\ndump\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(record.frames, 5);
    EXPECT_TRUE(o.out.empty());
}

TEST_F(Runner, WrongCommandLinesAndScriptsExitWithTwo) {
    const std::string bad = writeScript("frames 1\n\nfly away\n");
    auto withScript = [&](const std::string& script) { return headless(script); };
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    };
    std::vector<std::string> noAssets = withScript(writeScript("dump\n"));
    // Position 2 in the list from headless() is the assets path. The script itself is good here,
    // so the folder is the one thing wrong.
    noAssets[2] = (dir / "nowhere").string();
    // A folder given as the script must be refused as unreadable, not run as an empty script. The
    // message is matched as a part of stderr, so other text around it does no harm.
    const Case cases[] = {
        {"unknown option", {"--bogus"}, "unknown option '--bogus'"},
        {"bad window", {"--window", "big"}, "--window"},
        {"headless alone", {"--headless"}, "--headless needs --script"},
        {"unreadable script", withScript((dir / "none.txt").string()), "cannot read the script"},
        {"script folder", withScript(dir.string()), "cannot read the script"},
        {"malformed line", withScript(bad), "line 3: unknown command 'fly'"},
        {"endless wait", withScript(writeScript("wait 1e300\n")), "line 1: wants a number of seconds from 0 to 86400"},
        {"missing assets", noAssets, "assets folder"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2) << c.what;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.what << ": " << o.err;
        EXPECT_TRUE(o.out.empty()) << c.what;
    }
    // The record is not reset between the cases, so this one check covers all of them.
    EXPECT_EQ(record.launched, 0) << "a bad script stops the game before it starts";
}

// A script on standard input is run as it is read: the dump prints before the faulty third line is
// met. A script file, by contrast, is refused whole before the game starts.
TEST_F(Runner, StandardInputIsReadALineAtATime) {
    std::istringstream input("dump\n\nfly\n");
    std::streambuf* saved = std::cin.rdbuf(input.rdbuf());
    const Outcome o = run(headless("-"));
    // Must come before the assertions. One of them can leave the test early, and std::cin would
    // then point at the buffer of a local stream that is gone.
    std::cin.rdbuf(saved);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("standard input, line 3"), std::string::npos) << o.err;
    ASSERT_EQ(o.lines.size(), 1u) << "the lines before the bad one ran";
    EXPECT_TRUE(o.lines[0].contains("dump"));
}

// A window on SDL's dummy driver, fed the events a desktop would send.
TEST_F(Runner, WindowEventsBecomeTouchesTheBackKeyAndBackground) {
    // The dummy drivers let SDL open its window and sound without a display or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The events are queued during the launch, when SDL is up, and are there waiting when the
    // script's two frames run.
    record.onLaunch = [] {
        // SDL copies the event into its queue, so the address of a local is enough.
        auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
        // SDL_Event is a union: motion and button events keep their position in different members,
        // so the one that matches the type has to be filled.
        auto mouse = [&](Uint32 type, int x, int y) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            push(e);
        };
        // SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse
        // positions above, which are in window units.
        auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.fingerId = id;
            e.tfinger.x = x;
            e.tfinger.y = y;
            push(e);
        };
        auto key = [&](SDL_Keycode k, Uint8 repeat) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = k;
            e.key.repeat = repeat;
            push(e);
        };
        auto window = [&](Uint8 what) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = what;
            push(e);
        };
        mouse(SDL_MOUSEMOTION, 5, 5); // no button held: no touch
        mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
        mouse(SDL_MOUSEMOTION, 120, 60);
        mouse(SDL_MOUSEBUTTONUP, 120, 60);
        finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
        finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
        finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
        finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
        finger(SDL_FINGERUP, 78, 0.25f, 0.5f);
        // Escape and Backspace both act as the back key. Of these four presses one is a repeat and
        // one is another letter, which leaves the two that are expected.
        key(SDLK_ESCAPE, 0);
        key(SDLK_BACKSPACE, 1); // a held key repeats: once is enough
        key(SDLK_a, 0);
        key(SDLK_BACKSPACE, 0);
        window(SDL_WINDOWEVENT_FOCUS_LOST);
        window(SDL_WINDOWEVENT_MINIMIZED); // already away: once per change
        window(SDL_WINDOWEVENT_RESTORED);
        window(SDL_WINDOWEVENT_FOCUS_GAINED);
    };
    std::vector<std::string> args = headless(writeScript("frames 2\n"));
    // Position 0 of the list is --headless; without it the runner opens a window and takes events
    // from SDL.
    args.erase(args.begin()); // no --headless
    const Outcome o = run(args);
    ASSERT_EQ(o.status, 0) << o.err;
    // The window counts y downwards and the game upwards: a click at 50 in a window 200 high
    // arrives at 150. The finger at 0.5, 0.25 becomes 160, 150. SDL's finger ids 77 and 78 come
    // out as the touch ids 1 and 2.
    EXPECT_EQ(record.touches, (std::vector<std::string>{"began 0 100 150", "moved 0 120 140", "ended 0 120 140",
                                                        "began 1 160 150", "began 2 80 100", "moved 1 160 100",
                                                        "ended 1 160 100", "ended 2 80 100"}));
    EXPECT_EQ(record.backKeys, 2);
    EXPECT_EQ(record.background, 1);
    EXPECT_EQ(record.foreground, 1);
    EXPECT_EQ(record.frames, 2);
}

TEST_F(Runner, WithoutAHomeTheSettingsStayInMemoryAndNothingIsWrittenWhereTheGameStarted) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The values are copied into strings, as a pointer from getenv need not survive a later
    // setenv. An empty optional means the variable was unset, which is different from empty and is
    // put back by unsetting it.
    std::vector<Saved> saved;
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    // An empty folder to start in: whatever the run wrote to a relative path would show up here.
    const std::filesystem::path startedIn = dir / "cwd", before = std::filesystem::current_path();
    std::filesystem::create_directories(startedIn);
    std::filesystem::current_path(startedIn);
    unsetenv("HOME");
    setenv("XDG_DATA_HOME", "relative/data", 1); // ignored: not absolute

    std::vector<std::string> args = headless(writeScript("frames 1\nstore\n"));
    // Takes out positions 3 and 4, the option and its value, so that the runner has to find a data
    // folder from the environment.
    args.erase(args.begin() + 3, args.begin() + 5); // no --data-dir
    const Outcome o = run(args);

    // The folder and the environment belong to the whole process, so both are put back before the
    // first assertion that could leave the test.
    std::filesystem::current_path(before);
    for (const Saved& v : saved) {
        if (v.value) setenv(v.name, v.value->c_str(), 1);
        else unsetenv(v.name);
    }
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("neither HOME nor XDG_DATA_HOME names a folder for the settings; they are kept in memory only"),
              std::string::npos)
        << o.err;
    ASSERT_EQ(o.lines.size(), 1u);
    EXPECT_EQ(o.lines[0]["store"].value("probe", 0), 7) << "settings work in memory";
    EXPECT_TRUE(std::filesystem::is_empty(startedIn)) << "nothing is kept where the game was started";
}

TEST_F(Runner, HelpAndAFailedLaunch) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--assets", "--data-dir", "--window", "--device", "--device-language",
                               "--device-model", "--seed", "--headless", "--script"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(record.launched, 0);

    // The application now refuses to start. That gives status 1, apart from the 2 for bad command
    // lines and scripts, and the script's dump is never reached.
    record.failLaunch = true;
    const Outcome failed = runScript("dump\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(record.launched, 1);
    EXPECT_TRUE(failed.out.empty());
}

} // namespace
