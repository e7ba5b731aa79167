/*
 * Opens a shared library through SDL on demand and looks functions up in the handle it keeps,
 * logging each failure.
 */
#include "engine/services/LateLibrary.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

bool LateLibrary::open() {
    if (handle_) return true;
    handle_ = SDL_LoadObject(file_);
    if (!handle_) logWarning(module_, "cannot load %s (%s); %s", file_, SDL_GetError(), without_);
    return handle_ != nullptr;
}

void* LateLibrary::lookUp(const char* name) {
    // Without a successful open() the lookup gives null and logs too.
    void* found = handle_ ? SDL_LoadFunction(handle_, name) : nullptr;
    if (!found) logWarning(module_, "%s lacks %s; %s", file_, name, without_);
    return found;
}

} // namespace engine
