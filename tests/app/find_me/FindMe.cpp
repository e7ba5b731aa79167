#include "FindMe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace findme {

namespace {

constexpr int kFindMeButton = 5;
constexpr const char* kPromptFolder = "sound/minigames/findAlphabet/";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const json* labelIn(const json& node) {
    return findNode(node, [](const json& n) { return n.value("type", "") == "Label"; });
}

// The Find Me button's tap point on a window, read once from a menu's dump.
std::string findMeTapPoint(const std::vector<std::string>& args) {
    static std::map<std::vector<std::string>, std::string> known;
    std::vector<std::string> window;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--window" || args[i] == "--device") window.insert(window.end(), {args[i], args[i + 1]});
    }
    if (auto it = known.find(window); it != known.end()) return it->second;
    TempDir data;
    std::vector<std::string> menuArgs = window;
    menuArgs.insert(menuArgs.end(), {"--data-dir", data.path().string()});
    GameSession game(menuArgs);
    game.send("wait 0.6");
    const json menu = game.dump();
    game.finish();
    const json* button = findItem(menu, kFindMeButton);
    if (!button) {
        ADD_FAILURE() << "no Find Me button in the menu";
        return "";
    }
    return known[window] = centreOf(*button);
}

} // namespace

std::vector<std::string> Layout::args() const {
    std::ostringstream window;
    window << static_cast<int>(W) << "x" << static_cast<int>(H);
    return {"--window", window.str(), "--device", tablet ? "tablet" : "phone"};
}

// --- a dump

std::optional<Game> Game::of(const json& dump) {
    if (!dump.is_object() || dump.value("children", json::array()).empty()) return std::nullopt;
    Game game;
    game.layer = dump["children"][0];
    game.type = game.layer.value("type", "");
    if (game.type.rfind("ZuFindAlphabet", 0) != 0) return std::nullopt;
    std::vector<json> labels;
    for (const json& child : game.layer.value("children", json::array())) {
        const std::string type = child.value("type", "");
        const std::string image = child.value("image", "");
        if (type == "Menu") {
            for (const json& item : child["children"]) {
                const int tag = item.value("tag", -1);
                if (tag == kHomeTag) game.home = item;
                else if (tag == kRestartTag) game.restart = item;
                else if (tag >= 0) game.apples[tag] = item;
            }
        } else if (type == "SkeletonNode") {
            game.monkey = child;
            game.skeletons.push_back(child);
        } else if (type == "Label") {
            labels.push_back(child);
        } else if (endsWith(image, "/string.png")) {
            game.strings.push_back(child);
        } else if (endsWith(image, "/background.jpg")) {
            game.background = child;
        } else if (endsWith(image, "/score_bg.png")) {
            game.board = child;
        } else if (findNode(child, [](const json& n) {
                       return n.value("image", "") == "textures/findAlphabet/letter_bg.png";
                   })) {
            game.card = child;
            if (const json* letter = labelIn(child)) game.cardLetter = *letter;
        }
    }
    // The caption first, then the number.
    if (labels.size() >= 2) {
        game.scoreCaption = labels[0];
        game.scoreLabel = labels[1];
    }
    return game;
}

std::string Game::letterOf(int tag) const {
    const auto it = apples.find(tag);
    if (it == apples.end()) return "";
    const json* label = labelIn(it->second);
    return label ? label->value("text", "") : "";
}

int Game::targetTag() const {
    const std::string letter = cardLetter.is_object() ? cardLetter.value("text", "") : "";
    for (const auto& [tag, apple] : apples) {
        if (letterOf(tag) == letter) return tag;
    }
    return -1;
}

std::string Game::tapOn(int tag) const {
    const auto it = apples.find(tag);
    if (it == apples.end()) {
        ADD_FAILURE() << "no apple " << tag;
        return "0 0";
    }
    return centreOf(it->second);
}

// --- a trace

std::vector<Sound> sounds(const json& events) {
    std::vector<Sound> found;
    if (!events.is_array()) return found;
    for (const json& e : events) {
        if (e.value("kind", "") != "sound") continue;
        std::string path = e.value("path", "");
        if (endsWith(path, ".ogg")) path.resize(path.size() - 4);
        found.push_back({e.value("t", 0.0), e.value("op", ""), path, e.value("loop", false), e.value("id", 0)});
    }
    return found;
}

bool isCharacterSound(const std::string& path) {
    const std::string folder(kPromptFolder);
    return path.rfind(folder, 0) == 0 && path.find('/', folder.size()) != std::string::npos;
}

std::vector<Sound> played(const json& events) {
    std::vector<Sound> plays;
    for (const Sound& s : sounds(events)) {
        if (s.op == "play") plays.push_back(s);
    }
    return plays;
}

std::vector<SkeletonStep> skeletonSteps(const json& events) {
    std::vector<SkeletonStep> steps;
    if (!events.is_array()) return steps;
    for (const json& e : events) {
        if (e.value("kind", "") != "skeleton") continue;
        const std::string op = e.value("op", "");
        steps.push_back({e.value("t", 0.0), op, op == "event" ? e.value("event", "") : e.value("animation", "")});
    }
    return steps;
}

double sceneTime(const json& events, const std::string& type, int nth) {
    if (!events.is_array()) return -1;
    for (const json& e : events) {
        if (e.value("kind", "") == "scene" && e.value("scene", "") == type && nth-- == 0) return e.value("t", 0.0);
    }
    return -1;
}

std::vector<std::string> logLines(const json& events, const std::string& module) {
    std::vector<std::string> lines;
    if (!events.is_array()) return lines;
    for (const json& e : events) {
        if (e.value("kind", "") == "log" && e.value("module", "") == module) lines.push_back(e.value("message", ""));
    }
    return lines;
}

std::string letterSound(const Language& l, const std::string& upper) {
    return std::string("sound/") + l.name + " Audio/Alphabets Pro Audio/Alphabet Audio/" + upper + "_" + l.code;
}

std::string promptSound(const Language& l, const std::string& phrase) {
    return std::string(kPromptFolder) + l.code + "-" + phrase;
}

std::string promptPhraseAt(const json& events, double t) {
    for (const Sound& s : played(events)) {
        if (std::fabs(s.t - t) > 1.5 * kFrame || s.path.rfind(kPromptFolder, 0) != 0) continue;
        const std::string file = s.path.substr(std::string(kPromptFolder).size());
        const auto dash = file.find('-');
        if (dash != std::string::npos && file.find('/') == std::string::npos) return file.substr(dash + 1);
    }
    return "";
}

double phraseSeconds(const std::string& phrase, const std::string& code) {
    // phrase: en, fr, es, pt
    static const std::map<std::string, std::map<std::string, double>> table = {
        {"dont_forget_we_need", {{"en", 2.0}, {"fr", 2.0}, {"es", 2.0}, {"pt", 3.0}}},
        {"find", {{"en", 1.0}, {"fr", 1.0}, {"es", 1.0}, {"pt", 1.0}}},
        {"which_one_is_letter", {{"en", 2.0}, {"fr", 1.0}, {"es", 2.0}, {"pt", 2.0}}},
    };
    return table.at(phrase).at(code);
}

// --- runs

std::vector<std::string> options(const TempDir& data, const Language& l, const Layout& g, long seed,
                                 const std::vector<std::string>& more) {
    std::vector<std::string> args = g.args();
    args.insert(args.end(),
                {"--data-dir", data.path().string(), "--device-language", l.code, "--seed", std::to_string(seed)});
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

json openFromMenu(GameSession& game) {
    game.send("wait 0.6");
    const json menu = game.dump();
    const json* button = findItem(menu, kFindMeButton);
    if (!button) {
        ADD_FAILURE() << "no Find Me button in the menu";
        return json::array();
    }
    game.trace();
    game.send("tap " + centreOf(*button) + "\nframes 1");
    return game.trace();
}

// --- a round

std::vector<std::string> Round::prepared(const TempDir& dir, const json& settings, std::vector<std::string> args) {
    if (!settings.is_null()) writeSettings(dir, settings);
    return args;
}

Round::Round(const Language& l, const Layout& g, long seed, const json& settings, const std::vector<std::string>& more)
    : session_(prepared(data, settings, options(data, l, g, seed, more))) {
    opened_ = openFromMenu(session_);
    for (const json& e : opened_) history_.push_back(e);
    start_ = -1;
    for (const json& e : opened_) {
        if (e.value("kind", "") == "scene") start_ = e.value("t", 0.0);
    }
    EXPECT_GE(start_, 0) << "no game came from the menu";
    // The tap's release started the game; one frame ran after it.
    now_ = start_ + kFrame;
}

void Round::advanceTo(double t) {
    const auto frames = static_cast<long>(std::ceil((t - now_) / kFrame - 1e-6));
    if (frames <= 0) return;
    session_.send("frames " + std::to_string(frames));
    now_ += static_cast<double>(frames) * kFrame;
}

void Round::tap(const std::string& point) {
    session_.send("tap " + point);
    now_ += kFrame;
}

json Round::trace() {
    json events = session_.trace();
    if (events.is_array()) {
        for (const json& e : events) history_.push_back(e);
    }
    return events;
}

Game Round::game() {
    const auto game = Game::of(dump());
    if (!game) {
        ADD_FAILURE() << "no Find Me game runs";
        return Game{};
    }
    return *game;
}

double Round::until(const std::string& skeletonStep, double since, double limit) {
    if (since < 0) since = start_;
    const double end = now_ + limit;
    trace();
    while (true) {
        for (const SkeletonStep& s : skeletonSteps(history_)) {
            if (s.name == skeletonStep && s.t > since) return s.t;
        }
        if (now_ >= end) break;
        wait(0.1);
        trace();
    }
    ADD_FAILURE() << "no " << skeletonStep << " within " << limit << " s";
    return -1;
}

double Round::promptLetterTime(const Language& l, const std::string& upper) const {
    for (const Sound& s : played(history_)) {
        if (s.t > start_ && s.path == letterSound(l, upper)) return s.t;
    }
    return -1;
}

std::optional<long> seedWhere(const std::vector<std::string>& args, double waitSeconds,
                              const std::function<bool(const Scanned&)>& wanted, const json& settings, long limit) {
    const std::string tap = findMeTapPoint(args);
    std::ostringstream script;
    script << "wait 0.6\ntrace\ntap " << tap << "\nwait " << waitSeconds << "\ndump\ntrace\n";
    for (long seed = 1; seed <= limit; ++seed) {
        // Every run starts from the same settings.
        TempDir data;
        if (!settings.is_null()) writeSettings(data, settings);
        std::vector<std::string> seeded = args;
        seeded.insert(seeded.end(), {"--data-dir", data.path().string(), "--seed", std::to_string(seed)});
        const GameRun run = runGame(seeded, script.str());
        if (run.exitCode != 0) {
            ADD_FAILURE() << "seed " << seed << " ended with " << run.exitCode << "\n" << run.stderrText;
            return std::nullopt;
        }
        if (wanted({run.nth("dump"), run.nth("trace", 1)})) return seed;
    }
    ADD_FAILURE() << "no seed up to " << limit << " gives the round wanted";
    return std::nullopt;
}

std::vector<json> picturesOf(const json& layer, const std::string& end) {
    std::vector<json> found;
    for (const json& child : layer.value("children", json::array())) {
        if (endsWith(child.value("image", ""), end)) found.push_back(child);
    }
    return found;
}

std::optional<long> characterSeedWhere(const std::string& type, const Language& l, const Layout& g,
                                       double waitSeconds,
                                       const std::function<bool(const Game&, const json& events)>& wanted,
                                       const json& settings) {
    std::vector<std::string> args = g.args();
    args.insert(args.end(), {"--device-language", l.code});
    return seedWhere(
        args, waitSeconds,
        [&](const Scanned& s) {
            const auto game = Game::of(s.dump);
            return game && game->type == type && wanted(*game, s.events);
        },
        settings);
}

std::optional<long> monkeySeedWhere(const Language& l, const Layout& g, double waitSeconds,
                                    const std::function<bool(const Game&, const json& events)>& wanted,
                                    const json& settings) {
    return characterSeedWhere(kMonkey, l, g, waitSeconds, wanted, settings);
}

} // namespace findme
