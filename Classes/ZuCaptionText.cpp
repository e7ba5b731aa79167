/*
 * Cuts a picture's name into a coloured first part and a rest, working in whole UTF-8 characters
 * so that an accented letter is not torn apart. split decodes the first character, picks either a
 * fixed Spanish pair or that character as the first part, and takes everything after the cut as
 * the rest. Case changes come last and depend on the capitals setting and on how the name starts.
 */
#include "Classes/ZuCaptionText.h"

#include "Classes/StringHelper.h"

#include <utf8.h>

#include <cstdint>
#include <iterator>

namespace {

// Capitals whose small form lies 32 code points on.
constexpr char32_t kAsciiCapitalFirst = U'A', kAsciiCapitalLast = U'Z';
constexpr char32_t kLatinCapitalFirst = U'À', kLatinCapitalLast = U'Þ';
constexpr char32_t kTimesSign = U'×';
constexpr char32_t kCaseDistance = 32;
// The two Latin capitals outside that block.
constexpr char32_t kCapitalOE = U'Œ', kSmallOE = U'œ';
constexpr char32_t kCapitalYDiaeresis = U'Ÿ', kSmallYDiaeresis = U'ÿ';
// Names that start below this are ASCII: their rest is lowered with them.
constexpr char32_t kLastAsciiSmall = U'z';

// The Spanish letters whose caption keeps two characters as the first part.
struct TwoCharacterLetter {
    const char* lower;
    const char* capital;
};
constexpr TwoCharacterLetter kSpanishLetters[] = {{"ll", "Ll"}, {"ch", "Ch"}};

struct Character {
    char32_t code = 0;
    std::size_t bytes = 0;
    bool valid = false;
};

// Past the end this gives zero bytes, so a caller can add the length without checking. A bad byte
// counts as one byte and is marked invalid.
Character characterAt(const std::string& text, std::size_t at) {
    if (at >= text.size()) return {};
    const auto begin = text.begin() + static_cast<std::ptrdiff_t>(at);
    auto it = begin;
    // The search stops at the first bad sequence, so damage further on does not spoil this
    // character.
    if (utf8::find_invalid(begin, text.end()) == begin) {
        return {static_cast<unsigned char>(text[at]), 1, false};
    }
    const char32_t code = utf8::unchecked::next(it);
    return {code, static_cast<std::size_t>(it - begin), true};
}

std::string encode(char32_t code) {
    std::string out;
    utf8::unchecked::append(static_cast<std::uint32_t>(code), std::back_inserter(out));
    return out;
}

} // namespace

char32_t ZuCaptionText::toSmall(char32_t c) {
    if (c >= kAsciiCapitalFirst && c <= kAsciiCapitalLast) return c + kCaseDistance;
    // The multiplication sign sits among the capitals at the same distance from the division sign,
    // which is not its small form.
    if (c >= kLatinCapitalFirst && c <= kLatinCapitalLast && c != kTimesSign) return c + kCaseDistance;
    if (c == kCapitalOE) return kSmallOE;
    if (c == kCapitalYDiaeresis) return kSmallYDiaeresis;
    return c;
}

ZuCaptionParts ZuCaptionText::split(const std::string& name, const std::string& letterLower, bool capitalize,
                                    bool spanish) {
    if (name.empty()) return {};
    const Character head = characterAt(name, 0);
    ZuCaptionParts parts;
    std::size_t cut = head.bytes;

    // Stays null unless the language is Spanish and the page's letter is one of the pairs; the
    // name itself is not compared.
    const TwoCharacterLetter* twoCharacters = nullptr;
    if (spanish) {
        for (const auto& letter : kSpanishLetters) {
            if (letterLower == letter.lower) twoCharacters = &letter;
        }
    }
    if (twoCharacters) {
        // With capitals on, "llama" on the "ll" page gives "Ll" and "ama". A name of one character
        // leaves an empty rest, because the second length is 0.
        parts.first = capitalize ? twoCharacters->capital : twoCharacters->lower;
        // The name's first two characters give way to the letter.
        cut += characterAt(name, cut).bytes;
    } else if (!head.valid) {
        parts.first = name.substr(0, cut);
    } else {
        parts.first = capitalize ? name.substr(0, cut) : encode(toSmall(head.code));
    }
    parts.rest = name.substr(cut);
    // With capitals off, "APPLE" becomes "a" and "pple". A name starting with "É" gets a small
    // first letter, but its rest keeps its case.
    if (!capitalize && head.valid && head.code <= kLastAsciiSmall) StringHelper::ToLower(parts.rest);
    return parts;
}
