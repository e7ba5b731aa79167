#include "Classes/StringHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(StringHelperFormat, FillsPlaceholders) {
    EXPECT_EQ(StringHelper::format("sound/minigames/findAlphabet/%s-%s", "en", "touch_the_correct_letter"),
              "sound/minigames/findAlphabet/en-touch_the_correct_letter");
    EXPECT_EQ(StringHelper::format("sound/%s Audio/Objects Pro Audio/%s", "Spanish", "oso"),
              "sound/Spanish Audio/Objects Pro Audio/oso");
    EXPECT_EQ(StringHelper::format("%d-%03d", 7, 5), "7-005");
    EXPECT_EQ(StringHelper::format("plain"), "plain");
    EXPECT_EQ(StringHelper::format("%s", ""), "");
}

TEST(StringHelperFormat, ResultLongerThanTheFirstCapacityIsComplete) {
    // The first try has room for 2 * (2 + 25) bytes; these do not fit.
    for (size_t length : {53u, 54u, 55u, 500u, 70000u}) {
        const std::string word(length, 'x');
        const std::string out = StringHelper::format("%s!", word.c_str());
        EXPECT_EQ(out.size(), length + 1) << length;
        EXPECT_EQ(out, word + "!") << length;
    }
}

TEST(StringHelperFormat, NullPatternGivesEmpty) {
    // Called through a pointer: the compiler's pattern check refuses a null pattern.
    std::string (*format)(const char*, ...) = &StringHelper::format;
    EXPECT_EQ(format(nullptr), "");
}

TEST(StringHelperReplace, ReplacesEveryOccurrenceOnce) {
    struct Case {
        std::string text, from, to, expected;
    };
    const Case cases[] = {
        {"banana", "a", "aa", "baanaanaa"}, // inserted text is not searched again
        {"Polar Bear", " ", "", "PolarBear"},
        {"a b  c", " ", "", "abc"},
        {"aaa", "aa", "b", "ba"}, // left to right, no overlaps
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"abc", "abc", "", ""},
        {"abc", "", "x", "abc"}, // empty from: nothing to replace
    };
    for (auto c : cases) {
        StringHelper::Replace(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.expected) << c.from << " -> " << c.to;
    }
}

TEST(StringHelperToLower, LowersAsciiOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xC3\x91" "ANDU", "\xC3\x91" "andu"}, // Ñ keeps its two bytes
        {"AZaz@[`{09", "azaz@[`{09"},
        {"\xC3\x89T\xC3\x89", "\xC3\x89t\xC3\x89"},
        {"", ""},
    };
    for (auto [text, expected] : cases) {
        StringHelper::ToLower(text);
        EXPECT_EQ(text, expected);
    }
}

} // namespace
