#include "engine/render/FontCache.h"

#include "engine/base/Log.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/TtfApi.h"
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

// The default font the game's pack carries; the system's below stands in without it.
constexpr const char* kPackDefault = "fonts/Arial.ttf";
constexpr const char* kSystemDefault = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
// The size at which a default candidate is tried.
constexpr int kProbeSize = 12;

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

// A font cut short may still open, with outlines that draw nothing: one that
// claims the letter A must draw some ink for it.
bool drawsInk(const TtfApi& ttf, TTF_Font* font) {
    if (!ttf.glyphIsProvided32(font, 'A')) return true;
    SurfacePtr glyph(ttf.renderGlyph32Blended(font, 'A', SDL_Color{255, 255, 255, 255}));
    if (!glyph) return false;
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(glyph.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels) return false;
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            if (row[x] >> 24) return true;
        }
    }
    return false;
}

// The font at a size, or null with the reason in error.
TTF_Font* openUsable(const TtfApi& ttf, const std::string& path, int pixelSize, std::string& error) {
    TTF_Font* font = ttf.openFont(path.c_str(), pixelSize);
    if (!font) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!drawsInk(ttf, font)) {
        ttf.closeFont(font);
        error = "its letters draw nothing";
        return nullptr;
    }
    return font;
}

} // namespace

FontCache& FontCache::get() {
    auto& cache = instance();
    if (!cache) cache = std::make_unique<FontCache>();
    return *cache;
}

void FontCache::releaseInstance() { instance().reset(); }

FontCache::~FontCache() {
    // A cache that drew no text never loads SDL_ttf.
    if (open_.empty() && !startedTtf_) return;
    const TtfApi* ttf = TtfApi::get();
    if (!ttf) return;
    for (auto& [key, entry] : open_) {
        if (entry.owned) ttf->closeFont(entry.font);
    }
    if (startedTtf_) ttf->quit();
}

bool FontCache::startTtf() {
    const TtfApi* ttf = TtfApi::get();
    if (!ttf) return false;
    if (ttf->wasInit()) return true;
    if (ttf->init() != 0) {
        logWarning("font", "cannot start SDL_ttf: %s", SDL_GetError());
        return false;
    }
    startedTtf_ = true;
    return true;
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
    if (defaultLookedUp_) return default_;
    defaultLookedUp_ = true;
    // The first that opens: a broken default would leave every label empty.
    const bool canTry = startTtf();
    auto take = [&](const std::string& candidate) {
        if (candidate.empty()) return false;
        if (canTry) {
            std::string error;
            TTF_Font* f = openUsable(*TtfApi::get(), candidate, kProbeSize, error);
            if (!f) {
                logWarning("font", "the default font '%s' cannot be opened (%s); trying the next", candidate.c_str(),
                           error.c_str());
                return false;
            }
            TtfApi::get()->closeFont(f);
        }
        default_ = candidate;
        return true;
    };
    FileUtils& files = FileUtils::get();
    std::error_code ec;
    const bool packed = files.exists(kPackDefault);
    // A pack without its default font still draws, with the system's: say which file it lacks.
    if (!packed) logWarning("font", "%s is not in the assets; the default font comes from the system", kPackDefault);
    const bool found = (packed && take(files.fullPathFor(kPackDefault))) ||
                       (std::filesystem::exists(kSystemDefault, ec) && take(kSystemDefault)) || take(anySystemFont());
    if (!found) logError("font", "no true-type font found anywhere; labels stay empty");
    return default_;
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second.font;
    if (!startTtf()) return nullptr;
    Open entry;
    std::string error;
    entry.font = path.empty() ? nullptr : openUsable(*TtfApi::get(), path, pixelSize, error);
    entry.owned = entry.font != nullptr;
    if (!entry.font && !path.empty()) {
        const std::string& fallback = defaultFont();
        if (!fallback.empty() && fallback != path) {
            logWarning("font", "cannot open the font '%s' (%s); using '%s'", path.c_str(), error.c_str(), fallback.c_str());
            entry.font = font(fallback, pixelSize);
        } else {
            logWarning("font", "cannot open the font '%s': %s", path.c_str(), error.c_str());
        }
    }
    open_.emplace(key, entry); // a failure is remembered too, so it is logged once
    return entry.font;
}

} // namespace engine
