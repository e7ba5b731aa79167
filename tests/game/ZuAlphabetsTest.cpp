/*
 * Checks the letter tables that ZuAlphabets keeps for its languages and the colours it gives to
 * letter indexes. The tests switch the locale singleton and then call currAlphabet(), which
 * chooses its table by the locale in force at that moment. A language without a table gets the
 * English one. The colour test does not depend on the locale.
 */
#include "GameTestSupport.h"

namespace {

using ZuAlphabetsTest = GameTest;

// A space follows each letter, the last one included, so the expected string must end in a space
// too.
std::string joinedUpper(const std::vector<AlphabetLetter>& letters) {
    std::string out;
    for (const auto& letter : letters) out += letter.upper + " ";
    return out;
}

TEST_F(ZuAlphabetsTest, SpanishHasTwentyNineLettersWithItsOwnInTheirPlaces) {
    ZuLocale::getInst()->setCurrLocale(ZuLocale::SPANISH);
    const auto& letters = ZuAlphabets::getInst()->currAlphabet();
    ASSERT_EQ(letters.size(), 29u);
    struct Case {
        size_t index;
        AlphabetLetter letter;
    };
    // Each extra letter pushes the later ones back by one: D moves from 3 to 4 after Ch, M from 12
    // to 14 after LL, and O from 14 to 17 after the N with tilde, written here as UTF-8 bytes.
    const Case cases[] = {
        {0, {"a", "A"}},   {2, {"c", "C"}},  {3, {"ch", "Ch"}},
        {4, {"d", "D"}},   {12, {"l", "L"}}, {13, {"ll", "LL"}},
        {14, {"m", "M"}},  {15, {"n", "N"}}, {16, {"\xC3\xB1", "\xC3\x91"}},
        {17, {"o", "O"}},  {28, {"z", "Z"}},
    };
    for (const auto& c : cases) EXPECT_EQ(letters[c.index], c.letter) << c.index;
}

TEST_F(ZuAlphabetsTest, EveryOtherLanguageHasTheTwentySixLatinLetters) {
    const std::string latin = "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ";
    for (Language lang : {ZuLocale::ENGLISH, 1, ZuLocale::FRENCH, ZuLocale::PORTUGUESE, 4}) {
        ZuLocale::getInst()->setCurrLocale(lang);
        const auto& letters = ZuAlphabets::getInst()->currAlphabet();
        EXPECT_EQ(joinedUpper(letters), latin) << lang;
        ASSERT_EQ(letters.size(), 26u);
        EXPECT_EQ(letters[1], (AlphabetLetter{"b", "B"})) << lang;
    }
}

TEST_F(ZuAlphabetsTest, AlphabetFollowsTheLocale) {
    ZuAlphabets* alphabets = ZuAlphabets::getInst();
    const std::pair<Language, const std::vector<AlphabetLetter>*> cases[] = {
        {ZuLocale::ENGLISH, &alphabets->englishLetters},
        {ZuLocale::FRENCH, &alphabets->frenchLetters},
        {ZuLocale::SPANISH, &alphabets->spanishLetters},
        {ZuLocale::PORTUGUESE, &alphabets->portugueseLetters},
        {1, &alphabets->englishLetters}, // no alphabet of its own
    };
    for (const auto& [lang, expected] : cases) {
        ZuLocale::getInst()->setCurrLocale(lang);
        // Addresses are compared, not contents, since the English and French tables could hold
        // equal letters and hide a wrong choice.
        EXPECT_EQ(&alphabets->currAlphabet(), expected) << lang;
    }
}

TEST_F(ZuAlphabetsTest, LetterColoursRepeatEverySixAndWrapAtTwentyFour) {
    using namespace engine::colors;
    const ZuAlphabets* alphabets = ZuAlphabets::getInst();
    ASSERT_EQ(alphabets->letterColors.size(), 24u);
    // Index 23 is 3 * 6 + 5 and so takes the sixth colour of the pattern, while 25 wraps round to
    // 1. Negative indexes must give a colour as well.
    const std::pair<int, engine::Color3B> cases[] = {
        {0, Red},      {1, Magenta}, {2, Blue},     {3, Red},      {4, Blue},  {5, Magenta},
        {6, Red},      {7, Magenta}, {23, Magenta}, {24, Red},     {25, Magenta},
        {-1, Magenta}, {-24, Red},   {-25, Magenta}, {1000, Blue}, // 1000 = 41 * 24 + 16, 16 mod 6 = 4
    };
    for (const auto& [index, colour] : cases) EXPECT_EQ(alphabets->getLetterColorByIndex(index), colour) << index;
    EXPECT_EQ(alphabets->getLetterColorByIndex(24), alphabets->getLetterColorByIndex(0));
}

} // namespace
