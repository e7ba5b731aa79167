#pragma once
// The system message box: title, message, one confirming button. A real SDL
// dialog in a window, recorded only (trace kind "messageBox") when headless.
#include <string>

namespace engine {

void showMessageBox(const std::string& title, const std::string& message);
// The runner says whether a window exists; without one nothing is shown.
void setMessageBoxesShown(bool shown);

} // namespace engine
