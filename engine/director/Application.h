#pragma once
// The game's entry points as the host calls them: once the drawing surface
// exists, and when the app goes to the background or comes back.
namespace engine {

class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
