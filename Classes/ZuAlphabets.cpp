/*
 * Builds the letter lists and the colour table in the constructor, then hands them out on request.
 * One table ties each language to the member that holds its letters and the function that makes
 * them; the constructor walks it to fill the members, and alphabetOf walks it again to find one.
 * The alphabets are returned as references into the single instance, so they end with
 * releaseInstance.
 */
#include "Classes/ZuAlphabets.h"

#include <memory>

namespace {
std::unique_ptr<ZuAlphabets> g_instance;

std::vector<AlphabetLetter> latinLetters() {
    std::vector<AlphabetLetter> letters;
    for (char c = 'a'; c <= 'z'; ++c) {
        const char upper = static_cast<char>(c - 'a' + 'A');
        letters.push_back({std::string(1, c), std::string(1, upper)});
    }
    return letters;
}

// Walks the Latin letters and slips each extra one in right after its base letter, giving 26 + 3 =
// 29 entries. Later positions shift accordingly: "ch" has index 3 and "d" index 4.
std::vector<AlphabetLetter> spanishAlphabet() {
    std::vector<AlphabetLetter> letters;
    for (const AlphabetLetter& letter : latinLetters()) {
        letters.push_back(letter);
        if (letter.lower == "c") letters.push_back({"ch", "Ch"});
        if (letter.lower == "l") letters.push_back({"ll", "LL"});
        if (letter.lower == "n") letters.push_back({"\xC3\xB1", "\xC3\x91"}); // ñ Ñ
    }
    return letters;
}

// Each content language's alphabet: the field that holds it and how it is made.
struct AlphabetRow {
    Language language;
    std::vector<AlphabetLetter> ZuAlphabets::*letters;
    std::vector<AlphabetLetter> (*make)();
};
const AlphabetRow kAlphabets[] = {
    {ZuLocale::ENGLISH, &ZuAlphabets::englishLetters, latinLetters},
    {ZuLocale::SPANISH, &ZuAlphabets::spanishLetters, spanishAlphabet},
    {ZuLocale::FRENCH, &ZuAlphabets::frenchLetters, latinLetters},
    {ZuLocale::PORTUGUESE, &ZuAlphabets::portugueseLetters, latinLetters},
};

constexpr int kColorCount = 24;
constexpr int kColorPatternLength = 6;
} // namespace

ZuAlphabets* ZuAlphabets::getInst() {
    if (!g_instance) g_instance = std::make_unique<ZuAlphabets>();
    return g_instance.get();
}

void ZuAlphabets::releaseInstance() { g_instance.reset(); }

ZuAlphabets::ZuAlphabets() {
    for (const AlphabetRow& row : kAlphabets) this->*row.letters = row.make();
    using namespace engine::colors;
    const engine::Color3B pattern[kColorPatternLength] = {Red, Magenta, Blue, Red, Blue, Magenta};
    for (int i = 0; i < kColorCount; ++i) letterColors.push_back(pattern[i % kColorPatternLength]);
}

const std::vector<AlphabetLetter>& ZuAlphabets::currAlphabet() const {
    return alphabetOf(ZuLocale::getInst()->currLocale().type);
}

const std::vector<AlphabetLetter>& ZuAlphabets::alphabetOf(Language lang) const {
    for (const AlphabetRow& row : kAlphabets) {
        if (row.language == lang) return this->*row.letters;
    }
    return englishLetters;
}

engine::Color3B ZuAlphabets::getLetterColorByIndex(int index) const {
    const int count = static_cast<int>(letterColors.size());
    // The remainder keeps the sign of the index, hence the second step: -1 % 24 is -1, plus 24 is
    // 23, which is Magenta. Index 24 gives 0, Red.
    return letterColors[static_cast<size_t>((index % count + count) % count)];
}
