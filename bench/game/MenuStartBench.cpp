// Cold start of the game to its first menu frame (the splash), against a
// bare SDL program that makes the same headless renderer and presents one
// frame: both started as fresh processes, alternately, in the same run. The
// game runs `--headless` on the content pack with a fresh data directory (a
// first launch) or on the settings a first launch left, one frame drawn
// (`--draw every`), then quits. Also the catalogue load that the splash
// hides, on its own.
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuLocale.h"
#include "bench/support/ChildProcess.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kPack = LETTROVA_ASSETS_DIR;

// Runs a program to its end with its output thrown away; its exit status.
int runProgram(std::vector<std::string> args) { return bench::runProgram(std::move(args)).exitStatus; }

fs::path scratchDir() {
    std::string pattern = (fs::temp_directory_path() / "lettrova-start-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// state.range(0): 1 a first launch (a fresh data directory each run), 0 a
// later one (the settings a first run left, the same every time).
void BM_ColdStartToFirstMenuFrame(benchmark::State& state) {
    if (!fs::exists(kPack / "assets_common" / "MainData.json")) {
        state.SkipWithError("no content pack");
        return;
    }
    const bool firstLaunch = state.range(0) != 0;
    const fs::path scratch = scratchDir();
    const fs::path script = scratch / "one-frame.txt";
    std::ofstream(script) << "frames 1\n";
    auto runGame = [&](const fs::path& data) {
        return runProgram({LETTROVA_BIN, "--headless", "--draw", "every", "--assets", kPack.string(), "--data-dir",
                           data.string(), "--script", script.string()});
    };
    const fs::path settled = scratch / "settled";
    if (!firstLaunch) {
        // A run long enough to leave every first-launch setting behind.
        const fs::path longer = scratch / "one-second.txt";
        std::ofstream(longer) << "wait 1\n";
        if (runProgram({LETTROVA_BIN, "--headless", "--assets", kPack.string(), "--data-dir", settled.string(),
                        "--script", longer.string()}) != 0 ||
            !fs::exists(settled / "settings.json")) {
            state.SkipWithError("the first launch left no settings");
            fs::remove_all(scratch);
            return;
        }
    }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = firstLaunch ? scratch / ("data" + std::to_string(run++)) : settled;
        state.ResumeTiming();
        if (runGame(data) != 0) {
            state.SkipWithError("the game did not run");
            break;
        }
    }
    fs::remove_all(scratch);
}

void BM_BareSdlFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (runProgram({BARE_SDL_FRAME_BIN}) != 0) {
            state.SkipWithError("the bare program failed");
            break;
        }
    }
}

// The catalogue as the first menu loads it, behind its 0.5 s splash.
void BM_CatalogueLoad(benchmark::State& state) {
    if (!fs::exists(kPack / "assets_common" / "MainData.json")) {
        state.SkipWithError("no content pack");
        return;
    }
    engine::FileUtils::get().setContentRoot(kPack.string());
    engine::FileUtils::get().addSearchPath("assets_common");
    ZuLocale::getInst()->setCurrLocale(0);
    for (auto _ : state) {
        ZuAlphabetItems::releaseInstance();
        if (!ZuAlphabetItems::getInst()->init()) {
            state.SkipWithError("the catalogue did not load");
            break;
        }
    }
    ZuAlphabetItems::releaseInstance();
    engine::FileUtils::releaseInstance();
}

// Alternating pairs, so both see the same machine load.
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(3);
BENCHMARK(BM_ColdStartToFirstMenuFrame)->ArgName("first_launch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(20)->Repetitions(3);
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    engine::setLogToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
