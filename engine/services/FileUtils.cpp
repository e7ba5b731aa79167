/*
 * Maps asset names to regular files below a content root. resolve() sorts a name into found,
 * missing or refused; fullPathFor, exists, readText and readBytes rest on it and add the logging,
 * and all but exists add the tracing. Search paths are stored relative and joined to the root at
 * each lookup, so the root and the search paths can be set in either order. logged_ and traced_
 * remember what was already reported.
 */
#include "engine/services/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace engine {
namespace {

// "/a/b/" and "/a/b" name the same folder; the trailing empty part would
// break the component-wise comparison below.
fs::path withoutTrailingSeparator(fs::path p) {
    // The root path "/" also has an empty filename but must stay as it is, hence the last test.
    if (!p.empty() && p.filename().empty() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// Compares whole components, so "/data2/x" is not under "/data" as a string prefix test would
// claim. A path counts as under itself, and an empty parent matches everything.
bool isUnder(const fs::path& child, const fs::path& parent) {
    auto c = child.begin();
    for (auto p = parent.begin(); p != parent.end(); ++p, ++c) {
        if (c == child.end() || *c != *p) return false;
    }
    return true;
}

// Looks at components, not characters: "a..b" passes, while "a/../b" climbs even though it ends up
// inside.
bool climbs(const fs::path& p) {
    for (const auto& part : p) {
        if (part == "..") return true;
    }
    return false;
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

template <class Container>
std::optional<Container> readWhole(const fs::path& path) {
    // Opening at the end makes tellg() give the size, so the container is allocated once and
    // filled by one read. An empty file gives an empty container, not nullopt; a short read gives
    // nullopt.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    Container data(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) return std::nullopt;
    return data;
}

} // namespace

FileUtils& FileUtils::get() {
    static FileUtils instance;
    return instance;
}

// Assigns a fresh object over the static one, so references already taken from get() stay valid.
void FileUtils::releaseInstance() { get() = FileUtils(); }

void FileUtils::setContentRoot(const std::string& dir) {
    // What was reported under the old root says nothing about the new one, so misses are logged
    // and files traced afresh.
    logged_.clear();
    traced_.clear();
    if (dir.empty()) {
        root_.clear();
        canonicalRoot_.clear();
        return;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    if (ec) absolute = dir;
    root_ = withoutTrailingSeparator(absolute.lexically_normal()).string();
    // The root with its symbolic links resolved, so that insideRoot() accepts an absolute name in
    // either spelling.
    canonicalRoot_ = withoutTrailingSeparator(fs::weakly_canonical(root_, ec));
    if (ec) canonicalRoot_ = root_;
}

const std::string& FileUtils::contentRoot() const { return root_; }

void FileUtils::addSearchPath(const std::string& relativeDir) {
    // Normalised before the check, so "fonts/../sounds/" is stored as "sounds", while "../sounds"
    // keeps its ".." and is refused.
    const fs::path dir = withoutTrailingSeparator(fs::path(relativeDir).lexically_normal());
    if (dir.is_absolute() || climbs(dir)) {
        logWarning("files", "refused search path outside the content root: %s", relativeDir.c_str());
        return;
    }
    const std::string text = dir.string();
    if (text.empty() || text == ".") return; // the root is searched anyway
    for (const auto& known : searchPaths_) {
        if (known == text) return;
    }
    searchPaths_.push_back(text);
}

const std::vector<std::string>& FileUtils::searchPaths() const { return searchPaths_; }

fs::path FileUtils::root() const {
    if (!root_.empty()) return root_;
    std::error_code ec;
    return fs::current_path(ec);
}

// By name only: the pack's own symbolic links may lead anywhere (packaging
// links fonts and sounds to system folders); what must stay below the root is
// the name that outside input gives.
bool FileUtils::insideRoot(const fs::path& path) const {
    // Folding ".." first matters: "/game/../etc/x" becomes "/etc/x" and no longer matches the root
    // "/game".
    const fs::path name = withoutTrailingSeparator(path.lexically_normal());
    if (isUnder(name, root())) return true;
    // The emptiness test is needed because isUnder() would accept any path below an empty parent.
    return !canonicalRoot_.empty() && isUnder(name, canonicalRoot_);
}

// Touches neither log nor trace, which leaves each caller to decide what to report. The first hit
// wins, so a file in an earlier search path hides one of the same name in a later path or in the
// root.
FileUtils::Result FileUtils::resolve(const std::string& name) {
    if (name.empty()) return {};
    const fs::path p(name);
    if (p.is_absolute()) {
        if (!insideRoot(p)) return {Lookup::Refused, {}};
        if (isRegularFile(p)) return {Lookup::Found, p};
        return {};
    }
    if (climbs(p)) return {Lookup::Refused, {}};

    const fs::path base = root();
    for (const auto& dir : searchPaths_) {
        const fs::path candidate = (base / dir / p).lexically_normal();
        if (isRegularFile(candidate)) return {Lookup::Found, candidate};
    }
    const fs::path candidate = (base / p).lexically_normal();
    if (isRegularFile(candidate)) return {Lookup::Found, candidate};
    return {};
}

void FileUtils::logOnce(const std::string& name, const char* format) {
    // The set is keyed by name alone, so a name gets one line whichever message comes first.
    if (logged_.insert(name).second) logWarning("files", format, name.c_str());
}

void FileUtils::traceOpened(const fs::path& path) {
    Trace& trace = Trace::get();
    // Tested before the insert below, so a file opened while tracing was off is still recorded at
    // its first use afterwards.
    if (!trace.enabled()) return;
    const std::string full = path.string();
    if (!traced_.insert(full).second) return;
    std::string inRoot = full;
    if (const fs::path base = root(); isUnder(path, base)) inRoot = path.lexically_relative(base).generic_string();
    // With root "/game" and search path "fonts", "/game/fonts/a.ttf" gives name "a.ttf" and path
    // "fonts/a.ttf".
    trace.record("file", {{"name", relativeName(full)}, {"path", inRoot}});
}

std::string FileUtils::resolveLogged(const std::string& name) {
    const Result result = resolve(name);
    switch (result.lookup) {
    case Lookup::Found:
        traceOpened(result.path);
        return result.path.string();
    case Lookup::Refused:
        logOnce(name, "refused file name outside the content root: %s");
        return {};
    case Lookup::Missing:
        break;
    }
    logOnce(name, "file not found: %s");
    return name;
}

std::string FileUtils::fullPathFor(const std::string& name) { return resolveLogged(name); }

bool FileUtils::exists(const std::string& name) {
    const Result result = resolve(name);
    if (result.lookup == Lookup::Refused) logOnce(name, "refused file name outside the content root: %s");
    return result.lookup == Lookup::Found;
}

std::vector<std::string> FileUtils::searchedPaths(const std::string& name) const {
    const fs::path p(name);
    if (p.is_absolute()) return {p.lexically_normal().string()};
    std::vector<std::string> paths;
    const fs::path base = root();
    for (const auto& dir : searchPaths_) paths.push_back((base / dir / p).lexically_normal().string());
    paths.push_back((base / p).lexically_normal().string());
    return paths;
}

std::optional<std::string> FileUtils::readText(const std::string& name) {
    const Result result = resolve(name);
    if (result.lookup != Lookup::Found) {
        // Called just for its log line; the returned path is dropped.
        resolveLogged(name);
        return std::nullopt;
    }
    traceOpened(result.path);
    auto text = readWhole<std::string>(result.path);
    // Unlike a miss, a failed read is logged each time.
    if (!text) logWarning("files", "cannot read file: %s", result.path.c_str());
    return text;
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) {
    const Result result = resolve(name);
    if (result.lookup != Lookup::Found) {
        resolveLogged(name);
        return std::nullopt;
    }
    traceOpened(result.path);
    auto bytes = readWhole<std::vector<unsigned char>>(result.path);
    if (!bytes) logWarning("files", "cannot read file: %s", result.path.c_str());
    return bytes;
}

std::string FileUtils::relativeName(const std::string& path) const {
    const fs::path p(path);
    if (!p.is_absolute()) return path;
    const fs::path base = root();
    // The longest matching search path wins when one lies inside another.
    fs::path best;
    for (const auto& dir : searchPaths_) {
        const fs::path candidate = (base / dir).lexically_normal();
        // More components means a deeper folder: with "res" and "res/hd", "/game/res/hd/a.png"
        // becomes "a.png", not "hd/a.png". The first match always beats the empty best.
        if (isUnder(p, candidate) && std::distance(candidate.begin(), candidate.end()) > std::distance(best.begin(), best.end()))
            best = candidate;
    }
    if (best.empty() && isUnder(p, base)) best = base;
    if (best.empty()) return path;
    return p.lexically_relative(best).generic_string();
}

} // namespace engine
