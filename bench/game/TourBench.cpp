// The whole game's tour (scripts/trials/tour.py), as figures:
//  - TourPeakRss: the tour is run by its script against this build's
//    lettrova, each run (tablet, phone, each Find Me round) a process of
//    its own; `peak_rss_mb` is the largest peak resident set of any of them
//    (goal: at most 70 MB);
//  - TourFrames: each tablet run (1280 x 800) replayed from the script the
//    tour recorded, in this process, every frame updated and drawn on the
//    headless software renderer, each frame timed; `worst_ms` is the worst
//    frame, `budget_pct` its share of the 16.7 ms budget, the label names the
//    screen it came on and each screen's worst; `worst_steady_ms` leaves out
//    the frames in which a screen is replaced and the first frame of the new
//    one (which builds and first draws it);
//  - BareSdlCopyFrame: the yardstick, a bare SDL frame on the same renderer
//    that clears, copies one opaque 1280 x 800 texture unscaled and presents.
// After the benchmarks a table gives each screen's mean, p99, worst and first
// drawn frame against the budget and against the bare copy of this run.
// The recording needs /usr/bin/python3; without it the tour's are skipped.
#include "Classes/AppDelegate.h"
#include "Classes/ZuMenuScene.h"
#include "bench/support/ChildProcess.h"
#include "desktop/Script.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/FontCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "engine/services/SettingsStore.h"
#include "platform_services/DesktopHost.h"
#include "platform_services/game_services.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// About 16.67 ms. A frame counts as over budget when its time is strictly greater than this.
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr const char* kPython = "/usr/bin/python3";
// Compared with a run's "device" entry in runs.json. Runs on another device still count towards
// the memory figure but are not replayed.
constexpr const char* kFrameDevice = "tablet";

// A file that cannot be opened gives an empty string and no error, so callers find out from what
// they parse. For runs.json, empty text fails to parse and is reported as a missing file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tour, recorded once per process: its folder of replay scripts and runs.json.
struct Recording {
    fs::path dir;
    // Stays an array even when the tour fails, so the benchmarks can loop over it without a check
    // and simply find no runs.
    nlohmann::json runs = nlohmann::json::array();
    // Empty when the whole tour succeeded. A message here does not mean that runs is empty: a tour
    // that exits with a failure may still have written usable runs.
    std::string error;
};

// The recording's folder, once made; removed when the benchmarks end.
fs::path& recordingFolder() {
    // Kept apart from the Recording so that main can ask for the folder without calling
    // recording(), which would run the tour just to clean up after it.
    static fs::path folder;
    return folder;
}

const Recording& recording() {
    static const Recording made = [] {
        Recording r;
        if (!fs::exists(kPython)) {
            r.error = "no /usr/bin/python3 to run the tour";
            return r;
        }
        std::string pattern = (fs::temp_directory_path() / "lettrova-tour-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        r.dir = pattern;
        recordingFolder() = r.dir;
        std::vector<std::string> args = {kPython, LETTROVA_TOUR_SCRIPT, "--bin", LETTROVA_BIN, "--assets",
                                         LETTROVA_ASSETS_DIR, "--out", (r.dir / "shots").string(), "--record",
                                         (r.dir / "record").string()};
        if (bench::runProgram(std::move(args), bench::Quiet::Output).exitStatus != 0) r.error = "the tour did not reach every step";
        r.runs = nlohmann::json::parse(readFile(r.dir / "record" / "runs.json"), nullptr, false);
        if (!r.runs.is_array()) {
            r.error = "the tour wrote no runs.json";
            r.runs = nlohmann::json::array();
        }
        return r;
    }();
    return made;
}

struct Frame {
    double ms;
    bool steady;   // no screen was replaced in it or just before it
    double t;      // game seconds at its start
    // The script name given to setName, shown in the label to tell which run had the worst frame.
    std::string run;
};
using Frames = std::map<std::string, std::vector<Frame>>;

// What the table after the benchmarks is made of.
struct Figures {
    Frames frames;
    double bareCopyMs = 0; // BareSdlCopyFrame's mean
};
Figures& figures() {
    static Figures f;
    return f;
}

// The game as the headless script runner starts it, with every frame drawn
// and timed here.
class Replay {
public:
    // The services are set up first, then the renderer and window size are handed to the director,
    // and the app is launched last because its launch relies on them. Data is the folder for this
    // run's settings.
    Replay(const std::vector<std::string>& options, const fs::path& data) {
        int width = 1280, height = 800;
        bool tablet = true;
        long seed = 1;
        std::string language = "en";
        // Options come as name and value pairs, hence the step of two: "--window", "1280x800",
        // "--seed", "7" gives two passes. A last name without a value is ignored, as are names not
        // tested here.
        for (std::size_t i = 0; i + 1 < options.size(); i += 2) {
            const std::string& name = options[i];
            const std::string& value = options[i + 1];
            if (name == "--window") std::sscanf(value.c_str(), "%dx%d", &width, &height);
            if (name == "--device") tablet = value == "tablet";
            if (name == "--seed") seed = std::stol(value);
            if (name == "--device-language") language = value;
        }
        win_ = {static_cast<float>(width), static_cast<float>(height)};
        // Must come before SDL_Init, which reads it to pick the video driver. The dummy driver
        // needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        engine::setLogToStderr(false);
        engine::FileUtils::get().setContentRoot(LETTROVA_ASSETS_DIR);
        engine::SettingsStore::get().open(data.string());
        engine::Device::setLanguageCode(language);
        engine::Device::setModel("");
        engine::setStartupSeed(seed);
        engine::AudioEngine::setBackend(engine::AudioEngine::Backend::Silent);
        engine::setMessageBoxesShown(false);
        game_services::install_desktop_host({tablet, "", true});
        renderer_ = engine::SdlRenderer::createHeadless(width, height);
        engine::Director& director = engine::Director::get();
        director.setWinSize(win_);
        director.setRenderer(renderer_.get());
        director.setDrawsFrames(true);
        // A new process's first menu: the splash and the catalogue again.
        ZuMenuScene::firstRun = true;
        ZuMenuScene::_firstRunEver = false;
        started_ = app_.applicationDidFinishLaunching();
    }

    // Takes down the process-wide state so that the next Replay in this process can start afresh.
    // Settings are written out before anything is released, and textures and fonts go while the
    // renderer still exists.
    ~Replay() {
        engine::SettingsStore::get().flush();
        engine::Director::purge();
        engine::TextureCache::releaseInstance();
        engine::FontCache::releaseInstance();
        // The director holds a bare pointer to the renderer, so it is cleared before the renderer
        // is destroyed.
        engine::Director::get().setRenderer(nullptr);
        renderer_.reset();
        engine::AudioEngine::end();
        game_services::set_host(nullptr);
        engine::SettingsStore::releaseInstance();
        engine::FileUtils::releaseInstance();
        engine::setStartupSeed(std::nullopt);
        IMG_Quit();
        SDL_Quit();
    }

    bool started() const { return started_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Runs the script. Input is handed in at the start of the next frame and
    // timed with it, as a window's loop reads its events inside the frame: a
    // tap that builds a new screen counts in that frame. Each frame's time
    // goes to the screen it drew.
    void run(const std::vector<lettrova::Command>& commands, Frames& frames) {
        using lettrova::CommandKind;
        using engine::TouchPhase;
        engine::TouchDispatcher& touches = engine::Director::get().getTouchDispatcher();
        for (const lettrova::Command& c : commands) {
            if (ended()) break;
            const engine::Vec2 at(c.x.resolve(win_), c.y.resolve(win_));
            auto touch = [&](TouchPhase phase, int finger) {
                pending_.push_back([&touches, phase, finger, at] { touches.dispatch(phase, {engine::TouchPoint{finger, at}}); });
            };
            switch (c.kind) {
            case CommandKind::Wait:
                runFrames(static_cast<long>(std::ceil(c.seconds * 60.0 - 1e-6)), frames);
                break;
            case CommandKind::Frames: runFrames(c.frames, frames); break;
            case CommandKind::Down: touch(TouchPhase::Began, c.finger); break;
            case CommandKind::Move: touch(TouchPhase::Moved, c.finger); break;
            case CommandKind::Up: touch(TouchPhase::Ended, c.finger); break;
            case CommandKind::Cancel: touch(TouchPhase::Cancelled, c.finger); break;
            case CommandKind::Tap:
                touch(TouchPhase::Began, 0);
                runFrames(1, frames);
                if (!ended()) touch(TouchPhase::Ended, 0);
                break;
            case CommandKind::Back: pending_.push_back([&touches] { touches.dispatchBackKey(); }); break;
            case CommandKind::Background:
                pending_.push_back([this, &touches] {
                    touches.cancelAllTouches();
                    app_.applicationDidEnterBackground();
                    engine::SettingsStore::get().flush();
                });
                break;
            case CommandKind::Foreground: pending_.push_back([this] { app_.applicationWillEnterForeground(); }); break;
            case CommandKind::Answer:
                pending_.push_back([answer = c.answer] { game_services::set_yes_no_dialog_result(answer); });
                break;
            default: break;
            }
            if (c.kind == CommandKind::Quit) break;
        }
        deliverInput(); // what came after the last frame, as the runner would
    }

private:
    bool ended() const { return engine::Director::get().hasEnded(); }

    void deliverInput() {
        std::vector<std::function<void()>> now;
        now.swap(pending_);
        for (auto& deliver : now) deliver();
    }

    void runFrames(long count, Frames& frames) {
        engine::Director& director = engine::Director::get();
        for (long i = 0; i < count && !ended(); ++i) {
            engine::Scene* before = director.getRunningScene();
            const double t = director.totalTime();
            const auto start = Clock::now();
            deliverInput();
            game_services::poll_host_events();
            const bool draws = !director.isPaused();
            if (draws) renderer_->clear();
            director.mainLoop(1.0f / 60.0f);
            if (draws) renderer_->present();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            engine::Scene* after = director.getRunningScene();
            const bool steady = before == lastScene_ && after == before;
            lastScene_ = after;
            frames[after ? after->screenName() : "(none)"].push_back({ms, steady, t, name_});
        }
    }

    std::vector<std::function<void()>> pending_;
    engine::Size win_;
    engine::Scene* lastScene_ = nullptr; // only compared, never followed
    std::string name_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    AppDelegate app_;
    bool started_ = false;
};

// The memory figures were taken while the tour ran, so the loop here merely picks out the largest,
// and the benchmark's own time says nothing about the game.
void TourPeakRss(benchmark::State& state) {
    const Recording& r = recording();
    double peakKb = 0;
    int runs = 0;
    for (auto _ : state) {
        for (const auto& run : r.runs) {
            // Entries whose figure is missing or null are passed over and not counted in runs.
            if (run.value("peak_rss_kb", nlohmann::json()).is_number()) {
                peakKb = std::max(peakKb, run["peak_rss_kb"].get<double>());
                ++runs;
            }
        }
    }
    // Set even when figures follow, so that a result from an incomplete tour is marked as such.
    if (!r.error.empty()) state.SetLabel(r.error);
    if (runs == 0) {
        state.SkipWithError(r.error.empty() ? "no runs recorded" : r.error.c_str());
        return;
    }
    // Converts kB to MB: the 120 MB goal is 122880 kB.
    state.counters["peak_rss_mb"] = peakKb / 1024;
    state.counters["runs"] = runs;
}

// A bare SDL frame on the headless software renderer at the tour's size:
// clear, one unscaled copy of an opaque window-sized texture, present.
void BareSdlCopyFrame(benchmark::State& state) {
    constexpr int kWidth = 1280, kHeight = 800;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* picture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                        kWidth, kHeight)
                                    : nullptr;
    if (!picture) {
        state.SkipWithError("no software renderer");
    } else {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4);
        double total = 0;
        long count = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            ++count;
        }
        figures().bareCopyMs = count ? total / static_cast<double>(count) : 0;
        state.counters["mean_ms"] = figures().bareCopyMs;
    }
    if (picture) SDL_DestroyTexture(picture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    SDL_Quit();
}

void TourFrames(benchmark::State& state) {
    const Recording& r = recording();
    Frames& frames = figures().frames;
    for (auto _ : state) {
        for (const auto& run : r.runs) {
            if (run.value("device", "") != kFrameDevice) continue;
            const lettrova::Script script = lettrova::parseScript(readFile(r.dir / "record" / run.value("script", "")));
            if (!script.error.empty()) continue;
            std::string pattern = (fs::temp_directory_path() / "lettrova-tour-data-XXXXXX").string();
            if (!mkdtemp(pattern.data())) std::abort();
            {
                Replay replay(run.value("options", std::vector<std::string>{}), pattern);
                replay.setName(run.value("script", ""));
                if (replay.started()) replay.run(script.commands, frames);
            }
            std::error_code ignored;
            fs::remove_all(pattern, ignored);
        }
    }
    double worst = 0, worstSteady = 0, total = 0;
    std::size_t count = 0, over = 0;
    std::string worstScreen, worstSteadyScreen;
    const Frame* worstFrame = nullptr;
    std::vector<double> all;
    std::string label;
    for (const auto& [screen, times] : frames) {
        double screenWorst = 0;
        for (const Frame& f : times) {
            screenWorst = std::max(screenWorst, f.ms);
            if (!worstFrame || f.ms > worstFrame->ms) worstFrame = &f;
            if (f.steady && f.ms > worstSteady) {
                worstSteady = f.ms;
                worstSteadyScreen = screen;
            }
            total += f.ms;
            over += f.ms > kBudgetMs;
            all.push_back(f.ms);
        }
        if (screenWorst > worst) {
            worst = screenWorst;
            worstScreen = screen;
        }
        count += times.size();
        char part[160];
        std::snprintf(part, sizeof part, "%s%s %.2f ms (%zu frames)", label.empty() ? "" : "; ", screen.c_str(),
                      screenWorst, times.size());
        label += part;
    }
    if (count == 0) {
        state.SkipWithError(r.error.empty() ? "no tablet runs to replay" : r.error.c_str());
        return;
    }
    std::sort(all.begin(), all.end());
    state.counters["worst_ms"] = worst;
    state.counters["budget_pct"] = 100.0 * worst / kBudgetMs;
    state.counters["p99_ms"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    state.counters["worst_steady_ms"] = worstSteady;
    state.counters["mean_ms"] = total / static_cast<double>(count);
    state.counters["frames"] = static_cast<double>(count);
    state.counters["over_budget"] = static_cast<double>(over);
    char when[160];
    std::snprintf(when, sizeof when, " (%s at %.2f s)", worstFrame->run.c_str(), worstFrame->t);
    state.SetLabel("worst on " + worstScreen + when + ", worst steady on " + worstSteadyScreen + " | " + label + (r.error.empty() ? "" : " | " + r.error));
}

} // namespace

// Each screen's frames against the budget and against the bare copy.
void printScreenTable() {
    const Figures& f = figures();
    if (f.frames.empty()) return;
    auto percentile = [](std::vector<double> v, std::size_t pct) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * pct / 100)];
    };
    const double bare = f.bareCopyMs;
    std::printf("\nDrawn frames per screen at 1280x800, against the %.1f ms budget and a bare SDL frame copying one "
                "1280x800 texture (%.3f ms in this run):\n", kBudgetMs, bare);
    std::printf("%-26s %7s %8s %8s %9s %9s %10s %10s %10s\n", "screen", "frames", "mean ms", "p99 ms", "worst ms",
                "first ms", "worst/bud", "mean/bare", "worst/bare");
    const Frame* worstOfAll = nullptr;
    for (const auto& [screen, times] : f.frames) {
        std::vector<double> ms;
        double sum = 0, first = 0;
        const Frame* worst = nullptr;
        for (const Frame& frame : times) {
            ms.push_back(frame.ms);
            sum += frame.ms;
            if (!frame.steady) first = std::max(first, frame.ms);
            if (!worst || frame.ms > worst->ms) worst = &frame;
        }
        if (!worstOfAll || worst->ms > worstOfAll->ms) worstOfAll = worst;
        const double mean = sum / static_cast<double>(ms.size());
        auto ratio = [bare](double v) { return bare > 0 ? v / bare : 0.0; };
        std::printf("%-26s %7zu %8.2f %8.2f %9.2f %9.2f %10.2f %10.1f %10.1f\n", screen.c_str(), ms.size(), mean,
                    percentile(ms, 99), worst->ms, first, worst->ms / kBudgetMs, ratio(mean), ratio(worst->ms));
    }
    std::printf("the tour's worst frame: %.2f ms, %.2f of the budget (goal: within it, each screen's first frame "
                "included), in %s at %.2f s\n", worstOfAll->ms, worstOfAll->ms / kBudgetMs, worstOfAll->run.c_str(),
                worstOfAll->t);
    std::vector<std::pair<const Frame*, const std::string*>> over;
    for (const auto& [screen, times] : f.frames) {
        for (const Frame& frame : times) {
            if (frame.ms > kBudgetMs) over.emplace_back(&frame, &screen);
        }
    }
    std::sort(over.begin(), over.end(), [](const auto& a, const auto& b) { return a.first->ms > b.first->ms; });
    std::printf("frames over the budget: %zu\n", over.size());
    for (const auto& [frame, screen] : over) {
        std::printf("  %7.2f ms  %-26s %s at %.2f s%s\n", frame->ms, screen->c_str(), frame->run.c_str(), frame->t,
                    frame->steady ? "" : " (a new screen)");
    }
}

BENCHMARK(TourPeakRss)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSdlCopyFrame)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(TourFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    printScreenTable();
    if (!recordingFolder().empty()) {
        std::error_code ignored;
        fs::remove_all(recordingFolder(), ignored);
    }
    return 0;
}
