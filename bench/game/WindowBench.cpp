// What a window's size costs in memory: the game started headless at each
// size on the content pack, run past the menu's splash, a screenshot written
// (so every picture is drawn and the screen read back), then quit; the peak
// resident set of that process. Memory should follow the window's points,
// whatever its shape: a thin window of few points costs no more than the
// tablet's, and the largest window accepted costs its points' worth.
#include "bench/support/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kPack = LETTROVA_ASSETS_DIR;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr const char* kScript = "wait 1\nscreenshot {}\nquit\n";

// Runs a program to its end, output thrown away; its peak resident set in
// bytes, or -1 when it did not exit with 0.
double peakOf(std::vector<std::string> args) {
    const bench::ProgramEnd end = bench::runProgram(std::move(args));
    return end.exitStatus == 0 ? static_cast<double>(end.peakResidentKib) * 1024.0 : -1;
}

void BM_WindowPeakRss(benchmark::State& state) {
    if (!fs::exists(kPack / "assets_common" / "MainData.json")) {
        state.SkipWithError("no content pack");
        return;
    }
    const auto w = state.range(0), h = state.range(1);
    std::string pattern = (fs::temp_directory_path() / "lettrova-window-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path scratch = pattern;
    std::string script = kScript;
    script.replace(script.find("{}"), 2, (scratch / "shot.png").string());
    std::ofstream(scratch / "menu.txt") << script;
    double peak = 0;
    int run = 0;
    for (auto _ : state) {
        const double bytes = peakOf({LETTROVA_BIN, "--headless", "--assets", kPack.string(), "--data-dir",
                                     (scratch / ("data" + std::to_string(run++))).string(), "--window",
                                     std::to_string(w) + "x" + std::to_string(h), "--script", (scratch / "menu.txt").string()});
        if (bytes < 0) {
            state.SkipWithError("the game did not run");
            break;
        }
        peak = std::max(peak, bytes);
    }
    state.counters["peak_mib"] = peak / kMiB;
    state.counters["bytes_per_point"] = peak / static_cast<double>(w * h);
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
    fs::remove_all(scratch);
}

// The tablet and the phone; thin windows of the longest side accepted; the
// most points accepted (8192x4096, and as a long strip).
BENCHMARK(BM_WindowPeakRss)
    ->Args({1280, 800})
    ->Args({960, 540})
    ->Args({16, 16384})
    ->Args({16384, 16})
    ->Args({8192, 4096})
    ->Args({16384, 2048})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
