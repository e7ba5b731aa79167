/*
 * Checks the catalogue that ZuAlphabetItems builds from MainData.json: picking items by letter,
 * ordering them by priority, choosing keys by content language, and coping with bad records and
 * files. Most tests write a JSON file, call init() on the singleton and compare the names that
 * getItemsByLetter returns, while the priority and sort tests hand over records made in memory and
 * need no file. The locale is shared state as well: it decides which keys are read. A lookup that
 * expects items needs init() first, since an instance that has loaded nothing answers with an
 * empty array.
 */
#include "GameTestSupport.h"

#include <climits>

namespace {

class ZuAlphabetItemsTest : public GameTest {
protected:
    // English is set after the base set-up, so records are read through the English keys until a
    // test switches the locale.
    void SetUp() override {
        GameTest::SetUp();
        ZuLocale::getInst()->setCurrLocale(ZuLocale::ENGLISH);
    }

    // The "Object Name" of each record, in order.
    static std::vector<std::string> names(const engine::Array& items) {
        // Every element must be a dictionary, because the result of asDictionary() is used without
        // a check.
        std::vector<std::string> out;
        for (const auto& item : items.items) out.push_back(item.asDictionary()->stringFor("Object Name"));
        return out;
    }

    // An empty list gives a record with no keys, which is how the tests make one with a missing
    // priority.
    static engine::Ref<engine::Dictionary> record(std::initializer_list<std::pair<const char*, engine::Value>> entries) {
        auto item = engine::make<engine::Dictionary>();
        for (const auto& [key, value] : entries) item->set(key, value);
        return item;
    }
};

// Ball has priority 1 but stands after Bear, so it has to move ahead; Bear and Bus share priority
// 2 and show whether ties keep file order. Letters that differ only in case or length (B and b,
// LL, Ll and L) show that the match is exact. Lemon has LL under the English key only, which
// catches a lookup through the wrong language.
const char* const kCatalogue = R"({"data": [
  {"Object Name": "Bear", "EnglishLetter": "B", "EnglishPriority": "2", "SpanishLetter": "O", "SpanishPriority": "1"},
  {"Object Name": "Ball", "EnglishLetter": "B", "EnglishPriority": "1"},
  {"Object Name": "Bus", "EnglishLetter": "B", "EnglishPriority": "2", "SpanishLetter": "A"},
  {"Object Name": "Rain", "SpanishLetter": "LL", "SpanishPriority": "3"},
  {"Object Name": "Key", "SpanishLetter": "LL", "SpanishPriority": "1"},
  {"Object Name": "Lemon", "SpanishLetter": "L", "EnglishLetter": "LL"},
  {"Object Name": "Llama", "SpanishLetter": "Ll"},
  {"Object Name": "Bee", "EnglishLetter": "b"}
]})";

TEST_F(ZuAlphabetItemsTest, ItemsOfALetterComeInPriorityOrderKeepingTies) {
    writeFile("MainData.json", kCatalogue);
    ZuAlphabetItems* catalogue = ZuAlphabetItems::getInst();
    ASSERT_TRUE(catalogue->init());
    EXPECT_EQ(names(*catalogue->getItemsByLetter("B")), (std::vector<std::string>{"Ball", "Bear", "Bus"}));
    EXPECT_EQ(names(*catalogue->getItemsByLetter("b")), (std::vector<std::string>{"Bee"}));
    EXPECT_TRUE(catalogue->getItemsByLetter("Z")->empty());
}

TEST_F(ZuAlphabetItemsTest, LetterAndPriorityKeysFollowTheContentLanguage) {
    writeFile("MainData.json", kCatalogue);
    ZuAlphabetItems* catalogue = ZuAlphabetItems::getInst();
    ASSERT_TRUE(catalogue->init());
    // The locale changes after init() with no reload, so the language has to be applied at each
    // lookup and not while loading. By Spanish priority Key (1) then comes before Rain (3), the
    // reverse of the file.
    ZuLocale::getInst()->setCurrLocale(ZuLocale::SPANISH);
    // Only the Spanish "LL" items: not the English "LL" one, not "L", not "Ll".
    EXPECT_EQ(names(*catalogue->getItemsByLetter("LL")), (std::vector<std::string>{"Key", "Rain"}));
    EXPECT_EQ(names(*catalogue->getItemsByLetter("O")), (std::vector<std::string>{"Bear"}));
    // Three records have B as their English letter, but none as their Spanish one.
    EXPECT_TRUE(catalogue->getItemsByLetter("B")->empty());
    ZuLocale::getInst()->setCurrLocale(ZuLocale::ENGLISH);
    EXPECT_EQ(names(*catalogue->getItemsByLetter("LL")), (std::vector<std::string>{"Lemon"}));
}

// Leading space is skipped, digits count up to the first other character, and text without digits
// gives 0. Numbers beyond the int range must stop at the nearest limit, a case that C's own atoi
// leaves undefined.
TEST_F(ZuAlphabetItemsTest, PriorityIsReadLikeAtoi) {
    const ZuAlphabetItems* catalogue = ZuAlphabetItems::getInst();
    const std::pair<engine::Value, int> cases[] = {
        {"12", 12},          {" 7", 7},       {"3abc", 3},   {"abc", 0},           {"", 0},
        {"-2", -2},          {"+4", 4},       {engine::Value(5), 0}, // not text: read as empty
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const auto& [value, expected] : cases) {
        // The temporary record lives until the end of this statement, so the pointer from get()
        // stays valid during the call.
        EXPECT_EQ(catalogue->getPriority(record({{"EnglishPriority", value}}).get()), expected) << value.asString();
    }
    EXPECT_EQ(catalogue->getPriority(record({}).get()), 0);
    EXPECT_EQ(catalogue->getPriority(nullptr), 0);
    ZuLocale::getInst()->setCurrLocale(ZuLocale::FRENCH);
    // Both keys are present with different values, so 9 shows that the French key was read and not
    // the English one.
    EXPECT_EQ(catalogue->getPriority(record({{"EnglishPriority", "4"}, {"FrenchPriority", "9"}}).get()), 9);
}

// The priorities read as 3, 1, 0, 2, 0 and 2 in order of insertion. The two zeros come first and
// the two twos keep their order, which an unstable sort would not guarantee.
TEST_F(ZuAlphabetItemsTest, SortPutsMissingPrioritiesBeforeOneAndIsStable) {
    auto items = engine::make<engine::Array>();
    items->push(record({{"Object Name", "three"}, {"EnglishPriority", "3"}}));
    items->push(record({{"Object Name", "one"}, {"EnglishPriority", "1"}}));
    items->push(record({{"Object Name", "missing"}}));
    items->push(record({{"Object Name", "two-a"}, {"EnglishPriority", "2"}}));
    items->push(record({{"Object Name", "no digits"}, {"EnglishPriority", "x"}}));
    items->push(record({{"Object Name", "two-b"}, {"EnglishPriority", "2x"}}));
    ZuAlphabetItems::getInst()->sortItemsArray(items);
    EXPECT_EQ(names(*items), (std::vector<std::string>{"missing", "no digits", "one", "two-a", "two-b", "three"}));

    ZuAlphabetItems::getInst()->sortItemsArray(nullptr); // nothing to sort, no crash
}

TEST_F(ZuAlphabetItemsTest, BadRecordsAreSkippedOrReadAsEmpty) {
    // The first four elements are not objects and must be passed over without failing the load.
    // The record whose letter is an array stays in the file to show that it does not match "B".
    writeFile("MainData.json", R"({"data": [
      1, "text", null, [ {"EnglishLetter": "B"} ],
      {"Object Name": "Drum", "EnglishLetter": "B", "EnglishPriority": 1},
      {"Object Name": "Bell", "EnglishLetter": "B", "EnglishPriority": "0"},
      {"Object Name": 42, "EnglishLetter": ["B"]},
      {"Object Name": "Boat", "EnglishLetter": "B", "EnglishPriority": "-1"}
    ]})");
    ZuAlphabetItems* catalogue = ZuAlphabetItems::getInst();
    ASSERT_TRUE(catalogue->init());
    EXPECT_FALSE(takeLogLines().empty()) << "skipped records are reported";
    // The numeric priority reads as 0, like a missing one.
    EXPECT_EQ(names(*catalogue->getItemsByLetter("B")), (std::vector<std::string>{"Boat", "Drum", "Bell"}));
}

TEST_F(ZuAlphabetItemsTest, InitReadsTheFileOnce) {
    writeFile("MainData.json", kCatalogue);
    ZuAlphabetItems* catalogue = ZuAlphabetItems::getInst();
    ASSERT_TRUE(catalogue->init());
    writeFile("MainData.json", R"({"data": []})");
    EXPECT_TRUE(catalogue->init());
    EXPECT_EQ(catalogue->getItemsByLetter("B")->size(), 3u) << "the second init must not read the changed file";

    // Releasing drops the loaded state along with the instance, so the pointer has to be fetched
    // again. The next init() then reads the changed file, and succeeds even though its list is
    // empty.
    ZuAlphabetItems::releaseInstance();
    catalogue = ZuAlphabetItems::getInst();
    EXPECT_TRUE(catalogue->getItemsByLetter("B")->empty()) << "a new instance starts empty";
    ASSERT_TRUE(catalogue->init());
    EXPECT_TRUE(catalogue->getItemsByLetter("B")->empty());
}

TEST_F(ZuAlphabetItemsTest, UnusableFilesLogTheirLinesAndFail) {
    const std::string path = (root / "MainData.json").string();
    struct Case {
        const char* name;
        std::optional<std::string> file; // nothing: no file at all
        // Lines that must be among those logged; others may appear too.
        std::vector<std::string> lines;
    };
    // A file that does not exist is named by its bare name in the log, one that was found by its
    // full path. The last two cases parse as objects but have no usable "data" array; they name no
    // line, so there the test only asks that something is logged.
    const Case cases[] = {
        {"missing",
         std::nullopt,
         {"ZuAlphabetItems: Can not get data from json file : MainData.json", "ZuAlphabetItems: Can not create dictionary from json file : MainData.json"}},
        {"empty", "", {"ZuAlphabetItems: Can not get data from json file : " + path, "ZuAlphabetItems: Can not create dictionary from json file : " + path}},
        {"broken", "{\"data\": [ {\"EnglishLetter\": ", {"ZuAlphabetItems: Can not create dictionary from json file : " + path}},
        {"not an object", "[1, 2]", {"ZuAlphabetItems: Can not create dictionary from json file : " + path}},
        {"data not an array", R"({"data": {"EnglishLetter": "B"}})", {}},
        {"no data", R"({"items": []})", {}},
    };
    for (const auto& c : cases) {
        // The previous case's file goes first because the missing case writes none. A new instance
        // and a drained log then keep one case's results out of the next.
        std::filesystem::remove(path);
        if (c.file) writeFile("MainData.json", *c.file);
        ZuAlphabetItems::releaseInstance();
        takeLogLines();
        ZuAlphabetItems* catalogue = ZuAlphabetItems::getInst();
        EXPECT_FALSE(catalogue->init()) << c.name;
        EXPECT_FALSE(catalogue->isLoaded()) << c.name;
        EXPECT_TRUE(catalogue->getItemsByLetter("B")->empty()) << c.name;
        const auto logged = takeLogLines();
        EXPECT_FALSE(logged.empty()) << c.name;
        for (const auto& line : c.lines) EXPECT_TRUE(containsLine(logged, line)) << c.name << ": " << line;
    }
}

TEST_F(ZuAlphabetItemsTest, NothingLoadedOrNoLetterGivesAnEmptyArray) {
    ZuAlphabetItems* catalogue = ZuAlphabetItems::getInst();
    EXPECT_TRUE(catalogue->getItemsByLetter("B")->empty());
    writeFile("MainData.json", kCatalogue);
    ASSERT_TRUE(catalogue->init());
    // Items are loaded at this point, so the empty result comes from the null letter alone.
    EXPECT_TRUE(catalogue->getItemsByLetter(nullptr)->empty());
}

} // namespace
