#include "ServicesTestSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class SettingsStoreTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        dataDir = tmp / "data";
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::get(); }

    // Forgets the in-memory store without flushing and opens the folder again.
    void reopen() {
        store() = engine::SettingsStore();
        store().open(dataDir.string());
    }

    std::vector<fs::path> damagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            if (entry.path().filename().string().starts_with("settings.json.damaged-")) found.push_back(entry.path());
        }
        return found;
    }

    // Runs the probe program on dataDir and gives what it printed.
    std::string probe(const std::string& ops) const {
        const std::string command = std::string(SETTINGS_PROBE) + " '" + dataDir.string() + "' " + ops;
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        if (!pipe) return {};
        std::string out;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
        return out;
    }

    fs::path dataDir;
};

TEST_F(SettingsStoreTest, EachTypeRoundTripsThroughTheFile) {
    store().open(dataDir.string());
    store().setBool("on", true);
    store().setBool("off", false);
    store().setInt("zero", 0);
    store().setInt("min", INT_MIN);
    store().setInt("max", INT_MAX);
    store().setFloat("delay", 2.0f);
    store().setFloat("tiny", 1e-30f);
    store().setFloat("third", 1.0f / 3.0f);
    store().setString("text", "\xc3\x87" "a \"va\"\n\\");
    store().setString("empty", "");
    ASSERT_TRUE(store().flush());

    // The file keeps JSON's own types: an integer, a number with a fraction.
    const json onDisk = json::parse(readFile(dataDir / "settings.json"));
    EXPECT_TRUE(onDisk["max"].is_number_integer());
    EXPECT_TRUE(onDisk["delay"].is_number_float());
    EXPECT_TRUE(onDisk["on"].is_boolean());

    reopen();
    EXPECT_TRUE(store().getBool("on", false));
    EXPECT_FALSE(store().getBool("off", true));
    EXPECT_EQ(store().getInt("zero", 5), 0);
    EXPECT_EQ(store().getInt("min", 5), INT_MIN);
    EXPECT_EQ(store().getInt("max", 5), INT_MAX);
    EXPECT_EQ(store().getFloat("delay", 0.0f), 2.0f);
    EXPECT_EQ(store().getFloat("tiny", 0.0f), 1e-30f);
    EXPECT_EQ(store().getFloat("third", 0.0f), 1.0f / 3.0f);
    EXPECT_EQ(store().getString("text", "x"), "\xc3\x87" "a \"va\"\n\\");
    EXPECT_EQ(store().getString("empty", "x"), "");
    EXPECT_EQ(store().snapshot(), onDisk);
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(SettingsStoreTest, MissingKeysAndKeysOfAnotherTypeGiveTheDefault) {
    writeFile(dataDir / "settings.json",
              R"({"int": 5, "float": 5.0, "bool": true, "text": "1", "null": null, "list": [1],
                  "huge": 3000000000, "negative": -3000000000, "wide": 1e300})");
    store().open(dataDir.string());

    EXPECT_EQ(store().getInt("int", 9), 5);
    EXPECT_EQ(store().getFloat("float", 9.0f), 5.0f);
    const char* const keys[] = {"int", "float", "bool", "text", "null", "list", "huge", "negative", "wide", "absent"};
    for (const char* key : keys) {
        const std::string k = key;
        if (k != "int") { EXPECT_EQ(store().getInt(key, 9), 9) << key; }
        if (k != "float") { EXPECT_EQ(store().getFloat(key, 9.0f), 9.0f) << key; }
        if (k != "bool") { EXPECT_TRUE(store().getBool(key, true)) << key; }
        if (k != "text") { EXPECT_EQ(store().getString(key, "d"), "d") << key; }
    }

    // Members nobody can read are still not lost by the next write.
    store().setInt("int", 6);
    ASSERT_TRUE(store().flush());
    const json onDisk = json::parse(readFile(dataDir / "settings.json"));
    EXPECT_EQ(onDisk["list"], json::array({1}));
    EXPECT_EQ(onDisk["huge"], 3000000000u);
    EXPECT_EQ(onDisk["int"], 6);
}

TEST_F(SettingsStoreTest, WritingAnotherTypeReplacesTheValue) {
    store().setInt("k", 1);
    EXPECT_FALSE(store().getBool("k", false));
    EXPECT_EQ(store().getFloat("k", 0.5f), 0.5f);
    store().setFloat("k", 1.0f);
    EXPECT_EQ(store().getInt("k", 7), 7) << "a float read as int gives the default";
    EXPECT_EQ(store().getFloat("k", 0.5f), 1.0f);
    store().setFloat("k", NAN);
    store().setFloat("k", INFINITY);
    EXPECT_EQ(store().getFloat("k", 0.5f), 1.0f) << "not-a-number is refused";
    EXPECT_EQ(countContaining(takeLogLines(), "not a finite number"), 2u);
}

TEST_F(SettingsStoreTest, ValuesSurviveANewProcess) {
    const std::string first = probe("bool:music=false int:language=11 float:SlideshowDelay=2.5 string:name=Ana");
    ASSERT_FALSE(first.empty()) << "probe did not run";
    const json written = json::parse(probe(""));
    EXPECT_EQ(written, json::parse(first));
    EXPECT_EQ(written["music"], false);
    EXPECT_EQ(written["language"], 11);
    EXPECT_TRUE(written["SlideshowDelay"].is_number_float());
    EXPECT_EQ(written["name"], "Ana");

    store().open(dataDir.string());
    EXPECT_EQ(store().getInt("language", 0), 11);
    EXPECT_EQ(store().getFloat("SlideshowDelay", 0.0f), 2.5f);
}

TEST_F(SettingsStoreTest, CrashBetweenTempWriteAndRenameLeavesTheOldSettings) {
    ASSERT_FALSE(probe("int:language=2 bool:isRated=true").empty());
    const std::string before = readFile(dataDir / "settings.json");

    probe("crash int:language=5");
    EXPECT_EQ(readFile(dataDir / "settings.json"), before);
    ASSERT_TRUE(fs::exists(dataDir / "settings.json.tmp")) << "the crash left its temporary file";
    EXPECT_NE(readFile(dataDir / "settings.json.tmp").find("5"), std::string::npos);

    const json after = json::parse(probe(""));
    EXPECT_EQ(after["language"], 2) << "the stray temporary file is ignored";
    EXPECT_EQ(after["isRated"], true);
    EXPECT_TRUE(damagedFiles().empty());

    // The next flush writes over the stray file and renames it into place.
    store().open(dataDir.string());
    store().setInt("language", 11);
    ASSERT_TRUE(store().flush());
    EXPECT_FALSE(fs::exists(dataDir / "settings.json.tmp"));
    reopen();
    EXPECT_EQ(store().getInt("language", 0), 11);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    const std::string deep = R"({"a": )" + std::string(200, '[') + std::string(200, ']') + "}";
    const std::string cases[] = {
        "",
        "{\"language\": 5",
        "[1, 2]",
        "\"text\"",
        "{\"language\": tru}",
        "{\"a\": 1} trailing",
        std::string("\xff\xfe\x00\x01", 4),
        "{\"text\": \"\xc3\x28\"}", // not UTF-8
        deep,
    };
    for (const auto& bytes : cases) {
        fs::remove_all(dataDir);
        writeFile(dataDir / "settings.json", bytes);
        store() = engine::SettingsStore();
        store().open(dataDir.string());
        EXPECT_EQ(store().getInt("language", 7), 7);
        EXPECT_TRUE(store().snapshot().empty());

        const auto aside = damagedFiles();
        ASSERT_EQ(aside.size(), 1u) << bytes;
        EXPECT_EQ(readFile(aside[0]), bytes) << "the damaged data is kept as it was";
        EXPECT_FALSE(fs::exists(dataDir / "settings.json"));
        EXPECT_EQ(countContaining(takeLogLines(), "is damaged; kept as " + aside[0].string()), 1u) << bytes;

        store().setInt("language", 2);
        ASSERT_TRUE(store().flush());
        reopen();
        EXPECT_EQ(store().getInt("language", 7), 2);
        EXPECT_EQ(damagedFiles().size(), 1u);
    }
}

TEST_F(SettingsStoreTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    for (const char* bytes : {"first {", "second {"}) {
        writeFile(dataDir / "settings.json", bytes);
        reopen();
    }
    const auto aside = damagedFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> kept = {readFile(aside[0]), readFile(aside[1])};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second {"}));
}

TEST_F(SettingsStoreTest, UnusableDataDirectoryKeepsSettingsInMemory) {
    writeFile(tmp / "plain-file", "not a folder");
    store().open((tmp / "plain-file" / "data").string());
    EXPECT_EQ(countContaining(takeLogLines(), "settings are kept in memory only"), 1u);

    store().setBool("show_text", false);
    EXPECT_FALSE(store().flush());
    EXPECT_FALSE(store().getBool("show_text", true));
    EXPECT_EQ(store().snapshot(), json({{"show_text", false}}));
}

TEST_F(SettingsStoreTest, FailedWriteIsReportedOnceAndRetried) {
    store().open(dataDir.string());
    fs::create_directories(dataDir / "settings.json.tmp"); // the temporary file cannot be made
    for (int i = 0; i < 3; ++i) {
        store().setInt("runCount", i);
        EXPECT_FALSE(store().flush());
    }
    EXPECT_EQ(countContaining(takeLogLines(), "settings: cannot write"), 1u);
    EXPECT_EQ(store().getInt("runCount", -1), 2);

    fs::remove(dataDir / "settings.json.tmp");
    EXPECT_TRUE(store().flush()) << "the unwritten change is still pending";
    reopen();
    EXPECT_EQ(store().getInt("runCount", -1), 2);
}

TEST_F(SettingsStoreTest, ValuesSetBeforeOpeningWinOverTheFile) {
    writeFile(dataDir / "settings.json", R"({"a": 1, "b": 1})");
    store().setInt("b", 2);
    store().open(dataDir.string());
    EXPECT_EQ(store().getInt("a", 0), 1);
    EXPECT_EQ(store().getInt("b", 0), 2);
    engine::SettingsStore::releaseInstance(); // flushes
    store().open(dataDir.string());
    EXPECT_EQ(store().getInt("b", 0), 2);
}

} // namespace
