/*
 * Connects sounds and channels to one backend through two id tables. load() and play() enter an
 * object under the id the backend gave, and pump() looks that id up again for each event, so
 * events for objects no longer in the tables are skipped. The tables do not own what they list: a
 * sound or channel takes itself out when it is destroyed. Id 0 means nothing loaded or started.
 */
#include "platform/sound/Sound.h"

#include <unordered_map>
#include <vector>

#include "platform/runtime/Files.h"
#include "platform/sound/MixerBackend.h"

namespace vt::sound {

namespace {
struct State {
    std::shared_ptr<Backend> backend;
    std::unordered_map<SoundId, Sound*> sounds;
    // Weak, so the table does not keep a channel alive; the caller of play() holds it.
    std::unordered_map<ChannelId, std::weak_ptr<SoundChannel>> channels;
    std::vector<BackendEvent> ownEvents;  // failures found before the backend saw the file
};
// Never destroyed: sounds that other statics hold (the sound manager's) go at exit, after this file's own
// statics would have, and still unload through the backend.
State& state() {
    static State* s = new State;
    return *s;
}
}  // namespace

// --- SoundChannel

SoundChannel::~SoundChannel() {
    // Only the table entry goes: the backend is not told to stop, so a dropped channel may sound
    // on, but its complete handler can no longer run.
    if (active_) SoundSystem::untrack(id_);
}

double SoundChannel::position() const { return active_ ? SoundSystem::backend().position(id_) : lastPosition_; }

void SoundChannel::setVolume(double v) {
    volume_ = v;
    if (active_) SoundSystem::backend().setVolume(id_, v);
}

void SoundChannel::stop() {
    if (!active_) return;
    // The position is read while the backend still has the channel; from here on position()
    // answers with this stored value.
    lastPosition_ = SoundSystem::backend().position(id_);
    active_ = false;
    SoundSystem::untrack(id_);
    SoundSystem::backend().stop(id_);
}

void SoundChannel::ended() {
    if (!active_) return;
    lastPosition_ = SoundSystem::backend().position(id_);
    // The channel is out of the table and inactive before the handler runs, so a handler that
    // calls stop() on it finds nothing to do.
    SoundSystem::untrack(id_);
    active_ = false;
    if (onComplete_) {
        auto self = shared_from_this();  // the handler may drop the last other reference
        onComplete_(self);
    }
}

// --- Sound

Sound::~Sound() {
    if (id_ != 0) {
        SoundSystem::untrack(this);
        SoundSystem::backend().unload(id_);
    }
}

void Sound::load(const std::string& installPath, bool streamed) {
    if (id_ != 0) {
        // untrack() looks the entry up by id_, so it must run before id_ is cleared. Events still
        // queued for the old id then find no sound.
        SoundSystem::untrack(this);
        SoundSystem::backend().unload(id_);
        id_ = 0;
    }
    url_ = installPath;
    const std::string native = runtime::Files::resolve(runtime::Root::Install, installPath);
    if (native.empty()) {
        // Refused path: no file is opened; the failure still arrives as an event, like any other.
        static SoundId refused = 0;
        // Refused loads count down -1, -2 and so on over all sounds. The id is tracked so that
        // pump() can deliver the error, and play() turns away ids of 0 or less.
        id_ = --refused;  // negative ids never clash with a backend's
        SoundSystem::track(this);
        state().ownEvents.push_back({BackendEvent::Kind::LoadError, id_, "path refused: " + installPath});
        return;
    }
    id_ = SoundSystem::backend().load(native, streamed);
    if (id_ != 0) SoundSystem::track(this);
}

SoundChannelPtr Sound::play(double startMs, int32_t loops, std::optional<double> volume) {
    if (id_ <= 0) return nullptr;
    const double v = volume.value_or(1.0);
    const ChannelId ch = SoundSystem::backend().play(id_, startMs < 0 ? 0 : startMs, loops < 0 ? 0 : loops, v);
    if (ch == 0) return nullptr;
    auto c = SoundChannelPtr(new SoundChannel(ch, v));
    SoundSystem::track(c);
    return c;
}

// --- SoundSystem

Backend& SoundSystem::backend() {
    auto& s = state();
    if (!s.backend) s.backend = std::make_shared<MixerBackend>();
    return *s.backend;
}

void SoundSystem::install(std::shared_ptr<Backend> backend) {
    auto& s = state();
    s.sounds.clear();
    s.channels.clear();
    s.ownEvents.clear();
    s.backend = std::move(backend);
}

void SoundSystem::pump() {
    auto& s = state();
    std::vector<BackendEvent> events;
    // Both queues are emptied before any handler runs, so a path refused inside a handler is
    // reported by the next pump(), not this one.
    events.swap(s.ownEvents);
    for (auto& e : backend().poll()) events.push_back(std::move(e));
    for (const auto& e : events) {
        if (e.kind == BackendEvent::Kind::ChannelEnd) {
            auto it = s.channels.find(e.id);
            if (it == s.channels.end()) continue;
            if (auto c = it->second.lock()) {
                c->ended();
            } else {
                s.channels.erase(it);
            }
        } else {
            auto it = s.sounds.find(e.id);
            if (it == s.sounds.end()) continue;
            Sound* snd = it->second;
            if (snd->onError_) {
                auto fn = snd->onError_;  // the handler may destroy the sound
                fn(e.text);
            }
        }
    }
}

void SoundSystem::track(Sound* snd) { state().sounds[snd->id_] = snd; }
void SoundSystem::untrack(Sound* snd) {
    auto& m = state().sounds;
    // The entry is removed only if it still points to this sound, because after install() another
    // backend may have given the same id to a different one.
    if (auto it = m.find(snd->id_); it != m.end() && it->second == snd) m.erase(it);
}
void SoundSystem::track(const SoundChannelPtr& c) { state().channels[c->id_] = c; }
void SoundSystem::untrack(ChannelId id) { state().channels.erase(id); }

}  // namespace vt::sound
