#pragma once
// One loaded sound file of the sound table: the platform's loadable sound with the channels now playing it,
// the positions of paused channels, and the function the sound manager hears through when the sound has no
// playing channel left (after a channel ended, or after a stop).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Fn.h"
#include "platform/sound/Sound.h"

namespace vt {

class GameSound : public sound::Sound {
public:
    ~GameSound() override;
    std::string filename;                      // full form: "musics/" + name
    bool loop = false;
    bool cache = false;
    std::optional<std::string> cacheGroupId;
    int32_t tryCount = 0;                      // load retries made before this object was made
    int32_t loops = 0;                         // repeat count of each play: 999 music, 0 effect
    Fn<void(GameSound&)> functionPlayCompleted;
    std::vector<sound::SoundChannelPtr> channels;  // in order of start
    std::vector<double> pausePositions;            // one per paused channel, in milliseconds

    // Plays from startMs with that repeat count. Without a volume the sound table's options decide: the music
    // volume for a music (repeats above 1), the sound volume for the others, else full volume.
    sound::SoundChannelPtr play(double startMs, int32_t repeat, std::optional<double> volume = std::nullopt);
    // Every channel (null) or only that channel when it is one of this sound's; the completion function runs
    // when no channel is left afterwards.
    void stop(const sound::SoundChannelPtr& channel = nullptr);
    // Records every channel's position and stops them, without the completion function.
    void pause();
    // Plays once more from each recorded position (whole milliseconds), the last recorded first.
    void resume();

private:
    void onChannelEnd(const sound::SoundChannelPtr& channel);
    void completedIfSilent();
};

}  // namespace vt
