#include "engine/services/SettingsStore.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";
constexpr const char* kTempName = "settings.json.tmp";
// Settings are flat; deep nesting only comes from damage (or an attacker),
// and the writer recurses.
constexpr size_t kMaxDepth = 64;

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

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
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
    get().flush();
    get() = SettingsStore();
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
    directory_.clear();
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

    json newer = std::move(values_);
    values_ = json::object();
    load();
    for (auto& [key, value] : newer.items()) values_[key] = std::move(value);
    dirty_ = !newer.empty();
}

void SettingsStore::load() {
    const fs::path path = fs::path(directory_) / kFileName;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return; // first run

    std::optional<json> loaded;
    if (std::optional<std::string> bytes = readFile(path)) loaded = parse(*bytes);
    if (loaded) {
        values_ = std::move(*loaded);
        return;
    }

    // Keep the damaged file for whoever wants to look at it; never write over it.
    const std::string stem = path.string() + ".damaged-" + utcStamp();
    fs::path aside = stem;
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = stem + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        logWarning("settings", "%s is damaged and cannot be moved aside (%s); settings are kept in memory only",
            path.c_str(), ec.message().c_str());
        directory_.clear();
        broken_ = true;
        return;
    }
    logWarning("settings", "%s is damaged; kept as %s, starting with defaults", path.c_str(), aside.c_str());
}

bool SettingsStore::set(const std::string& key, json value) {
    auto it = values_.find(key);
    if (it != values_.end() && *it == value && it->type() == value.type()) return false;
    values_[key] = std::move(value);
    dirty_ = true;
    return true;
}

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->is_number_unsigned()) {
        const auto n = it->get<json::number_unsigned_t>();
        return n <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max()) ? static_cast<int>(n)
                                                                                         : fallback;
    }
    if (it->is_number_integer()) {
        const auto n = it->get<json::number_integer_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? static_cast<int>(n)
                                                                                           : fallback;
    }
    return fallback;
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_float()) return fallback;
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

bool SettingsStore::flush() {
    if (!dirty_) return true;
    if (broken_) return false;
    if (directory_.empty()) return true; // never opened: memory is where settings live
    std::string bytes;
    try {
        bytes = values_.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        logWarning("settings", "cannot encode settings: %s", e.what());
        return false;
    }
    if (!writeFile(bytes)) return false;
    dirty_ = false;
    failureLogged_ = false;
    return true;
}

bool SettingsStore::writeFile(const std::string& bytes) {
    const fs::path dir(directory_);
    const fs::path temp = dir / kTempName;
    const fs::path target = dir / kFileName;
    auto fail = [&](const char* step) {
        const int error = errno;
        ::unlink(temp.c_str());
        // One line per run of failures; every set() flushes.
        if (!failureLogged_) logWarning("settings", "cannot write %s (%s: %s)", target.c_str(), step, std::strerror(error));
        failureLogged_ = true;
        return false;
    };

    Fd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) return fail("create");
    if (!writeAll(file.get(), bytes)) return fail("write");
    if (::fsync(file.get()) != 0) return fail("fsync");
    if (!file.close()) return fail("close");
    if (stopBeforeRename_) {
        stopBeforeRename_ = false;
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename");

    // Makes the rename itself durable.
    Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || (::fsync(folder.get()) != 0 && errno != EINVAL)) {
        const int error = errno;
        if (!failureLogged_) logWarning("settings", "cannot sync folder %s: %s", dir.c_str(), std::strerror(error));
        failureLogged_ = true;
        return false;
    }
    return true;
}

json SettingsStore::snapshot() const { return values_; }

} // namespace engine
