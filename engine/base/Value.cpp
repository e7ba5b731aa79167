/*
 * Reads dynamic values without throwing: each accessor asks the variant for one exact type and
 * falls back when it holds another, with no conversion between types. The dictionary lookups build
 * on find and those accessors.
 */
#include "engine/base/Value.h"

namespace engine {
namespace {
// Returned by reference when there is no string to give, so it has to outlive the call.
const std::string kEmpty;
}

Value::Value(Ref<Array> a) : data_(std::move(a)) {}
Value::Value(Ref<Dictionary> d) : data_(std::move(d)) {}

bool Value::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&data_)) return *b;
    return fallback;
}

double Value::asNumber(double fallback) const {
    if (auto* d = std::get_if<double>(&data_)) return *d;
    return fallback;
}

const std::string& Value::asString() const {
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    return kEmpty;
}

Ref<Array> Value::asArray() const {
    if (auto* a = std::get_if<Ref<Array>>(&data_)) return *a;
    return nullptr;
}

Ref<Dictionary> Value::asDictionary() const {
    if (auto* d = std::get_if<Ref<Dictionary>>(&data_)) return *d;
    return nullptr;
}

// The pointer refers to the value inside the map and is good only while that entry exists.
const Value* Dictionary::find(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

const std::string& Dictionary::stringFor(const std::string& key) const {
    const Value* v = find(key);
    return v ? v->asString() : kEmpty;
}

// Tells a stored empty string from a missing key, which stringFor cannot.
bool Dictionary::hasString(const std::string& key) const {
    const Value* v = find(key);
    return v && v->isString();
}

} // namespace engine
