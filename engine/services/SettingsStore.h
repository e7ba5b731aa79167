#pragma once
// The persistent key-value store: typed values in one JSON file in the data
// directory, written atomically on every flush (temporary file, fsync, rename,
// fsync of the directory). A damaged file is moved aside and defaults are used;
// an unwritable directory leaves the store in memory only. Never throws.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class SettingsStore {
public:
    static SettingsStore& get();
    static void releaseInstance(); // flushes, then forgets everything

    // Where settings.json lives; loads it at once. Without a call the store
    // stays in memory.
    void open(const std::string& dataDirectory);

    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    float getFloat(const std::string& key, float fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // Writes the file when anything changed since the last flush. False when
    // the write failed (logged; values stay in memory).
    bool flush();

    // Every key with its typed value, for the script driver's `store`.
    nlohmann::json snapshot() const;
};

} // namespace engine
