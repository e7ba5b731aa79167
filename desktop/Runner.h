#pragma once
// The lettrova program: command line, SDL set-up, the main loop in a window or
// headless, and the script driver (README.md, "The script driver").
#include "engine/director/Application.h"

#include <functional>
#include <memory>

namespace lettrova {

using ApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;

// Runs the program to its end and gives its exit status: 0 when it ran, 1
// when the game or SDL could not start, 2 for a wrong command line or script,
// 128 + the signal's number when SIGTERM or SIGINT ended it (in order, as
// quit does).
int runDesktop(int argc, char** argv, const ApplicationFactory& makeApplication);

} // namespace lettrova
