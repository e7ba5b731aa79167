// Loading "MainData.json" and fetching every letter's items, as the menu and
// the letter pages do. Uses the content pack's catalogue when the build made
// one, else a generated catalogue of the same order of size.
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuLocale.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// ~400 items, each a member of every content language's alphabet.
std::string generatedCatalogue() {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < 400; ++i) {
        nlohmann::json item;
        const std::string word = "Item " + std::to_string(i);
        item["Object Name"] = word;
        item["Object Image"] = "item_" + std::to_string(i) + ".png";
        int l = 0;
        for (const Locale& locale : ZuLocale::contentLanguages()) {
            const std::string name = locale.name;
            // Since 7 and 26 share no factor, 26 items in a row cover A to Z once, so each letter
            // gets 15 or 16 of the 400. Item 4 in the first language: 28 % 26 = 2, a 'C'; the next
            // language files it under 'D'.
            item[name + "Letter"] = std::string(1, static_cast<char>('A' + (i * 7 + l) % 26));
            // A number from 1 to 9, written as a string: item 5 in the first language gives 65 % 9
            // + 1 = "3".
            item[name + "Priority"] = std::to_string((i * 13 + l) % 9 + 1);
            item[name + " Object Name"] = word + " " + name;
            item[name + " Object Pro"] = "pro_" + std::to_string(i) + ".ogg";
            item[name + " Letter Pro"] = "letter_" + std::to_string(i % 26);
            item["AS " + name + " Letter Pro"] = "as_" + std::to_string(i % 26);
            ++l;
        }
        data.push_back(std::move(item));
    }
    return nlohmann::json{{"data", data}}.dump(2);
}

// Points the asset lookup at a catalogue; returns a folder to remove after, if any.
fs::path setUpCatalogue() {
    const fs::path pack = LETTROVA_ASSETS_DIR;
    engine::FileUtils& files = engine::FileUtils::get();
    if (fs::exists(pack / "assets_common" / "MainData.json")) {
        files.setContentRoot(pack.string());
        files.addSearchPath("assets_common");
        std::fprintf(stderr, "catalogue: %s\n", (pack / "assets_common" / "MainData.json").c_str());
        // The empty path tells main() there is nothing to delete; returning the pack's own folder
        // here would have it removed at exit.
        return {};
    }
    // mkdtemp() writes the folder's real name over the X's, so it needs this writable string,
    // which afterwards holds the path.
    std::string pattern = (fs::temp_directory_path() / "lettrova-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // benchmark reads it.
    std::ofstream(fs::path(pattern) / "MainData.json") << generatedCatalogue();
    files.setContentRoot(pattern);
    std::fprintf(stderr, "catalogue: generated, 400 items x %zu languages\n", ZuLocale::contentLanguages().size());
    return pattern;
}

// Times a whole reload per pass: the old instance's release, the load, and one lookup for each
// letter of the language given as the argument.
void BM_LoadCatalogueAndEveryLetter(benchmark::State& state) {
    // The locale has to be set first, as the alphabet fetched next is the current one's.
    ZuLocale::getInst()->setCurrLocale(static_cast<Language>(state.range(0)));
    const auto& alphabet = ZuAlphabets::getInst()->currAlphabet();
    size_t items = 0;
    for (auto _ : state) {
        ZuAlphabetItems::releaseInstance();
        ZuAlphabetItems* catalogue = ZuAlphabetItems::getInst();
        if (!catalogue->init()) {
            state.SkipWithError("catalogue did not load");
            break;
        }
        // Reset on each pass, so the counter reports one pass's items and not a sum over the
        // iterations.
        items = 0;
        for (const AlphabetLetter& letter : alphabet) items += catalogue->getItemsByLetter(letter.upper.c_str())->size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_LoadCatalogueAndEveryLetter)
    ->Apply([](benchmark::internal::Benchmark* b) {
        // Runs at registration, before main(), so the language list cannot depend on anything
        // main() sets up. The locale's type becomes the argument that the benchmark casts back to
        // Language.
        for (const Locale& locale : ZuLocale::contentLanguages()) b->Arg(locale.type);
    })
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    engine::setLogToStderr(false);
    const fs::path generated = setUpCatalogue();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ZuAlphabetItems::releaseInstance();
    if (!generated.empty()) fs::remove_all(generated);
    return 0;
}
