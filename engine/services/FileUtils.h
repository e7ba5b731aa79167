#pragma once
// Asset lookup: a content root and an ordered list of search paths below it.
// Names from outside input (catalogue, string files) can never reach outside
// the root: such a name is refused with a log line.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& get();
    static void releaseInstance(); // forgets root, search paths and the miss log

    void setContentRoot(const std::string& dir);
    const std::string& contentRoot() const;
    // Relative to the root; kept in the order they were added.
    void addSearchPath(const std::string& relativeDir);
    const std::vector<std::string>& searchPaths() const;

    // The full path of name: each search path in order, then the root. An
    // absolute path stands as it is. A name found nowhere comes back as it
    // was given (so the caller's open fails cleanly); the miss is logged once.
    std::string fullPathFor(const std::string& name);
    bool exists(const std::string& name);

    std::optional<std::string> readText(const std::string& name);
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name);
};

} // namespace engine
