#pragma once
// Typed reads of the engine's JSON values for the skeleton readers. Each
// tells "absent" (the format's default applies) from "present but unusable"
// (a wrong type, a number that is not finite or beyond any sane size), so a
// reader can log the damage and skip just that part.
#include "engine/base/Value.h"
#include "engine/skeleton/model/SkeletonColor.h"

#include <optional>
#include <string>

namespace engine {

class SkeletonLoadLog;

class JsonFields {
public:
    // Numbers beyond this are damage: no length, angle or time comes near it.
    static constexpr double kMaxMagnitude = 1e6;

    // fallback when absent; nothing when present but not a usable number.
    static std::optional<float> number(const Dictionary& d, const char* key, float fallback);
    // A usable number; nothing for anything else.
    static std::optional<float> number(const Value& v);
    // A whole number in int range; nothing for anything else.
    static std::optional<int> integer(const Value& v);
    // fallback when absent; nothing when present but not a whole number.
    static std::optional<int> integer(const Dictionary& d, const char* key, int fallback);
    // fallback when absent; nothing when present but not true or false.
    static std::optional<bool> boolean(const Dictionary& d, const char* key, bool fallback);
    // Null when absent or not a string.
    static const std::string* string(const Dictionary& d, const char* key);
    // Null when absent; the value otherwise.
    static const Value* field(const Dictionary& d, const char* key) { return d.find(key); }
    // The array or object under key; null when absent or of another type.
    static Ref<Array> array(const Dictionary& d, const char* key);
    static Ref<Dictionary> object(const Dictionary& d, const char* key);

    // Setup values: the default when absent; the default and a log line
    // naming owner when unusable.
    static float numberOr(SkeletonLoadLog& log, const Dictionary& d, const char* key, float fallback,
                          const std::string& owner);
    static SkeletonColor colorOr(SkeletonLoadLog& log, const Dictionary& d, const char* key, const std::string& owner);
};

} // namespace engine
