/*
 * Plays sound effects and one music track through SDL_mixer, or only keeps the books when silent.
 * A play call resolves its name with locate(), then asks mixerReady(), which opens the device on
 * first need and turns to silence if that fails. Effects are decoded once, cached by full path and
 * started on a channel; channelIds remembers which id each channel last started, so stopEffect()
 * can find it. Music state sits in two flags that work with or without a mixer.
 */
#include "engine/services/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MixerApi.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;

// Only made once the library is loaded.
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { MixerApi::get()->freeChunk(c); }
};
struct MusicDeleter {
    void operator()(Mix_Music* m) const { MixerApi::get()->freeMusic(m); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

// Where a name was found; the full path is empty when it was refused.
struct Located {
    std::string fullPath;
    std::string traceName;
    bool found = false;
};

// A miss still gets a trace name, made from the path as asked, so the trace shows what was wanted.
Located locate(const std::string& path) {
    FileUtils& files = FileUtils::get();
    Located where;
    where.fullPath = files.fullPathFor(path); // logs a miss once per name
    where.found = !where.fullPath.empty() && files.exists(where.fullPath);
    where.traceName = files.relativeName(where.found ? where.fullPath : path);
    return where;
}

} // namespace

struct AudioEngine::Mixer {
    explicit Mixer(const MixerApi& mix) : api(mix) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer() {
        // Nothing may be freed while the mixer still reads it.
        api.haltChannel(-1);
        api.haltMusic();
        // The deleters call into the library, so the data must go before it shuts down; left to
        // the members' own destruction, that would happen after quit(). The remaining calls undo
        // the steps of mixerReady() in reverse.
        chunks.clear();
        music.reset();
        api.closeAudio();
        api.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* chunkFor(const std::string& fullPath) {
        if (auto it = chunks.find(fullPath); it != chunks.end()) return it->second.get();
        // A file that failed once is not read or logged again while this mixer lives.
        if (undecodable.contains(fullPath)) return nullptr;
        // The final 1 makes the loader close the file handle itself, also when decoding fails.
        ChunkPtr chunk(api.loadWavRw(SDL_RWFromFile(fullPath.c_str(), "rb"), 1));
        if (!chunk) {
            logWarning("sound", "cannot decode sound %s: %s", fullPath.c_str(), SDL_GetError());
            undecodable.insert(fullPath);
            return nullptr;
        }
        return chunks.emplace(fullPath, std::move(chunk)).first->second.get();
    }

    // A channel for chunk; more are made when every one is busy.
    int play(Mix_Chunk* chunk, bool loop) {
        // Channel -1 asks for the first free one. The loop count is of extra repeats: 0 plays
        // once, -1 plays endlessly. The last -1 sets no time limit.
        int channel = api.playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        // An argument of -1 only reports the count and changes nothing.
        const int count = api.allocateChannels(-1);
        if (channel < 0 && count < kMaxChannels) {
            // Doubling goes 16, 32, 64, 128, 256. At the limit the failed start stands and the
            // caller gets a negative channel.
            api.allocateChannels(std::min(count * 2, kMaxChannels));
            channel = api.playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        }
        return channel;
    }

    const MixerApi& api;
    std::map<std::string, ChunkPtr> chunks;
    std::set<std::string> undecodable;
    std::vector<unsigned> channelIds; // the id last started on each channel
    MusicPtr music;
};

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::get() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::end() { get().reset(); }

void AudioEngine::setBackend(Backend backend) {
    AudioEngine& audio = get();
    audio.reset();
    audio.chosen_ = backend;
    audio.active_ = backend;
}

// Going back to the chosen backend also undoes an earlier fallback to Silent, so the next play
// tries the device again.
void AudioEngine::reset() {
    mixer_.reset();
    active_ = chosen_;
    lastId_ = 0;
    musicStarted_ = false;
    musicPaused_ = false;
}

// False means play silently. A failure sets active_ to Silent, so later calls return at the first
// test without trying the device or logging again until reset().
bool AudioEngine::mixerReady() {
    if (active_ == Backend::Silent) return false;
    if (mixer_) return true;
    const MixerApi* mix = MixerApi::get();
    if (!mix) {
        active_ = Backend::Silent;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("sound", "no sound device (%s); sound stays silent", SDL_GetError());
        active_ = Backend::Silent;
        return false;
    }
    // Missing Ogg support is only logged; the device is still opened for other formats.
    if ((mix->init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) logWarning("sound", "Ogg Vorbis decoding unavailable: %s", SDL_GetError());
    if (mix->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("sound", "no sound device (%s); sound stays silent", SDL_GetError());
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        active_ = Backend::Silent;
        return false;
    }
    mixer_ = std::make_unique<Mixer>(*mix);
    mix->allocateChannels(kFirstChannels);
    return true;
}

unsigned AudioEngine::nextId() {
    // After 4294967295 the counter wraps to 0 and is stepped on to 1.
    if (++lastId_ == 0) ++lastId_; // 0 means "nothing plays"
    return lastId_;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    const Located where = locate(path);
    // Stays 0 after a miss, a failed decode or a lack of channels. The trace entry is written last
    // so that it can carry the final id.
    unsigned id = 0;
    if (where.found) {
        if (mixerReady()) {
            if (Mix_Chunk* chunk = mixer_->chunkFor(where.fullPath)) {
                const int channel = mixer_->play(chunk, loop);
                if (channel >= 0) {
                    id = nextId();
                    auto& ids = mixer_->channelIds;
                    // The list grows with the channels in use: channel 5 on an empty list makes
                    // six slots, the unused ones holding 0.
                    if (ids.size() <= static_cast<size_t>(channel)) ids.resize(static_cast<size_t>(channel) + 1, 0);
                    ids[static_cast<size_t>(channel)] = id;
                } else {
                    logWarning("sound", "no free sound channel for %s: %s", where.fullPath.c_str(), SDL_GetError());
                }
            }
        } else {
            id = nextId();
        }
    }
    Trace::get().record("sound", {{"op", "play"}, {"path", where.traceName}, {"found", where.found}, {"loop", loop}, {"id", id}});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    Trace::get().record("sound", {{"op", "stop"}, {"id", id}});
    // Id 0 must be turned away before the search, because it would match an unused slot and halt
    // that channel.
    if (id == 0 || !mixer_) return;
    auto& ids = mixer_->channelIds;
    // A finished effect's channel may carry a newer one by now: match the id.
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return;
    mixer_->api.haltChannel(static_cast<int>(it - ids.begin()));
    *it = 0;
}

void AudioEngine::stopAllEffects() {
    Trace::get().record("sound", {{"op", "stopAll"}});
    if (!mixer_) return;
    mixer_->api.haltChannel(-1);
    // Forgetting the ids makes a later stopEffect() with an old one find nothing.
    std::fill(mixer_->channelIds.begin(), mixer_->channelIds.end(), 0u);
}

void AudioEngine::pauseAllEffects() {
    Trace::get().record("sound", {{"op", "pauseAll"}});
    if (mixer_) mixer_->api.pause(-1);
}

void AudioEngine::resumeAllEffects() {
    Trace::get().record("sound", {{"op", "resumeAll"}});
    if (mixer_) mixer_->api.resume(-1);
}

void AudioEngine::playMusic(const std::string& path, bool loop) {
    const Located where = locate(path);
    Trace::get().record("music", {{"op", "play"}, {"path", where.traceName}, {"found", where.found}, {"loop", loop}});
    // The old track ends before the new one is known to work, so a missing or undecodable file
    // leaves no music. Halting comes first because the mixer may still be reading the data.
    if (mixer_) {
        mixer_->api.haltMusic();
        mixer_->music.reset();
    }
    musicStarted_ = false;
    musicPaused_ = false;
    if (!where.found) return;
    if (!mixerReady()) {
        // With no mixer the track counts as started, so pausing and isMusicPlaying() behave as if
        // it were heard.
        musicStarted_ = true;
        return;
    }
    // Held locally until it plays; an early return frees it and leaves the mixer without a track.
    MusicPtr music(mixer_->api.loadMus(where.fullPath.c_str()));
    if (!music) {
        logWarning("sound", "cannot decode music %s: %s", where.fullPath.c_str(), SDL_GetError());
        return;
    }
    // Unlike an effect's loop count, this one counts whole plays: 1 is once, -1 is endless.
    if (mixer_->api.playMusic(music.get(), loop ? -1 : 1) != 0) {
        logWarning("sound", "cannot play music %s: %s", where.fullPath.c_str(), SDL_GetError());
        return;
    }
    mixer_->music = std::move(music);
    musicStarted_ = true;
}

void AudioEngine::stopMusic(bool releaseData) {
    Trace::get().record("music", {{"op", "stop"}});
    musicStarted_ = false;
    musicPaused_ = false;
    if (!mixer_) return;
    mixer_->api.haltMusic();
    // Without releaseData the halted track stays loaded until the next playMusic() or a reset.
    if (releaseData) mixer_->music.reset();
}

void AudioEngine::pauseMusic() {
    Trace::get().record("music", {{"op", "pause"}});
    if (!musicStarted_) return;
    musicPaused_ = true;
    if (mixer_) mixer_->api.pauseMusic();
}

void AudioEngine::resumeMusic() {
    Trace::get().record("music", {{"op", "resume"}});
    // Only a paused track is resumed, so a stray call leaves flags and mixer alone.
    if (!musicStarted_ || !musicPaused_) return;
    musicPaused_ = false;
    if (mixer_) mixer_->api.resumeMusic();
}

// Without a mixer nothing reports the end of a track, so the flags alone decide and a track played
// once counts as playing until stopped, paused or replaced.
bool AudioEngine::isMusicPlaying() const {
    if (!musicStarted_ || musicPaused_) return false;
    // A track played once ends by itself.
    return !mixer_ || mixer_->api.playingMusic() != 0;
}

} // namespace engine
