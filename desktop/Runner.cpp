/*
 * Turns a command line into one run of the game and an exit status. runDesktop checks the options
 * and reads a script file before SDL is touched, then installs StopSignals and gives the run to a
 * Session. Its start brings up SDL, the engine's services, a renderer and the application, and
 * runScript or runWindow then drives it until finished() holds. Both loops advance the game
 * through frame(), and touches from SDL events and script commands meet in touch(). The engine's
 * services are shared by the whole process, so the Session's destructor takes them down again in a
 * set order.
 */
#include "desktop/Runner.h"

#include "desktop/Dump.h"
#include "desktop/Options.h"
#include "desktop/Script.h"
#include "desktop/StopSignals.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/render/FontCache.h"
#include "engine/render/ImageApi.h"
#include "engine/scene/Scene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "engine/services/SettingsStore.h"
#include "platform_services/DesktopHost.h"
#include "platform_services/game_services.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace lettrova {

namespace {

constexpr int kRan = 0;
constexpr int kCouldNotStart = 1;
constexpr int kUsageError = 2;
constexpr int kEndedBySignal = 128; // plus the signal's number, as a shell reports it

void complain(const std::string& message) { std::fprintf(stderr, "lettrova: %s\n", message.c_str()); }

// One line of JSON on standard output; the only thing that ever goes there.
void emit(const nlohmann::json& line) {
    // An indent of -1 keeps the JSON on one line, and newlines inside strings are escaped, so a
    // reader can take each line as one reply. The replace handler puts a substitute character
    // where a string is not valid UTF-8; the default would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Standard output to a pipe is buffered in blocks, so without this a driving program could
    // wait for a reply that is still held here.
    std::fflush(stdout);
}

// Where the commands come from: a file, parsed whole before the game starts
// (so a bad line stops it before anything ran), or standard input, a line at
// a time as a driving program writes them.
class ScriptSource {
public:
    // Gives no source and fills error when a file cannot be read or parsed. For "-" nothing is
    // read yet, so mistakes there only come to light in next().
    static std::optional<ScriptSource> open(const std::string& name, std::string& error) {
        ScriptSource source;
        if (name == "-") {
            source.interactive_ = true;
            return source;
        }
        std::error_code ec;
        std::ifstream in;
        // Opening a directory for reading can succeed on Linux and fail only at the read, so
        // directories are kept out here and the stream stays closed.
        if (!std::filesystem::is_directory(name, ec)) in.open(name, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        // A stream that was never opened still tests as good, hence the separate is_open(). An
        // empty file passes: copying nothing sets the fail bit on text, not on in.
        if (!in.is_open() || !in || in.bad()) {
            error = "cannot read the script '" + name + "'";
            return std::nullopt;
        }
        Script script = parseScript(text.str());
        if (!script.error.empty()) {
            error = name + ", " + script.error;
            return std::nullopt;
        }
        source.commands_ = std::move(script.commands);
        return source;
    }

    // The next command; none at the end. A malformed line fills error.
    std::optional<Command> next(std::string& error) {
        if (!interactive_) {
            // File commands were all checked by open(), so this branch never sets error.
            if (at_ >= commands_.size()) return std::nullopt;
            return commands_[at_++];
        }
        std::string line;
        // Blocks until a line arrives. A read broken off by a stop signal looks like the end of
        // input here; runDesktop tells the two apart by asking StopSignals.
        while (std::getline(std::cin, line)) {
            // Blank and comment lines are counted too, so the number in a message matches the line
            // the writer sent, starting from 1.
            ParsedLine parsed = parseLine(line, ++lineNumber_);
            if (!parsed.error.empty()) {
                error = "standard input, " + parsed.error;
                return std::nullopt;
            }
            if (parsed.command) return parsed.command;
        }
        return std::nullopt;
    }

private:
    bool interactive_ = false;
    std::vector<Command> commands_;
    std::size_t at_ = 0;
    int lineNumber_ = 0;
};

// One run of the game. Call start first and go on to runScript or runWindow only if it gave kRan,
// because frame() and the background calls use renderer_ and app_ without checking them. The
// destructor cleans up after a failed start as well. Copying is ruled out since two copies would
// each shut the same run down.
class Session {
public:
    explicit Session(DesktopOptions options) : options_(std::move(options)) {}
    ~Session() { shutDown(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int start(const ApplicationFactory& makeApplication);
    int runScript(ScriptSource& source);
    int runWindow();

private:
    // The size asked for on the command line, used for the director, for mouse and finger
    // positions and for script coordinates, so that they all agree.
    engine::Size winSize() const {
        return {static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)};
    }
    float frameInterval() const { return static_cast<float>(engine::Director::get().getAnimationInterval()); }
    // Tested between frames and between commands, so a frame that has begun is always completed
    // before the run stops.
    bool finished() const { return quit_ || engine::Director::get().hasEnded() || StopSignals::received() != 0; }

    void frame(float dt);
    void runFrames(long count);
    void pace();
    void pumpEvents();
    void handle(const SDL_Event& event);
    void touch(engine::TouchPhase phase, int id, engine::Vec2 location);
    // Gives -1 for a finger that holds no id when assign is false.
    int fingerId(SDL_FingerID finger, bool assign);
    void enterBackground();
    void enterForeground();
    void execute(const Command& command);
    void screenshot(const std::string& path);
    void shutDown();

    DesktopOptions options_;
    // Set once SDL_Init has been tried; shutDown does nothing without it and clears it, so the
    // teardown happens once.
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::Application> app_;
    bool quit_ = false;
    bool background_ = false;
    // True from a left press to its release or to the next move to the background; motion outside
    // that is not a touch.
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_; // SDL's finger ids to touch ids (the mouse is 0)
    // Performance counter reading at the end of the last pace(), or of start() before the first
    // one.
    Uint64 lastFrame_ = 0;
};

int Session::start(const ApplicationFactory& makeApplication) {
    const bool headless = options_.headless;
    if (headless) {
        // SDL reads these names when it starts its drivers, so they must be set before SDL_Init.
        // The final 1 overrides values the user's environment already has.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The mouse is one finger and touches are touches: no synthesised copies.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SIGTERM and SIGINT are ours (StopSignals): SDL's handlers would turn
    // them into a quit event that a headless run never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (!headless) subsystems |= SDL_INIT_AUDIO;
    bool started = SDL_Init(subsystems) == 0;
    if (!started && !headless) {
        // No sound device is no reason not to play.
        engine::logWarning("desktop", "cannot start with sound (%s); going on without", SDL_GetError());
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    sdlStarted_ = true; // SDL_Quit is due even after a partial start
    if (!started) {
        complain(std::string("cannot start SDL: ") + SDL_GetError());
        return kCouldNotStart;
    }

    // The services are set up before makeApplication is called, so the application finds them
    // ready while it is built and launched.
    engine::FileUtils::get().setContentRoot(options_.assets);
    if (options_.dataDir.empty()) {
        engine::logWarning("settings", "neither HOME nor XDG_DATA_HOME names a folder for the settings; they are kept in "
                                       "memory only (--data-dir names one)");
    } else {
        engine::SettingsStore::get().open(options_.dataDir);
    }
    engine::Device::setLanguageCode(options_.deviceLanguage);
    engine::Device::setModel(options_.deviceModel);
    engine::setStartupSeed(options_.seed);
    engine::AudioEngine::setBackend(options_.sound ? engine::AudioEngine::Backend::Mixer
                                                   : engine::AudioEngine::Backend::Silent);
    engine::setMessageBoxesShown(!headless);
    game_services::install_desktop_host({options_.tablet, options_.deviceModel, headless});

    // In a headless run window_ stays null, and that is what pace() and pumpEvents() go by to skip
    // waiting and event reading.
    if (headless) {
        renderer_ = engine::SdlRenderer::createHeadless(options_.windowWidth, options_.windowHeight);
    } else {
        window_ = SDL_CreateWindow("Lettrova", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                                   options_.windowHeight, SDL_WINDOW_SHOWN);
        if (!window_) {
            complain(std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)");
            return kCouldNotStart;
        }
        renderer_ = engine::SdlRenderer::createForWindow(window_);
    }
    if (!renderer_) {
        complain("cannot draw: no renderer");
        return kCouldNotStart;
    }
    engine::Director& director = engine::Director::get();
    director.setWinSize(winSize());
    // The director gets a plain pointer and the Session keeps ownership, so shutDown takes the
    // pointer back before it destroys the renderer.
    director.setRenderer(renderer_.get());
    director.setDrawsFrames(options_.drawEveryFrame);
    // Only a script command can ask for the trace, so it is switched on only when there is a
    // script.
    engine::Trace::get().setEnabled(options_.script.has_value());

    // An empty factory is treated like one that gives no application; calling it would throw.
    app_ = makeApplication ? makeApplication() : nullptr;
    if (!app_ || !app_->applicationDidFinishLaunching()) {
        complain("the game did not start");
        return kCouldNotStart;
    }
    // Starts the clock for the first pace(), so the time spent launching is not charged to the
    // first frame.
    lastFrame_ = SDL_GetPerformanceCounter();
    return kRan;
}

// One step of the game by dt seconds. Host events and input are handled before mainLoop, so the
// update sees what arrived up to this frame.
void Session::frame(float dt) {
    game_services::poll_host_events();
    pumpEvents();
    engine::Director& director = engine::Director::get();
    // A paused director draws nothing: keep showing the last frame. Headless
    // runs drawing on demand skip it too, and draw for a screenshot.
    const bool draws = director.drawsFrames() && !director.isPaused() && !director.hasEnded();
    // The decision is taken once, before mainLoop, because the update may itself pause or end the
    // director. Clear and present therefore stay paired within a frame.
    if (draws) renderer_->clear();
    director.mainLoop(dt);
    if (draws) renderer_->present();
}

// Uses the game's fixed interval instead of measured time, so a script advances the game by the
// same amounts however fast the machine is. At 60 frames a second, 90 frames are 1.5 seconds of
// game time. Stops early once the run is finished.
void Session::runFrames(long count) {
    const float dt = frameInterval();
    for (long i = 0; i < count && !finished(); ++i) {
        frame(dt);
        pace();
    }
}

// In a window, frames come at the game's pace: vsync usually waits in
// present already, and where it does not (a software renderer) this does.
void Session::pace() {
    if (!window_) return;
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double interval = engine::Director::get().getAnimationInterval();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
    // SDL_Delay takes whole milliseconds, so less than one left is not worth a call. With an
    // interval of 16.67 ms and 10 ms spent, the 6.67 ms left become a delay of 6.
    if (spent + 0.001 < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    // Read after the delay, so each interval starts where the last one really ended and a late
    // frame is not made up for by shorter ones.
    lastFrame_ = SDL_GetPerformanceCounter();
}

void Session::pumpEvents() {
    if (!window_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void Session::touch(engine::TouchPhase phase, int id, engine::Vec2 location) {
    engine::Director::get().getTouchDispatcher().dispatch(phase, {engine::TouchPoint{id, location}});
}

// A finger already known keeps its id whatever assign says. A new one gets the lowest free id from
// 1 up: with 1 and 3 held it gets 2. Id 0 is never given out here, as it belongs to the mouse.
int Session::fingerId(SDL_FingerID finger, bool assign) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!assign) return -1;
    int id = 1; // the lowest id no finger holds
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void Session::handle(const SDL_Event& event) {
    const engine::Size win = winSize();
    // SDL measures y down from the top and the game up from the bottom: in a window 800 high, a
    // mouse y of 100 becomes 700. Finger positions come as fractions of the window, so (0.25,
    // 0.25) in 1280 by 800 becomes (320, 600).
    auto mouseAt = [&](int x, int y) { return engine::Vec2(static_cast<float>(x), win.height - static_cast<float>(y)); };
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) { return engine::Vec2(f.x * win.width, (1.0f - f.y) * win.height); };
    using engine::TouchPhase;
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        touch(TouchPhase::Began, 0, mouseAt(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        touch(TouchPhase::Moved, 0, mouseAt(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        // Without a press on record there is no touch to end, for instance when going to the
        // background cancelled it while the button was held.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        touch(TouchPhase::Ended, 0, mouseAt(event.button.x, event.button.y));
        break;
    case SDL_FINGERDOWN:
        touch(TouchPhase::Began, fingerId(event.tfinger.fingerId, true), fingerAt(event.tfinger));
        break;
    case SDL_FINGERMOTION:
        // A finger whose touch was cancelled by going to the background has no id any more, so the
        // rest of its movement is dropped until it is put down again.
        if (const int id = fingerId(event.tfinger.fingerId, false); id >= 0) {
            touch(TouchPhase::Moved, id, fingerAt(event.tfinger));
        }
        break;
    case SDL_FINGERUP:
        if (const int id = fingerId(event.tfinger.fingerId, false); id >= 0) {
            // The id was copied out above, as erasing the entry frees it for the next finger.
            fingers_.erase(event.tfinger.fingerId);
            touch(TouchPhase::Ended, id, fingerAt(event.tfinger));
        }
        break;
    case SDL_KEYDOWN:
        // A held key sends repeats; only the first press counts, so holding it does not go back
        // several times.
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
             event.key.keysym.sym == SDLK_AC_BACK)) {
            engine::Director::get().getTouchDispatcher().dispatchBackKey();
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Minimising can bring both of these events, and coming back both of those below. The
            // flag lets only the first of each pair through, so the application is told once.
            if (!background_) enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (background_) enterForeground();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void Session::enterBackground() {
    background_ = true;
    mouseDown_ = false;
    // With the button and the fingers forgotten, later motions and releases of these touches are
    // ignored instead of reaching touches already cancelled.
    fingers_.clear();
    engine::Director::get().getTouchDispatcher().cancelAllTouches();
    app_->applicationDidEnterBackground();
    // Comes after the application's callback so that settings it changes there are written too.
    engine::SettingsStore::get().flush();
}

void Session::enterForeground() {
    background_ = false;
    app_->applicationWillEnterForeground();
}

// Unlike runFrames, passes on the time that really went by since the last frame began, so the game
// keeps to the clock when frames are slow.
int Session::runWindow() {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    while (!finished()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - previous) / frequency;
        previous = now;
        frame(static_cast<float>(dt)); // the director clamps a long stop
        pace();
        // Frames go on in the background, at most about 20 a second, because pumpEvents must still
        // see the event that brings the window back.
        if (background_) SDL_Delay(50); // hidden: no need to spin
    }
    return kRan;
}

int Session::runScript(ScriptSource& source) {
    while (!finished()) {
        std::string error;
        const std::optional<Command> command = source.next(error);
        // next() gives no command both for a bad line and at the end, so the error has to be
        // looked at first. From standard input, the commands before the bad line have already been
        // carried out.
        if (!error.empty()) {
            complain(error);
            return kUsageError;
        }
        if (!command) break; // the end of the script quits
        execute(*command);
    }
    return kRan;
}

void Session::execute(const Command& c) {
    using engine::TouchPhase;
    const engine::Size win = winSize();
    // Worked out for every command, though only the touch commands use it. Script positions are
    // taken as the game's own, so y is not flipped as it is for the mouse.
    const engine::Vec2 at(c.x.resolve(win), c.y.resolve(win));
    engine::TouchDispatcher& touches = engine::Director::get().getTouchDispatcher();
    switch (c.kind) {
    case CommandKind::Wait: {
        // Whole frames until at least that much game time has passed.
        const double frames = std::ceil(c.seconds / static_cast<double>(frameInterval()) - 1e-6);
        // Taking 1e-6 off before rounding up stops a rounding error from costing a frame:
        // 30.0000001 gives 30, while 30.2 gives 31. The clamp comes before the cast because
        // converting a double too large for a long is undefined.
        runFrames(static_cast<long>(std::clamp(frames, 0.0, static_cast<double>(kMaxFrames))));
        break;
    }
    case CommandKind::Frames: runFrames(c.frames); break;
    // Scripts name their touch ids directly, without going through fingers_. Id 0 is the one that
    // the mouse and `tap` use.
    case CommandKind::Down: touch(TouchPhase::Began, c.finger, at); break;
    case CommandKind::Move: touch(TouchPhase::Moved, c.finger, at); break;
    case CommandKind::Up: touch(TouchPhase::Ended, c.finger, at); break;
    case CommandKind::Cancel: touch(TouchPhase::Cancelled, c.finger, at); break;
    case CommandKind::Tap:
        touch(TouchPhase::Began, 0, at);
        // The frame in between lets the game update once with the touch down, so a tap also moves
        // game time on by one frame. If the run ends in that frame, no release is sent.
        runFrames(1);
        if (!finished()) touch(TouchPhase::Ended, 0, at);
        break;
    case CommandKind::Back: touches.dispatchBackKey(); break;
    case CommandKind::Background: enterBackground(); break;
    case CommandKind::Foreground: enterForeground(); break;
    case CommandKind::Answer: game_services::set_yes_no_dialog_result(c.answer); break;
    case CommandKind::Dump: {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        // Without a running scene the line still comes, with null as its value, so a driving
        // program always gets its reply.
        emit({{"dump", scene ? dumpTree(*scene) : nlohmann::json()}});
        break;
    }
    case CommandKind::Trace: emit({{"trace", engine::Trace::get().take()}}); break;
    case CommandKind::Store: emit({{"store", engine::SettingsStore::get().snapshot()}}); break;
    case CommandKind::Screenshot: screenshot(c.path); break;
    case CommandKind::Quit: quit_ = true; break;
    }
}

// Draws the scene as it stands now (no update) and writes it out, so the file
// shows what the screen shows, input since the last frame included.
void Session::screenshot(const std::string& path) {
    renderer_->clear();
    // Called on the director directly, so a picture can be had where frame() would not draw: while
    // paused, or when drawing only on demand.
    engine::Director::get().drawFrame();
    // Must come before present, after which SDL no longer guarantees what the back buffer holds.
    renderer_->saveScreenshot(path);
    renderer_->present();
}

// Runs from the destructor, also after a start that failed halfway, so app_, renderer_ and window_
// may each still be null here.
void Session::shutDown() {
    if (!sdlStarted_) return;
    sdlStarted_ = false;
    // Done first, before any of the services are taken apart.
    engine::SettingsStore::get().flush();
    if (const engine::TextureCache* cache = engine::TextureCache::existing()) {
        engine::logInfo("render", "decoded pictures held at most %.1f MiB (their budget is %zu MiB)",
                        static_cast<double>(cache->peakHeldBytes()) / (1 << 20), cache->budget() >> 20);
    }
    engine::Director::purge();
    app_.reset();
    engine::TextureCache::releaseInstance();
    engine::FontCache::releaseInstance();
    engine::Director::get().setRenderer(nullptr);
    // The texture and font caches are released before this, while the renderer their contents may
    // depend on still exists. The window goes after the renderer that draws into it, and SDL
    // itself last.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    engine::AudioEngine::end();
    game_services::set_host(nullptr);
    // Forget this run, so a later run in the same process starts clean.
    engine::SettingsStore::releaseInstance();
    engine::FileUtils::releaseInstance();
    engine::Trace::get().setEnabled(false);
    engine::Trace::get().take();
    engine::setStartupSeed(std::nullopt);
    if (engine::ImageApi::loaded() && engine::ImageApi::get()) engine::ImageApi::get()->quit();
    SDL_Quit();
}

} // namespace

int runDesktop(int argc, char** argv, const ApplicationFactory& makeApplication) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    const OptionsResult parsed = parseOptions(args);
    // Everything from here to the opening of the script fails with a message and kUsageError
    // before SDL starts, so a wrong command line never opens a window.
    if (!parsed.error.empty()) {
        complain(parsed.error);
        std::fprintf(stderr, "Try 'lettrova --help'.\n");
        return kUsageError;
    }
    const DesktopOptions& options = parsed.options;
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return kRan;
    }
    // With an error code passed in, a folder that is missing or cannot be examined gives false
    // instead of an exception.
    if (std::error_code ec; !std::filesystem::is_directory(options.assets, ec)) {
        complain("the assets folder '" + options.assets + "' does not exist (see --assets)");
        return kUsageError;
    }
    std::optional<ScriptSource> script;
    if (options.script) {
        std::string error;
        script = ScriptSource::open(*options.script, error);
        if (!script) {
            complain(error);
            return kUsageError;
        }
    }

    // Declared before the session and so destroyed after it: the handlers are still in place while
    // the session flushes settings and shuts down, and a second signal can end a shutdown that
    // hangs.
    StopSignals signals;
    Session session(options);
    if (const int status = session.start(makeApplication); status != kRan) return status;
    const int status = script ? session.runScript(*script) : session.runWindow();
    // Looked at before status is used, since a script whose read was interrupted comes back as
    // kRan, just like one that reached its end.
    if (const int signal = StopSignals::received()) {
        // Ended in order like quit; the status still says which signal it was.
        engine::logInfo("desktop", "%s received; the run ended as quit ends it", signal == SIGINT ? "SIGINT" : "SIGTERM");
        // SIGINT is 2 and gives 130; SIGTERM is 15 and gives 143.
        return kEndedBySignal + signal;
    }
    return status;
}

} // namespace lettrova
