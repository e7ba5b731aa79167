#include "engine/services/JsonReader.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>
#include <vector>

namespace engine {
namespace {

using json = nlohmann::json;

// Deeper documents are refused: the values are freed recursively, and no
// asset of ours comes near this.
constexpr size_t kMaxDepth = 256;

// Error texts quote the offending token, which can be the rest of the file.
std::string shortened(std::string text) {
    constexpr size_t kMax = 200;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// Builds engine values straight from the parser's events, so no intermediate
// JSON tree is made and the nesting depth is checked on the way in.
class ValueBuilder {
public:
    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(json::number_integer_t n) { return add(Value(static_cast<double>(n))); }
    bool number_unsigned(json::number_unsigned_t n) { return add(Value(static_cast<double>(n))); }
    bool number_float(json::number_float_t n, const json::string_t&) { return add(Value(n)); }
    bool string(json::string_t& s) { return add(Value(std::move(s))); }
    bool binary(json::binary_t&) { return false; } // text JSON has none

    bool start_object(size_t) {
        if (!deeper()) return false;
        Ref<Dictionary> dict = make<Dictionary>();
        add(Value(dict));
        stack_.push_back({nullptr, std::move(dict), {}});
        return true;
    }
    bool key(json::string_t& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(size_t) {
        if (!deeper()) return false;
        Ref<Array> array = make<Array>();
        add(Value(array));
        stack_.push_back({std::move(array), nullptr, {}});
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // The parser counts the offending byte (or the end) as read.
        logWarning("json", "parse error at byte %zu: %s", position > 0 ? position - 1 : 0, shortened(ex.what()).c_str());
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }
    Value take() { return std::move(root_); }

private:
    struct Frame {
        Ref<Array> array;
        Ref<Dictionary> dict;
        std::string key;
    };

    bool deeper() {
        if (stack_.size() < kMaxDepth) return true;
        logWarning("json", "nested deeper than %zu levels", kMaxDepth);
        failed_ = true;
        return false;
    }

    bool add(Value v) {
        if (stack_.empty()) {
            root_ = std::move(v);
        } else if (Frame& top = stack_.back(); top.array) {
            top.array->push(std::move(v));
        } else {
            top.dict->set(top.key, std::move(v));
        }
        return true;
    }

    std::vector<Frame> stack_;
    Value root_;
    bool failed_ = false;
};

} // namespace

std::optional<Value> parseJson(std::string_view text) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        logWarning("json", "parse error: %s", shortened(e.what()).c_str());
        return std::nullopt;
    }
    if (!ok || builder.failed()) return std::nullopt;
    return builder.take();
}

Ref<Dictionary> parseJsonDictionary(std::string_view text) {
    std::optional<Value> value = parseJson(text);
    if (!value) return nullptr;
    Ref<Dictionary> dict = value->asDictionary();
    if (!dict) logWarning("json", "the top level is not an object");
    return dict;
}

} // namespace engine
