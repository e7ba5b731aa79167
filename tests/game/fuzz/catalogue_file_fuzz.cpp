// Any bytes as the item catalogue "MainData.json", loaded the way the game
// loads it and asked for every letter of every content language: no crash,
// leak, hang or exception, every item handed out belongs to the letter asked
// for, and items come in priority order.
#include "Classes/ZuAlphabetItems.h"
#include "Classes/ZuAlphabets.h"
#include "Classes/ZuLocale.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One content root per fuzzing process, removed at exit.
const std::filesystem::path& contentRoot() {
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lettrova-catalogue-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(contentRoot(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return root;
}

void checkLetter(const ZuAlphabetItems& items, const std::string& letter) {
    const auto found = items.getItemsByLetter(letter.c_str());
    const std::string key = std::string(ZuLocale::getInst()->currLocale().name) + "Letter";
    int previous = 0;
    for (size_t i = 0; i < found->size(); ++i) {
        const auto item = found->items[i].asDictionary();
        if (!item || item->stringFor(key) != letter) std::abort();
        const int priority = items.getPriority(item.get());
        if (i > 0 && priority < previous) std::abort();
        previous = priority;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    const auto& root = contentRoot();
    {
        std::ofstream out(root / "MainData.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::FileUtils::get().setContentRoot(root.string());

    ZuAlphabetItems::releaseInstance();
    ZuAlphabetItems& items = *ZuAlphabetItems::getInst();
    if (!items.init()) return 0;
    for (const Locale& locale : ZuLocale::getInst()->locales()) {
        ZuLocale::getInst()->setCurrLocale(locale.type);
        for (const AlphabetLetter& letter : ZuAlphabets::getInst()->currAlphabet()) checkLetter(items, letter.upper);
    }
    return 0;
}
