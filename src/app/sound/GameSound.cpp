/*
 * Starts, stops, pauses and resumes the channels of one sound and reports when it falls silent. A
 * channel is taken out of the list before it is stopped, so an end reported by that stop finds
 * nothing and does not run the completion function a second time.
 */
#include "app/sound/GameSound.h"

#include <algorithm>
#include <cmath>

#include "app/sound/SoundContainer.h"

namespace vt {

GameSound::~GameSound() {
    // A caller may still hold a channel; it must not call back into this sound.
    for (auto& c : channels) c->setCompleteHandler(nullptr);
}

sound::SoundChannelPtr GameSound::play(double startMs, int32_t repeat, std::optional<double> volume) {
    if (!volume) {
        if (const auto& o = SoundContainer::instance()->options) {
            if (o->musicVolume >= 0 && repeat > 1)
                volume = o->musicVolume;
            else if (o->soundVolume >= 0 && repeat <= 1)
                volume = o->soundVolume;
        }
    }
    // The volume is still empty here when the matching option is below 0. A music volume of 0.4
    // applies to 999 repeats, while 0 or 1 repeat takes the sound volume.
    auto ch = Sound::play(startMs, repeat, volume);
    if (!ch) return nullptr;
    channels.push_back(ch);
    ch->setCompleteHandler(sound::SoundChannel::CompleteFn(this, &GameSound::onChannelEnd));
    return ch;
}

void GameSound::onChannelEnd(const sound::SoundChannelPtr& channel) {
    auto it = std::find(channels.begin(), channels.end(), channel);
    if (it == channels.end()) return;
    channels.erase(it);
    completedIfSilent();
}

void GameSound::stop(const sound::SoundChannelPtr& channel) {
    if (!channel) {
        auto all = std::move(channels);
        channels.clear();
        for (auto& c : all) c->stop();
    } else if (auto it = std::find(channels.begin(), channels.end(), channel); it != channels.end()) {
        channels.erase(it);
        channel->stop();
    }
    completedIfSilent();
}

void GameSound::completedIfSilent() {
    if (channels.empty() && functionPlayCompleted) {
        auto fn = functionPlayCompleted;  // the manager may drop this sound from its table
        fn(*this);
    }
}

// The completion function is left out so that the owner keeps the sound for resume. A second pause
// adds to the positions already recorded.
void GameSound::pause() {
    auto all = std::move(channels);
    channels.clear();
    for (auto& c : all) {
        pausePositions.push_back(c->position());
        c->stop();
    }
}

void GameSound::resume() {
    auto positions = std::move(pausePositions);
    pausePositions.clear();
    // Recorded positions 1200.7 and 300.2 start again at 300 and then at 1200.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) play(std::trunc(*it), 0);
}

}  // namespace vt
