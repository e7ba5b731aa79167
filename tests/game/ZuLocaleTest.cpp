#include "GameTestSupport.h"

#include <cstring>

namespace {

using ZuLocaleTest = GameTest;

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
    }
}

TEST_F(ZuLocaleTest, AskingBeforeOneIsSetAssertsAndAnswersEnglish) {
    const Locale& locale = ZuLocale::getInst()->currLocale();
    EXPECT_EQ(locale.type, 0);
    EXPECT_TRUE(containsLine(takeLogLines(), "assert: No current local set"));
}

TEST_F(ZuLocaleTest, OtherLanguageNumberGivesEnglishWithALogLine) {
    ZuLocale::getInst()->setCurrLocale(5);
    takeLogLines();
    ZuLocale::getInst()->setCurrLocale(4);
    EXPECT_EQ(ZuLocale::getInst()->currLocale().type, 0);
    EXPECT_FALSE(takeLogLines().empty());
}

TEST_F(ZuLocaleTest, ReleaseGivesANewUnsetInstance) {
    ZuLocale::getInst()->setCurrLocale(11);
    ZuLocale::releaseInstance();
    takeLogLines();
    EXPECT_EQ(ZuLocale::getInst()->currLocale().type, 0);
    EXPECT_TRUE(containsLine(takeLogLines(), "assert: No current local set"));
}

} // namespace
