// Any bytes as a settings file: the reader never crashes, leaks or hangs, and
// whatever it accepts is written back (as a flush writes it) and read again
// unchanged.
#include "engine/services/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto settings = engine::SettingsStore::parse(bytes);
    if (!settings) return 0;
    if (!settings->is_object()) std::abort();
    const std::string written = settings->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const auto again = engine::SettingsStore::parse(written);
    if (!again || *again != *settings) std::abort();
    return 0;
}
