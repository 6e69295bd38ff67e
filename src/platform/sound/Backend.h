#pragma once
// What actually plays sounds: SDL2_mixer in the program (MixerBackend), a recorder in tests
// (RecordingBackend). Sounds and channels are numbered by the backend (0 means none). A backend never calls
// back: what happens later (a channel reaching its end, a load that failed) is queued and handed over by
// poll(), which the frame calls, so every event arrives on the main thread between frames.
#include <cstdint>
#include <string>
#include <vector>

namespace vt::sound {

using SoundId = int64_t;
using ChannelId = int64_t;

struct BackendEvent {
    enum class Kind { ChannelEnd, LoadError };
    Kind kind = Kind::ChannelEnd;
    int64_t id = 0;    // the channel (ChannelEnd) or the sound (LoadError)
    std::string text;  // the error text of a LoadError
};

class Backend {
public:
    virtual ~Backend() = default;
    // Begins loading a file (native path); a failure arrives as a LoadError for the returned id. A streamed
    // sound (music) is decoded while it plays; the others are decoded whole.
    virtual SoundId load(const std::string& nativePath, bool streamed) = 0;
    // Stops the sound's channels (without end events) and frees it.
    virtual void unload(SoundId sound) = 0;
    // A new channel playing the sound from startMs, repeated `loops` more times, at volume 0..1; 0 when no
    // channel can be had (sound not loaded, no free mixer channel, start beyond the end).
    virtual ChannelId play(SoundId sound, double startMs, int32_t loops, double volume) = 0;
    // Stops a channel; it raises no end event.
    virtual void stop(ChannelId channel) = 0;
    // Play position of a channel in milliseconds.
    virtual double position(ChannelId channel) const = 0;
    virtual void setVolume(ChannelId channel, double volume) = 0;
    // The events queued since the last call, in order.
    virtual std::vector<BackendEvent> poll() = 0;
};

}  // namespace vt::sound
