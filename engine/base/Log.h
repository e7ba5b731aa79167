#pragma once
// The log: every line names its module (a short tag such as "settings" or
// "render", or the game class that writes it) and a level, so a reader can
// filter by either. Lines go to stderr as "module: message" (info) or
// "module: warning: message"; while a trace is recorded they also go into it
// as kind "log" with "module", "level" and "message".
#include <string>

namespace engine {

#if defined(__GNUC__)
#define ENGINE_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ENGINE_PRINTF(fmt, args)
#endif

enum class LogLevel { Info, Warning, Error };

// printf-style; a null module or format logs nothing.
void logInfo(const char* module, const char* format, ...) ENGINE_PRINTF(2, 3);
void logWarning(const char* module, const char* format, ...) ENGINE_PRINTF(2, 3);
void logError(const char* module, const char* format, ...) ENGINE_PRINTF(2, 3);
void logLine(LogLevel level, const std::string& module, const std::string& message);

// The assertion: logs the message as an error of module "assert" when the
// condition is false and lets the program go on. Returns the condition so
// callers that cannot go on can take a safe path:
// `if (!engine::check(p, "...")) return;`
bool check(bool condition, const char* message);

// Silences stderr output (the trace still records); tests use it.
void setLogToStderr(bool enabled);

const char* logLevelName(LogLevel level);

} // namespace engine
