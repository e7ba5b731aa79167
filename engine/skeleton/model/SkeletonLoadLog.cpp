/*
 * Formats load messages and puts the file's name before them, limiting how many reach the log.
 * finish belongs after the last problem, since it reports the final surplus.
 */
#include "engine/skeleton/model/SkeletonLoadLog.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

std::string formatted(const char* format, std::va_list args) {
    // Longer messages are cut to 511 characters.
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

} // namespace

void SkeletonLoadLog::problem(const char* format, ...) {
    // Counting goes on past the limit: 15 problems give 12 lines, and finish reports 3 more.
    if (++problems_ > kMaxLoggedProblems) return;
    std::va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    logWarning("skeleton", "%s: %s", file_.c_str(), text.c_str());
}

void SkeletonLoadLog::noteOnce(const std::string& topic, const char* format, ...) {
    if (!noted_.insert(topic).second) return;
    std::va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    logInfo("skeleton", "%s: %s", file_.c_str(), text.c_str());
}

void SkeletonLoadLog::finish() {
    if (problems_ > kMaxLoggedProblems) {
        logWarning("skeleton", "%s: %d more problems like these", file_.c_str(), problems_ - kMaxLoggedProblems);
    }
}

} // namespace engine
