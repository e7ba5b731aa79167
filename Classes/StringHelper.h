#pragma once
// printf-style formatting and in-place edits of byte strings (UTF-8 passes
// through untouched).
#include "engine/base/Log.h" // ENGINE_PRINTF

#include <string>

class StringHelper {
public:
    // A null pattern gives the empty string.
    static std::string format(const char* fmt, ...) ENGINE_PRINTF(1, 2);
    // Replaces every occurrence of from, left to right; inserted text is not
    // searched again. An empty from changes nothing.
    static void Replace(std::string& text, const std::string& from, const std::string& to);
    // ASCII letters only; bytes of multi-byte characters stay as they are.
    static void ToLower(std::string& text);
};
