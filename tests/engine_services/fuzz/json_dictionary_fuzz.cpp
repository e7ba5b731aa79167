// Any bytes through the JSON reader: no crash, no leak, no hang, no exception,
// and every value it hands back can be walked.
#include "engine/base/Log.h"
#include "engine/services/JsonReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

size_t walk(const engine::Value& value) {
    size_t n = 1;
    if (auto array = value.asArray()) {
        for (const auto& item : array->items) n += walk(item);
    } else if (auto dict = value.asDictionary()) {
        for (const auto& [key, item] : dict->entries) n += key.size() + walk(item);
    } else {
        n += value.asString().size();
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = engine::parseJson(text);
    const auto dict = engine::parseJsonDictionary(text);
    // Both read the same text: they must agree on whether it is an object.
    if (static_cast<bool>(dict) != (value && value->asDictionary())) std::abort();
    if (value) walk(*value);
    return 0;
}
