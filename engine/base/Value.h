#pragma once
// Dynamic values as the JSON reader produces them: null, bool, number, string,
// and reference-counted arrays and dictionaries that several owners can hold
// (a catalogue array retained by one owner, its records shared by screens).
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Array;
class Dictionary;

class Value {
public:
    enum class Type { Null, Bool, Number, String, Array, Dictionary };

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(double d) : data_(d) {}
    Value(int i) : data_(static_cast<double>(i)) {}
    Value(const char* s) : data_(std::string(s ? s : "")) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Ref<Array> a);
    Value(Ref<Dictionary> d);

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isString() const { return type() == Type::String; }
    bool isNumber() const { return type() == Type::Number; }
    bool isBool() const { return type() == Type::Bool; }

    // Typed reads; a value of another type gives the fallback.
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0.0) const;
    const std::string& asString() const; // empty string unless a string
    Ref<Array> asArray() const;           // null unless an array
    Ref<Dictionary> asDictionary() const; // null unless a dictionary

private:
    std::variant<std::monostate, bool, double, std::string, Ref<Array>, Ref<Dictionary>> data_;
};

class Array : public RefCounted {
public:
    std::vector<Value> items;

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const Value& at(size_t i) const { return items.at(i); }
    void push(Value v) { items.push_back(std::move(v)); }
};

class Dictionary : public RefCounted {
public:
    std::map<std::string, Value> entries;

    // Null when the key is absent.
    const Value* find(const std::string& key) const;
    // The string value of key, or empty when absent or not a string.
    const std::string& stringFor(const std::string& key) const;
    bool hasString(const std::string& key) const;
    void set(const std::string& key, Value v) { entries[key] = std::move(v); }
};

} // namespace engine
