#include "engine/base/Log.h"

#include "engine/base/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
bool g_logToStderr = true;
}

void setLogToStderr(bool enabled) { g_logToStderr = enabled; }

void logLine(const std::string& line) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (g_logToStderr) std::fprintf(stderr, "%s\n", text.c_str());
    Trace& trace = Trace::get();
    if (trace.enabled()) trace.record("log", {{"message", text}});
}

void log(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
    logLine(text);
}

bool check(bool condition, const char* message) {
    if (!condition) log("Assert failed: %s", message ? message : "");
    return condition;
}

} // namespace engine
