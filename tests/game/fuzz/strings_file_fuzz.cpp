// Any bytes as a localized strings file: the parser never crashes, leaks or
// hangs, every key it keeps came from one line of the file, and reading the
// same file twice changes nothing more.
#include "Classes/localized.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    localized::Table table;
    localized::parseStrings(bytes, table);
    for (const auto& [key, value] : table) {
        // A key is the text before a line's first "=": it holds neither.
        if (key.find('\n') != std::string::npos || key.find('=') != std::string::npos) std::abort();
        if (!key.empty() && (key.front() == '"' || key.back() == '"')) std::abort();
        if (value.size() > bytes.size()) std::abort();
    }
    localized::Table again = table;
    localized::parseStrings(bytes, again);
    if (again != table) std::abort();
    return 0;
}
