#pragma once
// What a running scene lends its nodes: the scheduler that ticks them and the
// dispatcher that serves touches to its layers. Whoever runs the scene (the
// director) hands it over on entering; each node passes it on to its children
// as they enter and lets go of it as it leaves.
namespace engine {

class Scheduler;
class TouchDispatcher;

struct SceneContext {
    Scheduler* scheduler = nullptr;
    TouchDispatcher* touches = nullptr;
};

} // namespace engine
