/*
 * Checks which language numbers the shared locale object accepts, the record each one gives, and
 * its fallback to English when no language or an unknown one is set. Every test works on the one
 * instance behind getInst(), and takes the log lines around a call to tell a quiet answer from a
 * reported one.
 */
#include "GameTestSupport.h"

#include <cstring>

namespace {

using ZuLocaleTest = GameTest;

// The one place the content language numbers are written out: they are the
// numbers every installed settings file holds.
TEST_F(ZuLocaleTest, EachContentLanguageHasItsRecord) {
    struct Case {
        Language type;
        const char* code;
        const char* name;
    };
    const Case cases[] = {{0, "en", "English"}, {2, "fr", "French"}, {5, "es", "Spanish"}, {11, "pt", "Portuguese"}};
    for (const auto& c : cases) {
        ZuLocale::getInst()->setCurrLocale(c.type);
        const Locale& locale = ZuLocale::getInst()->currLocale();
        EXPECT_EQ(locale.type, c.type);
        EXPECT_STREQ(locale.code, c.code);
        EXPECT_STREQ(locale.name, c.name);
        EXPECT_TRUE(ZuLocale::isContentLanguage(c.type)) << c.type;
    }
    EXPECT_EQ(ZuLocale::ENGLISH, 0);
    EXPECT_EQ(ZuLocale::FRENCH, 2);
    EXPECT_EQ(ZuLocale::SPANISH, 5);
    EXPECT_EQ(ZuLocale::PORTUGUESE, 11);
    // Several of these lie right beside accepted numbers, such as 10 and 12 around 11, so a plain
    // range check would fail here.
    for (Language other : {-1, 1, 3, 4, 6, 10, 12, 25, 99}) EXPECT_FALSE(ZuLocale::isContentLanguage(other)) << other;
}

TEST_F(ZuLocaleTest, AskingBeforeOneIsSetAssertsAndAnswersEnglish) {
    const Locale& locale = ZuLocale::getInst()->currLocale();
    EXPECT_EQ(locale.type, ZuLocale::ENGLISH);
    EXPECT_TRUE(containsLine(takeLogLines(), "assert: No current local set"));
}

TEST_F(ZuLocaleTest, OtherLanguageNumberGivesEnglishWithALogLine) {
    ZuLocale::getInst()->setCurrLocale(ZuLocale::SPANISH);
    // Drops the lines logged so far, so that what is found below comes from setting number 4.
    takeLogLines();
    ZuLocale::getInst()->setCurrLocale(4);
    EXPECT_EQ(ZuLocale::getInst()->currLocale().type, ZuLocale::ENGLISH);
    EXPECT_FALSE(takeLogLines().empty());
}

TEST_F(ZuLocaleTest, ReleaseGivesANewUnsetInstance) {
    ZuLocale::getInst()->setCurrLocale(ZuLocale::PORTUGUESE);
    ZuLocale::releaseInstance();
    takeLogLines();
    // Had the released instance survived, this would still answer Portuguese, and without the
    // assert line.
    EXPECT_EQ(ZuLocale::getInst()->currLocale().type, ZuLocale::ENGLISH);
    EXPECT_TRUE(containsLine(takeLogLines(), "assert: No current local set"));
}

} // namespace
