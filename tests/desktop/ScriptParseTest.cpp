// The script language and the command line, parsed without running anything.
#include "desktop/Options.h"
#include "desktop/Script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using lettrova::CommandKind;
using lettrova::Coordinate;

TEST(ScriptParse, CommandsAndTheirArguments) {
    // The rows name only the leading fields they need. The rest keep the defaults given here, and
    // are compared too, so a parser that filled in an argument the command does not have would
    // fail.
    struct Case {
        const char* line;
        CommandKind kind;
        double seconds = 0;
        long frames = 0;
        int finger = 0;
        int answer = 0;
        const char* path = "";
    };
    // Some rows carry a rule of the language: extra blanks between words are skipped, a carriage
    // return at the end is ignored, and a screenshot path keeps the blank inside it but loses
    // those after it. A finger that is not named is 0.
    const Case cases[] = {
        {"wait 1.5", CommandKind::Wait, 1.5},
        {"wait 0", CommandKind::Wait, 0},
        {"  frames   12  ", CommandKind::Frames, 0, 12},
        {"down 1 2", CommandKind::Down},
        {"move 1 2 3", CommandKind::Move, 0, 0, 3},
        {"up 1 2 0", CommandKind::Up},
        {"cancel 1 2 7", CommandKind::Cancel, 0, 0, 7},
        {"tap 0.5w 0.5h", CommandKind::Tap},
        {"back", CommandKind::Back},
        {"background", CommandKind::Background},
        {"foreground", CommandKind::Foreground},
        {"answer 2", CommandKind::Answer, 0, 0, 0, 2},
        {"dump", CommandKind::Dump},
        {"trace\r", CommandKind::Trace},
        {"store", CommandKind::Store},
        {"screenshot out/my shot.png  ", CommandKind::Screenshot, 0, 0, 0, 0, "out/my shot.png"},
        {"quit", CommandKind::Quit},
    };
    for (const Case& c : cases) {
        // The 4 stands for the line's place in a script. The parser does not work it out but
        // passes it on in the command, as checked below.
        const auto parsed = lettrova::parseLine(c.line, 4);
        ASSERT_TRUE(parsed.error.empty()) << c.line << ": " << parsed.error;
        // Stops here if there is no command, since the checks that follow look inside it.
        ASSERT_TRUE(parsed.command) << c.line;
        EXPECT_EQ(parsed.command->kind, c.kind) << c.line;
        EXPECT_EQ(parsed.command->line, 4);
        EXPECT_EQ(parsed.command->seconds, c.seconds) << c.line;
        EXPECT_EQ(parsed.command->frames, c.frames) << c.line;
        EXPECT_EQ(parsed.command->finger, c.finger) << c.line;
        EXPECT_EQ(parsed.command->answer, c.answer) << c.line;
        EXPECT_EQ(parsed.command->path, c.path) << c.line;
    }
}

TEST(ScriptParse, CoordinatesArePointsOrFractionsOfTheWindow) {
    // The sides differ so that a mix-up shows: 0.5w is 640, 0.725h is 580, and 0.25h is 200 even
    // when it stands in the x place.
    const engine::Size window(1280, 800);
    struct Case {
        const char* line;
        float x, y;
    };
    const Case cases[] = {
        {"tap 0.5w 0.725h", 640, 580},
        {"tap 100 200.5", 100, 200.5f},
        {"down 0.25h 1w", 200, 1280}, // either fraction fits either axis
        {"move -10 0", -10, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = lettrova::parseLine(c.line, 1);
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        // The parsed coordinate keeps its unit, and becomes points only when it is given a window
        // size. Plain numbers pass through unchanged, negative ones included.
        EXPECT_FLOAT_EQ(parsed.command->x.resolve(window), c.x) << c.line;
        EXPECT_FLOAT_EQ(parsed.command->y.resolve(window), c.y) << c.line;
    }
}

// A line has three possible results: a command, an error, or neither. Blank lines and comments are
// the third, so a caller cannot take a missing command for a mistake. A lone carriage return
// counts as blank.
TEST(ScriptParse, BlankAndCommentLinesAreNoCommands) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented", "#dump", "\r"}) {
        const auto parsed = lettrova::parseLine(line, 1);
        EXPECT_TRUE(parsed.error.empty()) << line;
        EXPECT_FALSE(parsed.command) << line;
    }
}

TEST(ScriptParse, MalformedLinesNameTheirLine) {
    // Besides missing and surplus arguments, this covers input that is easy to let through: "nan"
    // and "inf", which common number parsers accept, a unit without a number, a negative finger,
    // and a command in the wrong case. A comment needs a line of its own, so "frames 3 # comment"
    // is refused.
    const char* bad[] = {
        "jump 1 2",        "Dump",          "wait",         "wait -1",      "wait soon",
        "wait nan",        "wait inf",      "wait 1 2",     "frames 1.5",   "frames -3",
        "frames",          "tap 1",         "tap 1 2 3",    "tap 1x 2",     "down 1 2 -1",
        "down 1 2 3 4",    "move w h",      "up 0.5q 1",    "answer yes",   "answer",
        "dump now",        "quit please",   "screenshot",   "back 1",       "frames 3 # comment",
    };
    for (const char* line : bad) {
        const auto parsed = lettrova::parseLine(line, 17);
        EXPECT_FALSE(parsed.command) << line;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the line number.
        EXPECT_EQ(parsed.error.rfind("line 17: ", 0), 0u) << line << " -> " << parsed.error;
    }
    EXPECT_NE(lettrova::parseLine("jump", 1).error.find("unknown command 'jump'"), std::string::npos);
}

TEST(ScriptParse, WaitsFramesAndCoordinatesHaveABound) {
    using lettrova::kMaxCoordinate;
    using lettrova::kMaxFrames;
    using lettrova::kMaxWaitSeconds;
    // A day of game time, at 60 frames a second.
    EXPECT_EQ(kMaxWaitSeconds, 86400.0);
    // 86400 seconds at 60 frames each make 5184000 frames, so both ways of letting time pass share
    // one limit.
    EXPECT_EQ(kMaxFrames, 86400L * 60);
    // Seventeen digits are enough to write a double and read back the same value. With the
    // stream's usual six, 86400.001 would be written as 86400 and fall inside the limit it is
    // meant to break.
    auto text = [](double value) {
        std::ostringstream out;
        out.precision(17);
        out << value;
        return out.str();
    };
    // The limits themselves are still allowed, on the negative side too, and for fractions the
    // number before the unit may go as far.
    const std::string within[] = {
        "wait " + text(kMaxWaitSeconds),
        "frames " + std::to_string(kMaxFrames),
        "tap " + text(kMaxCoordinate) + " -" + text(kMaxCoordinate),
        "down " + text(kMaxCoordinate) + "w " + text(kMaxCoordinate) + "h",
    };
    for (const auto& line : within) {
        SCOPED_TRACE(line);
        const auto parsed = lettrova::parseLine(line, 1);
        EXPECT_TRUE(parsed.command) << parsed.error;
    }
    // Just past each limit, and far past it. The long row of nines does not fit a 64-bit integer,
    // so it must be refused rather than wrap round to some smaller count.
    const std::string beyond[] = {
        "wait " + text(kMaxWaitSeconds + 0.001),
        "wait 1e300",
        "frames " + std::to_string(kMaxFrames + 1),
        "frames 99999999999999999999999",
        "tap " + text(kMaxCoordinate * 1.01) + " 0",
        "move 0 -" + text(kMaxCoordinate * 1.01),
        "up 0 7772777777377777777777777777777777775h", // a fraction that overflows once resolved
    };
    for (const auto& line : beyond) {
        SCOPED_TRACE(line);
        const auto parsed = lettrova::parseLine(line, 9);
        EXPECT_FALSE(parsed.command);
        EXPECT_EQ(parsed.error.rfind("line 9: ", 0), 0u) << parsed.error;
    }
}

TEST(ScriptParse, AWholeScriptStopsAtItsFirstBadLine) {
    const auto good = lettrova::parseScript("# start\nframes 2\n\ntap 1 2\r\ndump\n");
    EXPECT_TRUE(good.error.empty()) << good.error;
    ASSERT_EQ(good.commands.size(), 3u);
    EXPECT_EQ(good.commands[1].kind, CommandKind::Tap);
    EXPECT_EQ(good.commands[1].line, 4);

    const auto bad = lettrova::parseScript("frames 1\n\n# x\nfly\nframes 2\n");
    EXPECT_EQ(bad.error.rfind("line 4: ", 0), 0u) << bad.error;
    EXPECT_TRUE(bad.commands.empty()) << "nothing of a bad script runs";
    EXPECT_TRUE(lettrova::parseScript("").commands.empty());
}

TEST(DesktopOptions, EveryOptionAndItsDefault) {
    const auto defaults = lettrova::parseOptions({});
    ASSERT_TRUE(defaults.error.empty()) << defaults.error;
    EXPECT_EQ(defaults.options.windowWidth, 1280);
    EXPECT_EQ(defaults.options.windowHeight, 800);
    EXPECT_TRUE(defaults.options.tablet);
    EXPECT_FALSE(defaults.options.headless);
    // The seed and the script are optional values: unset is a state of its own, apart from a seed
    // of 0 or an empty path.
    EXPECT_FALSE(defaults.options.seed);
    EXPECT_FALSE(defaults.options.script);
    // The two default folders are checked only for being there; their values are left open.
    EXPECT_FALSE(defaults.options.assets.empty());
    EXPECT_FALSE(defaults.options.dataDir.empty());

    // Mixes the two ways to give a value, as the next word and after an equals sign. The words
    // "-42" and "-" begin like options but must be taken as the values of --seed and --script.
    const auto all = lettrova::parseOptions({"--assets", "/a", "--data-dir=/d", "--window", "960x540", "--device",
                                             "phone", "--device-language", "pt_BR", "--device-model", "GT-I9100",
                                             "--seed", "-42", "--headless", "--script", "-"});
    ASSERT_TRUE(all.error.empty()) << all.error;
    const auto& o = all.options;
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.windowWidth, 960);
    EXPECT_EQ(o.windowHeight, 540);
    EXPECT_FALSE(o.tablet);
    EXPECT_EQ(o.deviceLanguage, "pt_BR");
    EXPECT_EQ(o.deviceModel, "GT-I9100");
    EXPECT_EQ(o.seed, -42);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_TRUE(lettrova::parseOptions({"--help"}).options.help);
}

// The default depends on --headless, yet an explicit --draw wins over it. In the last row --draw
// stands before --headless, so the order of the two must not matter.
TEST(DesktopOptions, HeadlessDrawsOnDemandUnlessAskedAndAWindowDrawsEveryFrame) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool every;
    };
    const Case cases[] = {
        {"window", {}, true},
        {"window, every", {"--draw", "every"}, true},
        {"headless", {"--headless", "--script", "-"}, false},
        {"headless, every", {"--headless", "--script", "-", "--draw=every"}, true},
        {"headless, on demand", {"--draw", "on-demand", "--headless", "--script", "-"}, false},
    };
    for (const auto& c : cases) {
        const auto parsed = lettrova::parseOptions(c.args);
        ASSERT_TRUE(parsed.error.empty()) << c.name << ": " << parsed.error;
        EXPECT_EQ(parsed.options.drawEveryFrame, c.every) << c.name;
    }
}

// The same pattern as for drawing: --headless changes the default to silence, and an explicit
// --sound overrides either default.
TEST(DesktopOptions, AWindowPlaysSoundAndHeadlessRunsAreSilentUnlessAsked) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool sound;
    };
    const Case cases[] = {
        {"window", {}, true},
        {"window, off", {"--sound", "off"}, false},
        {"headless", {"--headless", "--script", "-"}, false},
        {"headless, on", {"--headless", "--script", "-", "--sound=on"}, true},
    };
    for (const auto& c : cases) {
        const auto parsed = lettrova::parseOptions(c.args);
        ASSERT_TRUE(parsed.error.empty()) << c.name << ": " << parsed.error;
        EXPECT_EQ(parsed.options.sound, c.sound) << c.name;
    }
}

TEST(DesktopOptions, WrongOptionsAreRefusedWithAReason) {
    // Some rows fail because of how options combine: --headless needs a script, on-demand drawing
    // needs --headless, and a plain switch takes no value. For windows, 8193x4096 keeps to the
    // limit on a side but has 33558528 points, 4096 more than allowed. A region is two letters or
    // three digits, so "es_41" and "pt_BRA" are refused.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"stray"},
        {"--window", "1280"},
        {"--window", "0x800"},
        {"--window", "1280x-1"},
        {"--window", "axb"},
        {"--device", "desktop"},
        {"--seed", "soon"},
        {"--seed", "12abc"},
        {"--device-language", "1"},
        {"--device-language", "----"},
        {"--device-language", "e"},
        {"--device-language", "eng"},
        {"--device-language", "p1"},
        {"--device-language", "pt_"},
        {"--device-language", "pt_BRA"},
        {"--device-language", "pt BR"},
        {"--device-language", "es_41"},
        {"--device-language", "\xc3\xa9s"},
        {"--window", "16385x10"},
        {"--window", "10x16385"},
        {"--window", "16384x16384"},
        {"--window", "8193x4096"},
        {"--window", "4096x8193"},
        {"--assets"},
        {"--assets="},
        {"--headless=yes", "--script", "s"},
        {"--headless"},
        {"--draw", "sometimes", "--headless", "--script", "s"},
        {"--draw", "on-demand"},
        {"--sound", "loud"},
        {"--sound"},
    };
    for (const auto& args : bad) {
        const auto parsed = lettrova::parseOptions(args);
        // Rows with a single word have no second one to print, hence the test of the size.
        EXPECT_FALSE(parsed.error.empty()) << args.front() << " " << (args.size() > 1 ? args[1] : "");
    }
    const auto huge = lettrova::parseOptions({"--window", "16384x16384"});
    EXPECT_NE(huge.error.find("at most 16384 on a side and 33554432 points in all"), std::string::npos) << huge.error;
}

TEST(DesktopOptions, WindowsUpToTheirLimitsAndLanguagesWithARegionAreTaken) {
    struct Case {
        const char* window;
        int w, h;
    };
    // These sit on the limits or near them: 16384 is the longest side, and 8192x4096 and
    // 16384x2048 both come to exactly 33554432 points. 7680x4320 has 33177600 and fits.
    for (const Case c : {Case{"1x1", 1, 1}, Case{"16384x16", 16384, 16}, Case{"16x16384", 16, 16384},
                         Case{"8192x4096", 8192, 4096}, Case{"16384x2048", 16384, 2048}, Case{"7680x4320", 7680, 4320}}) {
        const auto parsed = lettrova::parseOptions({"--window", c.window});
        ASSERT_TRUE(parsed.error.empty()) << c.window << ": " << parsed.error;
        EXPECT_EQ(parsed.options.windowWidth, c.w) << c.window;
        EXPECT_EQ(parsed.options.windowHeight, c.h) << c.window;
    }
    // The code is kept as typed: neither the case nor the separator, a hyphen or an underscore, is
    // changed.
    for (const char* code : {"en", "DE", "pt_BR", "pt-BR", "es_419", "zh_tw"}) {
        const auto parsed = lettrova::parseOptions({"--device-language", code});
        ASSERT_TRUE(parsed.error.empty()) << code << ": " << parsed.error;
        EXPECT_EQ(parsed.options.deviceLanguage, code);
    }
}

TEST(DesktopOptions, DataDirFollowsTheUsersDataFolder) {
    // An absolute XDG_DATA_HOME is preferred over the home folder. If it is empty, unset or
    // relative, the path is built from the home folder with .local/share.
    EXPECT_EQ(lettrova::defaultDataDir("/x/data", "/home/u"), "/x/data/lettrova");
    EXPECT_EQ(lettrova::defaultDataDir("", "/home/u"), "/home/u/.local/share/lettrova");
    EXPECT_EQ(lettrova::defaultDataDir(nullptr, "/home/u"), "/home/u/.local/share/lettrova");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
    EXPECT_EQ(lettrova::defaultDataDir("data", "/home/u"), "/home/u/.local/share/lettrova");
    EXPECT_EQ(lettrova::defaultDataDir("./x/data", "/home/u"), "/home/u/.local/share/lettrova");
    // Without a home there is no folder to guess.
    for (const char* home : {static_cast<const char*>(nullptr), "", "home/u"}) {
        // An empty result stands for no folder at all. The home folder has to be absolute too, so
        // "home/u" is treated like an unset one. The message replaces a null pointer, which must
        // not be sent to a stream.
        EXPECT_EQ(lettrova::defaultDataDir(nullptr, home), "") << (home ? home : "(unset)");
        EXPECT_EQ(lettrova::defaultDataDir("rel", home), "") << (home ? home : "(unset)");
    }
    // With an absolute XDG_DATA_HOME the home folder is not needed.
    EXPECT_EQ(lettrova::defaultDataDir("/x/data", nullptr), "/x/data/lettrova");
}

} // namespace
