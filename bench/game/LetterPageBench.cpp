// Page turns of the letter page on a tablet (1280 x 800), on the headless
// software renderer with the content pack's pictures, sounds silent:
//  - LetterTurn: a new letter with a strip of five thumbnails comes in
//    (showNewLetter, then the frame that shows it);
//  - PictureTurn: a picture with its caption and outlines comes in (showItem
//    from the letter view, then its frame).
// Each is timed against a steady frame of the page it turned to, once the
// slides have ended: counters `steady_ms` and `turn_per_steady` (goal: at most
// 1.5). Argument 1 ("cached") turns to pictures seen before; argument 0 drops
// the unused pictures first, the cost of a first visit. `allocs_per_turn`
// counts the C++ heap allocations of the turn's frame.
//  - LetterVisit: the same turn with the visit counted and written at once to
//    a settings file in a fresh folder of the temporary directory, as the
//    game writes it (`with_ms`), against the same turn on a store that keeps
//    its values in memory and writes nothing (`without_ms`), turn about;
//    `record_ms` is the difference (goal: under 1), `setting_ms` what an
//    ordinary setting's write costs after a frame on the same file,
//    `file_kib` the file's size. Argument "record": the file holds no record (0), a week of a
//    child's in one language (1), or every key of every language (2), the
//    largest it gets.
#include "bench/support/AllocationCount.h"

#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuAppSettings.h"
#include "Classes/ZuLetterScene.h"
#include "Classes/ZuLocale.h"
#include "Classes/ZuProgress.h"
#include "Classes/ZuUserData.h"
#include "Classes/EMSoundManager.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "platform_services/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr float kFrame = 1.0f / 60.0f;
// Half a second: every 0.3 s slide has ended and its node is gone.
constexpr int kSettleFrames = 30;
// Letters of five items in English: the new letter's strip scrolls.
constexpr int kFiveItemLetters[] = {0, 1};
constexpr int kPicturesOfFirstLetter = 5;
// Switched on and off to time a setting's write beside the record's.
const char* const kSwitchedSetting = "slideshow";

using Clock = std::chrono::steady_clock;

struct Rig {
    Rig() {
        engine::setLogToStderr(false);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        engine::FileUtils& files = engine::FileUtils::get();
        files.setContentRoot(LETTROVA_ASSETS_DIR);
        files.addSearchPath("assets_common");
        engine::AudioEngine::setBackend(engine::AudioEngine::Backend::Silent);
        game_services::install_desktop_host({true, "", true});
        renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight);
        engine::Director::get().setWinSize({kWidth, kHeight});
        engine::Director::get().setRenderer(renderer.get());
        ZuLocale::getInst()->setCurrLocale(0);
        loaded = ZuAlphabetItems::getInst()->init();
        auto scene = engine::Scene::create();
        page = ZuLetterScene::create(kFiveItemLetters[0]);
        if (!page) return;
        scene->addChild(page);
        engine::Director::get().runWithScene(scene);
        settle();
    }
    ~Rig() {
        page.reset();
        engine::Director::purge();
        ZuAlphabetItems::releaseInstance();
        ZuAlphabets::releaseInstance();
        ZuAppSettings::releaseInstance();
        EMSoundManager::releaseInstance();
        ZuUserData::releaseInstance();
        ZuLocale::releaseInstance();
        engine::SettingsStore::releaseInstance();
        engine::TextureCache::releaseInstance();
        renderer.reset();
        engine::FileUtils::releaseInstance();
    }

    void frame() {
        renderer->clear();
        engine::Director::get().mainLoop(kFrame);
        renderer->present();
    }
    void settle() {
        for (int i = 0; i < kSettleFrames; ++i) frame();
    }
    double timedFrame() {
        const auto start = Clock::now();
        frame();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    bool ready() const { return loaded && page && renderer; }

    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Ref<ZuLetterScene> page;
    bool loaded = false;
};

struct Totals {
    double turns = 0, steady = 0;
    std::size_t allocations = 0;

    void report(benchmark::State& state) const {
        const auto n = static_cast<double>(state.iterations());
        state.counters["steady_ms"] = steady / n * 1e3;
        state.counters["turn_per_steady"] = steady > 0 ? turns / steady : 0;
        state.counters["allocs_per_turn"] = static_cast<double>(allocations) / n;
    }
};

// Times a turn (the call and its frame), then a steady frame of its page.
template <class Turn>
void measureTurn(benchmark::State& state, Rig& rig, Totals& totals, bool cached, Turn&& turn) {
    if (!cached) engine::TextureCache::get().removeUnusedTextures();
    const std::size_t allocationsBefore = bench::allocationCount();
    const auto start = Clock::now();
    turn();
    rig.frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    totals.allocations += bench::allocationCount() - allocationsBefore;
    state.SetIterationTime(seconds);
    totals.turns += seconds;
    rig.settle();
    totals.steady += rig.timedFrame();
}

void LetterTurn(benchmark::State& state) {
    Rig rig;
    if (!rig.ready()) {
        state.SkipWithError("no content pack");
        return;
    }
    const bool cached = state.range(0) != 0;
    Totals totals;
    int next = 1;
    for (auto _ : state) {
        const int letter = kFiveItemLetters[next];
        measureTurn(state, rig, totals, cached,
                    [&] { rig.page->showNewLetter(letter, LetterAnimDir::FromRight, true); });
        next = 1 - next;
    }
    totals.report(state);
}

void PictureTurn(benchmark::State& state) {
    Rig rig;
    if (!rig.ready()) {
        state.SkipWithError("no content pack");
        return;
    }
    const bool cached = state.range(0) != 0;
    Totals totals;
    int picture = 0;
    for (auto _ : state) {
        // From the letter view, as a centre tap does it (not timed: manual time).
        rig.page->showNewLetter(kFiveItemLetters[0], LetterAnimDir::InPlace, false);
        rig.settle();
        measureTurn(state, rig, totals, cached, [&] { rig.page->showItem(picture); });
        picture = (picture + 1) % kPicturesOfFirstLetter;
    }
    totals.report(state);
}

// A settings file in a fresh folder, opened as the game's store and holding a record.
class RecordedStore {
public:
    enum Size { Empty = 0, Week = 1, Full = 2 };

    explicit RecordedStore(Size size) {
        std::string pattern = (std::filesystem::temp_directory_path() / "letter-visit-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        engine::SettingsStore& store = engine::SettingsStore::get();
        store.open(folder_.string());
        ZuAlphabets* alphabets = ZuAlphabets::getInst();
        const char* counters[] = {"visits", "asked", "firstTaps", "pairs", "tracedUpper", "tracedLower"};
        for (const Locale& language : ZuLocale::contentLanguages()) {
            if (size == Empty || (size == Week && language.type != ZuLocale::ENGLISH)) continue;
            const std::string prefix = std::string("progress/") + language.code + "/";
            const auto& letters = alphabets->alphabetOf(language.type);
            for (std::size_t i = 0; i < letters.size(); ++i) {
                for (const char* counter : counters) store.setInt(prefix + letters[i].lower + "/" + counter, 3);
                // A week mixes up a letter or so with its neighbours; the largest file every letter with every other.
                for (std::size_t j = 0; j < letters.size(); ++j) {
                    const bool mixedUp = size == Full ? j != i : (j == i + 1 && i % 2 == 0);
                    if (mixedUp) store.setInt(prefix + letters[i].lower + "/tappedFor/" + letters[j].lower, 1);
                }
            }
        }
        store.flush();
    }
    ~RecordedStore() {
        if (folder_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    double fileKib() const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(folder_ / "settings.json", ec);
        return ec ? 0 : static_cast<double>(bytes) / 1024;
    }
    bool ready() const { return !folder_.empty(); }

private:
    std::filesystem::path folder_;
};

void LetterVisit(benchmark::State& state) {
    // Opened before the page is made: its first visit is written too. The rig releases the store first.
    RecordedStore store(static_cast<RecordedStore::Size>(state.range(0)));
    Rig rig;
    if (!rig.ready() || !store.ready()) {
        state.SkipWithError("no content pack or no temporary folder");
        return;
    }
    // Without: the same visits on a store that keeps its values in memory and writes nothing.
    engine::SettingsStore& live = engine::SettingsStore::get();
    engine::SettingsStore parked;
    auto swapStores = [&] {
        engine::SettingsStore held = std::move(live);
        live = std::move(parked);
        parked = std::move(held);
    };
    auto timedVisit = [&](int letter) {
        const auto start = Clock::now();
        rig.page->showNewLetter(letter, LetterAnimDir::FromRight, true);
        rig.frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        rig.settle();
        return seconds;
    };
    double with = 0, without = 0, setting = 0;
    int next = 1;
    for (auto _ : state) {
        const double written = timedVisit(kFiveItemLetters[next]);
        state.SetIterationTime(written);
        with += written;
        swapStores();
        without += timedVisit(kFiveItemLetters[1 - next]);
        swapStores();
        // What any setting costs to write, after a frame as the visit's record comes.
        rig.frame();
        const auto start = Clock::now();
        ZuUserData::getInst()->setBoolParam(kSwitchedSetting, next == 0);
        setting += std::chrono::duration<double>(Clock::now() - start).count();
        next = 1 - next;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["with_ms"] = with / n * 1e3;
    state.counters["without_ms"] = without / n * 1e3;
    state.counters["record_ms"] = (with - without) / n * 1e3;
    state.counters["setting_ms"] = setting / n * 1e3;
    state.counters["file_kib"] = store.fileKib();
}

} // namespace

BENCHMARK(LetterVisit)->ArgName("record")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(LetterTurn)->ArgName("cached")->Arg(1)->Arg(0)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureTurn)->ArgName("cached")->Arg(1)->Arg(0)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
