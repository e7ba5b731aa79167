/*
 * Records each message box request in the trace and opens the SDL dialog only after
 * setMessageBoxesShown(true).
 */
#include "engine/services/MessageBox.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

#include <SDL.h>

namespace engine {
namespace {
bool g_shown = false;
}

void setMessageBoxesShown(bool shown) { g_shown = shown; }

void showMessageBox(const std::string& title, const std::string& message) {
    // Recorded before the flag is tested, so headless and windowed runs leave the same event.
    Trace::get().record("messageBox", {{"title", title}, {"message", message}});
    if (!g_shown) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) != 0)
        logWarning("messagebox", "cannot show message box \"%s\": %s", title.c_str(), SDL_GetError());
}

} // namespace engine
