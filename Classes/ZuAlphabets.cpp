/*
 * Four letter tables and one colour table are filled in the constructor, on the first getInst
 * call, and then read by locale or by index. Three of the tables are plain a to z; the Spanish one
 * has three letters slipped in, so one index can mean different letters in different languages.
 * The reference from currAlphabet is good only while the instance lives.
 */
#include "Classes/ZuAlphabets.h"

#include "Classes/ZuLocale.h"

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

std::vector<AlphabetLetter> spanishAlphabet() {
    std::vector<AlphabetLetter> letters;
    for (const AlphabetLetter& letter : latinLetters()) {
        letters.push_back(letter);
        // Each extra letter follows its base letter: "ch" takes index 3 and moves "d" to 4, giving
        // 29 letters in all.
        if (letter.lower == "c") letters.push_back({"ch", "Ch"});
        if (letter.lower == "l") letters.push_back({"ll", "LL"});
        if (letter.lower == "n") letters.push_back({"\xC3\xB1", "\xC3\x91"}); // ñ Ñ
    }
    return letters;
}
} // namespace

ZuAlphabets* ZuAlphabets::getInst() {
    if (!g_instance) g_instance = std::make_unique<ZuAlphabets>();
    return g_instance.get();
}

void ZuAlphabets::releaseInstance() { g_instance.reset(); }

ZuAlphabets::ZuAlphabets()
    : englishLetters(latinLetters()),
      spanishLetters(spanishAlphabet()),
      frenchLetters(latinLetters()),
      portugueseLetters(latinLetters()) {
    using namespace engine::colors;
    const engine::Color3B pattern[] = {Red, Magenta, Blue, Red, Blue, Magenta};
    for (int i = 0; i < 24; ++i) letterColors.push_back(pattern[i % 6]);
}

const std::vector<AlphabetLetter>& ZuAlphabets::currAlphabet() const {
    switch (ZuLocale::getInst()->currLocale().type) {
    case ZuLocale::FRENCH: return frenchLetters;
    case ZuLocale::SPANISH: return spanishLetters;
    case ZuLocale::PORTUGUESE: return portugueseLetters;
    default: return englishLetters;
    }
}

engine::Color3B ZuAlphabets::getLetterColorByIndex(int index) const {
    const int count = static_cast<int>(letterColors.size());
    // The second remainder brings a negative one back into range: -1 gives (-1 + 24) % 24 = 23,
    // and 25 gives 1.
    return letterColors[static_cast<size_t>((index % count + count) % count)];
}
