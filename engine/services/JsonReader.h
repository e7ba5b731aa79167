#pragma once
// JSON text to the engine's dynamic values. A parse error is logged with its
// byte offset (from 0) and gives nothing; no exception escapes.
#include "engine/base/Value.h"

#include <optional>
#include <string_view>

namespace engine {

std::optional<Value> parseJson(std::string_view text);

// Convenience for the common case of an object at the top level: null when
// the text does not parse or its top level is not an object.
Ref<Dictionary> parseJsonDictionary(std::string_view text);

} // namespace engine
