#pragma once
// The command line of the lettrova program.
#include <optional>
#include <string>
#include <vector>

namespace lettrova {

struct DesktopOptions {
    std::string assets;   // root of the content pack
    std::string dataDir;  // where the settings file lives; empty: nowhere, settings stay in memory
    int windowWidth = 1280;
    int windowHeight = 800;
    bool tablet = true;
    std::string deviceLanguage; // empty: from the locale environment
    std::string deviceModel = "desktop";
    std::optional<long> seed;
    bool headless = false;
    // Sounds go through SDL_mixer (decoded as the game plays them) or
    // nowhere; a window plays them, headless runs are silent unless asked.
    bool sound = true;
    // Headless runs draw only when a picture is needed (a screenshot) unless
    // asked to draw every frame; a window always draws every frame.
    bool drawEveryFrame = true;
    std::optional<std::string> script; // a file, or "-" for standard input
    bool help = false;
};

struct OptionsResult {
    DesktopOptions options;
    std::string error; // empty when the command line was good
};

// args without the program name. Defaults: assets from the build, the data
// directory from XDG_DATA_HOME or HOME as found in the environment.
OptionsResult parseOptions(const std::vector<std::string>& args);
// $XDG_DATA_HOME/lettrova, else ~/.local/share/lettrova; each only when
// absolute. Empty when neither is.
std::string defaultDataDir(const char* xdgDataHome, const char* home);
std::string usage();

} // namespace lettrova
