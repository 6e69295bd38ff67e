/*
 * Turns sound and channel ids into SDL2_mixer calls, and the mixer's callbacks into queued events.
 * load() opens the device through ready() and either loads at once or parks the request. play()
 * makes a Playing entry and notes its id in Shared, where the audio thread's hooks look it up when
 * playback ends; poll() then drains those ends and releases their entries. Entries in sounds_ and
 * playing_ exist only once the device is open, so a method that finds its id there can rely on
 * mix_ being set.
 */
#include "platform/sound/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/runtime/Console.h"
#include "platform/runtime/Library.h"

namespace vt::sound {

// SDL2_mixer and its decoders (some thirty libraries) are loaded when the first sound is, not with the program:
// they are no part of what the program needs to show its first frames.
#define VT_MIXER_FUNCTIONS(X)                                                                    \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(ChannelFinished) \
    X(HookMusicFinished) X(LoadMUS) X(LoadWAV) X(FreeChunk) X(FreeMusic) X(HaltChannel) X(HaltMusic) \
    X(FadeInMusicPos) X(GetMusicPosition) X(PlayChannel) X(QuickLoad_RAW) X(Volume) X(VolumeMusic)

struct MixerBackend::Api {
#define VT_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    VT_MIXER_FUNCTIONS(VT_MIXER_POINTER)
#undef VT_MIXER_POINTER
};

const MixerBackend::Api* MixerBackend::api(std::string& error) {
    static runtime::Library so("libSDL2_mixer-2.0.so.0");
    // Filled once, on the first call, through the library object declared before it. The result is
    // checked on every call, so a failed load keeps reporting its error.
    static const Api lib = [] {
        Api l;
#define VT_MIXER_LOOKUP(name) so.bind(l.name, "Mix_" #name);
        VT_MIXER_FUNCTIONS(VT_MIXER_LOOKUP)
#undef VT_MIXER_LOOKUP
        return l;
    }();
    if (!so.ok()) {
        error = "audio unavailable: " + so.error();
        return nullptr;
    }
    return &lib;
}

// Which of our channels each mixer channel and the music play, and the ends the audio thread reported.
struct MixerBackend::Shared {
    std::mutex lock;
    std::array<ChannelId, kMixerChannels> byMixerChannel{};
    ChannelId music = 0;
    std::vector<ChannelId> ended;
};

// One instance for the whole process, because the mixer's hooks are plain functions with no user
// pointer to find a backend by.
MixerBackend::Shared& MixerBackend::shared() {
    static Shared s;
    return s;
}

void MixerBackend::onChannelFinished(int channel) {
    auto& s = shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (channel < 0 || channel >= kMixerChannels) return;
    // Clearing the entry as it is queued gives one end per play; a zero entry was already cleared
    // and raises none. The hook only records, since SDL2_mixer must not be called from its own
    // callbacks.
    if (ChannelId id = s.byMixerChannel[static_cast<size_t>(channel)]; id != 0) {
        s.byMixerChannel[static_cast<size_t>(channel)] = 0;
        s.ended.push_back(id);
    }
}

void MixerBackend::onMusicFinished() {
    auto& s = shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.music != 0) {
        s.ended.push_back(s.music);
        s.music = 0;
    }
}

MixerBackend::MixerBackend() = default;

MixerBackend::~MixerBackend() {
    if (watching_) SDL_DelEventWatch(&MixerBackend::onSdlEvent, this);
    if (!opened_) {
        if (audioInit_) {
            mix_->Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return;
    }
    {
        auto& s = shared();
        std::lock_guard<std::mutex> g(s.lock);
        // Forgetting the ids first keeps the halts below from queueing ends. The lock is dropped
        // before them, because halting can run the hooks on this thread and they take the same
        // lock.
        s.byMixerChannel.fill(0);
        s.music = 0;
        s.ended.clear();
    }
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    // Freed after the halts, so nothing still plays from them, and before the sounds, because a
    // partial chunk points into the samples of its base chunk.
    for (auto& [id, p] : playing_)
        if (p.partial) mix_->FreeChunk(p.partial);
    for (auto& [id, l] : sounds_) {
        if (l.music) mix_->FreeMusic(l.music);
        if (l.chunk) mix_->FreeChunk(l.chunk);
    }
    mix_->ChannelFinished(nullptr);
    mix_->HookMusicFinished(nullptr);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::open(std::string& error) {
    if (opened_) return true;
    // The subsystem stays up after a device that would not open: quitting it waits for SDL's device watcher
    // (up to 100 ms on the calling thread, each try), and the next try opens the device afresh anyway.
    if (!audioInit_) {
        if (!mix_ && !(mix_ = api(error))) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("audio unavailable: ") + SDL_GetError();
            return false;
        }
        audioInit_ = true;
        mix_->Init(MIX_INIT_MP3);
    }
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        error = std::string("audio device unavailable: ") + Mix_GetError();
        return false;
    }
    Uint16 format = 0;
    mix_->QuerySpec(&freq_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    mix_->AllocateChannels(kMixerChannels);
    mix_->ChannelFinished(&MixerBackend::onChannelFinished);
    mix_->HookMusicFinished(&MixerBackend::onMusicFinished);
    opened_ = true;
    return true;
}

int MixerBackend::onSdlEvent(void* self, SDL_Event* event) {
    if (event->type == SDL_AUDIODEVICEADDED && !event->adevice.iscapture)
        static_cast<MixerBackend*>(self)->deviceAdded_ = true;
    return 0;
}

bool MixerBackend::ready() {
    if (opened_) return true;
    // exchange() takes the flag, so an added device buys one try; without one the call returns at
    // once.
    if (missing_ && !deviceAdded_.exchange(false)) return false;
    std::string error;
    if (!open(error)) {
        if (!missing_) {
            runtime::Console::write("sound: " + error + "; silent until an audio device appears");
            missing_ = true;
            // Only devices added from now on count: those SDL listed at its start are the ones that failed.
            if (audioInit_ && !watching_) {
                SDL_AddEventWatch(&MixerBackend::onSdlEvent, this);
                watching_ = true;
            }
            deviceAdded_ = false;
        }
        return false;
    }
    missing_ = false;
    // Ids rise with each load() and the map is sorted by them, so the files load in the order they
    // were asked for. One that fails queues its LoadError under the id its caller already holds.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& [id, w] : waiting) loadNow(id, w.path, w.streamed);
    return true;
}

SoundId MixerBackend::load(const std::string& nativePath, bool streamed) {
    // Sounds and channels draw from one counter that starts at 1, so 0 stays free to mean none and
    // no sound shares a number with a channel.
    const SoundId id = nextId_++;
    if (!ready()) {
        waiting_[id] = {nativePath, streamed};
        return id;
    }
    loadNow(id, nativePath, streamed);
    return id;
}

void MixerBackend::loadNow(SoundId id, const std::string& nativePath, bool streamed) {
    Loaded l;
    if (streamed)
        l.music = mix_->LoadMUS(nativePath.c_str());
    else
        l.chunk = mix_->LoadWAV(nativePath.c_str());
    if (!l.music && !l.chunk) {
        ownEvents_.push_back({BackendEvent::Kind::LoadError, id, std::string("cannot load ") + nativePath + ": " +
                                                                     Mix_GetError()});
        return;
    }
    sounds_[id] = l;
}

double MixerBackend::lengthMs(const Mix_Chunk* c) const {
    const double frameBytes = static_cast<double>(channels_ * bytesPerSample_);
    if (!c || frameBytes <= 0 || freq_ <= 0) return 0;
    // Bytes to frames to milliseconds: at 44100 Hz, stereo, 2 bytes a sample, a frame is 4 bytes,
    // so 176400 bytes are 44100 frames or 1000 ms.
    return c->alen / frameBytes * 1000.0 / freq_;
}

void MixerBackend::unload(SoundId sound) {
    // A request still waiting for a device is dropped here, or it would be loaded once one
    // appears.
    waiting_.erase(sound);
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) return;
    std::vector<ChannelId> ids;
    for (auto& [id, p] : playing_)
        if (p.sound == sound) ids.push_back(id);
    for (ChannelId id : ids) stop(id);
    if (it->second.music) mix_->FreeMusic(it->second.music);
    if (it->second.chunk) mix_->FreeChunk(it->second.chunk);
    sounds_.erase(it);
}

ChannelId MixerBackend::play(SoundId sound, double startMs, int32_t loops, double volume) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) return 0;
    const int vol = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    const ChannelId id = nextId_++;
    Playing p;
    p.sound = sound;
    p.startMs = startMs;
    p.started = std::chrono::steady_clock::now();
    if (Mix_Music* m = it->second.music) {
        // Replacing the music: the old one ends without an end event.
        for (auto& [other, q] : playing_)
            if (q.mixerChannel == -1) {
                // stop() erases the entry the loop stands on, so the loop must end here. There is
                // one music entry at most, as each new one removes the last.
                stop(other);
                break;
            }
        {
            auto& s = shared();
            std::lock_guard<std::mutex> g(s.lock);
            // Set before playback starts, so that even a very short piece finds its id when it
            // ends.
            s.music = id;
        }
        mix_->VolumeMusic(vol);
        // Mix_FadeInMusicPos counts plays, not repeats (0 and 1 both play once).
        if (mix_->FadeInMusicPos(m, loops + 1, 0, startMs / 1000.0) != 0) {
            auto& s = shared();
            std::lock_guard<std::mutex> g(s.lock);
            s.music = 0;
            return 0;
        }
        playing_[id] = p;
        return id;
    }
    Mix_Chunk* base = it->second.chunk;
    Mix_Chunk* chunk = base;
    p.lengthMs = lengthMs(base);
    if (startMs > 0) {
        const Uint32 frameBytes = static_cast<Uint32>(channels_ * bytesPerSample_);
        // Cut to whole frames before scaling to bytes, so the channels stay aligned: 500 ms at
        // 44100 Hz is 22050 frames, which at 4 bytes each is 88200.
        const Uint32 offset = static_cast<Uint32>(startMs / 1000.0 * freq_) * frameBytes;
        if (offset >= base->alen) return 0;
        // The partial chunk borrows the base chunk's samples instead of copying them, so the base
        // must outlive it; unload() stops the sound's channels before freeing it.
        p.partial = mix_->QuickLoad_RAW(base->abuf + offset, base->alen - offset);
        if (!p.partial) return 0;
        chunk = p.partial;
    }
    const int channel = mix_->PlayChannel(-1, chunk, loops);
    if (channel < 0 || channel >= kMixerChannels) {
        if (p.partial) mix_->FreeChunk(p.partial);
        return 0;
    }
    mix_->Volume(channel, vol);
    {
        auto& s = shared();
        std::lock_guard<std::mutex> g(s.lock);
        s.byMixerChannel[static_cast<size_t>(channel)] = id;
    }
    p.mixerChannel = channel;
    playing_[id] = p;
    return id;
}

void MixerBackend::stop(ChannelId channel) {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return;
    auto& s = shared();
    if (it->second.mixerChannel == -1) {
        {
            std::lock_guard<std::mutex> g(s.lock);
            if (s.music == channel) s.music = 0;
        }
        mix_->HaltMusic();
    } else {
        const int mc = it->second.mixerChannel;
        bool ours;
        {
            std::lock_guard<std::mutex> g(s.lock);
            // The mixer channel may have been reused: if 7 ended on mixer channel 3 and 9 now
            // plays there, stop(7) finds 9 noted and must not halt it. A match is cleared first,
            // which suppresses the end event, and the halt runs outside the lock because the hook
            // takes it.
            ours = s.byMixerChannel[static_cast<size_t>(mc)] == channel;
            if (ours) s.byMixerChannel[static_cast<size_t>(mc)] = 0;
        }
        if (ours) mix_->HaltChannel(mc);
    }
    release(channel);
}

void MixerBackend::release(ChannelId id) {
    auto it = playing_.find(id);
    if (it == playing_.end()) return;
    if (it->second.partial) mix_->FreeChunk(it->second.partial);
    playing_.erase(it);
}

double MixerBackend::position(ChannelId channel) const {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return 0;
    const Playing& p = it->second;
    if (p.mixerChannel == -1) {
        auto s = sounds_.find(p.sound);
        if (s != sounds_.end() && s->second.music) {
            const double pos = mix_->GetMusicPosition(s->second.music);
            // A negative position means the decoder cannot tell. The estimate below then serves,
            // without wrapping, because lengthMs stays 0 for music.
            if (pos >= 0) return pos * 1000.0;
        }
    }
    // Chunks have no position query: the time since the start, within the sound's length.
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p.started).count();
    double pos = p.startMs + elapsed;
    // Repeats wrap: started at 0 with a length of 1000 ms, 2300 ms elapsed gives 300.
    if (p.lengthMs > 0 && pos > p.lengthMs) pos = std::fmod(pos, p.lengthMs);
    return pos;
}

void MixerBackend::setVolume(ChannelId channel, double volume) {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return;
    const int vol = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    if (it->second.mixerChannel == -1)
        mix_->VolumeMusic(vol);
    else
        mix_->Volume(it->second.mixerChannel, vol);
}

std::vector<BackendEvent> MixerBackend::poll() {
    // Tried before the events are taken, so load errors of the waiting files go out in this same
    // call.
    if (missing_ && deviceAdded_) ready();
    std::vector<BackendEvent> out;
    out.swap(ownEvents_);
    std::vector<ChannelId> ended;
    {
        auto& s = shared();
        std::lock_guard<std::mutex> g(s.lock);
        // Swapped out so that release() runs unlocked: freeing a chunk takes the mixer's audio
        // lock, which the audio thread can hold while its hook waits for this one.
        ended.swap(s.ended);
    }
    for (ChannelId id : ended) {
        if (!playing_.count(id)) continue;  // stopped meanwhile
        release(id);
        out.push_back({BackendEvent::Kind::ChannelEnd, id, ""});
    }
    return out;
}

}  // namespace vt::sound
