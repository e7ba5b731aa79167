// How a caption splits an item's name. The pack's own names must come out as
// the plain byte rule gives them (one byte below 'z', two above; without
// capitals the code point plus 32), the mended rule only differs where that
// one would break.
#include "Classes/ZuCaptionText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <utf8.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The unchecked append does not validate, so the caller must pass a real code point.
std::string encode(char32_t c) {
    std::string out;
    utf8::unchecked::append(static_cast<std::uint32_t>(c), std::back_inserter(out));
    return out;
}

// The range from À to Þ is U+00C0 to U+00DE, where the small letter lies 32 higher, as it does for
// A to Z. The sign × (U+00D7) sits among these letters without being one.
bool hasPlainSmallForm(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'À' && c <= U'Þ' && c != U'×'); }

// The byte rule, for names it can handle; nothing for the others.
std::optional<ZuCaptionParts> byteRule(const std::string& name, const std::string& letterLower, bool capitalize,
                                       bool spanish) {
    // The validity check comes first because peek_next throws on broken UTF-8.
    if (name.empty() || !utf8::is_valid(name.begin(), name.end())) return std::nullopt;
    const char32_t c = utf8::peek_next(name.begin(), name.end());
    ZuCaptionParts parts;
    if (spanish && (letterLower == "ll" || letterLower == "ch")) {
        // A Spanish digraph is taken whole and only its first byte is raised, so "ll" becomes
        // "Ll".
        parts.first = letterLower;
        if (capitalize) parts.first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(parts.first[0])));
    } else if (capitalize) {
        // Characters above U+07FF take at least three bytes, which the two-byte cut below would
        // split.
        if (c > 0x7FF) return std::nullopt;
        parts.first = name.substr(0, c <= U'z' ? 1 : 2);
    } else {
        if (!hasPlainSmallForm(c)) return std::nullopt;
        parts.first = encode(c + 32);
    }
    // This also holds for small forms, because they take as many bytes as their capitals: É is C3
    // 89 and é is C3 A9. The size of the new first part therefore marks where the rest of the old
    // name begins.
    parts.rest = name.substr(parts.first.size());
    // Only a first character up to 'z' has the rest lowered, so "BEAR" gives "b" and "ear", while
    // a name that begins with an accented capital keeps its rest as written.
    if (!capitalize && c <= U'z')
        for (char& ch : parts.rest) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return parts;
}

std::string lowerAscii(std::string s) {
    // The cast is needed because tolower is undefined for negative values, which bytes above 0x7F
    // can be when char is signed.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

} // namespace

TEST(ZuCaptionText, EveryNameOfThePackSplitsAsTheByteRuleSays) {
    std::ifstream in(LETTROVA_PACK_CATALOGUE);
    if (!in) GTEST_SKIP() << "no content pack in this build";
    const auto records = nlohmann::json::parse(in, nullptr, false).value("data", nlohmann::json::array());
    // Counts the comparisons so that a catalogue without matching records fails at the end instead
    // of passing with nothing checked.
    int compared = 0;
    for (const char* language : {"English", "French", "Spanish", "Portuguese"}) {
        const std::string L = language;
        for (const auto& record : records) {
            // A record without a letter in this language has no caption to compare in it.
            if (!record.contains(L + "Letter")) continue;
            const std::string name = record.value(L + " Object Name", "");
            const std::string letter = lowerAscii(record.value(L + "Letter", ""));
            for (bool capitalize : {true, false}) {
                SCOPED_TRACE(L + " \"" + name + "\"" + (capitalize ? " capitals" : " small"));
                const auto expected = byteRule(name, letter, capitalize, L == "Spanish");
                ASSERT_TRUE(expected) << "a pack name the byte rule cannot show";
                const ZuCaptionParts shown = ZuCaptionText::split(name, letter, capitalize, L == "Spanish");
                EXPECT_EQ(shown.first, expected->first);
                EXPECT_EQ(shown.rest, expected->rest);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

TEST(ZuCaptionText, OnlyLatinCapitalsHaveASmallForm) {
    // '@' and '[' border A to Z, and ß follows Þ, so they catch a range that is one too wide. Œ
    // and Ÿ need their own mapping: œ is only one code point higher, and ÿ lies below its capital.
    const struct {
        char32_t capital, small;
    } cases[] = {
        {U'A', U'a'}, {U'Z', U'z'}, {U'@', U'@'}, {U'[', U'['}, {U'a', U'a'},   {U'À', U'à'},
        {U'Þ', U'þ'}, {U'×', U'×'}, {U'ß', U'ß'}, {U'Œ', U'œ'}, {U'Ÿ', U'ÿ'},   {U'œ', U'œ'},
        {U'€', U'€'}, {U'Ñ', U'ñ'}, {U'É', U'é'}, {U'0', U'0'}, {0x1D538, 0x1D538},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(encode(c.capital));
        EXPECT_EQ(ZuCaptionText::toSmall(c.capital), c.small);
    }
}

// Neither form may change such text: "Zoo" keeps its capital even when small letters are asked
// for. In the first case the bracket cannot continue the lead byte; in the second the character
// ends one byte too soon.
TEST(ZuCaptionText, TextThatIsNotUtf8SplitsAfterItsFirstByte) {
    const struct {
        const char* name;
        std::string text;
        std::string first, rest;
    } cases[] = {
        {"a lone lead byte", "\xC3(abc", "\xC3", "(abc"},
        {"a cut three-byte character", "\xE2\x82", "\xE2", "\x82"},
        {"a stray continuation byte", "\x80Zoo", "\x80", "Zoo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool capitalize : {true, false}) {
            const ZuCaptionParts parts = ZuCaptionText::split(c.text, "a", capitalize, false);
            EXPECT_EQ(parts.first, c.first);
            EXPECT_EQ(parts.rest, c.rest);
        }
    }
}
