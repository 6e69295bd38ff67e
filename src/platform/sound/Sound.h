#pragma once
// The loadable sound of the platform and its channels. A Sound loads one file of the install folder and can be
// played several times at once, each play giving a SoundChannel; loading streams, so a play may start before
// the file has fully loaded. What happens later reaches the objects through SoundSystem::pump(), called once
// per frame: a channel that plays to its end runs its complete handler (a stopped one does not), a load that
// fails runs the sound's error handler with the error text.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Fn.h"
#include "platform/sound/Backend.h"

namespace vt::sound {

class SoundChannel : public std::enable_shared_from_this<SoundChannel> {
public:
    using CompleteFn = Fn<void(const std::shared_ptr<SoundChannel>&)>;
    ~SoundChannel();
    ChannelId id() const { return id_; }
    // Play position in milliseconds (the last one once stopped or ended).
    double position() const;
    double volume() const { return volume_; }
    void setVolume(double v);
    // Stops playing; the complete handler does not run.
    void stop();
    bool playing() const { return active_; }
    void setCompleteHandler(CompleteFn fn) { onComplete_ = std::move(fn); }

private:
    friend class Sound;
    friend class SoundSystem;
    explicit SoundChannel(ChannelId id, double volume) : id_(id), volume_(volume) {}
    void ended();
    ChannelId id_;
    bool active_ = true;
    double volume_;
    double lastPosition_ = 0;
    CompleteFn onComplete_;
};
using SoundChannelPtr = std::shared_ptr<SoundChannel>;

class Sound {
public:
    using ErrorFn = Fn<void(const std::string&)>;
    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    virtual ~Sound();

    // Starts loading a file of the install folder (relative path); streamed for music. A path outside the
    // install folder, a missing file or an undecodable one ends in the error handler.
    void load(const std::string& installPath, bool streamed = false);
    // A new channel from startMs, repeated `loops` more times; the full volume unless one is given. Null
    // when nothing could start.
    SoundChannelPtr play(double startMs = 0, int32_t loops = 0, std::optional<double> volume = std::nullopt);
    const std::string& url() const { return url_; }
    void setErrorHandler(ErrorFn fn) { onError_ = std::move(fn); }

private:
    friend class SoundSystem;
    SoundId id_ = 0;
    std::string url_;
    ErrorFn onError_;
};

// The installed backend and the routing of its events.
class SoundSystem {
public:
    // The backend in use; SDL2_mixer unless one was installed.
    static Backend& backend();
    // Installs a backend (null: back to SDL2_mixer on next use). Sounds and channels of the previous one
    // are forgotten.
    static void install(std::shared_ptr<Backend> backend);
    // Hands the backend's queued events to their sounds and channels.
    static void pump();

private:
    friend class Sound;
    friend class SoundChannel;
    static void track(Sound* s);
    static void untrack(Sound* s);
    static void track(const SoundChannelPtr& c);
    static void untrack(ChannelId id);
};

}  // namespace vt::sound
