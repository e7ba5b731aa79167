#pragma once
// The director runs one scene at a time and drives the frame: input handed in
// by the host loop, scheduled callbacks and actions, drawing, then the release
// of a replaced scene once the frame's handling is over.
#include "engine/base/Ref.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <memory>

namespace engine {

class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director& get();
    // Runs the before-purge hook, frees the scenes and the director's state.
    static void purge();

    // --- scenes
    void runWithScene(Ref<Scene> scene);
    // Without transition; the old scene lives until the current frame ends.
    // Then the texture cache lets go of the pictures nothing holds any more.
    // Touches in progress go to nobody from here on, and new ones for a
    // moment (TouchDispatcher).
    void replaceScene(Ref<Scene> scene);
    Scene* getRunningScene() const;

    // --- window and clock
    void setWinSize(Size points);
    Size getWinSize() const;
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    void setDisplayStats(bool on);
    // Game seconds since the first frame; frames advanced.
    double totalTime() const;
    unsigned long frameCount() const;

    // --- render loop
    // While paused no frame is updated or drawn.
    void pause();
    void resume();
    bool isPaused() const;
    // Asks the host loop to quit after this frame.
    void end();
    bool hasEnded() const;
    void setBeforePurgeHook(std::function<void()> hook);

    // One frame: updates with dt (clamped in a window, so a debugger stop does
    // not make animations jump), then draws it unless drawing is on demand.
    void mainLoop(float dt);
    // Draws the running scene into the renderer's current target as it
    // stands now; without a renderer it does nothing.
    void drawFrame();
    // Off: frames update everything but draw nothing, and whoever needs a
    // picture calls drawFrame (a headless run drawing for screenshots only).
    void setDrawsFrames(bool on);
    bool drawsFrames() const;
    // The screen's renderer (Screen), set here by the host loop.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const;

    Scheduler& getScheduler();
    TouchDispatcher& getTouchDispatcher();

private:
    Director();
    ~Director();
    struct State;
    std::unique_ptr<State> state_; // a pimpl so this header stays small
};

} // namespace engine
