/*
 * Checks how localized texts are parsed, layered and looked up. The parser tests pass byte strings
 * straight to parseStrings, while the others write small files below a temporary content root, set
 * the device language, call init and read texts back with getLocString. Device language and files
 * must be in place before init or setLocalization, which read them. The device language is shared
 * by the whole process, so tests that set it put it back to empty, directly or in the fixture's
 * TearDown. Failures are observed through the log lines in the trace.
 */
#include "Classes/localized.h"
#include "GameTestSupport.h"
#include "engine/services/Device.h"
#include "tests/WithoutRootOverride.h"

#include <optional>

namespace {

// `value` is optional so that a key with an empty text, which must be in the table, differs from a
// key whose line was skipped.
struct ParseCase {
    const char* name;
    std::string file;
    std::string key;
    std::optional<std::string> value; // nothing: the key must not be in the table
};

// "مرحبا" and its code points reversed.
const std::string kArabic = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";
// Each letter takes two bytes and the pairs stay whole: the first pair, D9 85, comes last here but
// is not turned into 85 D9. Reversing single bytes would give invalid UTF-8.
const std::string kArabicReversed = "\xD8\xA7\xD8\xA8\xD8\xAD\xD8\xB1\xD9\x85";

TEST(LocalizedParser, ReadsEachLineAsTheFileFormatSays) {
    // A comment opener or // drops its whole line wherever it stands, even inside a quoted value,
    // which is why web links are lost. One Arabic letter is enough to reverse the complete value,
    // Latin letters and spaces included, but a value with invalid UTF-8 is left in its order.
    // Quotes and the semicolon may be missing, as in B = xyz.
    const ParseCase cases[] = {
        {"quoted, spaced", "\"Play\" = \"Jouer\";\n", "Play", "Jouer"},
        {"no spaces", "\"Play\"=\"Jouer\";\n", "Play", "Jouer"},
        {"tabs and runs of spaces", "\t\"Play\"  \t=   \"Jouer\";\t\n", "Play", "Jouer"},
        {"carriage return", "\"Play\" = \"Jouer\";\r\n", "Play", "Jouer"},
        {"spaces inside kept", "\"Main Menu\" = \"Menu principal\";\n", "Main Menu", "Menu principal"},
        {"escaped line feed", "\"Two\" = \"one\\ntwo\";\n", "Two", "one\ntwo"},
        {"only the first = splits", "\"Sum\" = \"1 = 1\";\n", "Sum", "1 = 1"},
        {"web link skipped", "\"Site\" = \"https://example.org\";\n", "Site", std::nullopt},
        {"// after the value skipped", "\"Play\" = \"Jouer\"; // menu\n", "Play", std::nullopt},
        {"comment line", "/* \"Play\" = \"Jouer\"; */\n", "Play", std::nullopt},
        {"comment opener anywhere", "\"Play\" = \"Jouer\"; /* menu\n", "Play", std::nullopt},
        {"no equal sign", "\"Play\" \"Jouer\";\n", "Play", std::nullopt},
        {"later duplicate wins", "\"Play\" = \"Jouer\";\n\"Play\" = \"Lancer\";\n", "Play", "Lancer"},
        {"Arabic reversed by code points", "\"Hello\" = \"" + kArabic + "\";\n", "Hello", kArabicReversed},
        {"mixed text with Arabic reversed whole", "\"Hi\" = \"a " + kArabic.substr(0, 2) + "\";\n", "Hi",
         kArabic.substr(0, 2) + " a"},
        {"other scripts untouched", "\"Hello\" = \"\xD0\x9F\xD1\x80\xD0\xB8\";\n", "Hello", "\xD0\x9F\xD1\x80\xD0\xB8"},
        {"invalid UTF-8 kept as it is", "\"Bad\" = \"\xD9\x85\xFF\";\n", "Bad", "\xD9\x85\xFF"},
        {"no final line feed keeps the last byte", "Play = Jouer", "Play", "Jouer"},
        {"last line without line feed", "\"A\" = \"1\";\nB = xyz", "B", "xyz"},
        {"empty value", "\"Empty\" = \"\";\n", "Empty", ""},
    };
    for (const auto& c : cases) {
        // A new table for each case, so a key left by an earlier one cannot satisfy or spoil the
        // lookup.
        localized::Table table;
        localized::parseStrings(c.file, table);
        const auto found = table.find(c.key);
        if (c.value) {
            // Must be an ASSERT, because the next line dereferences the iterator. A missing key
            // therefore ends the test, and the remaining cases do not run.
            ASSERT_NE(found, table.end()) << c.name;
            EXPECT_EQ(found->second, *c.value) << c.name;
        } else {
            EXPECT_EQ(found, table.end()) << c.name;
        }
    }
}

TEST(LocalizedParser, AddsToTheTableAndSkipsOnlyTheBadLines) {
    localized::Table table{{"Kept", "old"}, {"Play", "old"}};
    // Of the five lines, Play overwrites its old text and Quit is added, while the garbage, empty
    // and link lines add nothing. Kept is not mentioned and stays.
    localized::parseStrings("\"Play\" = \"Jouer\";\n"
                            "garbage line\n"
                            "\n"
                            "\"Link\" = \"http://x\";\n"
                            "\"Quit\" = \"Quitter\";\n",
                            table);
    const localized::Table expected{{"Kept", "old"}, {"Play", "Jouer"}, {"Quit", "Quitter"}};
    EXPECT_EQ(table, expected);

    // Empty input is valid and must not clear what the table holds.
    localized::parseStrings("", table);
    EXPECT_EQ(table, expected);
}

// The three files differ on purpose: Hello exists only in English, OnlyFr only in French, and
// Spanish has nothing but Play. A text, or its absence, thus tells which files went into the
// table.
class LocalizedTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // No file is written below this folder, so lookups go on to the content root. It also
        // gives the log line for a missing file two places to name.
        engine::FileUtils::get().addSearchPath("assets_common");
        writeFile("localized/localized_en", "\"Play\" = \"Play\";\n\"Quit\" = \"Quit\";\n\"Hello\" = \"Hello\";\n");
        writeFile("localized/localized_fr", "\"Play\" = \"Jouer\";\n\"Quit\" = \"Quitter\";\n\"OnlyFr\" = \"oui\";\n");
        writeFile("localized/localized_es", "\"Play\" = \"Jugar\";\n");
    }
    void TearDown() override {
        // The base class does not reset the device language, and a value left here would reach the
        // next test.
        engine::Device::setLanguageCode("");
        GameTest::TearDown();
    }
};

TEST_F(LocalizedTest, SwitchingLanguagesLaysFilesOverEachOtherUntilEnglish) {
    engine::Device::setLanguageCode("en");
    localized table;
    table.init();
    // The order of the switches matters from here on: each check depends on what the earlier
    // languages left in the table.
    table.setLocalization(ZuLocale::FRENCH);
    EXPECT_EQ(table.getLocString("Play"), "Jouer");
    EXPECT_EQ(table.getLocString("Hello"), "Hello"); // was in the table before French

    table.setLocalization(ZuLocale::SPANISH);
    EXPECT_EQ(table.getCurrentLanguage(), ZuLocale::SPANISH);
    EXPECT_EQ(table.getLocString("Play"), "Jugar");
    EXPECT_EQ(table.getLocString("Quit"), "Quitter") << "Spanish lacks it: French stays";

    table.setLocalization(ZuLocale::ENGLISH);
    EXPECT_EQ(table.getLocString("Play"), "Play");
    EXPECT_EQ(table.getLocString("Quit"), "Quit");
    EXPECT_EQ(table.getLocString("OnlyFr"), "unknown key") << "English replaces the whole table";
}

TEST_F(LocalizedTest, InitTakesTheDeviceLanguage) {
    struct Case {
        const char* device;
        Language language;
        const char* play;
        const char* hello;
    };
    const Case cases[] = {
        {"fr", ZuLocale::FRENCH, "Jouer", "unknown key"}, // French alone: nothing was in the table before it
        {"de", 4, "Play", "Hello"},                       // no German file: English
        {"en", ZuLocale::ENGLISH, "Play", "Hello"},
    };
    for (const auto& c : cases) {
        engine::Device::setLanguageCode(c.device);
        // Starts empty for each device language, so no text can come from the case before.
        localized table;
        table.init();
        // The number stays the one asked for even when English texts stand in: German reports 4
        // although Play reads as in English.
        EXPECT_EQ(table.getCurrentLanguage(), c.language) << c.device;
        EXPECT_EQ(table.getLocString("Play"), c.play) << c.device;
        EXPECT_EQ(table.getLocString("Hello"), c.hello) << c.device;
    }
}

TEST_F(LocalizedTest, LanguageWithoutFileFallsBackToEnglishWithALogLine) {
    engine::Device::setLanguageCode("en");
    localized table;
    table.init();
    table.setLocalization(ZuLocale::FRENCH);
    // Discards the lines logged so far, so the check below sees only those of the switch to
    // language 7.
    takeLogLines();
    table.setLocalization(7); // Russian: no file
    EXPECT_EQ(table.getLocString("Play"), "Play");
    EXPECT_EQ(table.getLocString("OnlyFr"), "unknown key");
    // Places are listed in the order they are searched: the added search path first, then the
    // content root itself.
    const std::string looked = (root / "assets_common/localized/localized_ru").string() + ", " +
                               (root / "localized/localized_ru").string();
    EXPECT_TRUE(containsLine(takeLogLines(), "localized: Localization file localized/localized_ru not found (looked in " +
                                                 looked + "); English texts are used"));

    // An out-of-range number must not index past the known codes.
    table.setLocalization(99); // not even a code: read with the English code
    EXPECT_EQ(table.getLocString("Play"), "Play");
}

TEST_F(LocalizedTest, MissingKeyIsUnknown) {
    engine::Device::setLanguageCode("en");
    localized table;
    table.init();
    EXPECT_EQ(table.getLocString("No Such Text"), "unknown key");
    EXPECT_EQ(table.getLocString(""), "unknown key");
    // A null key gets the same answer as a missing one and must not be dereferenced.
    EXPECT_EQ(table.getLocString(nullptr), "unknown key");
}

// Built on GameTest, not LocalizedTest, because the latter's SetUp would write the English file.
// The assert is only logged, so the table stays usable, and a switch to French, which has no file
// either, finds nothing to fall back on.
TEST_F(GameTest, MissingEnglishFileAssertsAndEveryTextIsUnknown) {
    engine::Device::setLanguageCode("en");
    localized table;
    table.init();
    EXPECT_TRUE(containsLine(takeLogLines(), "assert: English localization file not found"));
    EXPECT_EQ(table.getLocString("Play"), "unknown key");
    table.setLocalization(ZuLocale::FRENCH);
    EXPECT_EQ(table.getLocString("Play"), "unknown key");
    engine::Device::setLanguageCode("");
}

TEST_F(LocalizedTest, SharedTableIsCreatedOnceAndInitialised) {
    // Set before the first call of shared(), because that call initialises the table from the
    // device language.
    engine::Device::setLanguageCode("es");
    localized* first = localized::shared();
    EXPECT_EQ(first, localized::shared());
    EXPECT_EQ(first->getCurrentLanguage(), ZuLocale::SPANISH);
    EXPECT_EQ(first->getLocString("Play"), "Jugar");
}

TEST_F(GameTest, EveryLanguageNumberReadsTheFileOfItsCode) {
    // The engine's language numbers and their codes; numbers outside read English.
    const std::pair<Language, const char*> table[] = {
        {0, "en"},  {1, "zh"},  {2, "fr"},  {3, "it"},  {4, "de"},  {5, "es"},  {6, "nl"},  {7, "ru"},  {8, "ko"},
        {9, "ja"},  {10, "hu"}, {11, "pt"}, {12, "ar"}, {13, "ro"}, {14, "pl"}, {15, "tr"}, {16, "vi"}, {17, "hi"},
        {18, "ms"}, {19, "jv"}, {20, "bn"}, {21, "th"}, {22, "fn"}, {23, "tl"}, {24, "in"}, {25, "uk"},
        {26, "en"}, {-1, "en"}, {99, "en"},
    };
    for (const auto& [number, code] : table) {
        // Each file holds its own code as the text, so the text read back names the file it came
        // from. The numbers outside 0 to 25 get no file of their own and rely on the one written
        // for number 0.
        if (number >= 0 && number <= 25) writeFile(std::string("localized/localized_") + code, "\"Code\" = \"" + std::string(code) + "\";\n");
    }
    engine::Device::setLanguageCode("en");
    localized texts;
    texts.init();
    // One table goes through all numbers in turn. After 25 has left "uk" in it, 26 must bring back
    // "en", so an unknown number loads English and does not merely keep the last texts.
    for (const auto& [number, code] : table) {
        SCOPED_TRACE(number);
        texts.setLocalization(number);
        // An out-of-range number is stored as given: 99 is reported as 99 while its texts are
        // English.
        EXPECT_EQ(texts.getCurrentLanguage(), number);
        EXPECT_EQ(texts.getLocString("Code"), code);
    }
    engine::Device::setLanguageCode("");
}

TEST_F(GameTest, StringsFilesThatGiveNoTextsSayWhy) {
    const std::string english = (root / "localized/localized_en").string();
    const std::string spanish = (root / "localized/localized_es").string();
    const std::string good = "\"Play\" = \"Play\";\n";
    struct Case {
        const char* name;
        std::string englishBytes;
        std::string spanishBytes;
        bool spanishUnreadable;
        // The complete log line expected, including the path. An empty Spanish file leaves the
        // texts as they were, while an unreadable one switches to English, and the wording tells
        // the two apart.
        std::string line;
    };
    // A text counts as damaged when its key or its value is invalid. In the Spanish garbage, the
    // first line has a bad key with the good value y and the second is bad on both sides, hence 2
    // of 2. The English file adds one good line to one bad, hence 1 of 2.
    const Case cases[] = {
        {"an empty English file", "", good, false,
         "localized: " + english + " holds no texts (empty or cut short); every text reads \"unknown key\""},
        {"an English file cut inside its first line", "\"Pl", good, false,
         "localized: " + english + " holds no texts (empty or cut short); every text reads \"unknown key\""},
        {"an empty Spanish file", good, "", false,
         "localized: Localization file " + spanish + " holds no texts (empty or cut short); the texts stay as they were"},
        {"a Spanish file its user may not read", good, good, true,
         "localized: cannot read the localization file " + spanish + "; English texts are used"},
        // Garbage parses into a few texts of garbage: the line names the file.
        {"an English file of garbage", "\"\xff\xfe\" = \"\x80\";\n" + good, good, false,
         "localized: " + english + ": 1 of its 2 texts are not valid UTF-8 (a damaged file?); kept as they are"},
        {"a Spanish file of garbage", good, "x\x91 = y\n\xc3 = \xc3\n", false,
         "localized: " + spanish + ": 2 of its 2 texts are not valid UTF-8 (a damaged file?); kept as they are"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("localized/localized_en", c.englishBytes);
        writeFile("localized/localized_es", c.spanishBytes);
        // Set in each case, because the same file carries over from one case to the next and would
        // keep the permissions of the unreadable one.
        std::filesystem::permissions(root / "localized/localized_es", c.spanishUnreadable
                                                                          ? std::filesystem::perms::none
                                                                          : std::filesystem::perms::owner_all);
        engine::Device::setLanguageCode("es"); // init reads English, then Spanish
        // Lives to the end of the iteration, so init runs under it while the files above were
        // written before it. Root's rights would let a process read a file whose permissions are
        // none, and that case would then log nothing of the kind.
        WithoutRootOverride asTheUser;
        localized texts;
        texts.init();
        // Taken once and kept, because taking the lines empties the trace and the failure message
        // needs them too.
        const auto lines = takeLogLines();
        EXPECT_TRUE(containsLine(lines, c.line)) << (lines.empty() ? "no log line" : lines.back());
    }
    engine::Device::setLanguageCode("");
}

TEST_F(LocalizedTest, AKeyNoTableHasIsLoggedOnceAndReadsUnknownKey) {
    engine::Device::setLanguageCode("en");
    localized texts;
    texts.init();
    // Drops whatever init logged, since the last check compares the complete list of lines.
    takeLogLines();
    // Three lookups of one missing key return the same text each time but may add a single log
    // line between them. The lookup of Play that follows succeeds and must add none.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texts.getLocString("Back Button"), "unknown key");
    EXPECT_EQ(texts.getLocString("Play"), "Play");
    EXPECT_EQ(takeLogLines(), (std::vector<std::string>{"localized: no text for \"Back Button\"; it reads \"unknown key\""}));
}

} // namespace
