#pragma once
// True-type fonts for labels: the lookup from a label's font name to a font
// file, and the opened fonts, one per (file, size).
//
// A name ending in .ttf or .otf is a file found through the asset search
// paths. Any other name is a family ("Arial"; "fonts/chalkboard.fnt" counts as
// the family "chalkboard"), looked for as "fonts/<Family>.ttf" in the assets.
// What is not found, or cannot be opened (an empty or cut-short file, another
// format), falls back to the default with a log line: "fonts/Arial.ttf" in
// the assets, then Liberation Sans from the system, then any system font,
// whichever opens first.
#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache& get();
    // Closes every font (and SDL_ttf, when this cache started it).
    static void releaseInstance();
    ~FontCache();

    // The font file for a label's font name; empty when there is no font at
    // all on this machine (logged).
    const std::string& resolve(const std::string& fontName);
    // The font at a size in pixels; the default font in its place (logged
    // once) when it cannot be opened, null when neither opens.
    TTF_Font* font(const std::string& path, int pixelSize);

private:
    struct Open {
        TTF_Font* font = nullptr;
        bool owned = false; // false: another entry's font, lent as a fallback
    };

    bool startTtf();
    std::string lookUp(const std::string& fontName);
    const std::string& defaultFont();

    bool startedTtf_ = false;
    std::map<std::string, std::string> resolved_;
    std::map<std::pair<std::string, int>, Open> open_;
    std::string default_;
    bool defaultLookedUp_ = false;
};

} // namespace engine
