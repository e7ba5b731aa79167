#pragma once
// The letters of every content language, in order, and the colours letters
// are drawn in. Filled once on creation; the current alphabet follows the
// content locale. A new language's alphabet is a field here and a row of the
// table in ZuAlphabets.cpp.
#include "Classes/ZuLocale.h"
#include "engine/base/Geometry.h"

#include <string>
#include <vector>

// One letter of an alphabet; Spanish has two-character letters ("ch", "ll").
struct AlphabetLetter {
    std::string lower;
    std::string upper;
    bool operator==(const AlphabetLetter&) const = default;
};

class ZuAlphabets {
public:
    static ZuAlphabets* getInst();
    static void releaseInstance();

    ZuAlphabets();
    virtual ~ZuAlphabets() = default;

    // French (2), Spanish (5), Portuguese (11); English for every other number.
    const std::vector<AlphabetLetter>& currAlphabet() const;
    // The alphabet of a content language; English for every other number.
    const std::vector<AlphabetLetter>& alphabetOf(Language lang) const;
    // Letter i of every alphabet gets the same colour; the table repeats
    // every 24 letters, and a negative index wraps around it too.
    engine::Color3B getLetterColorByIndex(int index) const;

    std::vector<AlphabetLetter> englishLetters;
    std::vector<AlphabetLetter> spanishLetters;
    std::vector<AlphabetLetter> frenchLetters;
    std::vector<AlphabetLetter> portugueseLetters;
    std::vector<engine::Color3B> letterColors;
};
