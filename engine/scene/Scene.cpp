/*
 * Sizes a scene to the screen at init and names it after its first direct child that is a Layer;
 * deeper layers are not searched.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Screen.h"
#include "engine/scene/Layer.h"

namespace engine {

Ref<Scene> Scene::create() { return createWithInit<Scene>(); }

bool Scene::init() {
    setContentSize(Screen::get().getSize());
    return true;
}

std::string Scene::screenName() const {
    for (const auto& child : getChildren()) {
        if (dynamic_cast<const Layer*>(child.get())) return child->typeName();
    }
    return typeName();
}

} // namespace engine
