#include "engine/services/SettingsStore.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";
// Each write makes its own temporary file from this pattern; the plain name
// is what older builds used, removed with the others at start-up.
constexpr const char* kTempPrefix = "settings.json.tmp";
constexpr const char* kTempSuffix = ".tmp-XXXXXX"; // after the name of the file written
// Settings are flat; deep nesting only comes from damage (or an attacker),
// and the writer recurses.
constexpr size_t kMaxDepth = 64;
// Another copy holds the folder's lock only while it writes a few hundred
// bytes; one stopped in a debugger must not stop this one for good.
constexpr auto kLockPatience = std::chrono::seconds(2);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

// Closes the descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Close reports late write errors (NFS and the like).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// The folder's advisory lock for as long as it lives. Where the file system
// has no locks, or another copy keeps it too long, the write goes on without;
// after such a wait the next writes only try once, until the lock is free.
class FolderLock {
public:
    FolderLock(int folder, bool& busy) : folder_(folder) {
        if (folder_ < 0) return;
        const auto giveUp = std::chrono::steady_clock::now() + (busy ? std::chrono::seconds(0) : kLockPatience);
        while (::flock(folder_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) {
                if (errno == EWOULDBLOCK && !busy) {
                    logWarning("settings", "another copy of the game keeps the settings folder locked; writing without the lock");
                    busy = true;
                }
                return;
            }
            std::this_thread::sleep_for(kLockRetry);
        }
        busy = false;
        held_ = true;
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (held_) ::flock(folder_, LOCK_UN);
    }
    bool held() const { return held_; }

private:
    int folder_;
    bool held_ = false;
};

// Checks nesting before the real parse builds anything.
class DepthCheck : public json::json_sax_t {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return ++depth_ <= kMaxDepth; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return ++depth_ <= kMaxDepth; }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool leave() {
        --depth_;
        return true;
    }
    size_t depth_ = 0;
};

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// What reading the settings file gave.
struct FileRead {
    enum class State { Missing, Read, TooBig, NotAFile, Unreadable };
    State state = State::Missing;
    std::string bytes;
    std::string why; // for NotAFile and Unreadable
};

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Reads only a regular file, never blocks on a pipe or device, and stops at
// the size limit, so nothing in the data folder can stall or exhaust start-up.
FileRead readSettingsFile(const fs::path& path) {
    FileRead result;
    Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return result;
        result.state = error == ENXIO ? FileRead::State::NotAFile : FileRead::State::Unreadable;
        result.why = error == ENXIO ? "a socket" : std::strerror(error);
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.state = FileRead::State::Unreadable;
        result.why = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.state = FileRead::State::NotAFile;
        result.why = kindOf(info.st_mode);
        return result;
    }
    if (static_cast<unsigned long long>(info.st_size) > SettingsStore::kMaxFileBytes) {
        result.state = FileRead::State::TooBig;
        return result;
    }
    // One byte past the limit tells a file that grew (or lied about its size).
    char buffer[16 * 1024];
    while (result.bytes.size() <= SettingsStore::kMaxFileBytes) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.state = FileRead::State::Unreadable;
            result.why = std::strerror(errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    if (result.bytes.size() > SettingsStore::kMaxFileBytes) {
        result.state = FileRead::State::TooBig;
        result.bytes.clear();
        return result;
    }
    result.state = FileRead::State::Read;
    return result;
}

// 5 is the integer 5; so is 5.0 as another writer spelled it; 5.5 is none.
std::optional<int> asInt(const json& v) {
    if (!v.is_number()) return std::nullopt;
    if (v.is_number_unsigned()) {
        const auto n = v.get<json::number_unsigned_t>();
        if (n > static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_integer()) {
        const auto n = v.get<json::number_integer_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(n);
    }
    const double d = v.get<double>();
    const bool fits = d >= static_cast<double>(std::numeric_limits<int>::min()) &&
                      d <= static_cast<double>(std::numeric_limits<int>::max());
    if (!fits || std::trunc(d) != d) return std::nullopt;
    return static_cast<int>(d);
}

// A counter's value plus increments, held at the top of the range.
int added(int value, long long by) {
    return static_cast<int>(std::clamp<long long>(value + by, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

SettingsStore& SettingsStore::get() {
    static SettingsStore store;
    return store;
}

void SettingsStore::releaseInstance() {
    get().batchDepth_ = 0; // the end: nothing waits any more
    get().flush();
    get() = SettingsStore();
}

SettingsStore::Batch::~Batch() {
    if (store_.batchDepth_ > 0 && --store_.batchDepth_ == 0) store_.flush();
}

SettingsStore::SettingsStore(SettingsStore&& other) noexcept { *this = std::move(other); }

SettingsStore& SettingsStore::operator=(SettingsStore&& other) noexcept {
    if (this == &other) return *this;
    closeFolder();
    values_ = std::move(other.values_);
    changed_ = std::move(other.changed_);
    increments_ = std::move(other.increments_);
    onDisk_ = std::move(other.onDisk_);
    directory_ = std::move(other.directory_);
    file_ = std::move(other.file_);
    linkLeadsNowhere_ = other.linkLeadsNowhere_;
    linkProblem_ = std::move(other.linkProblem_);
    folder_ = std::exchange(other.folder_, -1);
    broken_ = other.broken_;
    dirty_ = other.dirty_;
    failureLogged_ = other.failureLogged_;
    otherCopyLogged_ = other.otherCopyLogged_;
    lockBusy_ = other.lockBusy_;
    stopBeforeRename_ = other.stopBeforeRename_;
    batchDepth_ = std::exchange(other.batchDepth_, 0);
    other.values_ = json::object();
    return *this;
}

SettingsStore::~SettingsStore() { closeFolder(); }

void SettingsStore::closeFolder() {
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}

std::optional<json> SettingsStore::parse(std::string_view bytes) {
    try {
        DepthCheck depth;
        if (!json::sax_parse(bytes.begin(), bytes.end(), &depth)) return std::nullopt;
        json value = json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (value.is_discarded() || !value.is_object()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void SettingsStore::open(const std::string& dataDirectory) {
    try {
        openIn(dataDirectory);
    } catch (const std::exception& e) {
        logWarning("settings", "cannot open the settings in %s (%s); settings are kept in memory only", dataDirectory.c_str(),
                   e.what());
        directory_.clear();
        closeFolder();
        broken_ = true;
    }
}

void SettingsStore::openIn(const std::string& dataDirectory) {
    directory_.clear();
    closeFolder();
    onDisk_.reset();
    broken_ = false;
    failureLogged_ = false;
    std::error_code ec;
    if (dataDirectory.empty() || (!fs::create_directories(dataDirectory, ec) && ec) ||
        !fs::is_directory(dataDirectory, ec)) {
        logWarning("settings", "cannot use data directory %s (%s); settings are kept in memory only", dataDirectory.c_str(),
            ec ? ec.message().c_str() : "not a directory");
        broken_ = true;
        return;
    }
    directory_ = dataDirectory;
    folder_ = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    json newer = std::move(values_);
    values_ = json::object();
    {
        FolderLock lock(folder_, lockBusy_);
        followLink();
        // Without the lock another copy may be writing its temporary file now.
        if (lock.held()) {
            removeStaleTemporaries(directory_, kTempPrefix);
            const fs::path plain = fs::path(directory_) / kFileName;
            if (file_ != plain) removeStaleTemporaries(file_.parent_path(), file_.filename().string() + ".tmp-");
        }
        load();
    }
    for (auto& [key, value] : newer.items()) {
        // A counter counted before the file was read adds to the file's count.
        const auto counted = increments_.find(key);
        if (counted != increments_.end()) value = added(getInt(key, 0), counted->second);
        values_[key] = std::move(value);
    }
    dirty_ = !newer.empty();
}

// settings.json may point elsewhere; from here on file_ is what is read and written.
void SettingsStore::followLink() {
    const fs::path path = fs::path(directory_) / kFileName;
    file_ = path;
    linkLeadsNowhere_ = false;
    linkProblem_.clear();
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return;
    const fs::path resolved = fs::canonical(path, ec);
    if (ec) {
        linkLeadsNowhere_ = true;
        linkProblem_ = ec.message();
        return;
    }
    file_ = resolved;
}

void SettingsStore::removeStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !it->is_regular_file(ec)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            logInfo("settings", "removed %s, left by a run that ended while writing", it->path().c_str());
        }
    }
}

void SettingsStore::load() {
    const fs::path path = fs::path(directory_) / kFileName;
    if (linkLeadsNowhere_) {
        // The link itself is kept aside; the next write puts a plain file in its place.
        keepAside(path, " (a link that leads nowhere: " + linkProblem_ + ")");
        file_ = path;
        return;
    }
    const FileRead file = readSettingsFile(file_);
    const bool linked = file_ != path;
    switch (file.state) {
    case FileRead::State::Missing:
        return; // first run
    case FileRead::State::NotAFile:
    case FileRead::State::Unreadable:
        // Not damage: the user's settings may be fine, and must not be replaced.
        logWarning("settings", "cannot read %s (%s); settings are kept in memory only and the file is left as it is",
                   file_.c_str(), file.why.c_str());
        directory_.clear();
        closeFolder();
        broken_ = true;
        return;
    case FileRead::State::Read:
        if (linked) logInfo("settings", "%s is a link to %s; settings are written through to it", path.c_str(), file_.c_str());
        if (std::optional<json> loaded = parse(file.bytes)) {
            values_ = std::move(*loaded);
            onDisk_ = values_;
            return;
        }
        break;
    case FileRead::State::TooBig:
        if (linked) logInfo("settings", "%s is a link to %s; settings are written through to it", path.c_str(), file_.c_str());
        break;
    }
    keepAside(file_, file.state == FileRead::State::TooBig ? " (larger than 1 MiB)" : "");
}

// Keeps the damaged file for whoever wants to look at it; never writes over it.
void SettingsStore::keepAside(const fs::path& damaged, const std::string& why) {
    std::error_code ec;
    const std::string stem = damaged.string() + ".damaged-" + utcStamp();
    fs::path aside = stem;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n) aside = stem + "-" + std::to_string(n);
    fs::rename(damaged, aside, ec);
    if (ec) {
        logWarning("settings", "%s is damaged and cannot be moved aside (%s); settings are kept in memory only",
            damaged.c_str(), ec.message().c_str());
        directory_.clear();
        closeFolder();
        broken_ = true;
        return;
    }
    logWarning("settings", "%s is damaged%s; kept as %s, starting with defaults", damaged.c_str(), why.c_str(),
               aside.c_str());
}

bool SettingsStore::set(const std::string& key, json value) {
    auto it = values_.find(key);
    if (it != values_.end() && *it == value && it->type() == value.type() && !increments_.contains(key)) return false;
    values_[key] = std::move(value);
    changed_.insert(key);
    increments_.erase(key); // a set is a set, whatever was counted before it
    dirty_ = true;
    return true;
}

void SettingsStore::increment(const std::string& key, int by) {
    const int next = added(getInt(key, 0), by);
    // Set since the last write: the set's value counts on, and stays a set.
    if (!changed_.contains(key)) increments_[key] += by;
    values_[key] = next;
    dirty_ = true;
}

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : asInt(*it).value_or(fallback);
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    const double d = it->get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void SettingsStore::setBool(const std::string& key, bool value) { set(key, value); }
void SettingsStore::setInt(const std::string& key, int value) { set(key, value); }
void SettingsStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void SettingsStore::setFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; the writer would turn them into null.
    if (!std::isfinite(value)) {
        logWarning("settings", "refused a value that is not a finite number for %s", key.c_str());
        return;
    }
    set(key, static_cast<double>(value));
}

// Another copy of the game may have written since this one last read or
// wrote the file: its values are kept, and this copy's own changes go on top.
void SettingsStore::mergeWhatOthersWrote() {
    const FileRead file = readSettingsFile(file_);
    if (file.state != FileRead::State::Read) return;
    std::optional<json> theirs = parse(file.bytes);
    if (!theirs || theirs == onDisk_) return;
    // Theirs for what this copy did not change; nothing this copy holds is
    // dropped; a counter adds this copy's increments to their count.
    for (auto& [key, mine] : values_.items()) {
        const auto counted = increments_.find(key);
        const auto their = theirs->find(key);
        const std::optional<int> theirCount = their != theirs->end() ? asInt(*their) : std::nullopt;
        if (counted != increments_.end() && theirCount) {
            (*theirs)[key] = added(*theirCount, counted->second);
        } else if (changed_.contains(key) || counted != increments_.end() || their == theirs->end()) {
            (*theirs)[key] = mine;
        }
    }
    if (!otherCopyLogged_) {
        logWarning("settings", "%s/%s was changed by another copy of the game; its settings are kept and this copy's changes laid over them",
                   directory_.c_str(), kFileName);
        otherCopyLogged_ = true;
    }
    values_ = std::move(*theirs);
}

bool SettingsStore::flush() {
    if (!dirty_ || batchDepth_ > 0) return true;
    if (broken_) return false;
    if (directory_.empty()) return true; // never opened: memory is where settings live
    try {
        FolderLock lock(folder_, lockBusy_);
        mergeWhatOthersWrote();
        const std::string bytes = values_.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
        if (!writeFile(bytes)) return false;
    } catch (const std::exception& e) {
        logWarning("settings", "cannot write the settings: %s", e.what());
        return false;
    }
    onDisk_ = values_;
    changed_.clear();
    increments_.clear();
    dirty_ = false;
    failureLogged_ = false;
    return true;
}

bool SettingsStore::writeFile(const std::string& bytes) {
    // Beside the file written, so the rename stays in one file system: the
    // data folder, or the folder settings.json's link points into.
    const fs::path& target = file_;
    const fs::path dir = target.parent_path();
    const bool linked = target != fs::path(directory_) / kFileName;
    std::string temp = (dir / (target.filename().string() + kTempSuffix)).string();
    bool made = false;
    auto fail = [&](const char* step) {
        const int error = errno;
        if (made) ::unlink(temp.c_str());
        // One line per run of failures; every set() flushes.
        if (!failureLogged_) logWarning("settings", "cannot write %s (%s: %s)", target.c_str(), step, std::strerror(error));
        failureLogged_ = true;
        return false;
    };

    // A name of its own for every write: no other writer can truncate it, and
    // every rename puts a whole file in place.
    Fd file(::mkostemp(temp.data(), O_CLOEXEC));
    if (file.get() < 0) return fail("create");
    made = true;
    if (!writeAll(file.get(), bytes)) return fail("write");
    // The file a link points to keeps its permissions (a synced or shared one may be readable by others).
    struct stat before {};
    if (linked && ::stat(target.c_str(), &before) == 0 && ::fchmod(file.get(), before.st_mode & 07777) != 0) {
        return fail("chmod");
    }
    if (::fsync(file.get()) != 0) return fail("fsync");
    if (!file.close()) return fail("close");
    if (stopBeforeRename_) {
        stopBeforeRename_ = false;
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename");

    // Makes the rename itself durable.
    Fd linkedFolder(linked ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
    const int synced = linked ? linkedFolder.get() : folder_;
    if (synced < 0 || (::fsync(synced) != 0 && errno != EINVAL)) {
        const int error = synced < 0 ? EBADF : errno;
        if (!failureLogged_) logWarning("settings", "cannot sync folder %s: %s", dir.c_str(), std::strerror(error));
        failureLogged_ = true;
        return false;
    }
    return true;
}

json SettingsStore::snapshot() const { return values_; }

} // namespace engine
