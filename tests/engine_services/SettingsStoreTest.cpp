/*
 * Checks the settings store from outside: tests set values, flush, and then read settings.json
 * themselves or open the store again to see what survived. The fixture gives each test a data
 * folder of its own inside the temporary one, and helpers that list what a store leaves beside its
 * file. Most tests work on the shared instance; those about rival copies use two store objects in
 * one process, or start the probe program when real processes must compete or die. Log lines are
 * checked as well, and since taking them also clears them, a test with several passes takes them
 * in each pass.
 */
#include "ServicesTestSupport.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Keeps no state of the store itself: the shared instance lives outside the fixture, and the base
// class's TearDown releases it, so what one test sets is not there for the next.
class SettingsStoreTest : public ServicesTest {
protected:
    // The base class has to run first because it makes the folder that tmp names. dataDir is only
    // a path here and does not exist yet; writeFile(), create_directories() or the store's open()
    // makes it.
    void SetUp() override {
        ServicesTest::SetUp();
        dataDir = tmp / "data";
    }

    // Asks for the instance on each call instead of keeping a reference, so that a test can go on
    // using store() after it has called releaseInstance().
    static engine::SettingsStore& store() { return engine::SettingsStore::get(); }

    // Forgets the in-memory store without flushing and opens the folder again.
    void reopen() {
        // Assigning an empty store drops unflushed changes, so whatever is read next must come
        // from the file. releaseInstance() would not do here, because it writes pending changes
        // first.
        store() = engine::SettingsStore();
        store().open(dataDir.string());
    }

    // Matches by prefix because the rest of the name differs from file to file. dataDir must
    // exist, or the iterator throws, and the paths come in no fixed order.
    std::vector<fs::path> damagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            if (entry.path().filename().string().starts_with("settings.json.damaged-")) found.push_back(entry.path());
        }
        return found;
    }

    // The prefix has no dash after it, so both "settings.json.tmp" and "settings.json.tmp-Ab12Cd"
    // count. Only dataDir is searched: temporary files beside the target of a link elsewhere need
    // their own check.
    std::vector<fs::path> temporaryFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            if (entry.path().filename().string().starts_with("settings.json.tmp")) found.push_back(entry.path());
        }
        return found;
    }

    using Pipe = std::unique_ptr<FILE, int (*)(FILE*)>;

    // Starts the probe program on dataDir; finish() gives what it printed.
    Pipe startProbe(const std::string& ops) const {
        // The quotes keep the folder one argument for the shell, while ops stays unquoted so that
        // each space starts a new OP. An OP with a space or a shell character in its value would
        // therefore need quotes of its own.
        const std::string command = std::string(SETTINGS_PROBE) + " '" + dataDir.string() + "' " + ops;
        return Pipe(popen(command.c_str(), "r"), pclose);
    }

    // What the probe printed; status gets its exit status (1: a flush failed).
    static std::string finish(Pipe pipe, int* status = nullptr) {
        // A probe that could not be started gives an empty string and leaves status alone, which
        // is why callers start their status at -1. A probe that ran to its end prints at least
        // "{}" or "null" and a newline, so empty output means it did not get there.
        if (!pipe) return {};
        std::string out;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
        // release() takes the stream away from the smart pointer, whose deleter would otherwise
        // close it a second time. Closing by hand is also the way to get the exit status; -1
        // stands for a probe that did not exit normally.
        const int ended = pclose(pipe.release());
        if (status) *status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
        return out;
    }

    // Runs the probe to its end and drops the exit status, so callers judge by the output alone.
    std::string probe(const std::string& ops) const { return finish(startProbe(ops)); }

    fs::path dataDir;
};

TEST_F(SettingsStoreTest, EachTypeRoundTripsThroughTheFile) {
    store().open(dataDir.string());
    store().setBool("on", true);
    store().setBool("off", false);
    store().setInt("zero", 0);
    // Both ends of the int range must come back exactly, without passing through a float, which
    // cannot hold INT_MAX.
    store().setInt("min", INT_MIN);
    store().setInt("max", INT_MAX);
    // A float without a fraction: it must reach the file as 2.0 and not 2, or it would come back
    // as an integer. The is_number_float() check below depends on this value.
    store().setFloat("delay", 2.0f);
    store().setFloat("tiny", 1e-30f);
    // One third has no short decimal form, so the exact comparison after reopening fails if too
    // few digits are written.
    store().setFloat("third", 1.0f / 3.0f);
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the "a" would become part of \x87. The quotes, newline and backslash need escaping in JSON.
    store().setString("text", "\xc3\x87" "a \"va\"\n\\");
    store().setString("empty", "");
    ASSERT_TRUE(store().flush());

    // The file keeps JSON's own types: an integer, a number with a fraction.
    const json onDisk = json::parse(readFile(dataDir / "settings.json"));
    EXPECT_TRUE(onDisk["max"].is_number_integer());
    EXPECT_TRUE(onDisk["delay"].is_number_float());
    EXPECT_TRUE(onDisk["on"].is_boolean());

    reopen();
    // Each fallback differs from the stored value, so a getter that found nothing cannot pass by
    // returning its default.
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

// Follows one file through nested batches: flushes inside them and the end of the inner one write
// nothing, and the end of the outer one writes all three changes together.
TEST_F(SettingsStoreTest, ABatchWritesItsChangesOnceWhenTheOutermostEnds) {
    store().open(dataDir.string());
    const fs::path file = dataDir / "settings.json";
    {
        engine::SettingsStore::Batch outer(store());
        store().setInt("language", 11);
        // Inside a batch true means only that the write was put off; the check that the file does
        // not exist yet shows nothing is on disk.
        EXPECT_TRUE(store().flush()) << "deferred, not failed";
        {
            engine::SettingsStore::Batch inner(store());
            store().setBool("langDetected", true);
            store().flush();
        }
        EXPECT_FALSE(fs::exists(file)) << "nothing written before the outermost batch ends";
        store().setBool("firstRunEver", false);
        EXPECT_EQ(store().getInt("language", 0), 11) << "read back at once";
    }
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(json::parse(readFile(file)), (json{{"language", 11}, {"langDetected", true}, {"firstRunEver", false}}));
    EXPECT_TRUE(temporaryFiles().empty());

    // After the batch every flush writes again.
    store().setInt("runCount", 1);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(json::parse(readFile(file)).value("runCount", 0), 1);

    // The store's end writes what a batch still holds.
    engine::SettingsStore::Batch leftOpen(store());
    store().setInt("runCount", 2);
    engine::SettingsStore::releaseInstance();
    EXPECT_EQ(json::parse(readFile(file)).value("runCount", 0), 2);
}

// Each key holds one JSON type and is read through the getters of the other types, which must
// return the fallback without converting: true is not 1, and the text "1" is not a number.
TEST_F(SettingsStoreTest, MissingKeysAndKeysOfAnotherTypeGiveTheDefault) {
    writeFile(dataDir / "settings.json",
              R"({"int": 5, "bool": true, "text": "1", "null": null, "list": [1], "object": {"a": 1}})");
    store().open(dataDir.string());

    const char* const keys[] = {"int", "bool", "text", "null", "list", "object", "absent"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        const std::string k = key;
        // The integer is left out for getFloat() too, because any stored number may be read as a
        // float.
        if (k != "int") {
            EXPECT_EQ(store().getInt(key, 9), 9);
            EXPECT_EQ(store().getFloat(key, 9.0f), 9.0f);
        }
        if (k != "bool") { EXPECT_TRUE(store().getBool(key, true)); }
        if (k != "text") { EXPECT_EQ(store().getString(key, "d"), "d"); }
    }

    // Members nobody can read are still not lost by the next write.
    store().setInt("int", 6);
    // The new value makes the flush rewrite the whole file, so the list and the object survive
    // only if the store carries along members it has no getter for.
    ASSERT_TRUE(store().flush());
    const json onDisk = json::parse(readFile(dataDir / "settings.json"));
    EXPECT_EQ(onDisk["list"], json::array({1}));
    EXPECT_EQ(onDisk["object"], json({{"a", 1}}));
    EXPECT_EQ(onDisk["int"], 6);
}

TEST_F(SettingsStoreTest, IntegralNumbersReadAsIntsAndAnyNumberAsAFloat) {
    struct Case {
        const char* stored;
        std::optional<int> asInt;     // nothing: the fallback
        std::optional<float> asFloat; // nothing: the fallback
    };
    // The int cases sit on both sides of the range: 2147483647.0 is INT_MAX and reads as an int,
    // while 2147483648.0 is one too many and gives the fallback, though it is fine as a float.
    // 1e300 is beyond the largest float, about 3.4e38, so both getters fall back.
    const Case cases[] = {
        {"5", 5, 5.0f},
        {"5.0", 5, 5.0f},
        {"-3.0", -3, -3.0f},
        {"0.0", 0, 0.0f},
        {"5.5", std::nullopt, 5.5f},
        {"1e-30", std::nullopt, 1e-30f},
        {"2147483647.0", INT_MAX, 2147483647.0f},
        {"-2147483648.0", INT_MIN, -2147483648.0f},
        {"2147483648.0", std::nullopt, 2147483648.0f},
        {"3000000000", std::nullopt, 3e9f},
        {"-3000000000", std::nullopt, -3e9f},
        {"1e300", std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        writeFile(dataDir / "settings.json", std::string(R"({"n": )") + c.stored + "}");
        reopen();
        // No case stores 9, so a 9 can only be the fallback.
        EXPECT_EQ(store().getInt("n", 9), c.asInt.value_or(9));
        EXPECT_EQ(store().getFloat("n", 9.0f), c.asFloat.value_or(9.0f));
    }
    // A number that no getter can return is still valid JSON and must not get the file set aside.
    EXPECT_TRUE(damagedFiles().empty());
}

// Reading 5.0 as an int or 3 as a float must not change the stored value. The flush is caused by
// an unrelated key, so the two numbers are written back in the type they had; only setting them
// again gives them the type of the setter.
TEST_F(SettingsStoreTest, NumbersAnotherWriterSpelledKeepTheirTypesOnDisk) {
    writeFile(dataDir / "settings.json", R"({"language": 5.0, "SlideshowDelay": 3})");
    store().open(dataDir.string());
    EXPECT_EQ(store().getInt("language", 0), 5);
    EXPECT_EQ(store().getFloat("SlideshowDelay", 2.0f), 3.0f);

    store().setBool("slideshow", true);
    ASSERT_TRUE(store().flush());
    const json onDisk = json::parse(readFile(dataDir / "settings.json"));
    EXPECT_TRUE(onDisk["language"].is_number_float()) << onDisk;
    EXPECT_TRUE(onDisk["SlideshowDelay"].is_number_integer()) << onDisk;

    // What this store writes keeps the type it was written as.
    store().setInt("language", 2);
    store().setFloat("SlideshowDelay", 4.0f);
    ASSERT_TRUE(store().flush());
    const json rewritten = json::parse(readFile(dataDir / "settings.json"));
    EXPECT_TRUE(rewritten["language"].is_number_integer()) << rewritten;
    EXPECT_TRUE(rewritten["SlideshowDelay"].is_number_float()) << rewritten;
}

// The store is never opened here: setters and getters work on memory alone, and a key takes the
// type of its latest accepted set.
TEST_F(SettingsStoreTest, WritingAnotherTypeReplacesTheValue) {
    store().setInt("k", 1);
    EXPECT_FALSE(store().getBool("k", false));
    store().setFloat("k", 1.5f);
    EXPECT_EQ(store().getInt("k", 7), 7) << "1.5 is no integer";
    EXPECT_EQ(store().getFloat("k", 0.5f), 1.5f);
    // JSON has no way to write these two values. Each refused set logs its own line and leaves the
    // 1.5 in place.
    store().setFloat("k", NAN);
    store().setFloat("k", INFINITY);
    EXPECT_EQ(store().getFloat("k", 0.5f), 1.5f) << "not-a-number is refused";
    EXPECT_EQ(countContaining(takeLogLines(), "not a finite number"), 2u);
    store().setString("k", "1");
    EXPECT_EQ(store().getInt("k", 7), 7);
}

TEST_F(SettingsStoreTest, ValuesSurviveANewProcess) {
    const std::string first = probe("bool:music=false int:language=11 float:SlideshowDelay=2.5 string:name=Ana");
    ASSERT_FALSE(first.empty()) << "probe did not run";
    // Without OPs the probe just opens the folder and prints it, so this output comes from the
    // file. The first probe exited without releasing its store, which leaves its flushes as the
    // only thing that can have saved the values.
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

    // The probe stops its flush before the rename and ends with _exit, so it prints nothing and
    // its result is not checked. What it leaves is the old file and one temporary file.
    probe("crash int:language=5");
    EXPECT_EQ(readFile(dataDir / "settings.json"), before);
    const auto left = temporaryFiles();
    ASSERT_EQ(left.size(), 1u) << "the crash left its temporary file";
    // The old settings contain no 5, so finding one shows that the temporary file already held the
    // new value when the process ended.
    EXPECT_NE(readFile(left[0]).find("5"), std::string::npos);

    // The next start keeps the old settings and clears the leftover away.
    const json after = json::parse(probe(""));
    EXPECT_EQ(after["language"], 2);
    EXPECT_EQ(after["isRated"], true);
    EXPECT_TRUE(damagedFiles().empty());
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(SettingsStoreTest, TemporaryFilesOfEarlierRunsAreRemovedAtStart) {
    writeFile(dataDir / "settings.json", R"({"language": 2})");
    writeFile(dataDir / "settings.json.tmp", "{\"old\": ");
    writeFile(dataDir / "settings.json.tmp-Ab12Cd", "{\"cut");
    // A folder whose name has the same prefix: the clean-up must look at the type as well as the
    // name.
    fs::create_directories(dataDir / "settings.json.tmp-folder");
    writeFile(dataDir / "other.tmp", "not ours");
    store().open(dataDir.string());

    EXPECT_EQ(store().getInt("language", 0), 2);
    EXPECT_FALSE(fs::exists(dataDir / "settings.json.tmp"));
    EXPECT_FALSE(fs::exists(dataDir / "settings.json.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::is_directory(dataDir / "settings.json.tmp-folder")) << "only files are cleared";
    EXPECT_TRUE(fs::exists(dataDir / "other.tmp"));
    // One line for each removed file; the folder and other.tmp add none.
    EXPECT_EQ(countContaining(takeLogLines(), "left by a run that ended while writing"), 2u);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    // Valid JSON, but nested 200 arrays deep, which the store must refuse as damage.
    const std::string deep = R"({"a": )" + std::string(200, '[') + std::string(200, ']') + "}";
    // Some of these are valid JSON and still damage, because settings must be an object: the array
    // and the plain string. An empty file counts as damage too. The case with a zero byte passes
    // its length of 4, since a string built from the pointer alone would end at that byte.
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
        // The folder is emptied for each case, so exactly one file set aside belongs to this case.
        ASSERT_EQ(aside.size(), 1u) << bytes;
        EXPECT_EQ(readFile(aside[0]), bytes) << "the damaged data is kept as it was";
        EXPECT_FALSE(fs::exists(dataDir / "settings.json"));
        EXPECT_EQ(countContaining(takeLogLines(), "is damaged; kept as " + aside[0].string()), 1u) << bytes;

        // Setting the file aside must leave the store able to write: a new settings.json appears,
        // and the damaged copy stays next to it through the next start.
        store().setInt("language", 2);
        ASSERT_TRUE(store().flush());
        reopen();
        EXPECT_EQ(store().getInt("language", 7), 2);
        EXPECT_EQ(damagedFiles().size(), 1u);
    }
}

// The two damaged files are set aside right after each other, so their names must differ even when
// hardly any time has passed.
TEST_F(SettingsStoreTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    for (const char* bytes : {"first {", "second {"}) {
        writeFile(dataDir / "settings.json", bytes);
        reopen();
    }
    const auto aside = damagedFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> kept = {readFile(aside[0]), readFile(aside[1])};
    // Sorted because the folder lists its entries in no fixed order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second {"}));
}

TEST_F(SettingsStoreTest, UnusableDataDirectoryKeepsSettingsInMemory) {
    writeFile(tmp / "plain-file", "not a folder");
    // No folder can be made below a plain file, so opening fails whatever the user's rights are.
    store().open((tmp / "plain-file" / "data").string());
    EXPECT_EQ(countContaining(takeLogLines(), "settings are kept in memory only"), 1u);

    store().setBool("show_text", false);
    // flush() reports the failure, but the value stays readable for the rest of the run.
    EXPECT_FALSE(store().flush());
    EXPECT_FALSE(store().getBool("show_text", true));
    EXPECT_EQ(store().snapshot(), json({{"show_text", false}}));
}

TEST_F(SettingsStoreTest, FailedWriteIsReportedOnceAndRetried) {
    store().open(dataDir.string());
    // writeFile() makes settings.json a folder with a file in it. This comes after open(), so the
    // store believes its folder is usable and fails only when it writes.
    writeFile(dataDir / "settings.json" / "in the way", ""); // the rename cannot replace a folder
    for (int i = 0; i < 3; ++i) {
        store().setInt("runCount", i);
        EXPECT_FALSE(store().flush());
    }
    // Three failed flushes, one log line: a store that cannot write must not fill the log on each
    // change.
    EXPECT_EQ(countContaining(takeLogLines(), "settings: cannot write"), 1u);
    EXPECT_EQ(store().getInt("runCount", -1), 2);
    EXPECT_TRUE(temporaryFiles().empty()) << "a failed write leaves nothing behind";

    fs::remove_all(dataDir / "settings.json");
    // Nothing was set since the last failure, so the 2 read back after reopening proves that the
    // failed flush kept its change pending.
    EXPECT_TRUE(store().flush()) << "the unwritten change is still pending";
    reopen();
    EXPECT_EQ(store().getInt("runCount", -1), 2);
}

TEST_F(SettingsStoreTest, ValuesSetBeforeOpeningWinOverTheFile) {
    writeFile(dataDir / "settings.json", R"({"a": 1, "b": 1})");
    // open() merges instead of replacing: "a" is taken from the file, while "b" keeps the 2 set
    // here over the file's 1.
    store().setInt("b", 2);
    store().open(dataDir.string());
    EXPECT_EQ(store().getInt("a", 0), 1);
    EXPECT_EQ(store().getInt("b", 0), 2);
    engine::SettingsStore::releaseInstance(); // flushes
    store().open(dataDir.string());
    EXPECT_EQ(store().getInt("b", 0), 2);
}

// Two store objects stand for two running copies. A flush must bring in what the file gained since
// this copy last saw it and put only this copy's own changes on top.
TEST_F(SettingsStoreTest, TwoCopiesOnOneFolderKeepEachOthersChanges) {
    writeFile(dataDir / "settings.json", R"({"language": 2})");
    engine::SettingsStore first;
    engine::SettingsStore second;
    first.open(dataDir.string());
    second.open(dataDir.string());

    first.setBool("capitalization", false);
    ASSERT_TRUE(first.flush());
    EXPECT_TRUE(takeLogLines().empty()) << "nobody else wrote yet";
    second.setInt("language", 5);
    // second still remembers no capitalization when it flushes. It finds the file changed, takes
    // over false from it and adds its own language 5.
    ASSERT_TRUE(second.flush());
    EXPECT_EQ(countContaining(takeLogLines(), "was changed by another copy of the game"), 1u);
    EXPECT_FALSE(second.getBool("capitalization", true)) << "the other copy's setting is read as well";
    first.setInt("runCount", 3);
    // first last saw language 2 but never set it, so the file's 5 must stay and not be overwritten
    // by the older value in memory.
    ASSERT_TRUE(first.flush());

    // The last writer's own change wins; nothing either copy set is lost.
    EXPECT_EQ(json::parse(readFile(dataDir / "settings.json")),
              json({{"language", 5}, {"capitalization", false}, {"runCount", 3}}));
    EXPECT_EQ(first.getInt("language", 0), 5);

    // A copy that started over with defaults (its file was damaged) writes
    // fewer keys: the others' settings still stay.
    writeFile(dataDir / "settings.json", R"({"language": 11})");
    first.setBool("show_text", false);
    // The file now holds language 11 alone. first did not set language, so 11 is taken over, while
    // capitalization and runCount, missing from the file, are put back from its memory.
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(json::parse(readFile(dataDir / "settings.json")),
              json({{"language", 11}, {"capitalization", false}, {"runCount", 3}, {"show_text", false}}));
}

// Each probe flushes after every OP, so 300 writes from each side interleave. The numbered keys
// show a lost write by a missing key; "alast" and "blast" show whether an older value came back
// over a newer one.
TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWrites = 150;
    auto ops = [](const char* prefix) {
        std::string text;
        for (int i = 0; i < kWrites; ++i) {
            text += std::string("int:") + prefix + std::to_string(i) + "=" + std::to_string(i) + " ";
            text += std::string("int:") + prefix + "last=" + std::to_string(i) + " ";
        }
        return text;
    };
    Pipe a = startProbe(ops("a"));
    Pipe b = startProbe(ops("b"));
    ASSERT_TRUE(a && b);
    ASSERT_FALSE(finish(std::move(a)).empty());
    ASSERT_FALSE(finish(std::move(b)).empty());

    const json onDisk = json::parse(readFile(dataDir / "settings.json"));
    for (const char* prefix : {"a", "b"}) {
        SCOPED_TRACE(prefix);
        for (int i = 0; i < kWrites; ++i) EXPECT_EQ(onDisk.value(prefix + std::to_string(i), -1), i);
        EXPECT_EQ(onDisk.value(std::string(prefix) + "last", -1), kWrites - 1);
    }
    EXPECT_TRUE(damagedFiles().empty());
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(SettingsStoreTest, WritersThatCannotGetTheLockStillPutWholeFilesInPlace) {
    // While this test holds the folder's lock, both probes give up waiting for
    // it and write at the same time.
    fs::create_directories(dataDir);
    const int folder = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // The lock belongs to this open descriptor and lasts until it is closed, which happens only
    // after both probes have finished, so neither can get it at any time.
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    auto ops = [](const char* key) {
        std::string text;
        for (int i = 0; i < 100; ++i) text += std::string("int:") + key + "=" + std::to_string(i) + " ";
        return text;
    };
    Pipe a = startProbe(ops("a"));
    Pipe b = startProbe(ops("b"));
    ASSERT_TRUE(a && b);
    int statusA = -1, statusB = -1;
    const std::string outA = finish(std::move(a), &statusA);
    const std::string outB = finish(std::move(b), &statusB);
    ::close(folder);

    // Status 0 means no flush returned false: failing to get the lock delays a write but must not
    // make it fail.
    EXPECT_EQ(statusA, 0) << "no write failed";
    EXPECT_EQ(statusB, 0) << "no write failed";
    const auto onDisk = engine::SettingsStore::parse(readFile(dataDir / "settings.json"));
    ASSERT_TRUE(onDisk) << "the file in place is whole";
    // Without the lock one probe may overwrite what the other just wrote, so only one of the keys
    // is certain. What must hold is that the file is complete, because each write is renamed into
    // place.
    EXPECT_TRUE(onDisk->contains("a") || onDisk->contains("b")) << *onDisk;
    EXPECT_TRUE(damagedFiles().empty());
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(SettingsStoreTest, SettingsFileThatIsNoPlainFileIsLeftAloneAndSettingsStayInMemory) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Each case would do harm if the file were simply opened and read: a pipe without a writer
    // blocks the opening, and /dev/zero never ends. None of them is damage either, so they must
    // not be set aside.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a pipe nobody writes to", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a link to a folder", [this](const fs::path& p) {
             fs::create_directories(tmp / "elsewhere");
             fs::create_directory_symlink(tmp / "elsewhere", p);
         }},
        {"a file its user may not read", [](const fs::path& p) {
             writeFile(p, R"({"language": 11})");
             fs::permissions(p, fs::perms::none);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        const fs::path file = dataDir / "settings.json";
        c.make(file);
        // symlink_status() looks at the link and not at its target, so the later comparison
        // notices a link replaced by a plain file.
        const fs::file_status before = fs::symlink_status(file);

        // Root may read a file whatever its permissions say, so the unreadable case tests
        // something only while that privilege is off.
        WithoutRootOverride asTheUser;
        store() = engine::SettingsStore();
        store().open(dataDir.string());
        EXPECT_EQ(store().getInt("language", 7), 7);
        const auto lines = takeLogLines();
        EXPECT_EQ(countContaining(lines, "settings are kept in memory only and the file is left as it is"), 1u)
            << (lines.empty() ? "" : lines[0]);

        store().setInt("language", 2);
        EXPECT_FALSE(store().flush()) << "nothing is written over the user's file";
        EXPECT_EQ(store().getInt("language", 7), 2) << "settings live on in memory";
        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        EXPECT_EQ(fs::symlink_status(file).permissions(), before.permissions());
        EXPECT_TRUE(damagedFiles().empty());
        EXPECT_TRUE(temporaryFiles().empty());
    }
    EXPECT_EQ(readFile(dataDir / "settings.json"), R"({"language": 11})") << "the unreadable file keeps its settings";
}

// A counter is merged as an amount to add, a set as a final value. Each copy keeps the amount it
// has not yet written and adds it to whatever the file holds when it flushes.
TEST_F(SettingsStoreTest, CountersAddTheirIncrementsToWhatAnotherCopyWrote) {
    writeFile(dataDir / "settings.json", R"({"runCount": 1, "findScore": 10})");
    engine::SettingsStore first;
    engine::SettingsStore second;
    first.open(dataDir.string());
    second.open(dataDir.string());

    // Both copies count a run from the 1 they read: 3 is right.
    first.increment("runCount");
    ASSERT_TRUE(first.flush());
    // first has already written 2, so this adds 1 to that and gives 3; writing its own 1 + 1 would
    // lose a run. findScore goes from 10 to 12 here and to 13 with first's increment below.
    second.increment("runCount");
    second.increment("findScore", 2);
    ASSERT_TRUE(second.flush());
    EXPECT_EQ(second.getInt("runCount", 0), 3);
    first.increment("findScore");
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(json::parse(readFile(dataDir / "settings.json")), json({{"runCount", 3}, {"findScore", 13}}));

    // A set stays a set: the reset wins over the count it replaces, and
    // later increments count on from it.
    second.setInt("runCount", 0);
    ASSERT_TRUE(second.flush());
    // first still remembers 3 from before the reset. Its pending amount of 1 goes on the file's 0,
    // which gives 1 and not 4.
    first.increment("runCount");
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(first.getInt("runCount", -1), 1) << "one run counted after the reset";
    first.increment("runCount");
    first.setInt("runCount", 7);
    first.increment("runCount");
    // This brings the file from 1 to 6. first then flushes 8, its set to 7 plus the one increment
    // after it; the increment before the set and the 5 added here are both replaced.
    second.increment("runCount", 5);
    ASSERT_TRUE(second.flush());
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(json::parse(readFile(dataDir / "settings.json"))["runCount"], 8) << "the set and what came after it";

    // At the top of the range a count stays there, alone or merged.
    writeFile(dataDir / "settings.json", R"({"runCount": 2147483646})");
    // 2147483646 + 5 would overflow an int, so the sum stops at INT_MAX.
    first.increment("runCount", 5);
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(json::parse(readFile(dataDir / "settings.json"))["runCount"], INT_MAX);
    first.increment("runCount");
    EXPECT_EQ(first.getInt("runCount", 0), INT_MAX);

    // Another copy's value that is no number: this copy's count stands.
    writeFile(dataDir / "settings.json", R"({"runCount": "many"})");
    // second last had 6 from its own flush, and this makes 7. The text in the file cannot be added
    // to, so the 7 is written over it.
    second.increment("runCount");
    ASSERT_TRUE(second.flush());
    EXPECT_EQ(json::parse(readFile(dataDir / "settings.json"))["runCount"], 7);
}

TEST_F(SettingsStoreTest, ACountBeforeOpeningAddsToTheFilesCount) {
    writeFile(dataDir / "settings.json", R"({"runCount": 4, "language": 2})");
    // Before opening, the increment is only a pending amount: the file's 4 becomes 5. A set made
    // at this point would have replaced the 4 instead.
    store().increment("runCount");
    store().open(dataDir.string());
    EXPECT_EQ(store().getInt("runCount", 0), 5);
    EXPECT_EQ(store().getInt("language", 0), 2);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(json::parse(readFile(dataDir / "settings.json")), json({{"runCount", 5}, {"language", 2}}));
}

TEST_F(SettingsStoreTest, TwoProcessesCountingAtOnceLoseNoCount) {
    // Both copies have read the file before either counts, as two copies
    // started together have.
    constexpr int kCounts = 150;
    fs::create_directories(dataDir);
    const fs::path go = tmp / "go";
    auto ops = [&](const char* name) {
        // Each probe first reports that its store is open, then waits for the go file, so both
        // start counting from the same empty settings. These marker files lie in tmp, outside the
        // folder the store cleans and the tests search.
        std::string text = "ready:" + (tmp / name).string() + " wait:" + go.string() + " ";
        for (int i = 0; i < kCounts; ++i) text += "inc:runCount=1 ";
        return text;
    };
    Pipe a = startProbe(ops("a"));
    Pipe b = startProbe(ops("b"));
    ASSERT_TRUE(a && b);
    // Gives up after 2000 tries of 5 ms, about ten seconds, so a probe that fails to start cannot
    // hang the test.
    for (int tries = 0; tries < 2000 && !(fs::exists(tmp / "a") && fs::exists(tmp / "b")); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    writeFile(go, "");
    int statusA = -1, statusB = -1;
    ASSERT_FALSE(finish(std::move(a), &statusA).empty());
    ASSERT_FALSE(finish(std::move(b), &statusB).empty());
    EXPECT_EQ(statusA, 0);
    EXPECT_EQ(statusB, 0);
    // 150 counts from each side must add up to 300. Copies that wrote their own totals over each
    // other would end with less.
    EXPECT_EQ(json::parse(readFile(dataDir / "settings.json")).value("runCount", -1), 2 * kCounts);
    EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(SettingsStoreTest, ALinkedSettingsFileIsWrittenThroughAndTheLinkStays) {
    const fs::path dotfiles = tmp / "dotfiles";
    struct Case {
        const char* name;
        std::function<fs::path()> link; // makes settings.json a link; the file it ends at
    };
    const Case cases[] = {
        {"an absolute link", [&] {
             fs::create_symlink(dotfiles / "lettrova.json", dataDir / "settings.json");
             return dotfiles / "lettrova.json";
         }},
        {"a relative link", [&] {
             // A relative link is resolved from the folder the link lies in, here dataDir, and not
             // from the working directory of the process.
             fs::create_symlink("../dotfiles/lettrova.json", dataDir / "settings.json");
             return dotfiles / "lettrova.json";
         }},
        {"a link to a link", [&] {
             fs::create_symlink(dotfiles / "lettrova.json", dotfiles / "current.json");
             fs::create_symlink(dotfiles / "current.json", dataDir / "settings.json");
             return dotfiles / "lettrova.json";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        fs::remove_all(dotfiles);
        fs::create_directories(dataDir);
        fs::create_directories(dotfiles);
        writeFile(dotfiles / "lettrova.json", R"({"language": 2})");
        // A file renamed into place brings its own permissions, so the store has to carry these
        // over to the new one.
        fs::permissions(dotfiles / "lettrova.json", fs::perms(0644));
        // The leftover lies beside the target, not beside the link: temporary files for a linked
        // file are made, and must be cleared, in the target's folder.
        writeFile(dotfiles / "lettrova.json.tmp-A1b2C3", "left by a killed run");
        const fs::path target = c.link();
        const fs::path linkText = fs::read_symlink(dataDir / "settings.json");
        // Drops the lines of the previous pass, whose last reopen() logged the link again and
        // would upset the count of one below.
        takeLogLines();

        reopen();
        EXPECT_EQ(store().getInt("language", 0), 2) << "read through the link";
        store().setInt("language", 5);
        ASSERT_TRUE(store().flush());
        // A second write shows that the first left the link usable and did not put a plain file in
        // its place.
        store().increment("runCount");
        ASSERT_TRUE(store().flush());

        EXPECT_TRUE(fs::is_symlink(dataDir / "settings.json")) << "the link stays";
        EXPECT_EQ(fs::read_symlink(dataDir / "settings.json"), linkText);
        EXPECT_EQ(json::parse(readFile(target)), json({{"language", 5}, {"runCount", 1}}));
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0644)) << "its permissions stay";
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dotfiles)) left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        const std::vector<std::string> expected =
            fs::exists(fs::symlink_status(dotfiles / "current.json"))
                ? std::vector<std::string>{"current.json", "lettrova.json"}
                : std::vector<std::string>{"lettrova.json"};
        EXPECT_EQ(left, expected) << "no temporary file left beside it";
        EXPECT_TRUE(temporaryFiles().empty());
        const auto lines = takeLogLines();
        // The line names the file at the end of the chain, also when a second link lies between,
        // and it appears once when opening, not again for each flush.
        EXPECT_EQ(countContaining(lines, "settings.json is a link to " + target.string() +
                                             "; settings are written through to it"), 1u);

        reopen();
        EXPECT_EQ(store().getInt("language", 0), 5) << "the next run reads it back";
    }
}

// A link without a target holds no settings worth keeping in place, so it is treated as damage,
// unlike a link to a real file of the wrong kind, which is left alone.
TEST_F(SettingsStoreTest, ALinkThatLeadsNowhereIsDamageKeptAside) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const fs::path nowhere = tmp / "gone" / "settings.json";
    const Case cases[] = {
        {"a dangling link", [&] { fs::create_symlink(nowhere, dataDir / "settings.json"); }},
        {"a loop", [&] {
             fs::create_symlink(dataDir / "other.json", dataDir / "settings.json");
             fs::create_symlink(dataDir / "settings.json", dataDir / "other.json");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        c.make();
        takeLogLines();
        reopen();
        EXPECT_EQ(store().getInt("language", 7), 7) << "defaults";
        ASSERT_EQ(damagedFiles().size(), 1u);
        EXPECT_TRUE(fs::is_symlink(damagedFiles()[0])) << "the link itself is kept aside";
        EXPECT_EQ(countContaining(takeLogLines(), "is damaged (a link that leads nowhere"), 1u);
        store().setInt("language", 2);
        ASSERT_TRUE(store().flush());
        // Checked without following links: after the link was moved aside, the store must have
        // made a plain file of its own in dataDir.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dataDir / "settings.json")));
        EXPECT_EQ(json::parse(readFile(dataDir / "settings.json")), json({{"language", 2}}));
        EXPECT_FALSE(fs::exists(tmp / "gone")) << "nothing is made where the link pointed";
    }
}

TEST_F(SettingsStoreTest, FileOverOneMebibyteIsDamage) {
    // A valid object of exactly the size given, padded inside a string.
    auto objectOfSize = [](size_t size) {
        // Fills the string with as many spaces as the size leaves after the opening and closing
        // parts. The result stays valid JSON at any size, so the limit is the only thing that can
        // make the store refuse it.
        const std::string open = R"({"language": 5, "pad": ")", close = "\"}";
        return open + std::string(size - open.size() - close.size(), ' ') + close;
    };
    const size_t limit = engine::SettingsStore::kMaxFileBytes;
    ASSERT_EQ(limit, 1024u * 1024u);

    writeFile(dataDir / "settings.json", objectOfSize(limit));
    reopen();
    EXPECT_EQ(store().getInt("language", 0), 5) << "1 MiB is still settings";

    writeFile(dataDir / "settings.json", objectOfSize(limit + 1));
    reopen();
    // The file says 5, so getting the fallback 0 shows that its content was not used.
    EXPECT_EQ(store().getInt("language", 0), 0);
    ASSERT_EQ(damagedFiles().size(), 1u);
    // The file is set aside whole, not cut off at the limit.
    EXPECT_EQ(fs::file_size(damagedFiles()[0]), limit + 1);
    EXPECT_EQ(countContaining(takeLogLines(), "is damaged (larger than 1 MiB); kept as"), 1u);
}

} // namespace
