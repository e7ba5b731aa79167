#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/ImageApi.h"
#include "engine/render/JpegPicture.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlTexture.h"
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

constexpr std::size_t kBytesPerPixel = 4; // decoded as ARGB8888
constexpr std::int64_t kMegapixel = 1'000'000;

// Divides each colour by its alpha (premultiplied to straight), in ARGB8888.
bool straightenAlpha(SurfacePtr& surface) {
    // The loop below picks channels out by bit position, so the format has to be ARGB8888 first.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return false;
        surface = std::move(converted);
    }
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Opaque pixels are the same in both forms, and zero alpha must be caught before the
            // division.
            if (a == 255) continue;
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. The cap holds a colour greater than its alpha to 255, so it cannot spill into
            // the next channel.
            auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) | channel(p & 0xff);
        }
    }
    return true;
}

using Bytes = std::vector<unsigned char>;

// The picture's pixels as SDL_image decodes them (straightened when it is
// stored premultiplied); null, logged, when they cannot be decoded.
SurfacePtr decodeWithSdlImage(const Bytes& bytes, PictureFormat format, const std::string& name, bool premultiplied) {
    const ImageApi* image = ImageApi::get();
    if (!image) {
        logWarning("render", "cannot decode the picture '%s': no SDL_image", name.c_str());
        return nullptr;
    }
    SurfacePtr surface;
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
        // The format the header showed, so no other decoder is tried on it.
        surface.reset(format == PictureFormat::Png ? image->loadPngRw(rw) : image->loadJpgRw(rw));
        SDL_RWclose(rw);
    }
    if (!surface) {
        logWarning("render", "cannot decode the picture '%s': %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    if (premultiplied && !straightenAlpha(surface)) {
        logWarning("render", "cannot convert the pixels of '%s': %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    return surface;
}

// The picture's header, sized before anything decodes it: a decoder given a
// picture of absurd size takes gigabytes, or overflows on the way. Not ok()
// (logged) when it cannot be read or is over the limits.
PictureHeader checkedHeader(const Bytes& bytes, const std::string& name) {
    PictureHeader header = readPictureHeader(bytes);
    if (!header.ok()) {
        logWarning("render", "cannot decode the picture '%s': %s", name.c_str(), header.problem);
        return header;
    }
    if (!withinPictureLimits(header.width, header.height)) {
        logWarning("render", "the picture '%s' claims %dx%d pixels, over the limit of %d on a side and %lld megapixels; not loaded",
                   name.c_str(), header.width, header.height, kMaxPictureSide,
                   static_cast<long long>(kMaxPicturePixels / kMegapixel));
        header.problem = "over the limits";
    }
    return header;
}

bool isJpeg(const Bytes& bytes, bool premultiplied) { return !premultiplied && jpeg::looksLikeJpeg(bytes); }

// A JPEG decoded into a surface of its own, already ARGB8888.
SurfacePtr decodeJpeg(const Bytes& bytes, const std::string& name) {
    std::string error;
    const auto size = jpeg::readSize(bytes, error);
    SurfacePtr surface(size ? SDL_CreateRGBSurfaceWithFormat(0, size->width, size->height, 32, SDL_PIXELFORMAT_ARGB8888)
                            : nullptr);
    if (size && !surface) error = SDL_GetError();
    if (surface && !jpeg::decodeInto(bytes, static_cast<std::uint8_t*>(surface->pixels), surface->pitch, error)) {
        surface.reset();
    }
    if (!surface) logWarning("render", "cannot decode the picture '%s': %s", name.c_str(), error.c_str());
    return surface;
}

// A JPEG straight into the software renderer's memory: the rows the decoder
// writes are the picture's one copy. Null when there is no such renderer;
// `damaged` then says whether the file is to blame (logged).
Ref<SdlTexture> decodeJpegIntoRenderer(const Bytes& bytes, const std::string& name, bool& damaged) {
    damaged = false;
    auto* renderer = dynamic_cast<SdlRenderer*>(Screen::get().getRenderer());
    if (!renderer || !renderer->isSoftware()) return nullptr;
    std::string error;
    const auto size = jpeg::readSize(bytes, error);
    Ref<SdlTexture> texture;
    if (size) {
        texture = renderer->createPicture(size->width, size->height, name, true, [&](std::uint8_t* pixels, int pitch) {
            return jpeg::decodeInto(bytes, pixels, pitch, error);
        });
    }
    damaged = !texture && !error.empty();
    if (damaged) logWarning("render", "cannot decode the picture '%s': %s", name.c_str(), error.c_str());
    return texture;
}

// The picture decoded again, for a texture that let go of its pixels; read
// through FileUtils, so names that would leave the content root are refused
// there rather than opened.
SurfacePtr decodeAgain(const std::string& name, bool premultiplied) {
    const auto bytes = FileUtils::get().readBytes(name);
    if (!bytes) return nullptr;
    const PictureHeader header = checkedHeader(*bytes, name);
    if (!header.ok()) return nullptr;
    if (isJpeg(*bytes, premultiplied)) return decodeJpeg(*bytes, name);
    return SdlTexture::asArgb(decodeWithSdlImage(*bytes, header.format, name, premultiplied), name);
}

std::unique_ptr<TextureCache>& instance() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
} // namespace

TextureCache& TextureCache::get() {
    auto& cache = instance();
    if (!cache) cache = std::make_unique<TextureCache>();
    return *cache;
}

TextureCache* TextureCache::existing() { return instance().get(); }

// A later get() makes a new, empty cache, which also forgets the failed files.
void TextureCache::releaseInstance() { instance().reset(); }

Ref<Texture> TextureCache::addImage(const std::string& name) { return load(name, false); }

Ref<Texture> TextureCache::addPremultipliedImage(const std::string& name) { return load(name, true); }

Ref<Texture> TextureCache::load(const std::string& name, bool premultiplied) {
    if (name.empty()) return nullptr;
    FileUtils& files = FileUtils::get();
    const std::string fullPath = files.fullPathFor(name);
    if (fullPath.empty()) return nullptr; // refused (logged)
    // A character no file name holds keeps the two readings apart.
    const std::string path = premultiplied ? fullPath + '\n' + "premultiplied" : fullPath;
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    if (failed_.count(path)) return nullptr;

    // Read through FileUtils, so names that would leave the content root are
    // refused there rather than opened; it logs a missing file once.
    const auto bytes = files.readBytes(name);
    if (!bytes) {
        failed_.insert(path);
        return nullptr;
    }
    const PictureHeader header = checkedHeader(*bytes, name);
    if (!header.ok()) {
        failed_.insert(path);
        return nullptr;
    }
    makeRoom(static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height) * kBytesPerPixel);
    Ref<SdlTexture> texture;
    if (isJpeg(*bytes, premultiplied)) {
        bool damaged = false;
        texture = decodeJpegIntoRenderer(*bytes, name, damaged);
        if (!texture && !damaged) texture = SdlTexture::fromArgb(decodeJpeg(*bytes, name), name, true);
    } else {
        texture = SdlTexture::fromSurface(decodeWithSdlImage(*bytes, header.format, name, premultiplied), name);
    }
    if (!texture) {
        failed_.insert(path);
        return nullptr;
    }
    texture->setReloader([name, premultiplied] { return decodeAgain(name, premultiplied); });
    byPath_.emplace(path, texture);
    notePeak(heldBytes());
    return texture;
}

std::size_t TextureCache::heldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, texture] : byPath_) bytes += texture->heldBytes();
    return bytes;
}

void TextureCache::makeRoom(std::size_t bytes) {
    const std::size_t held = heldBytes();
    notePeak(held);
    if (held + bytes <= budget_) return;
    const std::size_t before = byPath_.size();
    removeUnusedTextures();
    if (overBudgetLogged_) return;
    overBudgetLogged_ = true;
    logInfo("render", "decoded pictures reached their budget of %.1f MiB; released %zu that no scene shows, "
                      "as it will be each time", static_cast<double>(budget_) / (1 << 20), before - byPath_.size());
}

Ref<Texture> TextureCache::standIn() {
    if (standIn_) return standIn_;
    // 64 / 16 gives a rim of 4 pixels: columns and rows 0 to 3 and 60 to 63.
    constexpr int kRim = STAND_IN_SIZE / 16;
    constexpr std::uint32_t kFace = 0xffd8d8d8; // ARGB
    constexpr std::uint32_t kRimColour = 0xff707070;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, STAND_IN_SIZE, STAND_IN_SIZE, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        logWarning("render", "cannot make the stand-in picture: %s", SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < STAND_IN_SIZE; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < STAND_IN_SIZE; ++x) {
            const bool rim = x < kRim || y < kRim || x >= STAND_IN_SIZE - kRim || y >= STAND_IN_SIZE - kRim;
            row[x] = rim ? kRimColour : kFace;
        }
    }
    // If this yields null, nothing is kept and the next call tries again.
    standIn_ = SdlTexture::fromSurface(std::move(surface), STAND_IN_NAME);
    return standIn_;
}

void TextureCache::removeUnusedTextures() {
    notePeak(heldBytes());
    std::erase_if(byPath_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

} // namespace engine
