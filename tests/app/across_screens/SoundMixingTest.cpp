// The game's sound as a whole, through the program: the music steps back
// while someone speaks, voices never talk over each other, and leaving a
// screen silences what it started. Voices are stubs of known length, so the
// expected times follow from them.
#include "tests/OggStub.h"
#include "tests/app/support/FixturePack.h"
#include "tests/app/support/GameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr double kFrame = 1.0 / 60;
constexpr double kSplash = 0.5;          // the greeting starts as the splash goes
constexpr double kMusicReturn = 0.3;     // after the last voice
const double kDucked = std::pow(10.0, -10.0 / 20);
constexpr int kAlphabets = 0, kMatchMe = 4, kFindMe = 5;
const std::string kGreeting = "sound/Quillo/en-LetsLearnAlphabetsWithAnimals.ogg";

std::vector<json> ofKind(const json& events, const std::string& kind, const std::string& op = "") {
    std::vector<json> out;
    for (const auto& e : events)
        if (e.value("kind", "") == kind && (op.empty() || e.value("op", "") == op)) out.push_back(e);
    return out;
}

// A pack whose greeting and Find Me phrases last `seconds`.
struct StubbedVoices {
    explicit StubbedVoices(double greeting, double phrases = 1.0) {
        pack.write("assets_common/" + kGreeting, oggStub(greeting));
        for (const char* phrase : {"lets_have_fun_with_alphabets", "lets_have_fun_with_letters", "touch_the_correct_letter"})
            pack.write(std::string("assets_common/sound/minigames/findAlphabet/en-") + phrase + ".ogg", oggStub(phrases));
    }
    std::vector<std::string> args(bool music) {
        std::vector<std::string> a = pack.args();
        a.insert(a.end(), {"--device-language", "en", "--data-dir", data.path().string()});
        if (music) writeSettings(data, {{"play_bg_music", true}});
        return a;
    }
    FixturePack pack;
    TempDir data;
};

const json* playOf(const std::vector<json>& sounds, const std::string& pathPart) {
    for (const auto& s : sounds)
        if (s.value("op", "") == "play" && s.value("path", "").find(pathPart) != std::string::npos) return &s;
    return nullptr;
}

} // namespace

TEST(SoundMixing, WhileTheGreetingSpeaksTheMusicStepsDownTenDecibelsAndComesBackAfterIt) {
    struct Case {
        const char* name;
        bool music;
        double greeting;
    };
    const Case cases[] = {{"music on, a one-second greeting", true, 1.0},
                          {"music on, a longer greeting", true, 1.75},
                          {"music off", false, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubbedVoices voices(c.greeting);
        GameSession game(voices.args(c.music));
        game.send("wait " + std::to_string(kSplash + c.greeting + kMusicReturn + 0.5));
        const json events = game.trace();
        ASSERT_EQ(game.finish().exitCode, 0);

        const auto sounds = ofKind(events, "sound");
        const json* greeting = playOf(sounds, kGreeting);
        ASSERT_NE(greeting, nullptr) << events.dump();
        EXPECT_TRUE(greeting->value("voice", false));
        const auto steps = ofKind(events, "music", "volume");
        if (!c.music) {
            EXPECT_TRUE(steps.empty()) << "no track, nothing to step";
            continue;
        }
        ASSERT_EQ(steps.size(), 2u) << events.dump();
        EXPECT_NEAR(steps[0].value("volume", 0.0), kDucked, 1e-9);
        EXPECT_NEAR(steps[0].value("t", 0.0), greeting->value("t", 0.0), 1e-9);
        EXPECT_EQ(steps[1].value("volume", 0.0), 1.0);
        EXPECT_NEAR(steps[1].value("t", 0.0), greeting->value("t", 0.0) + c.greeting + kMusicReturn, kFrame + 1e-6);
    }
}

TEST(SoundMixing, LeavingTheMenuSilencesItsGreetingAndTheNextScreensFirstVoiceGoesOn) {
    struct Case {
        const char* name;
        int button;
        const char* next;  // part of the next screen's first voice
    };
    const Case cases[] = {{"Find Me", kFindMe, "sound/minigames/findAlphabet/en-"},
                          {"Match Me", kMatchMe, "level_selection/en-choose_the_category"},
                          {"the alphabet grid", kAlphabets, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubbedVoices voices(5.0, 2.0);
        GameSession game(voices.args(true));
        game.send("wait 1");
        const json menu = game.dump();
        const json* button = findItem(menu, c.button);
        ASSERT_NE(button, nullptr);
        game.trace();
        game.send("tap " + centreOf(*button) + "\nframes 1\nwait 1.5");
        const json events = game.trace();
        ASSERT_EQ(game.finish().exitCode, 0);
        const auto changes = ofKind(events, "scene", "replace");
        ASSERT_FALSE(changes.empty());
        const double tapped = changes.front().value("t", 0.0);

        // The greeting started 0.5 s in and would speak until 5.5 s.
        const auto sounds = ofKind(events, "sound");
        std::vector<unsigned> stopped;
        for (const auto& s : ofKind(events, "sound", "stop")) stopped.push_back(s.value("id", 0u));
        const json* first = c.next ? playOf(sounds, c.next) : nullptr;
        if (c.next) {
            ASSERT_NE(first, nullptr) << events.dump();
            EXPECT_TRUE(first->value("voice", false));
            EXPECT_EQ(std::count(stopped.begin(), stopped.end(), first->value("id", 0u)), 0)
                << "the new screen's first voice is not cut by the change";
        }
        // The greeting's id is the first sound's of the run; its stop is at the tap.
        const auto stopsAtTap = ofKind(events, "sound", "stop");
        ASSERT_FALSE(stopsAtTap.empty()) << events.dump();
        EXPECT_NEAR(stopsAtTap.front().value("t", 0.0), tapped, kFrame + 1e-6);
        // And the music comes back 0.3 s after it, or stays down under the next voice.
        const auto steps = ofKind(events, "music", "volume");
        if (c.next) {
            for (const auto& step : steps)
                EXPECT_GT(step.value("t", 0.0), tapped + kMusicReturn + kFrame) << "it stays down from voice to voice";
        } else {
            ASSERT_EQ(steps.size(), 1u) << events.dump();
            EXPECT_EQ(steps[0].value("volume", 0.0), 1.0);
            EXPECT_NEAR(steps[0].value("t", 0.0), tapped + kMusicReturn, kFrame + 1e-6);
        }
    }
}

TEST(SoundMixing, TheFindMePhraseStopsTheGreetingBeforeItSpeaksSoTwoVoicesNeverOverlap) {
    StubbedVoices voices(5.0, 2.0);
    GameSession game(voices.args(false));
    game.send("wait 1");
    const json menu = game.dump();
    const auto before = ofKind(game.trace(), "sound");
    const json* greeting = playOf(before, kGreeting);
    ASSERT_NE(greeting, nullptr);
    const json* button = findItem(menu, kFindMe);
    ASSERT_NE(button, nullptr);
    game.send("tap " + centreOf(*button) + "\nframes 1");
    const json events = game.trace();
    ASSERT_EQ(game.finish().exitCode, 0);
    const auto sounds = ofKind(events, "sound");
    size_t stopAt = sounds.size(), playAt = sounds.size();
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (sounds[i].value("op", "") == "stop" && sounds[i].value("id", 0u) == greeting->value("id", 0u))
            stopAt = std::min(stopAt, i);
        if (sounds[i].value("op", "") == "play" && sounds[i].value("voice", false)) playAt = std::min(playAt, i);
    }
    ASSERT_LT(playAt, sounds.size()) << events.dump();
    EXPECT_LT(stopAt, playAt) << events.dump();
}
