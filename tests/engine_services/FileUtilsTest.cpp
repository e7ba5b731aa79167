/*
 * Checks how asset names turn into files: the order of the search paths, the refusal of names that
 * leave the content root, whole-file reads, and the short names used in the trace. Each test gets
 * its own root with two search paths, assets_common before assets_android. Lookups and reads go
 * through one shared FileUtils, whose memory of misses and opened files the tests probe by
 * repeating calls, releasing it or setting the root again.
 */
#include "ServicesTestSupport.h"

namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        root = tmp / "content";
        // The root exists before it is handed over, even for tests that write no file.
        fs::create_directories(root);
        files().setContentRoot(root.string());
        files().addSearchPath("assets_common");
        files().addSearchPath("assets_android");
    }

    static engine::FileUtils& files() { return engine::FileUtils::get(); }

    fs::path root;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    struct Case {
        std::vector<std::string> present; // folders below the root that hold the file
        std::string expected;             // where it is found
    };
    const Case cases[] = {
        {{"assets_common", "assets_android", "."}, "assets_common"},
        {{"assets_android", "."}, "assets_android"},
        {{".", "assets_android"}, "assets_android"},
        {{"."}, "."},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A fresh name for each case keeps files written by an earlier case from being found.
        const std::string name = "sound/case" + std::to_string(n++) + ".ogg";
        // Each copy holds the name of its own folder, so the text read back tells which copy was
        // chosen.
        for (const auto& dir : c.present) writeFile(root / dir / name, dir);
        const std::string full = files().fullPathFor(name);
        // Normalizing removes the "." of the last case: root/./sound/case3.ogg is expected as
        // root/sound/case3.ogg.
        EXPECT_EQ(full, (root / c.expected / name).lexically_normal().string()) << name;
        EXPECT_EQ(files().readText(name), c.expected) << name;
        EXPECT_TRUE(files().exists(name)) << name;
        EXPECT_EQ(files().relativeName(full), name) << "trace names drop the search path";
    }
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(FileUtilsTest, MissingNameComesBackAsGivenAndIsLoggedOnce) {
    EXPECT_FALSE(files().exists("textures/none.png")) << "a question logs nothing";
    EXPECT_TRUE(takeLogLines().empty());

    EXPECT_EQ(files().fullPathFor("textures/none.png"), "textures/none.png");
    EXPECT_EQ(files().fullPathFor("textures/none.png"), "textures/none.png");
    EXPECT_FALSE(files().readText("textures/none.png"));
    EXPECT_FALSE(files().readBytes("textures/none.png"));
    EXPECT_EQ(files().fullPathFor((root / "gone.png").string()), (root / "gone.png").string());
    // Four calls through three methods ask for the same missing name and leave one line. The
    // absolute path is a different name and gets its own.
    EXPECT_EQ(takeLogLines(), (std::vector<std::string>{"files: file not found: textures/none.png",
                                                         "files: file not found: " + (root / "gone.png").string()}));

    engine::FileUtils::releaseInstance();
    EXPECT_EQ(files().fullPathFor("textures/none.png"), "textures/none.png");
    EXPECT_EQ(takeLogLines().size(), 1u) << "release forgets the miss log";
}

TEST_F(FileUtilsTest, NamesThatLeaveTheRootAreRefused) {
    const fs::path outside = tmp / "secret.txt";
    writeFile(outside, "secret");
    writeFile(root / "assets_common" / "inside.txt", "inside");

    const std::string refused[] = {
        "../secret.txt",
        "assets_common/../../secret.txt",
        "sound/../inside.txt", // stays inside, but no name needs ".."
        outside.string(),
        (root / ".." / "secret.txt").string(),
        (root.string() + "-other/secret.txt"), // shares the root's spelling, not its folder
        "/etc/passwd",
    };
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        // A refused name gives an empty string, whereas a missing one comes back as it was given.
        EXPECT_EQ(files().fullPathFor(name), "");
        EXPECT_FALSE(files().exists(name));
        EXPECT_FALSE(files().readText(name));
        EXPECT_FALSE(files().readBytes(name));
        const auto lines = takeLogLines();
        // Four calls were made with this name, so one line means that refusals too are logged once
        // per name.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "files: refused file name outside the content root: " + name);
    }
    // The refusals must not disturb ordinary lookups.
    EXPECT_EQ(files().readText("inside.txt"), "inside");
}

TEST_F(FileUtilsTest, LinksThePackHoldsAreFollowedWhereverTheyLead) {
    // As distribution packaging does: fonts and sounds are links to system folders.
    const fs::path system = tmp / "usr-share";
    writeFile(system / "fonts" / "Arial.ttf", "font");
    writeFile(system / "sounds" / "bgsound.ogg", "music");
    fs::create_directories(root / "assets_common");
    fs::create_directory_symlink(system / "fonts", root / "assets_common" / "fonts");
    fs::create_directories(root / "assets_common" / "sound");
    fs::create_symlink(system / "sounds" / "bgsound.ogg", root / "assets_common" / "sound" / "bgsound.ogg");

    EXPECT_EQ(files().readText("fonts/Arial.ttf"), "font");
    EXPECT_EQ(files().readText("sound/bgsound.ogg"), "music");
    const std::string full = files().fullPathFor("fonts/Arial.ttf");
    // The result keeps the path through the link. With the link resolved it would lie outside the
    // root, and asking for it again would be refused.
    EXPECT_EQ(full, (root / "assets_common" / "fonts" / "Arial.ttf").string()) << "named inside the pack";
    EXPECT_EQ(files().readText(full), "font") << "and that name asked again";
    EXPECT_EQ(files().relativeName(full), "fonts/Arial.ttf");
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(FileUtilsTest, AbsolutePathInsideTheRootStandsAsItIs) {
    writeFile(root / "assets_common" / "a.txt", "a");
    fs::create_symlink(root / "assets_common" / "a.txt", root / "alias.txt");
    const std::string full = files().fullPathFor("a.txt");
    // A result of fullPathFor can be passed in again and comes back unchanged.
    EXPECT_EQ(files().fullPathFor(full), full);
    EXPECT_EQ(files().readText(full), "a");
    EXPECT_EQ(files().readText("alias.txt"), "a") << "a link that stays inside is fine";
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once. The line ending and 0x1a are bytes that a text-mode read may alter on some systems.
    const std::string bytes("\x00\xff\r\n\x1a end", 9);
    writeFile(root / "data.bin", bytes);
    writeFile(root / "empty.txt", "");
    EXPECT_EQ(files().readText("data.bin"), bytes);
    const auto raw = files().readBytes("data.bin");
    ASSERT_TRUE(raw);
    EXPECT_EQ(std::string(raw->begin(), raw->end()), bytes);
    // A missing file gives no value at all, so callers can tell it from an empty one.
    EXPECT_EQ(files().readText("empty.txt"), "") << "empty is not missing";
    ASSERT_TRUE(files().readBytes("empty.txt"));
    EXPECT_TRUE(files().readBytes("empty.txt")->empty());
    fs::create_directories(root / "folder");
    EXPECT_FALSE(files().exists("folder")) << "only files are assets";
}

TEST_F(FileUtilsTest, RelativeNamesForTheTrace) {
    // This path lies inside assets_common, so b.ogg matches both; with the shorter one its name
    // would be "sound/b.ogg". None of these files is created, so the names come from the path text
    // alone.
    files().addSearchPath("assets_common/sound");
    const std::pair<std::string, std::string> cases[] = {
        {(root / "assets_android" / "sound" / "a.ogg").string(), "sound/a.ogg"},
        {(root / "assets_common" / "sound" / "b.ogg").string(), "b.ogg"}, // the longer search path wins
        {(root / "sound" / "c.ogg").string(), "sound/c.ogg"},
        {"sound/d.ogg", "sound/d.ogg"},
        {"/elsewhere/e.ogg", "/elsewhere/e.ogg"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(files().relativeName(path), expected) << path;
}

TEST_F(FileUtilsTest, EachFileFoundForOpeningIsTracedOnceWithItsNameAndItsPlaceInTheRoot) {
    writeFile(root / "assets_common" / "textures" / "a.png", "a");
    writeFile(root / "assets_android" / "sound" / "b.ogg", "b");
    writeFile(root / "c.txt", "c");
    EXPECT_TRUE(files().exists("textures/a.png"));
    EXPECT_TRUE(takeEvents("file").empty()) << "a question opens nothing";

    files().fullPathFor("textures/a.png");
    files().readBytes("textures/a.png");
    // The lookup and the read by full path together leave one event.
    files().readBytes(files().fullPathFor("sound/b.ogg")); // an absolute path is the same file
    files().readText("c.txt");
    // Neither a missing name nor a refused one leaves a file event.
    files().fullPathFor("textures/none.png");
    files().fullPathFor("../c.txt");
    EXPECT_EQ(takeEvents("file"), (std::vector<nlohmann::json>{
                                      {{"name", "textures/a.png"}, {"path", "assets_common/textures/a.png"}},
                                      {{"name", "sound/b.ogg"}, {"path", "assets_android/sound/b.ogg"}},
                                      {{"name", "c.txt"}, {"path", "c.txt"}},
                                  }));

    files().setContentRoot(root.string());
    files().readText("c.txt");
    EXPECT_EQ(takeEvents("file").size(), 1u) << "a new root starts a new record";
    // While tracing is off the file is opened under a new record; turning tracing on again must
    // not bring that event out late.
    engine::Trace::get().setEnabled(false);
    files().setContentRoot(root.string());
    files().readText("c.txt");
    engine::Trace::get().setEnabled(true);
    EXPECT_TRUE(takeEvents("file").empty()) << "nothing is kept while no trace is recorded";
}

TEST_F(FileUtilsTest, SearchPathsKeepTheirOrderAndStayInside) {
    // Without its trailing slash this equals a path already present, so it is dropped quietly and
    // is not among the two refusals counted below.
    files().addSearchPath("assets_common/"); // a repeat
    files().addSearchPath("../outside");
    files().addSearchPath("/abs");
    files().addSearchPath("Shaders");
    EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{"assets_common", "assets_android", "Shaders"}));
    EXPECT_EQ(countContaining(takeLogLines(), "refused search path"), 2u);
}

TEST_F(FileUtilsTest, RelativeRootIsMadeAbsolute) {
    writeFile(root / "a.txt", "a");
    // The root goes in relative to the working directory and with a trailing slash; it must come
    // back absolute and without the slash.
    files().setContentRoot(fs::relative(root, fs::current_path()).string() + "/");
    EXPECT_EQ(files().contentRoot(), root.string());
    EXPECT_EQ(files().fullPathFor("a.txt"), (root / "a.txt").string());
}

} // namespace
