#pragma once
// The game's music and sound effects, from the mp3 files under "musics/" of the install folder: at most one
// looping music at a time and any number of one-shot effects, each kind behind its own switch (stored under
// "music_setting" and "sound_setting"). Callers name a sound by a sound id of the sound table or by file
// name ("logo", "fight/leader_skill"); names get the folder "musics/" in front unless they already hold it.
//
// Life of a sound: a play request loads the file into the sound table (loading streams, so it plays at
// once); it leaves the table when its last channel ends, unless it is cached, in which case it is played
// from the table next time. A failed load is dropped from the table and tried again one frame later, up to
// three times, then reported as an error. The music stops while the application is in the background and
// starts again from the beginning on return.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sound/GameSound.h"
#include "core/events/GlobalTimer.h"

namespace vt {

namespace gpu {
class EventDispatcher;
}

class SoundManager {
public:
    static constexpr const char* MUSIC_DIR = "musics/";
    static constexpr int32_t DEFAULT_LOOP_TIMES = 999;
    static constexpr int32_t TRY_AMOUNT = 3;
    static constexpr const char* MUSIC_SETTING = "music_setting";
    static constexpr const char* SOUND_SETTING = "sound_setting";
    static constexpr const char* TYPE_BUTTON_CLICK = "ButtonClick";
    static constexpr const char* TYPE_FIGHT_WIN = "FightWin";
    static constexpr const char* TYPE_FIGHT_FAIL = "FightFail";
    static constexpr const char* TYPE_FIGHT_BG_DEFAULT = "FightBgDefault";
    static constexpr const char* TYPE_PANEL_BG_DEFAULT = "PanelBgDefault";

    static SoundManager& instance();

    // Plays a file as the music (loop) or as an effect; the channel, or null when nothing started.
    sound::SoundChannelPtr playFile(const std::string& filename, bool loop = false, bool cache = false,
                                    const std::optional<std::string>& cacheGroup = std::nullopt);
    void playId(const std::string& id);
    // As playId, falling back to the "PanelBgDefault" record.
    void playPanelId(const std::string& panelId);
    void delayPlayFile(const std::string& filename, int32_t delayMs, bool loop = false, bool cache = false);
    void delayPlayId(const std::string& id, int32_t delayMs);
    void stopDelayPlayFile(const std::string& filename);
    void stopDelayPlayId(const std::string& id);
    void stopFilename(const std::string& filename, const sound::SoundChannelPtr& channel = nullptr);
    void stopAndCleanCacheGroup(const std::optional<std::string>& groupId);
    void stopAll();
    void pauseFilename(const std::string& filename);
    void resumeFilename(const std::string& filename);

    void changeMusicSystemSetting(bool on);
    void changeSoundSystemSetting(bool on);
    bool getMusicSetting() const { return musicEnable_; }
    bool getSoundSetting() const { return soundEnable_; }
    bool musicEnable() const { return musicEnable_; }
    bool soundEnable() const { return soundEnable_; }

    // The application's background and return.
    void onDeactivate();
    void onActivate();
    // Listens for the stage's "activate" and "deactivate" events (and hands the platform's sound events over
    // on the stage's frames).
    void listenTo(gpu::EventDispatcher& stage);

    // --- state, read by tests
    const std::map<std::string, std::shared_ptr<GameSound>>& soundMap() const { return soundMap_; }
    const std::map<std::string, std::vector<std::string>>& cacheGroups() const { return cacheGroups_; }
    const std::string& currentLoopsMusicFilename() const { return currentLoopsMusicFilename_; }
    const std::string& lastLoopsMusicFilename() const { return lastLoopsMusicFilename_; }
    bool activate() const { return activate_; }

    // The full form of a file name.
    static std::string fullName(const std::string& filename);

    // Tests: a fresh manager (switches read again from the settings store).
    static void resetForTests();

private:
    SoundManager();
    sound::SoundChannelPtr playRequest(const std::string& name, bool loop, bool cache,
                                       const std::optional<std::string>& group, int32_t retry);
    sound::SoundChannelPtr playAndClear(const std::shared_ptr<GameSound>& snd);
    void onSoundComplete(GameSound& snd);
    void onIOError(const std::shared_ptr<GameSound>& snd, const std::string& text);
    void pumpSound();
    void schedulePump();

    struct Delayed {
        TimerHandle entry;
        uint64_t serial = 0;
    };
    uint64_t delaySerial_ = 0;
    std::map<std::string, std::shared_ptr<GameSound>> soundMap_;
    std::map<std::string, std::vector<std::string>> cacheGroups_;
    std::map<std::string, Delayed> delayCallbackDic_;
    TimerHandle pump_;  // the platform's sound events, handed over once per frame for the manager's life
    std::vector<TimerHandle> retries_;  // the next loads of sounds that failed to load
    std::string currentLoopsMusicFilename_;
    std::string lastLoopsMusicFilename_;
    bool activate_ = true;
    bool musicEnable_ = true;
    bool soundEnable_ = true;
};

}  // namespace vt
