// What the letter page plays and when, read from the trace: the letter, the
// "as in" phrase, the spoken name, the item's own sound, the sound button
// and the slideshow's pace.
#include "LetterPage.h"
#include "tests/app/support/FixturePack.h"
#include "tests/app/support/GameRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sounds fall due on whole frames.
constexpr double kFrame = 1.0 / 60;
// In seconds, and far below a frame of about 0.0167 s, so an event that comes one frame early or
// late fails.
constexpr double kNear = 1e-3;

// The name selects the records and is part of both their field names and the sound folders. The
// code only sets the device language.
struct Language {
    const char* name;
    const char* code;
};
constexpr Language kEnglish{"English", "en"}, kFrench{"French", "fr"}, kSpanish{"Spanish", "es"};

// Takes the letter's first item, since the phrase recording is named in the item records. A record
// without the field gives a path ending in "/.ogg", which cannot match a real recording.
std::string asInSound(const Language& l, const json& first) {
    return std::string("sound/") + l.name + " Audio/Alphabets Pro Audio/As in Audio/" +
           first.value(std::string("AS ") + l.name + " Letter Pro", "") + ".ogg";
}
// Unlike the item's own sound, the spoken name depends on the language twice: in the folder and in
// the record field that names the file.
std::string nameSound(const Language& l, const json& item) {
    return std::string("sound/") + l.name + " Audio/Objects Pro Audio/" +
           item.value(std::string(l.name) + " Object Pro", "") + ".ogg";
}
std::string itemSound(const json& item) {
    std::string name = item.value("Object Name", "");
    // File names carry no spaces, so an item called "Ice Cream" would be expected at
    // sound/Sounds/IceCream.ogg. The language plays no part in this path.
    std::erase(name, ' ');
    return "sound/Sounds/" + name + ".ogg";
}
// Reads the field without the "AS " prefix; with the prefix it would name the phrase recording
// instead of the letter's.
std::string letterSound(const Language& l, const json& first) {
    return std::string("sound/") + l.name + " Audio/Alphabets Pro Audio/Alphabet Audio/" +
           first.value(std::string(l.name) + " Letter Pro", "") + ".ogg";
}

// Call writeSettings before building a GameSession from these arguments, so that the stored
// settings are in place when the program starts.
std::vector<std::string> args(const TempDir& data, const Language& l, const std::vector<std::string>& more = {}) {
    std::vector<std::string> a = kTablet.args();
    a.insert(a.end(), {"--data-dir", data.path().string(), "--device-language", l.code, "--seed", "1"});
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// Plays as "seconds after start: path", to compare whole sequences.
std::vector<std::string> timeline(const json& trace, double start) {
    std::vector<std::string> lines;
    for (const PlayedSound& s : playedSounds(trace)) {
        char at[32];
        // Times are snapped to whole frames before printing, so small float errors do not break
        // the string comparison. A sound 1.503 s after the start is 90.18 frames, which rounds to
        // 90 and prints as "1.500".
        std::snprintf(at, sizeof at, "%.3f", std::round((s.t - start) / kFrame) * kFrame);
        lines.push_back(std::string(at) + ": " + s.path);
    }
    return lines;
}

// Must round and print exactly as timeline() does, because the two results are compared as
// strings. A change to one needs the same change in the other.
std::string at(double seconds, const std::string& path) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::round(seconds / kFrame) * kFrame);
    return std::string(text) + ": " + path;
}

// The time of the first event of a trace: the tap that started it.
double startOf(const json& trace) { return trace.empty() ? 0.0 : trace[0].value("t", 0.0); }

// An event without the "found" flag counts as missing. A trace without any play passes, so the
// tests check separately that the expected sounds were played.
bool everyPlayFound(const json& trace) {
    for (const json& e : trace) {
        if (e.value("kind", "") == "sound" && e.value("op", "") == "play" && !e.value("found", false)) {
            ADD_FAILURE() << "missing: " << e.value("path", "");
            return false;
        }
    }
    return true;
}

} // namespace

TEST(LetterPageSound, EveryNewLetterPlaysItsRecording) {
    const json records = FixturePack::packRecords();
    for (const Language& l : {kEnglish, kSpanish}) {
        SCOPED_TRACE(l.name);
        TempDir data;
        GameSession game(args(data, l));
        openLetter(game, 0);
        // Reading the trace here separates the sound of opening the letter from the sound of
        // turning to the next one.
        const json opened = game.trace();
        // The previous-letter button: the last letter of the alphabet.
        auto page = LetterPage::of(game.dump());
        ASSERT_TRUE(page);
        game.send("tap " + centreOf(page->buttons.at(2)));
        game.send("frames 1");
        const json turned = game.trace();
        const auto a = playedSounds(opened), z = playedSounds(turned);
        // Exactly one sound each: the letter is not played twice, and nothing from the first page
        // runs into the second.
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(a[0].path, letterSound(l, itemsOf(records, l.name, "A").at(0)));
        EXPECT_EQ(z[0].path, letterSound(l, itemsOf(records, l.name, "Z").at(0)));
        EXPECT_TRUE(everyPlayFound(opened) && everyPlayFound(turned));
    }
}

TEST(LetterPageSound, APicturePlaysItsPhraseNameAndSoundInTime) {
    const json records = FixturePack::packRecords();
    const struct {
        const char* name;
        Language language;
        int letterIndex;
        const char* letter;
        json settings;
        // Counted from the tap. The item's own sound always follows one second after this moment,
        // even when no name is spoken.
        double pause; // D, before the name
        // The first three say which sounds are expected at all. forPhrase replaces the "as in"
        // recording with the English "A for" one, which the cases expect only for English with
        // audio off; French with audio off keeps "as in".
        bool phrase, spokenName, sound, forPhrase;
    } cases[] = {
        {"English", kEnglish, 0, "A", json::object(), 1.5, true, true, true, false},
        {"Spanish", kSpanish, 0, "A", json::object(), 2.0, true, true, true, false},
        {"Spanish y waits longer", kSpanish, 27, "Y", json::object(), 2.5, true, true, true, false},
        {"English without audio", kEnglish, 0, "A", {{"audio", false}}, 1.5, true, true, true, true},
        {"French without audio", kFrench, 0, "A", {{"audio", false}}, 1.5, true, true, true, false},
        {"without pronunciation", kEnglish, 0, "A", {{"play_pronounciation", false}}, 0, false, false, true, false},
        {"without item sounds", kEnglish, 0, "A", {{"play_alphabate", false}}, 1.5, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        // Written before the session is created, so that the program finds the settings when it
        // starts.
        writeSettings(data, c.settings);
        GameSession game(args(data, c.language));
        openLetter(game, c.letterIndex);
        game.trace();
        game.send("tap " + point(0.5f * kTablet.W, 0.5f * kTablet.H));
        // The latest sound is due 2.5 + 1 = 3.5 s after the tap, so 4 s hears the full sequence
        // and would also catch an extra sound shortly after it.
        game.send("wait 4");
        const json trace = game.trace();
        const auto items = itemsOf(records, c.language.name, c.letter);
        ASSERT_FALSE(items.empty());
        std::vector<std::string> expected;
        if (c.phrase) {
            expected.push_back(at(0, c.forPhrase ? "sound/English Audio/Alphabets Pro Audio/A for Audio/" +
                                                       std::string(c.letter) + "_for_en.ogg"
                                                 : asInSound(c.language, items[0])));
        }
        if (c.spokenName) expected.push_back(at(c.pause, nameSound(c.language, items[0])));
        // With pronunciation switched off the pause is 0, so the sound is expected at 1.0 s. In
        // the plain Spanish case it comes at 2.0 + 1.0 = 3.0 s.
        if (c.sound) expected.push_back(at(c.pause + 1.0, itemSound(items[0])));
        // Comparing the whole list also catches sounds that should have stayed silent, not only
        // missing or late ones.
        EXPECT_EQ(timeline(trace, startOf(trace)), expected);
        EXPECT_TRUE(everyPlayFound(trace));
    }
}

TEST(LetterPageSound, SpanishWaitsLongerBeforeTheNameOfUWXYAndZAndOnlyThen) {
    const json records = FixturePack::packRecords();
    // The Spanish alphabet in its order, and the pause before each name.
    const struct {
        const char* upper;
        double pause;
    } letters[] = {
        {"A", 2.0}, {"B", 2.0}, {"C", 2.0}, {"Ch", 2.0}, {"D", 2.0}, {"E", 2.0}, {"F", 2.0}, {"G", 2.0},
        {"H", 2.0}, {"I", 2.0}, {"J", 2.0}, {"K", 2.0}, {"L", 2.0}, {"LL", 2.0}, {"M", 2.0}, {"N", 2.0},
        {"\u00d1", 2.0}, {"O", 2.0}, {"P", 2.0}, {"Q", 2.0}, {"R", 2.0}, {"S", 2.0}, {"T", 2.0}, {"U", 2.5},
        {"V", 2.0}, {"W", 2.5}, {"X", 2.5}, {"Y", 2.5}, {"Z", 2.5},
    };
    // Runs along with the table, so the rows must keep the alphabet's order. Ch and LL count as
    // letters of their own, which puts Y at index 27 instead of 24.
    int index = 0;
    for (const auto& letter : letters) {
        SCOPED_TRACE(letter.upper);
        const auto items = itemsOf(records, kSpanish.name, letter.upper);
        ASSERT_FALSE(items.empty()) << "the pack has a picture for every letter";
        // Each letter gets its own data folder and session, so no pending sound or stored state
        // reaches the next one.
        TempDir data;
        GameSession game(args(data, kSpanish));
        openLetter(game, index++);
        game.trace();
        game.send("tap " + point(0.5f * kTablet.W, 0.5f * kTablet.H));
        game.send("wait 3");
        const json trace = game.trace();
        const std::vector<std::string> shown = timeline(trace, startOf(trace));
        // After a pause of 2.0 s the item's own sound falls due right at the end of the 3 s wait,
        // so the length is only a lower bound and just the phrase and the name are compared.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0], at(0, asInSound(kSpanish, items[0])));
        EXPECT_EQ(shown[1], at(letter.pause, nameSound(kSpanish, items[0])));
    }
}

TEST(LetterPageSound, TheSoundButtonStartsTheSequenceAgain) {
    const json records = FixturePack::packRecords();
    const auto items = itemsOf(records, "English", "A");
    TempDir data;
    GameSession game(args(data, kEnglish));
    openLetter(game, 0);
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    // In the letter view the button plays the letter again.
    game.trace();
    game.send("tap " + centreOf(page->buttons.at(1)));
    game.send("frames 1");
    json trace = game.trace();
    EXPECT_EQ(timeline(trace, startOf(trace)), (std::vector<std::string>{at(0, letterSound(kEnglish, items[0]))}));

    // One second into a picture's sequence it starts over; the old name never comes.
    game.send("tap " + point(0.5f * kTablet.W, 0.5f * kTablet.H));
    // At 1 s the phrase has started but the name, due at 1.5 s, has not. If the old sequence went
    // on, its name would turn up half a second after the restart.
    game.send("wait 1");
    game.trace();
    game.send("tap " + centreOf(page->buttons.at(1)));
    // Long enough for the restarted sequence, whose last sound comes at 2.5 s.
    game.send("wait 3");
    trace = game.trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace[0].value("op", ""), "stopAll") << "what played is stopped first";
    EXPECT_EQ(timeline(trace, startOf(trace)),
              (std::vector<std::string>{at(0, asInSound(kEnglish, items[0])), at(1.5, nameSound(kEnglish, items[0])),
                                        at(2.5, itemSound(items[0]))}));
}

TEST(LetterPageSound, SlideshowHoldsEachPictureForItsSequence) {
    const json records = FixturePack::packRecords();
    const auto items = itemsOf(records, "English", "A");
    ASSERT_GE(items.size(), 2u);
    const struct {
        const char* name;
        json settings;
        double T; // how long a picture stays
        std::string firstSound;
    } cases[] = {
        {"all sounds", {{"slideshow", true}}, 7.0, asInSound(kEnglish, items[0])},
        {"no pronunciation", {{"slideshow", true}, {"play_pronounciation", false}}, 2.5, itemSound(items[0])},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        writeSettings(data, c.settings);
        GameSession game(args(data, kEnglish));
        openLetter(game, 0);
        // The letter stays for the slideshow delay (2 s), the first picture for T.
        game.send("wait " + std::to_string(2 + c.T + 0.5));
        const json trace = game.trace();
        std::vector<double> steps; // when each picture was shown: the stopAll of its step
        // Negative until the letter's recording is seen. Stops before that belong to opening the
        // page and are not counted as steps.
        double letterAt = -1;
        for (const json& e : trace) {
            if (e.value("kind", "") != "sound") continue;
            if (e.value("op", "") == "play" && e.value("path", "") == letterSound(kEnglish, items[0]))
                letterAt = e.value("t", 0.0);
            // Only stops later than the last recorded one are taken, so several stops at the same
            // moment count as one step.
            if (e.value("op", "") == "stopAll" && letterAt >= 0 && e.value("t", 0.0) > letterAt &&
                (steps.empty() || e.value("t", 0.0) > steps.back() + kNear))
                steps.push_back(e.value("t", 0.0));
        }
        ASSERT_GE(letterAt, 0);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_NEAR(steps[0] - letterAt, 2.0, kNear);
        EXPECT_NEAR(steps[1] - steps[0], c.T, kNear);
        auto page = LetterPage::of(game.dump());
        ASSERT_TRUE(page);
        // The slideshow goes from the first picture directly to the second, without the return to
        // the letter that centre taps make.
        EXPECT_EQ(page->pictureFile(), items[1].value("Object Image", ""));
    }
}

TEST(LetterPageSound, SlideshowRunsOnThroughTheLettersAndWrapsToTheFirst) {
    // One item for each of three letters around the end of the alphabet keeps the run short: every
    // letter has a single picture before the next one follows.
    json records = json::array({fixtureItem("English", "Y", 1, "Yoyo", "yoyo.png"),
                                fixtureItem("English", "Z", 1, "Zebra", "zebra.png"),
                                fixtureItem("English", "A", 1, "Apple", "apple.png")});
    FixturePack pack(records);
    TempDir data;
    writeSettings(data, {{"slideshow", true}, {"play_pronounciation", false}, {"SlideshowDelay", 0.5}});
    GameSession game(args(data, kEnglish, pack.args()));
    openLetter(game, 24);
    // Reaches the third letter, due 6 s after the first, but not its picture's sound, which would
    // come at 7.5 s.
    game.send("wait 6");
    const json trace = game.trace();
    const auto sounds = playedSounds(trace);
    ASSERT_FALSE(sounds.empty());
    const std::string letters = "sound/English Audio/Alphabets Pro Audio/Alphabet Audio/";
    // Letter 0.5 s, picture 2.5 s: letters 3 s apart, each picture's sound 1 s after it.
    EXPECT_EQ(timeline(trace, sounds[0].t),
              (std::vector<std::string>{at(0, letters + "Y_en.ogg"), at(1.5, "sound/Sounds/Yoyo.ogg"),
                                        at(3.0, letters + "Z_en.ogg"), at(4.5, "sound/Sounds/Zebra.ogg"),
                                        at(6.0, letters + "A_en.ogg")}));
    auto page = LetterPage::of(game.dump());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bigLetter().value("text", ""), "A");
}

TEST(LetterPageSound, AStoredSlideshowDelayOfZeroIsReadAsTwoSecondsAndLogged) {
    TempDir data;
    writeSettings(data, {{"slideshow", true}, {"play_pronounciation", false}, {"SlideshowDelay", 0.0}});
    GameSession game(args(data, kEnglish));
    openLetter(game, 0);
    game.send("wait 2.5");
    const json trace = game.trace();
    double letterAt = -1, pictureAt = -1;
    int warnings = 0;
    for (const json& e : trace) {
        // Counts log lines that mention the setting. Exactly one is expected, so the warning must
        // not repeat each time the delay is used.
        if (e.value("kind", "") == "log" && e.value("message", "").find("SlideshowDelay") != std::string::npos) ++warnings;
        if (e.value("kind", "") != "sound") continue;
        // The first play after opening marks the letter, and the first stop after it marks the
        // picture's arrival.
        if (e.value("op", "") == "play" && letterAt < 0) letterAt = e.value("t", 0.0);
        if (e.value("op", "") == "stopAll" && letterAt >= 0 && e.value("t", 0.0) > letterAt && pictureAt < 0)
            pictureAt = e.value("t", 0.0);
    }
    EXPECT_EQ(warnings, 1);
    ASSERT_GE(letterAt, 0);
    // If no picture came, pictureAt is still -1 and the difference is negative, so this fails as
    // well.
    EXPECT_NEAR(pictureAt - letterAt, 2.0, kNear);
}
