/*
 * Formats text by retrying with a growing buffer until the result fits, and edits strings in place
 * byte by byte.
 */
#include "Classes/StringHelper.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
// A formatter that keeps failing is not short of room; stop growing past this.
constexpr size_t kMaxFormatCapacity = size_t{1} << 20;
} // namespace

std::string StringHelper::format(const char* fmt, ...) {
    if (!fmt) return {};
    // A first guess: the pattern "%d" gives 2 * (2 + 25) = 54 bytes, enough for most short texts
    // in one pass.
    size_t capacity = 2 * (std::strlen(fmt) + 25);
    std::string buffer;
    va_list args;
    va_start(args, fmt);
    int n = 0;
    for (;;) {
        buffer.resize(capacity);
        va_list attempt;
        // vsnprintf uses up the list it reads, so each attempt needs its own copy.
        va_copy(attempt, args);
        n = std::vsnprintf(buffer.data(), capacity, fmt, attempt);
        va_end(attempt);
        if (n < 0) {
            if (capacity >= kMaxFormatCapacity) break;
            capacity *= 2;
        } else if (static_cast<size_t>(n) >= capacity) {
            // The returned length leaves out the terminating zero, hence the extra byte.
            capacity = static_cast<size_t>(n) + 1;
        } else {
            break;
        }
    }
    va_end(args);
    if (n < 0) {
        engine::logWarning("StringHelper", "cannot format \"%s\"", fmt);
        return {};
    }
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

void StringHelper::Replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Stepping over the inserted text keeps "a" to "aa" from looping for ever: "aba" becomes
        // "aabaa".
        pos += to.size();
    }
}

void StringHelper::ToLower(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}
