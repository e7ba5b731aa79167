/*
 * Checks and converts single JSON values for the skeleton readers. The number and integer reads by
 * key return the fallback for a missing key and otherwise leave the check to the overload for a
 * bare value, so an empty result always means present but unusable. The numberOr and colorOr reads
 * turn that case into a log line and a default.
 */
#include "engine/skeleton/reading/JsonFields.h"

#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <climits>
#include <cmath>

namespace engine {

std::optional<float> JsonFields::number(const Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.asNumber();
    // Checked as a double, before narrowing to float; exactly 1e6 still passes.
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<float> JsonFields::number(const Dictionary& d, const char* key, float fallback) {
    const Value* v = d.find(key);
    if (!v) return fallback;
    return number(*v);
}

std::optional<int> JsonFields::integer(const Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.asNumber();
    // The range is checked before the cast, because converting a double outside int's range is
    // undefined. 3.0 passes, 3.5 does not.
    if (!std::isfinite(d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX) return std::nullopt;
    return static_cast<int>(d);
}

std::optional<int> JsonFields::integer(const Dictionary& d, const char* key, int fallback) {
    const Value* v = d.find(key);
    if (!v) return fallback;
    return integer(*v);
}

std::optional<bool> JsonFields::boolean(const Dictionary& d, const char* key, bool fallback) {
    const Value* v = d.find(key);
    if (!v) return fallback;
    if (!v->isBool()) return std::nullopt;
    return v->asBool();
}

const std::string* JsonFields::string(const Dictionary& d, const char* key) {
    const Value* v = d.find(key);
    // Points at the string held in the dictionary, so it must not be used after that entry is
    // gone.
    return v && v->isString() ? &v->asString() : nullptr;
}

Ref<Array> JsonFields::array(const Dictionary& d, const char* key) {
    const Value* v = d.find(key);
    return v ? v->asArray() : nullptr;
}

Ref<Dictionary> JsonFields::object(const Dictionary& d, const char* key) {
    const Value* v = d.find(key);
    return v ? v->asDictionary() : nullptr;
}

float JsonFields::numberOr(SkeletonLoadLog& log, const Dictionary& d, const char* key, float fallback,
                           const std::string& owner) {
    // A missing key comes back as the fallback here, so only a damaged value reaches the log.
    if (const auto n = number(d, key, fallback)) return *n;
    log.problem("%s: '%s' is not a usable number; %g is used", owner.c_str(), key, static_cast<double>(fallback));
    return fallback;
}

SkeletonColor JsonFields::colorOr(SkeletonLoadLog& log, const Dictionary& d, const char* key, const std::string& owner) {
    const Value* v = d.find(key);
    if (!v) return {};
    // A value that is not a string and a string that is no hex colour both end in the same log
    // line.
    if (const auto c = v->isString() ? SkeletonColor::fromHex(v->asString()) : std::nullopt) return *c;
    log.problem("%s: '%s' is not a hex colour; white is used", owner.c_str(), key);
    return {};
}

} // namespace engine
