#pragma once
// The persistent key-value store: typed values in one JSON file in the data
// directory, written atomically on every flush (a temporary file of its own,
// fsync, rename, fsync of the directory). Never throws.
//
// Bad files: a damaged settings.json (not JSON, or over 1 MiB) is moved aside
// and defaults are used. One that is no regular file (a folder, a pipe, a
// device) or that cannot be read (permission denied) is left alone and the
// settings live in memory only, as they do when the directory is unusable.
//
// Two copies of the game on one data directory: every write takes an
// advisory lock on the directory, reads what the other copy wrote meanwhile
// and lays its own changes over it, so neither loses a setting; the first
// time that happens it is logged. A counter (changed by increment) adds this
// copy's increments to the other's value instead of replacing it.
//
// settings.json may be a symbolic link (into a dotfiles or synced folder):
// writes go through to the file it points to, made beside that file and
// renamed onto it, so the link stays; that is logged once. A link that leads
// nowhere (dangling, or a loop) is damage like any other.
//
// settings.json is one JSON object; each value keeps its type in JSON's own
// terms: true/false, an integer (5), a number with a fraction or exponent
// (2.0), a string. Numbers read leniently: an integral number (5.0) reads as
// an int and any number as a float. Members of other types are kept but not
// readable.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    // A settings file larger than this is damage, not settings.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    static SettingsStore& get();
    static void releaseInstance(); // flushes, then forgets everything

    SettingsStore() = default;
    SettingsStore(SettingsStore&& other) noexcept;
    SettingsStore& operator=(SettingsStore&& other) noexcept;
    ~SettingsStore();

    // Where settings.json lives; loads it at once and removes temporary files
    // a killed run left behind. Without a call the store stays in memory.
    // Values set before the call win over the file's.
    void open(const std::string& dataDirectory);

    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    float getFloat(const std::string& key, float fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value); // not finite: refused, logged
    void setString(const std::string& key, const std::string& value);
    // Adds `by` to an integer that only ever counts up (stops at INT_MAX). A
    // counter merges as an increment: when another copy wrote the key
    // meanwhile, this copy's increments are added to its value. A set of the
    // key before the next flush makes it a plain setting again.
    void increment(const std::string& key, int by = 1);

    // Writes the file when anything changed since the last flush. False when
    // the write failed (logged; values stay in memory). Inside a batch it
    // writes nothing yet and says true.
    bool flush();

    // Several changes in one durable write: while a batch lives, flushes wait,
    // and the end of the outermost batch writes whatever changed, atomically
    // and synced as any flush (a start-up's settings, say). Batches nest.
    class Batch {
    public:
        explicit Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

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
    void openIn(const std::string& dataDirectory);
    void followLink();
    void load();
    void keepAside(const std::filesystem::path& damaged, const std::string& why);
    void removeStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix);
    void mergeWhatOthersWrote();
    bool writeFile(const std::string& bytes);
    void closeFolder();

    nlohmann::json values_ = nlohmann::json::object();
    std::set<std::string> changed_;    // keys set since the last write
    std::map<std::string, long long> increments_; // counters' increments since the last write
    std::optional<nlohmann::json> onDisk_; // what the file held when this copy last read or wrote it
    std::string directory_;            // empty: in memory only
    std::filesystem::path file_;       // what is read and written: settings.json, or where its link points
    bool linkLeadsNowhere_ = false;    // settings.json is a dangling link or a loop
    std::string linkProblem_;
    int folder_ = -1;                  // the open directory: locked while writing, synced after a rename
    bool broken_ = false;              // the directory or its file cannot be used: flush fails
    bool dirty_ = false;
    bool failureLogged_ = false;
    bool otherCopyLogged_ = false;
    bool lockBusy_ = false;        // another copy kept the lock too long: do not wait again
    bool stopBeforeRename_ = false;
    int batchDepth_ = 0; // batches alive: flushes wait for the last one's end
};

} // namespace engine
