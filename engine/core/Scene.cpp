/*
 * Sizes a new scene from the director's window once; nothing here follows later resizes.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Ref<Scene> Scene::create() { return createWithInit<Scene>(); }

bool Scene::init() {
    setContentSize(Director::get().getWinSize());
    return true;
}

} // namespace engine
