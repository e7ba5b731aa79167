#include "engine/services/Device.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// Index = the engine's language number.
constexpr std::array<std::string_view, 26> kCodes = {
    "en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja", "hu", "pt", "ar",
    "ro", "pl", "tr", "vi", "hi", "ms", "jv", "bn", "th", "fn", "tl", "in", "uk",
};

std::string g_languageCode;
std::string g_model;

// The locale environment as the C library reads it for messages.
std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

} // namespace

int Device::languageFromCode(const std::string& code) {
    // "pt_BR.UTF-8", "pt-BR" and "pt@euro" all start with the language.
    const size_t end = code.find_first_of("_-.@");
    const std::string_view language = std::string_view(code).substr(0, end);
    if (language.size() != 2) return 0;
    std::string lower;
    for (char c : language) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < kCodes.size(); ++i) {
        if (kCodes[i] == lower) return static_cast<int>(i);
    }
    return 0;
}

std::string_view Device::languageCode(int language) {
    if (language < 0 || language >= languageCount()) return {};
    return kCodes[static_cast<size_t>(language)];
}

int Device::languageCount() { return static_cast<int>(kCodes.size()); }

int Device::language() {
    // "C" and "POSIX" are no language code and read as English.
    return languageFromCode(g_languageCode.empty() ? localeFromEnvironment() : g_languageCode);
}

void Device::setLanguageCode(const std::string& code) { g_languageCode = code; }

const std::string& Device::model() { return g_model; }

void Device::setModel(const std::string& model) { g_model = model; }

} // namespace engine
