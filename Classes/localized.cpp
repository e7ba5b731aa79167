/*
 * Reads "key = value" files into tables and answers text lookups from the table in effect. init()
 * loads the English table and the language codes first, because setLocalization() needs both: the
 * codes to name a language's file and the English texts to fall back on. parseStrings() does the
 * reading for both, and getLocString() then looks only in the resulting table, never in a file.
 */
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

// The result is a view into the input, so the file's bytes must outlive it. A carriage return is
// not trimmed here; parseStrings() removes it separately. The early return matters because
// substr() throws when its start is npos.
std::string_view trimSpaces(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Removes a whole run of the character, not just one; stripTrailing() does the same at the other
// end.
void stripLeading(std::string_view& s, char c) {
    while (!s.empty() && s.front() == c) s.remove_prefix(1);
}

void stripTrailing(std::string_view& s, char c) {
    while (!s.empty() && s.back() == c) s.remove_suffix(1);
}

// Turns a backslash followed by n into one line feed. Other escapes stay as their two characters,
// and a backslash at the very end is copied as it is.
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
    // The unchecked conversions below have undefined behaviour on malformed input, so such a text
    // is returned before them.
    if (utf8::find_invalid(value.begin(), value.end()) != value.end()) {
        // The key is a view without a terminating null, hence the explicit length.
        engine::logWarning("localized", "Localized text of \"%.*s\" is not valid UTF-8; kept as it is", static_cast<int>(key.size()),
                    key.data());
        return value;
    }
    // Validated above, so the unchecked conversions cannot fail.
    std::vector<std::uint32_t> codePoints;
    utf8::unchecked::utf8to32(value.begin(), value.end(), std::back_inserter(codePoints));
    // One Arabic code point is enough to reverse the whole text, including any digits, Latin
    // letters and line feeds in it.
    if (std::none_of(codePoints.begin(), codePoints.end(), isArabic)) return value;
    // Code points are reversed rather than bytes, since reversed bytes would break up the
    // multi-byte UTF-8 sequences.
    std::reverse(codePoints.begin(), codePoints.end());
    std::string reversed;
    utf8::unchecked::utf32to8(codePoints.begin(), codePoints.end(), std::back_inserter(reversed));
    return reversed;
}

// Texts whose key or value is not valid UTF-8: a file of them is damaged.
std::size_t invalidTexts(const localized::Table& table) {
    return static_cast<std::size_t>(std::count_if(table.begin(), table.end(), [](const auto& entry) {
        // An entry counts once even if both its key and its value are invalid.
        return utf8::find_invalid(entry.first.begin(), entry.first.end()) != entry.first.end() ||
               utf8::find_invalid(entry.second.begin(), entry.second.end()) != entry.second.end();
    }));
}

void logInvalidTexts(const localized::Table& table, const std::string& where) {
    if (const std::size_t invalid = invalidTexts(table); invalid > 0) {
        engine::logWarning("localized", "%s: %zu of its %zu texts are not valid UTF-8 (a damaged file?); kept as they are",
                           where.c_str(), invalid, table.size());
    }
}

// A localized strings file as read through the search paths.
struct StringsFile {
    // Missing and Unreadable are kept apart so that the log can tell a file that was not found
    // from one that was found but could not be read.
    enum class State { Read, Missing, Unreadable };
    State state = State::Missing;
    std::string bytes;
    std::string where; // the file's full path; when missing, every place looked in
};

StringsFile readStringsFile(const std::string& name) {
    engine::FileUtils& files = engine::FileUtils::get();
    StringsFile file;
    if (!files.exists(name)) {
        for (const std::string& place : files.searchedPaths(name)) file.where += (file.where.empty() ? "" : ", ") + place;
        return file;
    }
    file.where = files.fullPathFor(name);
    auto bytes = files.readBytes(file.where);
    if (!bytes) {
        file.state = StringsFile::State::Unreadable;
        return file;
    }
    file.state = StringsFile::State::Read;
    file.bytes.assign(bytes->begin(), bytes->end());
    return file;
}

} // namespace

localized* localized::shared() {
    // The lambda runs once, on the first call. init() must not call shared() itself, as entering a
    // static's initialisation again from within it is undefined behaviour.
    static localized* const instance = [] {
        static localized table;
        table.init();
        return &table;
    }();
    return instance;
}

void localized::parseStrings(std::string_view bytes, Table& table) {
    // back() below needs at least one byte.
    if (bytes.empty()) return;
    // Files end with a line feed, which is not part of the text; a file
    // without one keeps its real last byte.
    if (bytes.back() == '\n') bytes.remove_suffix(1);

    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        // Moved on before the checks below, so that their continue cannot repeat a line. After the
        // last line start is size + 1, which ends the loop.
        start = end + 1;

        // "//" is skipped anywhere, even inside a value: a text with a web link is dropped.
        if (line.find("/*") != std::string_view::npos || line.find("//") != std::string_view::npos) continue;
        // The first equals sign splits the line, so a value may contain more of them.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;

        std::string_view key = trimSpaces(line.substr(0, eq));
        std::string_view value = trimSpaces(line.substr(eq + 1));
        stripLeading(key, '"');
        stripTrailing(key, '"');
        stripLeading(value, '"');
        // The order follows the line's end inwards: from Jouer";\r the carriage return goes first,
        // then the semicolon, then the quote, leaving Jouer. In another order the outer character
        // would hide the inner ones. A semicolon inside the quotes stays, because the quote after
        // it stops the stripping.
        stripTrailing(value, '\r');
        stripTrailing(value, ';');
        stripTrailing(value, '"');

        // Line feeds are expanded before the reversal, which would otherwise turn the backslash
        // and n around. A line with an empty value still makes an entry.
        table[std::string(key)] = reverseIfArabic(expandLineFeeds(value), key);
    }
}

void localized::init() {
    languageCodes.clear();
    for (int n = 0; n < engine::Device::languageCount(); ++n) languageCodes[n] = std::string(engine::Device::languageCode(n));

    englishStrings.clear();
    const StringsFile english = readStringsFile(fileNameFor("en"));
    // A failure here is logged but does not stop init(): the chosen language's own file is still
    // tried below.
    switch (english.state) {
    case StringsFile::State::Missing:
        engine::check(false, "English localization file not found");
        engine::logWarning("localized", "%s not found (looked in %s); every text reads \"%s\"", fileNameFor("en").c_str(),
                           english.where.c_str(), kUnknownKey);
        break;
    case StringsFile::State::Unreadable:
        engine::logWarning("localized", "cannot read %s; every text reads \"%s\"", english.where.c_str(), kUnknownKey);
        break;
    case StringsFile::State::Read:
        parseStrings(english.bytes, englishStrings);
        if (englishStrings.empty()) {
            engine::logWarning("localized", "%s holds no texts (empty or cut short); every text reads \"%s\"",
                               english.where.c_str(), kUnknownKey);
        }
        logInvalidTexts(englishStrings, english.where);
        break;
    }

    // English is also the member's starting value, so here it stands for no choice yet and the
    // device language takes its place.
    if (currentLanguage == ZuLocale::ENGLISH) currentLanguage = engine::Device::language();
    setLocalization(currentLanguage);
}

void localized::setLocalization(Language lang) {
    // Set before anything is loaded, so getCurrentLanguage() reports the requested language even
    // when the English texts stand in for it.
    currentLanguage = lang;
    const auto found = languageCodes.find(lang);
    // A language without a listed code takes the one listed for English.
    const std::string code = found != languageCodes.end() ? found->second : languageCodes[ZuLocale::ENGLISH];
    if (lang == ZuLocale::ENGLISH) {
        strings = englishStrings;
        return;
    }
    const StringsFile file = readStringsFile(fileNameFor(code));
    if (file.state != StringsFile::State::Read) {
        strings = englishStrings;
        if (file.state == StringsFile::State::Missing) {
            engine::logWarning("localized", "Localization file %s not found (looked in %s); English texts are used",
                               fileNameFor(code).c_str(), file.where.c_str());
        } else {
            engine::logWarning("localized", "cannot read the localization file %s; English texts are used", file.where.c_str());
        }
        return;
    }
    Table entries;
    parseStrings(file.bytes, entries);
    // Unlike a missing file, an empty one leaves the current table alone instead of bringing in
    // the English texts.
    if (entries.empty()) {
        engine::logWarning("localized", "Localization file %s holds no texts (empty or cut short); the texts stay as they were",
                           file.where.c_str());
        return;
    }
    logInvalidTexts(entries, file.where);
    // Keys that the file lacks keep their present text: a table with A=1 and B=2, overlaid by a
    // file with A=3, holds A=3 and B=2.
    for (auto& [key, value] : entries) strings[key] = std::move(value);
    engine::logInfo("localized", "Localization file %s loaded", file.where.c_str());
}

std::string localized::getLocString(const char* key) const {
    // Checked first because the lookup builds a std::string from the key. A null key is not
    // logged.
    if (!key) return kUnknownKey;
    const auto found = strings.find(key);
    if (found != strings.end()) return found->second;
    // Once per key: the game asks for its texts again on every visit.
    if (missingLogged_.insert(key).second) {
        engine::logWarning("localized", "no text for \"%s\"; it reads \"%s\"", key, kUnknownKey);
    }
    return kUnknownKey;
}
