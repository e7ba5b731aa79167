/*
 * Turns printf-style calls into one finished message and sends it to stderr, to the trace, or to
 * both. The level-specific functions gather their arguments and pass through logFormatted into
 * logLine, where both outputs are written; check joins at logLine directly. The stderr switch is
 * shared by the whole process and does not affect the trace.
 */
#include "engine/base/Log.h"

#include "engine/base/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

bool g_logToStderr = true;

// Formats in two passes: the first only measures, the second writes. Measuring uses up a va_list,
// so it runs on a copy and leaves args for the second pass. An empty result and a formatting error
// both give an empty string.
std::string formatted(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    // One extra char for the terminator that vsnprintf writes; it is left out of the returned
    // string.
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(n));
}

void logFormatted(LogLevel level, const char* module, const char* format, va_list args) {
    if (!module || !format) return;
    logLine(level, module, formatted(format, args));
}

} // namespace

void setLogToStderr(bool enabled) { g_logToStderr = enabled; }

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void logLine(LogLevel level, const std::string& module, const std::string& message) {
    // Works on a copy so that trailing line breaks can be dropped: the output adds its own, and
    // "done\n" would otherwise leave a blank line.
    std::string text = message;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (g_logToStderr) {
        if (level == LogLevel::Info) {
            std::fprintf(stderr, "%s: %s\n", module.c_str(), text.c_str());
        } else {
            std::fprintf(stderr, "%s: %s: %s\n", module.c_str(), logLevelName(level), text.c_str());
        }
    }
    Trace& trace = Trace::get();
    if (trace.enabled()) {
        trace.record("log", {{"module", module}, {"level", logLevelName(level)}, {"message", text}});
    }
}

void logInfo(const char* module, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Info, module, format, args);
    va_end(args);
}

void logWarning(const char* module, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Warning, module, format, args);
    va_end(args);
}

void logError(const char* module, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Error, module, format, args);
    va_end(args);
}

bool check(bool condition, const char* message) {
    if (!condition) logLine(LogLevel::Error, "assert", message ? message : "");
    return condition;
}

} // namespace engine
