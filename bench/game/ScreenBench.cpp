// The game's real screens, each started by the real start-up and the lettrova
// runner, headless at 1280x800 on the content pack the build made:
//  - ScreenUpdate/<screen>: one frame's update alone (input, scheduler,
//    actions, sounds, trace), nothing drawn, as a headless run does between
//    screenshots; the goal is under 3 % of the 16.7 ms frame budget;
//  - ScreenFrame/<screen>: one frame updated and drawn on the software renderer;
//  - ScreenScript60s/<screen>: a headless script of 60 s of game time on the
//    screen, start-up included, in wall time (goal: 1.2 s, 50 times real time);
//  - ScreenBuild/<screen>: the screen's scene() built, put in place of the
//    running one and its first frame drawn, as a tap that opens it does (a
//    language choice rebuilds the parents' area so; goal well under 100 ms).
// Each reports its share of the frame budget and its C++ allocations per frame.
// A screen joins by a row in kScreens.
//  - MatchMeCelebration/<kind>: a drawn frame of the Hard table (eight cards,
//    face up as the last match leaves them) under the star fountain or the
//    rising balloons, as a multiple of a drawn frame of the same table alone
//    (goal: at most 1.2, no allocation).
//  - FindMeFrame/<phase>: a drawn frame of each character's game while it
//    waits for an answer (the bees hovering, the fish surfaced, the frog and
//    the kangaroo idling), and of the monkey's while the caught apple follows
//    its hands, as a multiple of a drawn frame of the alphabet grid at the
//    same window (goal: at most 1.5, no allocation).
//  - TraceFrame/<input>: a drawn frame of the trace screen while a finger
//    follows the O round, ink growing, as a multiple of a drawn alphabet grid
//    frame (goal: at most 1.5, no allocation once the stroke is under way);
//    the moves go to the screen itself (input:0) or through the engine's
//    touch dispatcher as the host sends them (input:1).
#include "Classes/AppDelegate.h"
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabetScene.h"
#include "Classes/ZuFindAlphabetChameleon.h"
#include "Classes/ZuFindAlphabetFish.h"
#include "Classes/ZuFindAlphabetFrog.h"
#include "Classes/ZuFindAlphabetKangaroo.h"
#include "Classes/ZuFindAlphabetMonkey.h"
#include "Classes/ZuLetterScene.h"
#include "Classes/ZuMatchMeScene.h"
#include "Classes/ZuMenuScene.h"
#include "Classes/ZuParentControlScene.h"
#include "Classes/ZuTraceScene.h"
#include "bench/support/AllocationCount.h"
#include "desktop/Runner.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Ref;
using engine::Scene;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

struct ScreenCase {
    const char* name;
    std::function<Ref<Scene>()> make;
};

// A layer in a scene of its own, as the screens' scene() functions make them.
Ref<Scene> inScene(Ref<engine::Node> layer) {
    if (!layer) return nullptr;
    auto scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

const std::vector<ScreenCase>& screens() {
    static const std::vector<ScreenCase> all = {
        {"main_menu", [] { return ZuMenuScene::scene(); }},
        {"alphabet_grid", [] { return ZuAlphabetScene::scene(); }},
        {"letter_page", [] { return ZuLetterScene::scene(0); }},
        {"parents_area", [] { return ZuParentControlScene::scene(); }},
        {"matchme_levels", [] { return ZuMatchMeScene::scene(-1); }},
        {"matchme_table", [] { return ZuMatchMeScene::scene(ZuMatchMeScene::Advanced); }},
        {"find_me_monkey", [] { return inScene(ZuFindAlphabetMonkey::create(false)); }},
        {"find_me_chameleon", [] { return inScene(ZuFindAlphabetChameleon::create(false)); }},
        {"find_me_fish", [] { return inScene(ZuFindAlphabetFish::create(false)); }},
        {"find_me_frog", [] { return inScene(ZuFindAlphabetFrog::create(false)); }},
        {"find_me_kangaroo", [] { return inScene(ZuFindAlphabetKangaroo::create(false)); }},
        {"trace_letter", [] { return ZuTraceScene::scene(0, ZuTraceStrokes::load()); }},
    };
    return all;
}

// The game's own start-up, then the screen under test in place of the first
// scene; `inside` runs once it is on, with SDL, the host and the renderer up.
class ScreenApp : public AppDelegate {
public:
    ScreenApp(const ScreenCase& screen, std::function<void()> inside) : screen_(screen), inside_(std::move(inside)) {}
    bool applicationDidFinishLaunching() override {
        if (!AppDelegate::applicationDidFinishLaunching()) return false;
        // Screens behind the menu find the catalogue loaded.
        if (!ZuAlphabetItems::getInst()->isLoaded()) ZuAlphabetItems::getInst()->init();
        engine::Director::get().replaceScene(screen_.make());
        engine::Director::get().mainLoop(kFrame);  // lets the old scene go
        if (inside_) inside_();
        return true;
    }

private:
    const ScreenCase& screen_;
    std::function<void()> inside_;
};

struct Scratch {
    fs::path dir;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "lettrova-screen-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string script(const std::string& name, const std::string& text) const {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
};

int runScreen(const ScreenCase& screen, const Scratch& scratch, const std::string& script, const char* draw,
              std::function<void()> inside) {
    std::vector<std::string> args = {"lettrova", "--headless", "--assets", LETTROVA_ASSETS_DIR,
                                     "--data-dir", (scratch.dir / "data").string(), "--window", "1280x800",
                                     "--seed", "1", "--draw", draw, "--script", script};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return lettrova::runDesktop(static_cast<int>(argv.size()), argv.data(), [&screen, &inside] {
        return std::make_unique<ScreenApp>(screen, inside);
    });
}

void reportFrames(benchmark::State& state, std::chrono::steady_clock::duration spent, std::size_t allocations,
                  double frames) {
    const double ms = std::chrono::duration<double, std::milli>(spent).count() / frames;
    state.counters["budget_pct"] = 100.0 * ms / kBudgetMs;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

// Frames of the screen inside the runner: drawn (clear, draw, present) or not.
void timeFrames(benchmark::State& state, bool drawn) {
    engine::setLogToStderr(false);
    const ScreenCase& screen = screens()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(screen.name);
    Scratch scratch;
    bool ran = false;
    const int status = runScreen(screen, scratch, scratch.script("quit.txt", "quit\n"), drawn ? "every" : "on-demand", [&] {
        auto* renderer = dynamic_cast<engine::SdlRenderer*>(engine::Screen::get().getRenderer());
        engine::Director& director = engine::Director::get();
        const std::size_t allocationsBefore = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            if (drawn && renderer) renderer->clear();
            director.mainLoop(kFrame);
            if (drawn && renderer) renderer->present();
        }
        reportFrames(state, std::chrono::steady_clock::now() - start, bench::allocationCount() - allocationsBefore,
                     static_cast<double>(state.iterations()));
        ran = true;
    });
    if (status != 0 || !ran) state.SkipWithError("the screen did not start");
}

void ScreenUpdate(benchmark::State& state) { timeFrames(state, false); }
void ScreenFrame(benchmark::State& state) { timeFrames(state, true); }

void ScreenScript60s(benchmark::State& state) {
    engine::setLogToStderr(false);
    const ScreenCase& screen = screens()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(screen.name);
    Scratch scratch;
    const std::string script = scratch.script("wait60.txt", "wait 60\n");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (runScreen(screen, scratch, script, "on-demand", {}) != 0) state.SkipWithError("the run failed");
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                               static_cast<double>(state.iterations());
    state.counters["times_real_time"] = 60.0 / wallSeconds;
}

void ScreenBuild(benchmark::State& state) {
    engine::setLogToStderr(false);
    const ScreenCase& screen = screens()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(screen.name);
    Scratch scratch;
    bool ran = false;
    const int status = runScreen(screen, scratch, scratch.script("quit.txt", "quit\n"), "every", [&] {
        auto* renderer = dynamic_cast<engine::SdlRenderer*>(engine::Screen::get().getRenderer());
        engine::Director& director = engine::Director::get();
        for (auto _ : state) {
            Ref<Scene> next = screen.make();
            if (!next) {
                state.SkipWithError("the screen could not be built");
                break;
            }
            director.replaceScene(next);
            // The frame that shows it also lets the old scene go.
            if (renderer) renderer->clear();
            director.mainLoop(kFrame);
            if (renderer) renderer->present();
        }
        ran = true;
    });
    if (status != 0 || !ran) state.SkipWithError("the screen did not start");
}

// --- Match Me's celebration against its table

enum class Celebration { Stars, Balloons };
constexpr int kSettledFrames = 200;    // the Hard deal has turned every card face down (3.3 s)
constexpr int kFlipFrames = 20;        // a card turns face up in 0.3 s
constexpr int kCelebrationFrames = 55; // before the first balloon can burst (1.0 s)

void MatchMeCelebration(benchmark::State& state) {
    engine::setLogToStderr(false);
    const auto kind = static_cast<Celebration>(state.range(0));
    state.SetLabel(kind == Celebration::Stars ? "stars over 8 cards" : "balloons over 8 cards");
    static const ScreenCase table{"matchme_table", [] { return ZuMatchMeScene::scene(ZuMatchMeScene::Advanced); }};
    Scratch scratch;
    bool ran = false;
    const int status = runScreen(table, scratch, scratch.script("quit.txt", "quit\n"), "every", [&] {
        auto* renderer = dynamic_cast<engine::SdlRenderer*>(engine::Screen::get().getRenderer());
        engine::Director& director = engine::Director::get();
        auto drawnFrame = [&] {
            if (renderer) renderer->clear();
            director.mainLoop(kFrame);
            if (renderer) renderer->present();
        };
        for (int i = 0; i < kSettledFrames; ++i) drawnFrame();
        Scene* running = director.getRunningScene();
        auto* game = running && !running->getChildren().empty()
                         ? dynamic_cast<ZuMatchMeScene*>(running->getChildren().front().get())
                         : nullptr;
        if (!game) return;
        // As the last match leaves them: every card face up.
        for (const auto& child : game->getChildren()) {
            if (auto* card = dynamic_cast<ZuCard*>(child.get())) card->open();
        }
        for (int i = 0; i < kFlipFrames; ++i) drawnFrame();

        const auto tableStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kCelebrationFrames; ++i) drawnFrame();
        const double tableMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tableStart).count() /
            kCelebrationFrames;

        if (kind == Celebration::Stars) {
            game->startStarFountain(2);
        } else {
            game->releaseBalloons(1);
        }
        drawnFrame(); // the new nodes join the scene
        const std::size_t allocationsBefore = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) drawnFrame();
        const auto spent = std::chrono::steady_clock::now() - start;
        const double frames = static_cast<double>(state.iterations());
        reportFrames(state, spent, bench::allocationCount() - allocationsBefore, frames);
        state.counters["vs_table"] = std::chrono::duration<double, std::milli>(spent).count() / frames / tableMs;
        ran = true;
    });
    if (status != 0 || !ran) state.SkipWithError("the table did not start");
}

// --- Find Me's characters against the alphabet grid

enum class FindMePhase { MonkeyWaiting, MonkeyCarrying, ChameleonWaiting, FishWaiting, FrogWaiting, KangarooWaiting };
struct FindMeCase {
    const char* label;
    std::function<Ref<ZuFindAlphabetScene>()> make;
};
const FindMeCase& findMeCase(FindMePhase phase) {
    static const FindMeCase cases[] = {
        {"monkey waiting", [] { return ZuFindAlphabetMonkey::create(true); }},
        {"apple in the monkey's hands", [] { return ZuFindAlphabetMonkey::create(true); }},
        {"bees hovering", [] { return ZuFindAlphabetChameleon::create(true); }},
        {"fish surfaced", [] { return ZuFindAlphabetFish::create(true); }},
        {"frog idling", [] { return ZuFindAlphabetFrog::create(true); }},
        {"kangaroo idling", [] { return ZuFindAlphabetKangaroo::create(true); }},
    };
    return cases[static_cast<int>(phase)];
}
constexpr int kFindMeFrames = 240;    // 4 s: the reminder (8 s after the prompt) stays out of them
constexpr int kSettleFrames = 30;     // a new scene's first frames load and place what it shows
constexpr int kLandingFrames = 480;   // a restarted game's prompt and the jump from the tree take 4 s or so
constexpr int kArrivalFrames = 180;   // 3 s: the bees have flown in, the fish surfaced, the start fishes gone

// The drawn frames of a screen against those of the alphabet grid: the grid
// runs first and its frame time is measured, then `inside` gets a function
// that draws one frame of whatever scene is running, and that time.
using DrawnFrame = std::function<void()>;
int againstGrid(const Scratch& scratch, const std::function<void(const DrawnFrame&, double gridMs)>& inside) {
    static const ScreenCase grid{"alphabet_grid", [] { return ZuAlphabetScene::scene(); }};
    return runScreen(grid, scratch, scratch.script("quit.txt", "quit\n"), "every", [&] {
        auto* renderer = dynamic_cast<engine::SdlRenderer*>(engine::Screen::get().getRenderer());
        const DrawnFrame drawnFrame = [renderer] {
            if (renderer) renderer->clear();
            engine::Director::get().mainLoop(kFrame);
            if (renderer) renderer->present();
        };
        for (int i = 0; i < kSettleFrames; ++i) drawnFrame();
        const auto gridStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kFindMeFrames; ++i) drawnFrame();
        inside(drawnFrame, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gridStart).count() /
                               kFindMeFrames);
    });
}

bool isMonkey(FindMePhase phase) { return phase == FindMePhase::MonkeyWaiting || phase == FindMePhase::MonkeyCarrying; }

void FindMeFrame(benchmark::State& state) {
    engine::setLogToStderr(false);
    const auto phase = static_cast<FindMePhase>(state.range(0));
    const FindMeCase& which = findMeCase(phase);
    state.SetLabel(which.label);
    Scratch scratch;
    bool ran = false;
    const int status = againstGrid(scratch, [&](const DrawnFrame& drawnFrame, double gridMs) {
        engine::Director& director = engine::Director::get();

        Ref<ZuFindAlphabetScene> game = which.make();
        if (!game) return;
        director.replaceScene(inScene(game));
        if (isMonkey(phase)) {
            // Down from the tree and dancing: the apples are open.
            engine::SkeletonNode* monkey = nullptr;
            for (int i = 0; i < kLandingFrames; ++i) {
                drawnFrame();
                for (const auto& child : game->getChildren()) {
                    if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(child.get())) monkey = skeleton;
                }
                const engine::TrackEntry* entry = monkey ? monkey->getCurrent() : nullptr;
                if (entry && entry->getAnimationName() == "have_fun") break;
            }
        } else {
            for (int i = 0; i < kArrivalFrames; ++i) drawnFrame();
        }
        if (phase == FindMePhase::MonkeyCarrying) {
            // As from the catch's second event on, with the monkey dancing.
            auto* layer = dynamic_cast<ZuFindAlphabetMonkey*>(game.get());
            layer->schedule("updateCatchedAnswer", [layer](float dt) { layer->updateCatchedAnswer(dt); }, 0);
        }
        for (int i = 0; i < kSettleFrames; ++i) drawnFrame();
        // The script driver's trace notes every loop of the dance (an entry of
        // its own each time); the game without a script records none.
        engine::Trace::get().setEnabled(false);
        const std::size_t allocationsBefore = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) drawnFrame();
        const auto spent = std::chrono::steady_clock::now() - start;
        const double frames = static_cast<double>(state.iterations());
        reportFrames(state, spent, bench::allocationCount() - allocationsBefore, frames);
        state.counters["vs_grid"] = std::chrono::duration<double, std::milli>(spent).count() / frames / gridMs;
        ran = true;
    });
    if (status != 0 || !ran) state.SkipWithError("the game did not start");
}

// --- tracing a letter against the alphabet grid

constexpr int kTraceFrames = 240;  // 4 s of a finger going round the O
constexpr int kTraceLetter = 14;   // O in every alphabet but Spanish: one long round stroke

// Where the finger is on each frame: evenly along the stroke, short of its end.
std::vector<engine::Vec2> fingerPath(const nlohmann::json& stroke, int frames) {
    std::vector<engine::Vec2> points;
    for (const auto& p : stroke) points.push_back({p[0].get<float>(), p[1].get<float>()});
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += points[i].distance(points[i - 1]);
    std::vector<engine::Vec2> path;
    const float step = total / static_cast<float>(frames + 10);
    float walked = 0, next = step;
    for (std::size_t i = 1; i < points.size() && static_cast<int>(path.size()) < frames; ++i) {
        const float piece = points[i].distance(points[i - 1]);
        while (piece > 0 && next <= walked + piece && static_cast<int>(path.size()) < frames) {
            path.push_back(points[i - 1] + (points[i] - points[i - 1]) * ((next - walked) / piece));
            next += step;
        }
        walked += piece;
    }
    return path;
}

void TraceFrame(benchmark::State& state) {
    engine::setLogToStderr(false);
    const bool throughDispatcher = state.range(0) != 0;
    state.SetLabel(throughDispatcher ? "finger round the O, through the dispatcher" : "finger round the O");
    Scratch scratch;
    bool ran = false;
    const int status = againstGrid(scratch, [&](const DrawnFrame& drawnFrame, double gridMs) {
        engine::Director& director = engine::Director::get();

        Ref<ZuTraceScene> layer = ZuTraceScene::create(kTraceLetter, ZuTraceStrokes::load());
        if (!layer) return;
        director.replaceScene(inScene(layer));
        for (int i = 0; i < kSettleFrames; ++i) drawnFrame();
        nlohmann::json shown;
        layer->describe(shown);
        const std::vector<engine::Vec2> path = fingerPath(shown["strokes"][0], kTraceFrames);
        if (path.empty()) return;

        // The finger goes down on the start dot and the stroke is under way.
        engine::TouchDispatcher& dispatcher = director.getTouchDispatcher();
        std::vector<engine::TouchPoint> finger{{0, path.front()}};
        const Ref<engine::Touch> touch = engine::Touch::create(0, path.front());
        const std::vector<engine::Touch*> touches{touch.get()};
        if (throughDispatcher) {
            dispatcher.dispatch(engine::TouchPhase::Began, finger);
        } else {
            layer->onTouchesBegan(touches);
        }
        drawnFrame();
        engine::Trace::get().setEnabled(false);
        std::size_t frame = 1;
        const std::size_t allocationsBefore = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            const engine::Vec2 at = path[std::min(frame++, path.size() - 1)];
            if (throughDispatcher) {
                finger[0].location = at;
                dispatcher.dispatch(engine::TouchPhase::Moved, finger);
            } else {
                touch->moveTo(at);
                layer->onTouchesMoved(touches);
            }
            drawnFrame();
        }
        const auto spent = std::chrono::steady_clock::now() - start;
        const double frames = static_cast<double>(state.iterations());
        reportFrames(state, spent, bench::allocationCount() - allocationsBefore, frames);
        state.counters["vs_grid"] = std::chrono::duration<double, std::milli>(spent).count() / frames / gridMs;
        nlohmann::json after;
        layer->describe(after);
        if (after.value("current", 0) != 0) state.SkipWithError("the stroke ended before the frames did");
        ran = true;
    });
    if (status != 0 || !ran) state.SkipWithError("the trace screen did not start");
}

void everyScreen(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < screens().size(); ++i) b->Arg(static_cast<long>(i));
    b->ArgName("screen");
}

BENCHMARK(ScreenUpdate)->Apply(everyScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenFrame)->Apply(everyScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenBuild)->Apply(everyScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchMeCelebration)
    ->Arg(static_cast<long>(Celebration::Stars))
    ->Arg(static_cast<long>(Celebration::Balloons))
    ->ArgName("kind")
    ->Iterations(kCelebrationFrames)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FindMeFrame)
    ->DenseRange(static_cast<long>(FindMePhase::MonkeyWaiting), static_cast<long>(FindMePhase::KangarooWaiting))
    ->ArgName("phase")
    ->Iterations(kFindMeFrames)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TraceFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("input")
    ->Iterations(kTraceFrames)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenScript60s)->Apply(everyScreen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
