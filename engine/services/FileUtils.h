#pragma once
// Asset lookup: a content root and an ordered list of search paths below it.
// Names from outside input (catalogue, string files) can never reach outside
// the root: such a name is refused with a log line. Symbolic links the pack
// itself holds are followed wherever they lead.
//
// While a trace is recorded, the first time a name is found for opening
// (fullPathFor, readText, readBytes; not exists) it is recorded as kind
// "file" with "name" (as the game asked for it, without the search path) and
// "path" (relative to the content root), so a run shows every file it used.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& get();
    static void releaseInstance(); // forgets root, search paths and the miss log

    // Kept as an absolute path, so every full path handed out is absolute.
    // Until it is set, the root is the current directory.
    void setContentRoot(const std::string& dir);
    const std::string& contentRoot() const;
    // Relative to the root; kept in the order they were added (a repeat is
    // ignored, one that climbs out of the root is refused).
    void addSearchPath(const std::string& relativeDir);
    const std::vector<std::string>& searchPaths() const;

    // The full path of name: each search path in order, then the root. An
    // absolute path stands as it is. A name found nowhere comes back as it
    // was given (so the caller's open fails cleanly); the miss is logged once.
    // A refused name (a ".." component, or an absolute path outside the
    // root) gives an empty path, logged once.
    std::string fullPathFor(const std::string& name);
    // Logs nothing for a plain miss: asking is not an error.
    bool exists(const std::string& name);
    // Where a relative name is looked for, in order: below each search path,
    // then the root. For log lines that say where something was not found.
    std::vector<std::string> searchedPaths(const std::string& name) const;

    std::optional<std::string> readText(const std::string& name);
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name);

    // The name of path as the game would ask for it: a full path below a
    // search path (or the root) loses that prefix; anything else is returned
    // unchanged. For trace events.
    std::string relativeName(const std::string& path) const;

private:
    enum class Lookup { Found, Missing, Refused };
    struct Result {
        Lookup lookup = Lookup::Missing;
        std::filesystem::path path;
    };

    Result resolve(const std::string& name);
    std::string resolveLogged(const std::string& name);
    bool insideRoot(const std::filesystem::path& path) const;
    std::filesystem::path root() const;
    void logOnce(const std::string& name, const char* format);
    void traceOpened(const std::filesystem::path& path);

    std::string root_;
    std::filesystem::path canonicalRoot_;
    std::vector<std::string> searchPaths_;
    std::set<std::string> logged_;
    std::set<std::string> traced_;
};

} // namespace engine
