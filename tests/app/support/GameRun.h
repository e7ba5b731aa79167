#pragma once
// Runs the real `lettrova` program headless on a script, as a user's test
// would, and hands back what it printed: one JSON document per dump, trace and
// store line.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> outputs; // every stdout line that parsed as JSON
    std::string stderrText;

    // The n-th output that has the given top-level key ("dump", "trace", "store").
    const nlohmann::json& nth(const std::string& key, size_t n = 0) const;
    // Every trace event of all "trace" outputs, in order.
    std::vector<nlohmann::json> traceEvents() const;
};

// A fresh data directory per test, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes settings.json into a data directory before a run.
void writeSettings(const TempDir& data, const nlohmann::json& settings);

GameRun runGame(const std::vector<std::string>& args, const std::string& script);

// Walks a dump tree depth first.
void forEachNode(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& visit);
