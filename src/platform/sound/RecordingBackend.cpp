/*
 * Keeps lists in place of real sound output: the methods only append to loads, plays, stops and
 * unloads, and events wait in a queue until poll() takes them. load() gives an id and remembers
 * its path, play() copies that path into a new record, and later calls find the record by its
 * channel id.
 */
#include "platform/sound/RecordingBackend.h"

namespace vt::sound {

namespace {
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

SoundId RecordingBackend::load(const std::string& nativePath, bool streamed) {
    const SoundId id = nextId_++;
    loads.push_back({id, nativePath, streamed});
    paths_[id] = nativePath;
    // The first matching rule with a count left decides, so one load queues at most one error, and
    // its id is returned all the same. A count of 2 fails two loads, reaches 0 and is then passed
    // over; a negative count is never lowered, so it does not run out.
    for (auto& f : failures_) {
        if (f.times != 0 && endsWith(nativePath, f.suffix)) {
            if (f.times > 0) --f.times;
            queued_.push_back({BackendEvent::Kind::LoadError, id, f.text});
            break;
        }
    }
    return id;
}

void RecordingBackend::unload(SoundId sound) {
    unloads.push_back(sound);
    for (auto& p : plays)
        if (p.sound == sound) p.playing = false;
    // Later plays of this id give 0, while earlier records keep their own copy of the path for
    // playsOf().
    paths_.erase(sound);
}

ChannelId RecordingBackend::play(SoundId sound, double startMs, int32_t loops, double volume) {
    auto it = paths_.find(sound);
    if (withholdChannels || it == paths_.end()) return 0;
    const ChannelId ch = nextId_++;
    plays.push_back({ch, sound, it->second, startMs, loops, volume, true, startMs});
    return ch;
}

void RecordingBackend::stop(ChannelId channel) {
    stops.push_back(channel);
    if (auto* p = findPlay(channel)) p->playing = false;
}

double RecordingBackend::position(ChannelId channel) const {
    for (const auto& p : plays)
        if (p.channel == channel) return p.position;
    return 0;
}

void RecordingBackend::setVolume(ChannelId channel, double volume) {
    if (auto* p = findPlay(channel)) p->volume = volume;
}

std::vector<BackendEvent> RecordingBackend::poll() {
    std::vector<BackendEvent> out;
    out.swap(queued_);
    return out;
}

void RecordingBackend::failLoads(const std::string& suffix, const std::string& text, int times) {
    failures_.push_back({suffix, text, times});
}

void RecordingBackend::setPosition(ChannelId channel, double ms) {
    if (auto* p = findPlay(channel)) p->position = ms;
}

void RecordingBackend::finish(ChannelId channel) {
    auto* p = findPlay(channel);
    // A second finish(), or one after stop() or unload(), queues no end event.
    if (!p || !p->playing) return;
    p->playing = false;
    queued_.push_back({BackendEvent::Kind::ChannelEnd, channel, ""});
}

std::vector<RecordingBackend::Play> RecordingBackend::playsOf(const std::string& suffix, bool playingOnly) const {
    std::vector<Play> out;
    for (const auto& p : plays)
        if (endsWith(p.path, suffix) && (!playingOnly || p.playing)) out.push_back(p);
    return out;
}

size_t RecordingBackend::loadsOf(const std::string& suffix) const {
    size_t n = 0;
    for (const auto& l : loads) n += endsWith(l.path, suffix) ? 1 : 0;
    return n;
}

// The pointer goes into the plays vector, so it holds only until play() appends another record.
RecordingBackend::Play* RecordingBackend::findPlay(ChannelId channel) {
    for (auto& p : plays)
        if (p.channel == channel) return &p;
    return nullptr;
}

}  // namespace vt::sound
