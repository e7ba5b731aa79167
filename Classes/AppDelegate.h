#pragma once
// The game's application object: the start-up sequence, the background and
// foreground handlers, and the hook that tears the singletons down.
#include "engine/base/Ref.h"
#include "engine/director/Application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The scene start-up runs first.
    static engine::Ref<engine::Scene> firstScene();
    // Runs just before the director is purged at process end.
    static void releaseSingletons();
};
