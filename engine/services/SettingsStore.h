#pragma once
// The persistent key-value store: typed values in one JSON file in the data
// directory, written atomically on every flush (temporary file, fsync, rename,
// fsync of the directory). A damaged file is moved aside and defaults are used;
// an unwritable directory leaves the store in memory only. Never throws.
//
// settings.json is one JSON object; each value keeps its type in JSON's own
// terms: true/false, an integer (5), a number with a fraction or exponent
// (2.0), a string. Reading a key as another type gives the fallback, also
// between int and float. Members of other types are kept but not readable.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    static SettingsStore& get();
    static void releaseInstance(); // flushes, then forgets everything

    // Where settings.json lives; loads it at once. Without a call the store
    // stays in memory. Values set before the call win over the file's.
    void open(const std::string& dataDirectory);

    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    float getFloat(const std::string& key, float fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value); // not finite: refused, logged
    void setString(const std::string& key, const std::string& value);

    // Writes the file when anything changed since the last flush. False when
    // the write failed (logged; values stay in memory).
    bool flush();

    // Every key with its typed value, for the script driver's `store`.
    nlohmann::json snapshot() const;

    // The contents of a settings file: its object, or nothing when the bytes
    // are not one (bad JSON, another top level, absurd nesting).
    static std::optional<nlohmann::json> parse(std::string_view bytes);

    // For tests: the next flush writes and syncs the temporary file, then
    // stops before the rename as a crash there would.
    void stopNextFlushBeforeRename() { stopBeforeRename_ = true; }

private:
    bool set(const std::string& key, nlohmann::json value);
    void load();
    bool writeFile(const std::string& bytes);

    nlohmann::json values_ = nlohmann::json::object();
    std::string directory_; // empty: in memory only
    bool broken_ = false;   // the directory or its file cannot be used: flush fails
    bool dirty_ = false;
    bool failureLogged_ = false;
    bool stopBeforeRename_ = false;
};

} // namespace engine
