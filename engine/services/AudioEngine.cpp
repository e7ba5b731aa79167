/*
 * Turns requests for effects, voices and music into trace events and, while a device is open, into
 * SDL_mixer calls. A play call locates the file, then asks mixerReady(), which opens the device on
 * first need; if mixer_ is still null after that, the run is silent and effects are timed by file
 * length. Started effects sit in playing_ until they are stopped or update() finds them ended, so
 * update() has to run each frame for ends to be noticed and for the music to return after a voice.
 * The ids kept per channel tie an effect to the mixer channel that carries it.
 */
#include "engine/services/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MixerApi.h"
#include "engine/services/OggLength.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;
// While a voice speaks the music steps down this much, and comes back this long after.
constexpr double kVoiceDuckDb = -10;
constexpr double kMusicReturnSeconds = 0.3;
// Time left below this counts as none: frame times are sums of floats.
constexpr double kTimeEpsilon = 1e-6;

// Decibels to an amplitude factor: 10^(-10/20) is about 0.316.
double duckedVolume() { return std::pow(10.0, kVoiceDuckDb / 20); }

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

// fullPathFor() hands a missing name back unchanged, so a non-empty path proves nothing until
// exists() confirms it.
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
        // Chunks and music are freed while the library is still open; then the device, the library
        // and the SDL subsystem close in the reverse order of mixerReady().
        chunks.clear();
        music.reset();
        api.closeAudio();
        api.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Decodes a file once and keeps ownership of the chunk until the mixer closes. Failures are
    // remembered too, so playing a bad file again neither decodes nor logs.
    Mix_Chunk* chunkFor(const std::string& fullPath) {
        if (auto it = chunks.find(fullPath); it != chunks.end()) return it->second.get();
        if (undecodable.contains(fullPath)) return nullptr;
        // The 1 has the loader close the SDL_RWops itself.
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
        // Channel -1 takes any free one. The loop argument counts repeats: 0 plays once, -1 goes
        // on without end.
        int channel = api.playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        // Asking for -1 channels changes nothing and returns the current count. That count doubles
        // from 16 up to 256; with all 256 busy the result stays negative.
        const int count = api.allocateChannels(-1);
        if (channel < 0 && count < kMaxChannels) {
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

// Defined here, where Mixer is complete: the header only declares it, and unique_ptr needs the
// whole type to delete it.
AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::get() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::end() { get().reset(); }

void AudioEngine::setBackend(Backend backend) {
    AudioEngine& audio = get();
    // reset() copies the old chosen_ into active_, so both are set after it.
    audio.reset();
    audio.chosen_ = backend;
    audio.active_ = backend;
}

void AudioEngine::reset() {
    mixer_.reset();
    // Drops an earlier fallback to Silent, so the next play tries the device again.
    active_ = chosen_;
    lastId_ = 0;
    musicStarted_ = false;
    musicPaused_ = false;
    effectsPaused_ = false;
    playing_.clear();
    lengths_.clear();
    musicVolume_ = 1;
    musicBackIn_.reset();
}

// True once mixer_ is open. A failure switches active_ to Silent, so the device is tried, and
// warned about, once until the next reset().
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
    applyMusicVolume();
    return true;
}

unsigned AudioEngine::nextId() {
    if (++lastId_ == 0) ++lastId_; // 0 means "nothing plays"
    return lastId_;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) { return startEffect(path, loop, false); }

unsigned AudioEngine::playVoice(const std::string& path) { return startEffect(path, false, true); }

unsigned AudioEngine::startEffect(const std::string& path, bool loop, bool voice) {
    const Located where = locate(path);
    // Comes before the file is known to exist: a voice that cannot play still ends the last one,
    // and the music then returns.
    if (voice) stopVoice();
    unsigned id = 0;
    double seconds = 0;
    if (where.found) {
        if (mixerReady()) {
            if (Mix_Chunk* chunk = mixer_->chunkFor(where.fullPath)) {
                const int channel = mixer_->play(chunk, loop);
                if (channel >= 0) {
                    id = nextId();
                    auto& ids = mixer_->channelIds;
                    // Indexed by channel, with 0 for channels in between. Overwriting an entry is
                    // what tells stillPlaying() and stopEffect() that the channel's former effect
                    // is gone.
                    if (ids.size() <= static_cast<size_t>(channel)) ids.resize(static_cast<size_t>(channel) + 1, 0);
                    ids[static_cast<size_t>(channel)] = id;
                } else {
                    logWarning("sound", "no free sound channel for %s: %s", where.fullPath.c_str(), SDL_GetError());
                }
            }
        } else {
            id = nextId();
            // A loop keeps 0 seconds; stillPlaying() looks at its loop flag first.
            if (!loop) seconds = silentLength(where.fullPath);
        }
    }
    nlohmann::json event{{"op", "play"}, {"path", where.traceName}, {"found", where.found}, {"loop", loop}, {"id", id}};
    if (voice) event["voice"] = true;
    Trace::get().record("sound", std::move(event));
    if (id == 0) return 0;
    playing_.push_back({id, voice, loop, false, seconds});
    if (voice) {
        // stopVoice() may just have started the countdown. Cancelling it keeps the music down
        // across back-to-back voices, and the unchanged volume records no second event.
        musicBackIn_.reset();
        setMusicVolume(duckedVolume());
    }
    return id;
}

double AudioEngine::silentLength(const std::string& fullPath) {
    if (auto it = lengths_.find(fullPath); it != lengths_.end()) return it->second;
    const std::optional<double> seconds = oggFileSeconds(fullPath);
    if (!seconds) logWarning("sound", "cannot tell how long %s plays (no Ogg Vorbis headers); it counts as over at once",
                             fullPath.c_str());
    // An unknown length is stored as 0, so its warning comes once per file.
    return lengths_[fullPath] = seconds.value_or(0);
}

bool AudioEngine::stillPlaying(const Playing& effect) const {
    if (!mixer_) return effect.loop || effect.secondsLeft > kTimeEpsilon;
    const auto& ids = mixer_->channelIds;
    // A channel that took a newer effect has let this one go.
    const auto it = std::find(ids.begin(), ids.end(), effect.id);
    return it != ids.end() && mixer_->api.playing(static_cast<int>(it - ids.begin())) != 0;
}

// Only drops the effect from the list; halting its channel is up to the caller. An id no longer
// listed changes nothing.
void AudioEngine::forget(unsigned id) {
    const auto it = std::find_if(playing_.begin(), playing_.end(), [id](const Playing& p) { return p.id == id; });
    if (it == playing_.end()) return;
    const bool voice = it->voice;
    playing_.erase(it);
    if (voice) musicBackIn_ = kMusicReturnSeconds;
}

// The first match is enough: startEffect() stops the old voice before it adds a new one.
void AudioEngine::stopVoice() {
    const auto it = std::find_if(playing_.begin(), playing_.end(), [](const Playing& p) { return p.voice; });
    if (it != playing_.end()) stopEffect(it->id);
}

void AudioEngine::update(double seconds) {
    if (!effectsPaused_) {
        for (Playing& p : playing_) p.secondsLeft -= seconds;
        const bool backWaiting = musicBackIn_.has_value();
        // forget() erases from playing_, so the ids are gathered before the list changes.
        std::vector<unsigned> ended;
        for (const Playing& p : playing_)
            if (!stillPlaying(p)) ended.push_back(p.id);
        for (unsigned id : ended) forget(id);
        // The wait for the music starts with the frame in which the voice ended.
        if (backWaiting && musicBackIn_) *musicBackIn_ -= seconds;
        // With frames of 0.1 s, the frame that ends a voice sets 0.3 and the next three bring it
        // to about zero, so the music returns in the third. The tolerance absorbs the rounding.
        if (musicBackIn_ && *musicBackIn_ <= kTimeEpsilon) {
            musicBackIn_.reset();
            setMusicVolume(1);
        }
    }
    // Outside the pause check, so paused effects come to belong to the screen too.
    for (Playing& p : playing_) p.screenOwned = true;
}

void AudioEngine::leaveScreen() {
    // Ids are copied first because stopEffect() erases from playing_.
    std::vector<unsigned> owned;
    for (const Playing& p : playing_)
        if (p.screenOwned) owned.push_back(p.id);
    for (unsigned id : owned) stopEffect(id);
}

void AudioEngine::setMusicVolume(double volume) {
    // Exact comparison works because callers pass only 1 or duckedVolume(). A change with no track
    // started goes unrecorded; playMusic() records the volume when a track starts stepped down.
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    applyMusicVolume();
    if (musicStarted_) Trace::get().record("music", {{"op", "volume"}, {"volume", volume}});
}

void AudioEngine::applyMusicVolume() {
    // Full volume gives 128; stepped down, 0.316 * 128 is about 40.5 and rounds to 40.
    if (mixer_) mixer_->api.volumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
}

void AudioEngine::stopEffect(unsigned id) {
    Trace::get().record("sound", {{"op", "stop"}, {"id", id}});
    forget(id);
    // 0 marks stopped channels in channelIds, so a search for it could match one of them.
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
    // Checked before the list is emptied; forget() is bypassed here, so the music's countdown has
    // to be started by hand.
    const bool voice = std::any_of(playing_.begin(), playing_.end(), [](const Playing& p) { return p.voice; });
    playing_.clear();
    if (voice) musicBackIn_ = kMusicReturnSeconds;
    if (!mixer_) return;
    mixer_->api.haltChannel(-1);
    std::fill(mixer_->channelIds.begin(), mixer_->channelIds.end(), 0u);
}

void AudioEngine::pauseAllEffects() {
    Trace::get().record("sound", {{"op", "pauseAll"}});
    // Also stops the clock in update(): remaining lengths and the music's countdown wait for the
    // resume.
    effectsPaused_ = true;
    if (mixer_) mixer_->api.pause(-1);
}

void AudioEngine::resumeAllEffects() {
    Trace::get().record("sound", {{"op", "resumeAll"}});
    effectsPaused_ = false;
    if (mixer_) mixer_->api.resume(-1);
}

void AudioEngine::playMusic(const std::string& path, bool loop) {
    const Located where = locate(path);
    Trace::get().record("music", {{"op", "play"}, {"path", where.traceName}, {"found", where.found}, {"loop", loop}});
    // The old track ends even when the new name is not found, and is halted before its data is
    // freed.
    if (mixer_) {
        mixer_->api.haltMusic();
        mixer_->music.reset();
    }
    musicStarted_ = false;
    musicPaused_ = false;
    if (!where.found) return;
    if (!mixerReady()) {
        // Silent loads nothing; any file that exists counts as started.
        musicStarted_ = true;
        if (musicVolume_ != 1) Trace::get().record("music", {{"op", "volume"}, {"volume", musicVolume_}});
        return;
    }
    MusicPtr music(mixer_->api.loadMus(where.fullPath.c_str()));
    if (!music) {
        logWarning("sound", "cannot decode music %s: %s", where.fullPath.c_str(), SDL_GetError());
        return;
    }
    // Music counts plays, not repeats, so once is 1 here where an effect passes 0. If this fails,
    // the local pointer frees the track and musicStarted_ stays false.
    if (mixer_->api.playMusic(music.get(), loop ? -1 : 1) != 0) {
        logWarning("sound", "cannot play music %s: %s", where.fullPath.c_str(), SDL_GetError());
        return;
    }
    mixer_->music = std::move(music);
    musicStarted_ = true;
    applyMusicVolume();
    if (musicVolume_ != 1) Trace::get().record("music", {{"op", "volume"}, {"volume", musicVolume_}});
}

void AudioEngine::stopMusic(bool releaseData) {
    Trace::get().record("music", {{"op", "stop"}});
    musicStarted_ = false;
    musicPaused_ = false;
    if (!mixer_) return;
    mixer_->api.haltMusic();
    // Otherwise the loaded track stays in memory until the next playMusic() or reset().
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
    if (!musicStarted_ || !musicPaused_) return;
    musicPaused_ = false;
    if (mixer_) mixer_->api.resumeMusic();
}

// With no mixer nothing notices a track's end, so even one played once counts as playing until it
// is stopped or paused.
bool AudioEngine::isMusicPlaying() const {
    if (!musicStarted_ || musicPaused_) return false;
    // A track played once ends by itself.
    return !mixer_ || mixer_->api.playingMusic() != 0;
}

} // namespace engine
