#pragma once
// The root of a screen: the director runs one scene at a time. A scene covers
// the window (its content size is the window size when it is made).
#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Ref<Scene> create();
    bool init() override;
};

} // namespace engine
