#pragma once
// The SDL2_mixer backend. Streamed sounds are Mix_Music (one plays at a time: starting one stops the other),
// the others are decoded chunks played on mixer channels, 32 of them, so effects overlap. The audio device
// opens on the first load. Where there is none, that one try logs one line and the backend stays silent: loads
// wait, unplayed and without an error, until SDL reports an output device added; then the device is tried once
// more and the waiting sounds load. Each try costs the audio driver's own complaints on stderr, so no sound
// ever tries by itself. SDL reports channel ends and devices on its own threads: they are handed over under a
// lock or a flag and acted on in poll() and load().
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/sound/Backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
union SDL_Event;

namespace vt::sound {

class MixerBackend : public Backend {
public:
    MixerBackend();
    ~MixerBackend() override;

    SoundId load(const std::string& nativePath, bool streamed) override;
    void unload(SoundId sound) override;
    ChannelId play(SoundId sound, double startMs, int32_t loops, double volume) override;
    void stop(ChannelId channel) override;
    double position(ChannelId channel) const override;
    void setVolume(ChannelId channel, double volume) override;
    std::vector<BackendEvent> poll() override;

    static constexpr int kMixerChannels = 32;

private:
    struct Loaded {
        Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr;
    };
    struct Playing {
        SoundId sound = 0;
        int mixerChannel = -1;           // -1 for the music
        Mix_Chunk* partial = nullptr;    // a chunk started past its beginning, freed when the channel goes
        double startMs = 0, lengthMs = 0;
        std::chrono::steady_clock::time_point started;
        double lastMs = 0;
    };
    struct Waiting {
        std::string path;
        bool streamed = false;
    };
    struct Api;  // SDL2_mixer's functions
    static const Api* api(std::string& error);
    bool open(std::string& error);
    // Whether the device is open, trying it only the first time and after a device was added.
    bool ready();
    void loadNow(SoundId id, const std::string& nativePath, bool streamed);
    static int onSdlEvent(void* self, SDL_Event* event);
    void release(ChannelId id);
    double lengthMs(const Mix_Chunk* c) const;
    static void onChannelFinished(int channel);
    static void onMusicFinished();

    const Api* mix_ = nullptr;
    bool audioInit_ = false;  // SDL's audio subsystem, kept from the first try to the end
    bool opened_ = false;
    bool missing_ = false;                  // tried, and no device opened
    bool watching_ = false;                 // onSdlEvent is SDL's event watch
    std::atomic<bool> deviceAdded_{false};  // set on SDL's thread, taken on ours
    std::map<SoundId, Waiting> waiting_;    // loads made while there was no device, in their order
    int freq_ = 0, channels_ = 0, bytesPerSample_ = 0;
    int64_t nextId_ = 1;
    std::unordered_map<SoundId, Loaded> sounds_;
    std::unordered_map<ChannelId, Playing> playing_;
    std::vector<BackendEvent> ownEvents_;

    // Shared with the audio thread.
    struct Shared;
    static Shared& shared();
};

}  // namespace vt::sound
