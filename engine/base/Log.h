#pragma once
// The engine log: one printf-style function for every log line of the game.
// Lines go to stderr and, when a trace is being recorded, into it as kind "log".
#include <string>

namespace engine {

#if defined(__GNUC__)
#define ENGINE_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ENGINE_PRINTF(fmt, args)
#endif

void log(const char* format, ...) ENGINE_PRINTF(1, 2);
void logLine(const std::string& line);

// The engine's assertion: logs "Assert failed: <message>" when the condition
// is false and lets the program go on. Returns the condition so callers that
// cannot go on can take a safe path: `if (!engine::check(p, "...")) return;`
bool check(bool condition, const char* message);

// Silences stderr output (the trace still records); tests use it.
void setLogToStderr(bool enabled);

} // namespace engine
