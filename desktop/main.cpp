/*
 * Starts the desktop run, giving it a factory that builds the app delegate.
 */
#include "Classes/AppDelegate.h"
#include "desktop/Runner.h"

#include <memory>

int main(int argc, char** argv) {
    return lettrova::runDesktop(argc, argv, [] { return std::make_unique<AppDelegate>(); });
}
