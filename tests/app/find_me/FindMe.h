#pragma once
// Find Me as the program shows it: reached from the menu's button (its tap
// point read from the menu's dump), a round found by scanning seeds, the
// monkey's layout in the quantities it is described in, and the sounds and
// skeleton events of a trace with their times.
#include "tests/app/support/GameRun.h"
#include "tests/app/support/GameSession.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace findme {

using nlohmann::json;

constexpr double kFrame = 1.0 / 60;
// Times of one frame differ by the clock's rounding at most.
constexpr double kSameTime = 1e-4;
constexpr int kHomeTag = 1000, kRestartTag = 1001;
constexpr const char* kMonkey = "ZuFindAlphabetMonkey";
constexpr const char* kChameleon = "ZuFindAlphabetChameleon";
constexpr const char* kFish = "ZuFindAlphabetFish";
constexpr const char* kFrog = "ZuFindAlphabetFrog";
constexpr const char* kKangaroo = "ZuFindAlphabetKangaroo";

// The window, the device and the monkey's layout, by the layout's own names.
struct Layout {
    float W = 1280, H = 800;
    bool tablet = true;

    static constexpr float kAnswerX[5] = {0.10f, 0.23f, 0.37f, 0.48f, 0.64f}; // of W
    static constexpr float kAnswerY = 0.70f;                                   // of H
    static constexpr float kGround = 0.1f;                                     // of H
    static constexpr float kTreeX = 0.85f, kTreeY = 0.6f;

    float answerX(int i) const { return kAnswerX[i] * W; }
    float answerY() const { return kAnswerY * H; }
    float ground() const { return kGround * H; }
    float buttonHeight() const { return (tablet ? 0.11f : 0.15f) * H; } // s x H
    float buttonInset() const { return tablet ? 1.0f : 0.75f; }         // k
    std::vector<std::string> args() const;                              // --window and --device
};

inline const Layout kTablet{1280, 800, true};
inline const Layout kPhone{960, 540, false};

// What a dump shows of a Find Me game.
struct Game {
    // Null unless a Find Me layer runs.
    static std::optional<Game> of(const json& dump);

    json layer;
    std::string type;             // the layer's class
    std::map<int, json> apples;   // answer items by tag
    json home, restart;           // or null
    std::vector<json> strings;    // in drawing order
    json card;                    // the letter card's node, or null
    json cardLetter;              // its label
    json monkey;                  // the last skeleton node drawn, or null
    std::vector<json> skeletons;  // every skeleton node of the layer, in drawing order
    json board, scoreCaption, scoreLabel;
    json background;

    // The letter an apple shows (its label's text).
    std::string letterOf(int tag) const;
    // The apple of the card's letter, or -1.
    int targetTag() const;
    // Where to tap an apple: the centre of its box.
    std::string tapOn(int tag) const;
};

// A sound event of a trace: op "play", "stop" or "stopAll".
struct Sound {
    double t;
    std::string op;
    std::string path; // without the ".ogg" the game never names
    bool loop;
    int id = 0; // of a play and a stop
};
std::vector<Sound> sounds(const json& events);
// A sound of a character's folder ("sound/minigames/findAlphabet/<folder>/..."), not speech.
bool isCharacterSound(const std::string& path);
std::vector<Sound> played(const json& events); // only the plays
// The skeleton's events, animations set and completions, as "op name" with its time.
struct SkeletonStep {
    double t;
    std::string op;   // "animation", "event" or "complete"
    std::string name; // the animation, or the event's name
};
std::vector<SkeletonStep> skeletonSteps(const json& events);
// When the running scene became a layer of that class; -1 when it did not.
double sceneTime(const json& events, const std::string& type, int nth = 0);
std::vector<std::string> logLines(const json& events, const std::string& module);

// The content language as the sound paths name it.
struct Language {
    const char* code;
    const char* name;
};
constexpr Language kEnglish{"en", "English"}, kFrench{"fr", "French"}, kSpanish{"es", "Spanish"},
    kPortuguese{"pt", "Portuguese"};
std::string letterSound(const Language& l, const std::string& upper);
std::string promptSound(const Language& l, const std::string& phrase);

// Options of a run: data directory, language, window and device, seed.
std::vector<std::string> options(const TempDir& data, const Language& l, const Layout& g, long seed,
                                 const std::vector<std::string>& more = {});

// Past the first menu's splash, a tap on its Find Me button (read from the
// dump) and one frame. Hands back the trace of that tap: the menu's phrase
// and the change of scene.
json openFromMenu(GameSession& game);

// The first seed from 1 up for which a run that opens Find Me and waits the
// given seconds shows what is wanted (its dump then, and the trace since the
// tap); nothing (a failure) within the limit. Each run has a fresh data
// directory with these settings; args name no data directory or seed.
struct Scanned {
    json dump;
    json events;
};
std::optional<long> seedWhere(const std::vector<std::string>& args, double waitSeconds,
                              const std::function<bool(const Scanned&)>& wanted, const json& settings = nullptr,
                              long limit = 300);
// The layer's own children that show a picture whose path ends so, in drawing order.
std::vector<json> picturesOf(const json& layer, const std::string& end);
// The same for a game of that class (kMonkey, kChameleon ...) in a language on a window.
std::optional<long> characterSeedWhere(const std::string& type, const Language& l, const Layout& g, double waitSeconds,
                                       const std::function<bool(const Game&, const json& events)>& wanted,
                                       const json& settings = nullptr);
// The same for a monkey game in a language on a window.
std::optional<long> monkeySeedWhere(const Language& l, const Layout& g, double waitSeconds,
                                    const std::function<bool(const Game&, const json& events)>& wanted,
                                    const json& settings = nullptr);

// One Find Me run in the program, opened from the menu, driven a command at
// a time. It keeps the game clock (whole frames) and every trace event read.
class Round {
public:
    Round(const Language& l, const Layout& g, long seed, const json& settings = nullptr,
          const std::vector<std::string>& more = {});

    // Seconds of game time since the run began, and when the game's scene came.
    double now() const { return now_; }
    double start() const { return start_; }
    // The trace of the tap on the menu's button.
    const json& opened() const { return opened_; }
    // Runs whole frames until at least t.
    void advanceTo(double t);
    void wait(double seconds) { advanceTo(now_ + seconds); }
    // A tap on a point ("x y"): one frame, then the release, at now().
    void tap(const std::string& point);
    void send(const std::string& command) { session_.send(command); }
    json dump() { return session_.dump(); }
    json store() { return session_.store(); }
    // The events since the last call; all of them are kept.
    json trace();
    const json& history() const { return history_; }
    // The game as it shows now (a failure when none runs).
    Game game();
    // Frames in steps until the skeleton fires that event (or sets that
    // animation) after the time since (the game's start when negative), at
    // most limit seconds more; its time, or -1.
    double until(const std::string& skeletonStep, double since = -1, double limit = 10);
    // The letter's recording that ends the prompt: its time, once it has played.
    double promptLetterTime(const Language& l, const std::string& upper) const;
    GameRun finish() { return session_.finish(); }

    TempDir data; // kept for a run after this one
private:
    static std::vector<std::string> prepared(const TempDir& data, const json& settings, std::vector<std::string> args);

    GameSession session_;
    json opened_;
    json history_ = json::array();
    double now_ = 0;
    double start_ = -1;
};

// From the start of a game, how long until the prompt's phrase: 3.1 s from
// the menu, 1.1 s for a game that follows another.
constexpr double kPromptFromMenu = 3.1, kPromptRestarted = 1.1;
// The phrase that opened a prompt at about that time, or empty.
std::string promptPhraseAt(const json& events, double t);
// How long after its phrase the letter follows, by phrase and language code.
double phraseSeconds(const std::string& phrase, const std::string& code);

} // namespace findme
