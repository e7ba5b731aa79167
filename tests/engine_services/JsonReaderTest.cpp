/*
 * Checks the JSON parser through its two entry points, one that accepts any top-level value and
 * one that requires an object. Good text is read back through the Value accessors; bad text must
 * give no result and one log line per call. Failures covered are syntax errors with their byte
 * offset, a wrong top level and nesting beyond the limit.
 */
#include "ServicesTestSupport.h"

#include "engine/services/JsonReader.h"

#include <cctype>
#include <string>

using engine::Value;

namespace {

class JsonReaderTest : public ServicesTest {};

TEST_F(JsonReaderTest, ConvertsEveryKindOfValue) {
    const auto dict = engine::parseJsonDictionary(R"({
        "name": "Ant", "caf\u00e9": "\u00e9t\u00e9", "int": 42, "neg": -7, "frac": 0.5, "exp": 2e3,
        "yes": true, "no": false, "nothing": null, "twice": 1, "twice": 2,
        "data": [{"EnglishLetter": "A"}, {"EnglishLetter": "B", "EnglishPriority": "2"}]
    })");
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->stringFor("name"), "Ant");
    EXPECT_EQ(dict->stringFor("caf\xc3\xa9"), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(dict->find("int")->asNumber(), 42.0);
    EXPECT_EQ(dict->find("neg")->asNumber(), -7.0);
    EXPECT_EQ(dict->find("frac")->asNumber(), 0.5);
    EXPECT_EQ(dict->find("exp")->asNumber(), 2000.0);
    // Each call passes the opposite of the answer it expects, so merely handing the argument back
    // would fail.
    EXPECT_TRUE(dict->find("yes")->asBool(false));
    EXPECT_FALSE(dict->find("no")->asBool(true));
    EXPECT_TRUE(dict->find("nothing")->isNull());
    EXPECT_EQ(dict->find("twice")->asNumber(), 2.0) << "the last of a repeated key wins";

    const auto data = dict->find("data")->asArray();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 2u);
    EXPECT_EQ(data->at(0).asDictionary()->stringFor("EnglishLetter"), "A");
    EXPECT_EQ(data->at(1).asDictionary()->stringFor("EnglishPriority"), "2");
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(JsonReaderTest, NestedArraysKeepTheirShape) {
    const auto value = engine::parseJson(" [[1, [2, []]], {}, [\"x\"]] ");
    ASSERT_TRUE(value);
    const auto top = value->asArray();
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 3u);
    const auto first = top->at(0).asArray();
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ(first->at(0).asNumber(), 1.0);
    const auto inner = first->at(1).asArray();
    ASSERT_EQ(inner->size(), 2u);
    EXPECT_EQ(inner->at(0).asNumber(), 2.0);
    EXPECT_TRUE(inner->at(1).asArray()->empty());
    EXPECT_TRUE(top->at(1).asDictionary()->entries.empty());
    EXPECT_EQ(top->at(2).asArray()->at(0).asString(), "x");
}

TEST_F(JsonReaderTest, BadTextFailsWithItsBytePosition) {
    struct Case {
        std::string text;
        int position; // offset of the offending byte; -1: any
    };
    // Offsets count from 0. In "[1, 2, x]" the x is byte 7; text that ends too early reports its
    // own length, so the truncated case of 26 bytes gives 26.
    const Case cases[] = {
        {"", 0},
        {"   ", 3},
        {"{\"data\": [{\"a\": \"b\"}, {\"a\"", 26}, // truncated
        {"[1, 2, x]", 7},
        {"{\"a\": 1,}", 8},
        {"{\"a\" 1}", 5},
        {"{} {}", 3},
        {"\"\xc3\x28\"", -1}, // not UTF-8
        {"1e400", -1},        // no double holds it
        {"{\"a\": NaN}", -1},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(engine::parseJson(c.text)) << c.text;
        EXPECT_FALSE(engine::parseJsonDictionary(c.text)) << c.text;
        const auto lines = takeLogLines();
        // One line from each of the two parsers. The assertion also makes lines[0] valid below.
        ASSERT_EQ(lines.size(), 2u) << c.text;
        const std::string lead = "json: parse error at byte ";
        ASSERT_TRUE(lines[0].starts_with(lead) && std::isdigit(static_cast<unsigned char>(lines[0][lead.size()])))
            << lines[0];
        // stoi stops at the first character that is not a digit, so whatever follows the number in
        // the message does not matter.
        if (c.position >= 0) { EXPECT_EQ(std::stoi(lines[0].substr(lead.size())), c.position) << c.text << ": " << lines[0]; }
    }
}

TEST_F(JsonReaderTest, DictionaryNeedsAnObjectAtTheTop) {
    for (const char* text : {"[1]", "42", "\"MainData\"", "null", "true"}) {
        // Even "null" counts as a success here: the result holds a null value, which is not the
        // same as having no result.
        EXPECT_TRUE(engine::parseJson(text)) << text;
        EXPECT_FALSE(engine::parseJsonDictionary(text)) << text;
        EXPECT_EQ(takeLogLines(), std::vector<std::string>{"json: the top level is not an object"}) << text;
    }
    EXPECT_TRUE(engine::parseJsonDictionary("{}"));
}

TEST_F(JsonReaderTest, DeepNestingFailsCleanly) {
    // A depth of 2 gives "[[]]", so the text is well formed and only its depth can make it fail.
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(engine::parseJson(nested(256)));
    EXPECT_FALSE(engine::parseJson(nested(257)));
    // These brackets are never closed, but the depth limit has to be reported long before the end
    // of the text.
    EXPECT_FALSE(engine::parseJson(std::string(1'000'000, '['))) << "no stack overflow";
    std::string objects;
    // Objects count towards the same limit as arrays.
    for (int i = 0; i < 100'000; ++i) objects += "{\"a\":";
    EXPECT_FALSE(engine::parseJson(objects));
    // One line for each of the three failures; the text with exactly 256 levels adds none.
    EXPECT_EQ(countContaining(takeLogLines(), "json: nested deeper than 256 levels"), 3u);
}

} // namespace
