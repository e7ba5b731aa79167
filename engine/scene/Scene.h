#pragma once
// The root of a screen: the director runs one scene at a time. A scene covers
// the window (its content size is the screen size when it is made).
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Scene : public Node {
public:
    static Ref<Scene> create();
    bool init() override;

    // Puts the scene into play with what its runner lends it (kept by the
    // runner until the scene has left with onExit).
    void enter(const SceneContext* context) { enterWith(context); }

    // The name a trace gives the screen: its first layer's class name (the
    // game wraps each screen's layer in a plain scene), else the scene's own.
    std::string screenName() const;
};

} // namespace engine
