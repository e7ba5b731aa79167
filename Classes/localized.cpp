#include "Classes/localized.h"

#include "engine/base/Log.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"

#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace {

const char* const kUnknownKey = "unknown key";

std::string fileNameFor(const std::string& code) { return "localized/localized_" + code; }

std::string_view trimSpaces(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

void stripLeading(std::string_view& s, char c) {
    while (!s.empty() && s.front() == c) s.remove_prefix(1);
}

void stripTrailing(std::string_view& s, char c) {
    while (!s.empty() && s.back() == c) s.remove_suffix(1);
}

std::string expandLineFeeds(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool isArabic(std::uint32_t cp) { return cp >= 0x0600 && cp <= 0x06FF; }

// Arabic texts are stored with their code points reversed, for a renderer
// that only draws left to right.
std::string reverseIfArabic(std::string value, std::string_view key) {
    if (utf8::find_invalid(value.begin(), value.end()) != value.end()) {
        engine::logWarning("localized", "Localized text of \"%.*s\" is not valid UTF-8; kept as it is", static_cast<int>(key.size()),
                    key.data());
        return value;
    }
    // Validated above, so the unchecked conversions cannot fail.
    std::vector<std::uint32_t> codePoints;
    utf8::unchecked::utf8to32(value.begin(), value.end(), std::back_inserter(codePoints));
    if (std::none_of(codePoints.begin(), codePoints.end(), isArabic)) return value;
    std::reverse(codePoints.begin(), codePoints.end());
    std::string reversed;
    utf8::unchecked::utf32to8(codePoints.begin(), codePoints.end(), std::back_inserter(reversed));
    return reversed;
}

// The bytes of a localized strings file; nothing when it is missing or unreadable.
std::optional<std::string> readStringsFile(const std::string& name, std::string& fullPath) {
    engine::FileUtils& files = engine::FileUtils::get();
    fullPath = name;
    if (!files.exists(name)) return std::nullopt;
    fullPath = files.fullPathFor(name);
    auto bytes = files.readBytes(fullPath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

localized* localized::shared() {
    static localized* const instance = [] {
        static localized table;
        table.init();
        return &table;
    }();
    return instance;
}

void localized::parseStrings(std::string_view bytes, Table& table) {
    if (bytes.empty()) return;
    // Files end with a line feed, which is not part of the text; a file
    // without one keeps its real last byte.
    if (bytes.back() == '\n') bytes.remove_suffix(1);

    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        start = end + 1;

        // "//" is skipped anywhere, even inside a value: a text with a web link is dropped.
        if (line.find("/*") != std::string_view::npos || line.find("//") != std::string_view::npos) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;

        std::string_view key = trimSpaces(line.substr(0, eq));
        std::string_view value = trimSpaces(line.substr(eq + 1));
        stripLeading(key, '"');
        stripTrailing(key, '"');
        stripLeading(value, '"');
        stripTrailing(value, '\r');
        stripTrailing(value, ';');
        stripTrailing(value, '"');

        table[std::string(key)] = reverseIfArabic(expandLineFeeds(value), key);
    }
}

void localized::init() {
    languageCodes = {{0, "en"},  {1, "zh"},  {2, "fr"},  {3, "it"},  {4, "de"},  {5, "es"},  {6, "nl"},
                     {7, "ru"},  {8, "ko"},  {9, "ja"},  {10, "hu"}, {11, "pt"}, {12, "ar"}, {13, "ro"},
                     {14, "pl"}, {15, "tr"}, {16, "vi"}, {17, "hi"}, {18, "ms"}, {19, "jv"}, {20, "bn"},
                     {21, "th"}, {22, "fn"}, {23, "tl"}, {24, "in"}, {25, "uk"}};

    englishStrings.clear();
    std::string fullPath;
    const auto english = readStringsFile(fileNameFor("en"), fullPath);
    if (engine::check(english.has_value(), "English localization file not found")) parseStrings(*english, englishStrings);

    if (currentLanguage == 0) currentLanguage = engine::Device::language();
    setLocalization(currentLanguage);
}

void localized::setLocalization(Language lang) {
    currentLanguage = lang;
    const auto found = languageCodes.find(lang);
    const std::string code = found != languageCodes.end() ? found->second : "en";
    if (lang == 0) {
        strings = englishStrings;
        return;
    }
    std::string fullPath;
    const auto text = readStringsFile(fileNameFor(code), fullPath);
    if (!text) {
        strings = englishStrings;
        engine::logWarning("localized", "Localization file %s not found; English texts are used", fullPath.c_str());
        return;
    }
    parseStrings(*text, strings);
    engine::logInfo("localized", "Localization file %s loaded", fullPath.c_str());
}

std::string localized::getLocString(const char* key) const {
    if (!key) return kUnknownKey;
    const auto found = strings.find(key);
    return found != strings.end() ? found->second : kUnknownKey;
}
