#include "engine/director/Director.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Longest frame time handed to the scene; a debugger stop or a stalled window
// would otherwise make every animation jump to its end.
constexpr float kMaxFrameTime = 0.1f;
constexpr Size kDefaultWinSize{1280, 800};
// How long after a scene change new touches go to nobody: longer than the
// gap between the two taps of a double tap, shorter than anyone takes to
// see the new screen and reach for it.
constexpr double kSceneChangeTouchHoldSeconds = 0.3;
} // namespace

struct Director::State {
    // Declared first so they outlive the scenes below.
    Scheduler scheduler;
    TouchDispatcher touch;
    SceneContext context{&scheduler, &touch};

    Ref<Scene> running;
    std::vector<Ref<Scene>> retired;  // replaced scenes, freed after the frame
    double interval = 1.0 / 60.0;
    bool displayStats = false;
    bool paused = false;
    bool ended = false;
    double total = 0;
    unsigned long frames = 0;
    std::function<void()> beforePurge;
    bool drawsFrames = true;
};

namespace {

// Takes a scene out of play: its nodes stop, but it stays allocated until
// its handle goes.
void retire(Scene& scene) {
    if (scene.isRunning()) scene.onExit();
    scene.cleanup();
}

} // namespace

Director& Director::get() {
    static Director director;
    return director;
}

Director::Director() : state_(std::make_unique<State>()) {
    Trace::get().setClock([this] { return totalTime(); });
}

Director::~Director() {
    // Scenes leave play while the director is still whole: their nodes talk to
    // the scheduler and the touch dispatcher on the way out.
    if (state_->running) retire(*state_->running);
    state_->retired.clear();
    state_->running.reset();
}

void Director::purge() {
    Director& d = get();
    if (auto hook = std::move(d.state_->beforePurge)) hook();
    if (d.state_->running) retire(*d.state_->running);
    // Free the old state only once a fresh one is in place, so anything the
    // old nodes ask of the director on their way out finds a whole one.
    std::unique_ptr<State> old = std::exchange(d.state_, std::make_unique<State>());
    old->retired.clear();
    old->running.reset();
    // The screen starts over with the director.
    Screen::get().setRenderer(nullptr);
    Screen::get().setSize(kDefaultWinSize);
}

// --- scenes

void Director::runWithScene(Ref<Scene> scene) {
    if (!scene) {
        logWarning("director", "runWithScene: no scene given");
        return;
    }
    if (state_->running) {
        replaceScene(std::move(scene));
        return;
    }
    state_->running = scene;
    scene->enter(&state_->context);
    Trace::get().record("scene", {{"op", "run"}, {"scene", scene->screenName()}});
}

void Director::replaceScene(Ref<Scene> scene) {
    if (!scene) {
        logWarning("director", "replaceScene: no scene given");
        return;
    }
    if (!state_->running) {
        runWithScene(std::move(scene));
        return;
    }
    if (scene == state_->running) return;
    // No touch of the old screen reaches the new one.
    state_->touch.dropTouchesInProgress();
    state_->touch.holdNewTouches(kSceneChangeTouchHoldSeconds);
    Ref<Scene> old = std::move(state_->running);
    state_->running.reset();
    // What the old screen still plays stops with it; the sounds of the change itself go on.
    AudioEngine::get().leaveScreen();
    // The old scene may be the caller's own (a button's callback): keep it
    // allocated until the frame is over.
    state_->retired.push_back(old);
    retire(*old);
    state_->running = scene;
    scene->enter(&state_->context);
    Trace::get().record("scene", {{"op", "replace"}, {"scene", scene->screenName()}});
}

Scene* Director::getRunningScene() const { return state_->running; }

// --- window and clock

void Director::setWinSize(Size points) {
    if (points.width <= 0 || points.height <= 0) {
        logWarning("director", "setWinSize: ignoring %gx%g", static_cast<double>(points.width),
            static_cast<double>(points.height));
        return;
    }
    Screen::get().setSize(points);
}

Size Director::getWinSize() const { return Screen::get().getSize(); }

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        logWarning("director", "setAnimationInterval: ignoring %g", seconds);
        return;
    }
    state_->interval = seconds;
}

double Director::getAnimationInterval() const { return state_->interval; }
void Director::setDisplayStats(bool on) { state_->displayStats = on; }
double Director::totalTime() const { return state_->total; }
unsigned long Director::frameCount() const { return state_->frames; }

// --- render loop

void Director::pause() { state_->paused = true; }
void Director::resume() { state_->paused = false; }
bool Director::isPaused() const { return state_->paused; }
void Director::end() { state_->ended = true; }
bool Director::hasEnded() const { return state_->ended; }
void Director::setBeforePurgeHook(std::function<void()> hook) { state_->beforePurge = std::move(hook); }

void Director::mainLoop(float dt) {
    State& s = *state_;
    if (!s.paused && !s.ended) {
        dt = std::clamp(dt, 0.0f, kMaxFrameTime);
        s.total += dt;
        ++s.frames;
        s.touch.advance(dt);
        AudioEngine::get().update(dt);
        s.scheduler.tick(dt);
        // A callback may have replaced the scene: draw whatever runs now.
        if (s.drawsFrames) drawFrame();
    }
    // Scenes replaced during this frame, or by input before it, go now, and
    // with them the decoded pictures nothing else shows.
    if (s.retired.empty()) return;
    auto retired = std::move(s.retired);
    s.retired.clear();
    retired.clear();
    if (TextureCache* cache = TextureCache::existing()) cache->removeUnusedTextures();
}

void Director::drawFrame() {
    Renderer* renderer = Screen::get().getRenderer();
    if (renderer && state_->running) state_->running->visit(*renderer, Affine::identity());
}

void Director::setDrawsFrames(bool on) { state_->drawsFrames = on; }
bool Director::drawsFrames() const { return state_->drawsFrames; }
void Director::setRenderer(Renderer* renderer) { Screen::get().setRenderer(renderer); }
Renderer* Director::getRenderer() const { return Screen::get().getRenderer(); }
Scheduler& Director::getScheduler() { return state_->scheduler; }
TouchDispatcher& Director::getTouchDispatcher() { return state_->touch; }

} // namespace engine
