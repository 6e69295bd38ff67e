#pragma once
// A backend that plays nothing and records everything, for tests: the files asked for, every play with its
// start, repeats and volume, stops and unloads. A test makes loads fail (by file name ending), moves play
// positions, ends channels as if they had played through, or withholds channels.
#include <map>
#include <string>
#include <vector>

#include "platform/sound/Backend.h"

namespace vt::sound {

class RecordingBackend : public Backend {
public:
    struct Load {
        SoundId id;
        std::string path;
        bool streamed;
    };
    struct Play {
        ChannelId channel;
        SoundId sound;
        std::string path;
        double startMs;
        int32_t loops;
        double volume;
        bool playing = true;
        double position = 0;
    };

    SoundId load(const std::string& nativePath, bool streamed) override;
    void unload(SoundId sound) override;
    ChannelId play(SoundId sound, double startMs, int32_t loops, double volume) override;
    void stop(ChannelId channel) override;
    double position(ChannelId channel) const override;
    void setVolume(ChannelId channel, double volume) override;
    std::vector<BackendEvent> poll() override;

    // --- what a test drives
    // Loads of paths ending with `suffix` fail with `text` (every time, or the first `times` loads).
    void failLoads(const std::string& suffix, const std::string& text = "Error #2032", int times = -1);
    void setPosition(ChannelId channel, double ms);
    // The channel plays to its end: an end event is queued.
    void finish(ChannelId channel);
    // While set, play() gives no channel.
    bool withholdChannels = false;

    // --- what a test reads
    std::vector<Load> loads;
    std::vector<Play> plays;  // in order; a Play's `playing` turns false when stopped, finished or unloaded
    std::vector<ChannelId> stops;
    std::vector<SoundId> unloads;
    // Plays of a path ending with `suffix`; those still playing when `playingOnly`.
    std::vector<Play> playsOf(const std::string& suffix, bool playingOnly = false) const;
    size_t loadsOf(const std::string& suffix) const;
    Play* findPlay(ChannelId channel);

private:
    struct Failure {
        std::string suffix, text;
        int times;
    };
    std::vector<Failure> failures_;
    std::map<SoundId, std::string> paths_;
    std::vector<BackendEvent> queued_;
    int64_t nextId_ = 1;
};

}  // namespace vt::sound
