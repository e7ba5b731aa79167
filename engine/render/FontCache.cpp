#include "engine/render/FontCache.h"

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

constexpr const char* kSystemDefault = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

std::unique_ptr<FontCache>& instance() {
    static std::unique_ptr<FontCache> cache;
    return cache;
}

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isFontFile(const std::string& name) {
    const std::string ext = lowered(std::filesystem::path(name).extension().string());
    return ext == ".ttf" || ext == ".otf";
}

// The first .ttf below the system font folders, in name order, so the choice
// does not change from run to run.
std::string anySystemFont() {
    std::vector<std::string> found;
    std::error_code ec;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && lowered(it->path().extension().string()) == ".ttf") {
                found.push_back(it->path().string());
            }
        }
        ec.clear();
    }
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string() : found.front();
}

} // namespace

FontCache& FontCache::get() {
    auto& cache = instance();
    if (!cache) cache = std::make_unique<FontCache>();
    return *cache;
}

void FontCache::releaseInstance() { instance().reset(); }

FontCache::~FontCache() {
    for (auto& [key, f] : open_) {
        if (f) TTF_CloseFont(f);
    }
    if (startedTtf_) TTF_Quit();
}

const std::string& FontCache::resolve(const std::string& fontName) {
    auto it = resolved_.find(fontName);
    if (it == resolved_.end()) it = resolved_.emplace(fontName, lookUp(fontName)).first;
    return it->second;
}

std::string FontCache::lookUp(const std::string& fontName) {
    FileUtils& files = FileUtils::get();
    std::string wanted;
    if (isFontFile(fontName)) {
        wanted = fontName;
    } else if (!fontName.empty()) {
        wanted = "fonts/" + std::filesystem::path(fontName).stem().string() + ".ttf";
    }
    if (!wanted.empty() && files.exists(wanted)) return files.fullPathFor(wanted);
    const std::string& fallback = defaultFont();
    if (!fontName.empty() && fontName != "Arial") {
        logWarning("font", "no font file for '%s', using '%s'", fontName.c_str(), fallback.c_str());
    }
    return fallback;
}

const std::string& FontCache::defaultFont() {
    if (!defaultLookedUp_) {
        defaultLookedUp_ = true;
        FileUtils& files = FileUtils::get();
        if (files.exists("fonts/Arial.ttf")) {
            default_ = files.fullPathFor("fonts/Arial.ttf");
        } else if (std::error_code ec; std::filesystem::exists(kSystemDefault, ec)) {
            default_ = kSystemDefault;
        } else {
            default_ = anySystemFont();
        }
        if (default_.empty()) logError("font", "no true-type font found anywhere; labels stay empty");
    }
    return default_;
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            logWarning("font", "cannot start SDL_ttf: %s", TTF_GetError());
            return nullptr;
        }
        startedTtf_ = true;
    }
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!f && !path.empty()) logWarning("font", "cannot open the font '%s': %s", path.c_str(), TTF_GetError());
    open_.emplace(key, f); // a failure is remembered too, so it is logged once
    return f;
}

} // namespace engine
