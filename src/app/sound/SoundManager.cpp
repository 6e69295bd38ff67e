/*
 * Turns requests by file, sound id or panel id into playing sounds. A request passes the checks in
 * playFile, then playRequest takes the GameSound from a table by full name or creates and loads
 * it, and playAndClear starts it; starting a music stops the other sounds in the table. A sound
 * that ends or is stopped leaves the table unless it is cached, and a failed load is tried again
 * from the timer. Two names steer the music: the last one asked for, which outlives refusals and
 * stops, and the current one, which keeps a repeated request from restarting it.
 */
#include "app/sound/SoundManager.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "app/sound/SoundContainer.h"
#include "core/base/CoreConstant.h"
#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "platform/gpu/EventDispatcher.h"
#include "platform/runtime/Files.h"

namespace vt {

namespace {
const std::string kClassName = "vt::SoundManager";

void debug(const std::string& msg) { Utility::debug(kClassName, msg); }
const char* flag(bool b) { return b ? "true" : "false"; }

// A setting that is missing or not a boolean counts as on.
bool storedSwitch(const char* key) {
    const amf::Value v = Properties::instance().getProperty(key, amf::Value(true));
    return v.isBool() ? v.asBool() : true;
}

std::unique_ptr<SoundManager>& slot() {
    static std::unique_ptr<SoundManager> s;
    return s;
}
}  // namespace

SoundManager& SoundManager::instance() {
    auto& s = slot();
    if (!s) s.reset(new SoundManager());
    return *s;
}

void SoundManager::resetForTests() {
    slot().reset();  // its scheduled plays and retries go with it
}

SoundManager::SoundManager() {
    musicEnable_ = storedSwitch(MUSIC_SETTING);
    soundEnable_ = storedSwitch(SOUND_SETTING);
    schedulePump();
}

// The platform's channel-end and load-error events are handed over once per frame.
void SoundManager::schedulePump() {
    // A pump still pending is kept, so the calls from the constructor and listenTo do not hand the
    // events over twice a frame.
    if (pump_.pending()) return;
    auto pump = std::make_shared<GlobalTimerStruct>();
    pump->byRealTime = false;
    pump->frameInterval = 1;
    pump->bLoop = true;
    pump_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &SoundManager::pumpSound), pump);
}

void SoundManager::pumpSound() { sound::SoundSystem::pump(); }

void SoundManager::listenTo(gpu::EventDispatcher& stage) {
    schedulePump();  // the scheduler may have been attached to this stage only now
    stage.addEventListener(gpu::Event::ACTIVATE, gpu::Listener(this, &SoundManager::onActivate));
    stage.addEventListener(gpu::Event::DEACTIVATE, gpu::Listener(this, &SoundManager::onDeactivate));
}

// Takes both forms: "click" gains the folder, while a name that already contains it comes back
// unchanged, so applying this twice does no harm.
std::string SoundManager::fullName(const std::string& filename) {
    return filename.find(MUSIC_DIR) != std::string::npos ? filename : MUSIC_DIR + filename;
}

sound::SoundChannelPtr SoundManager::playFile(const std::string& filename, bool loop, bool cache,
                                              const std::optional<std::string>& cacheGroup) {
    if (filename.empty()) return nullptr;
    const std::string name = fullName(filename);
    if (loop) lastLoopsMusicFilename_ = name;  // remembered even when refused below
    if (!Constant::PLATFORM_SOUND_IS_OPEN) return nullptr;
    if (loop ? !musicEnable_ : !soundEnable_) return nullptr;
    // Music and effects come from the install folder only.
    if (!runtime::Files::exists(runtime::Root::Install, name + ".mp3")) {
        debug("sound file not exist:" + name + ".mp3");
        return nullptr;
    }
    if (loop) {
        // A null result here does not mean failure. The name is set only after the file was found,
        // so a request for a missing file leaves the running music alone.
        if (name == currentLoopsMusicFilename_) return nullptr;  // already the music: it goes on undisturbed
        currentLoopsMusicFilename_ = name;
    }
    return playRequest(name, loop, cache, cacheGroup, 0);
}

// Retries enter here and not through playFile, which would turn a failed music away while its name
// is still the current one. A sound already in the table keeps the loop, cache and group values it
// was created with; just its repeat count is set anew.
sound::SoundChannelPtr SoundManager::playRequest(const std::string& name, bool loop, bool cache,
                                                 const std::optional<std::string>& group, int32_t retry) {
    std::shared_ptr<GameSound> snd;
    if (auto it = soundMap_.find(name); it != soundMap_.end()) {
        snd = it->second;
    } else {
        debug("create GameSound: " + name);
        snd = std::make_shared<GameSound>();
        snd->filename = name;
        snd->loop = loop;
        snd->cache = cache;
        snd->cacheGroupId = group;
        snd->tryCount = retry;
        // The handler is stored in the sound itself, so a shared pointer in it would keep the
        // sound alive for good.
        std::weak_ptr<GameSound> weak = snd;
        snd->setErrorHandler([this, weak](const std::string& text) {
            if (auto s = weak.lock()) onIOError(s, text);
        });
        snd->functionPlayCompleted = Fn<void(GameSound&)>(this, &SoundManager::onSoundComplete);
        soundMap_[name] = snd;
        snd->load(name + ".mp3", loop);  // music streams
    }
    if (cache && group && !group->empty()) {
        auto& list = cacheGroups_[*group];
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    }
    snd->loops = loop ? DEFAULT_LOOP_TIMES : 0;
    if (!activate_) return nullptr;  // in the background the sound only loads
    return playAndClear(snd);
}

sound::SoundChannelPtr SoundManager::playAndClear(const std::shared_ptr<GameSound>& snd) {
    auto ch = snd->play(0, snd->loops);
    if (snd->loops > 1) {
        // Names are collected first, because stopping an uncached sound erases it from the table
        // that the loop walks.
        std::vector<std::string> others;
        for (const auto& [name, s] : soundMap_)
            if (s != snd) others.push_back(name);
        for (const auto& name : others) stopFilename(name);
        currentLoopsMusicFilename_ = snd->filename;
    }
    return ch;
}

void SoundManager::onSoundComplete(GameSound& snd) {
    if (snd.cache) return;  // played again from the table next time
    // The address is compared too, so an older sound ending late cannot remove a newer one loaded
    // under the same name.
    auto it = soundMap_.find(snd.filename);
    if (it != soundMap_.end() && it->second.get() == &snd) soundMap_.erase(it);
}

void SoundManager::onIOError(const std::shared_ptr<GameSound>& snd, const std::string& text) {
    debug("onIOError:" + text);
    snd->stop();
    // A failed sound never stays in the table, cached or not, so the next request loads the file afresh.
    if (auto it = soundMap_.find(snd->filename); it != soundMap_.end() && it->second == snd) soundMap_.erase(it);
    // The first load has a count of 0, so one request loads a file at most 1 + TRY_AMOUNT times.
    if (snd->tryCount < TRY_AMOUNT) {
        debug("Sound file load fail! try count:" + std::to_string(snd->tryCount) + " event:" + text);
        const std::string name = snd->filename;
        const bool loop = snd->loop, cache = snd->cache;
        const auto group = snd->cacheGroupId;
        const int32_t next = snd->tryCount + 1;
        // Handles that have run are dropped so the list does not grow; the pending ones must be
        // held, since they end the retries together with the manager they call into.
        std::erase_if(retries_, [](const TimerHandle& h) { return !h.pending(); });
        retries_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
            TimerFn([this, name, loop, cache, group, next](const amf::Value&) {
                playRequest(name, loop, cache, group, next);
            }),
            1));
    } else {
        Utility::error(kClassName, "Sound file load error: " + text);
    }
}

void SoundManager::playId(const std::string& id) {
    debug("playId:" + id + " soundEnable:" + flag(soundEnable_) + " musicEnable:" + flag(musicEnable_));
    if (auto d = SoundContainer::instance()->readSoundData(id)) playFile(d->filename, d->loop, d->cache);
}

void SoundManager::playPanelId(const std::string& panelId) {
    debug("playId:" + panelId + " soundEnable:" + flag(soundEnable_) + " musicEnable:" + flag(musicEnable_));
    auto table = SoundContainer::instance();
    auto d = table->readSoundData(panelId);
    // A panel without a record of its own gets the default panel record.
    if (!d) d = table->readSoundData(std::string(TYPE_PANEL_BG_DEFAULT));
    if (d) playFile(d->filename, d->loop, d->cache);
}

// The play is filed under the name as given, not its full form, so a stop has to use the same
// spelling to find it.
void SoundManager::delayPlayFile(const std::string& filename, int32_t delayMs, bool loop, bool cache) {
    if (auto old = delayCallbackDic_.find(filename); old != delayCallbackDic_.end()) {
        // A later delayed play of the same name replaces the record; the earlier entry still runs, held by the
        // list of let-go plays so that it still ends with the manager.
        std::erase_if(retries_, [](const TimerHandle& h) { return !h.pending(); });
        retries_.push_back(std::move(old->second.entry));
        delayCallbackDic_.erase(old);
    }
    Delayed d;
    d.serial = ++delaySerial_;
    // If two plays of one name get serials 1 and 2, the record holds 2; the first leaves the
    // record alone when it runs, and the second removes it.
    auto fn = TimerFn([this, filename, loop, cache, serial = d.serial](const amf::Value&) {
        // Forget the record only when it is still this play's (a later one may have replaced it).
        if (auto it = delayCallbackDic_.find(filename); it != delayCallbackDic_.end() && it->second.serial == serial) {
            it->second.entry.release();  // it has run: nothing to take out
            delayCallbackDic_.erase(it);
        }
        playFile(filename, loop, cache);
    });
    d.entry = GlobalTimer::instance().addOwnedDelayedCallback(fn, delayMs, true);
    delayCallbackDic_[filename] = std::move(d);
}

void SoundManager::delayPlayId(const std::string& id, int32_t delayMs) {
    auto d = SoundContainer::instance()->readSoundData(id);
    if (!d) {
        debug("delayPlayId fail! SoundData is null! id:" + id);
        return;
    }
    delayPlayFile(d->filename, delayMs, d->loop, d->cache);
}

void SoundManager::stopDelayPlayFile(const std::string& filename) {
    if (auto it = delayCallbackDic_.find(filename); it != delayCallbackDic_.end()) delayCallbackDic_.erase(it);
    else delayCallbackDic_.clear();
    stopFilename(filename);
}

void SoundManager::stopDelayPlayId(const std::string& id) {
    auto d = SoundContainer::instance()->readSoundData(id);
    if (!d) {
        debug("stopDelayPlayId fail! SoundData is null, id:" + id);
        return;
    }
    stopDelayPlayFile(d->filename);
}

void SoundManager::stopFilename(const std::string& filename, const sound::SoundChannelPtr& channel) {
    const std::string name = fullName(filename);
    if (auto it = soundMap_.find(name); it != soundMap_.end()) {
        auto snd = it->second;  // stopping may drop it from the table
        snd->stop(channel);
    }
    // With the name cleared, playFile will start this music again and not take it for running; the
    // last name asked for is kept.
    if (name == currentLoopsMusicFilename_) currentLoopsMusicFilename_.clear();
}

void SoundManager::stopAndCleanCacheGroup(const std::optional<std::string>& groupId) {
    if (!groupId || groupId->empty()) {
        debug("stopCleanCacheGroup fail, groupId is null");
        return;
    }
    auto it = cacheGroups_.find(*groupId);
    if (it == cacheGroups_.end()) return;
    const auto names = std::move(it->second);
    cacheGroups_.erase(it);
    for (const auto& name : names) {
        stopFilename(name);
        // Cached sounds stay in the table after a stop, so they are taken out here.
        soundMap_.erase(fullName(name));
    }
}

// Delayed plays and retries still waiting are not touched.
void SoundManager::stopAll() {
    std::vector<std::string> names;
    for (const auto& [name, s] : soundMap_) names.push_back(name);
    for (const auto& name : names) stopFilename(name);
}

// The sound stays in the table with its positions, and a paused music keeps the current name, so
// playFile will not restart it.
void SoundManager::pauseFilename(const std::string& filename) {
    if (auto it = soundMap_.find(fullName(filename)); it != soundMap_.end()) it->second->pause();
}

void SoundManager::resumeFilename(const std::string& filename) {
    if (auto it = soundMap_.find(fullName(filename)); it != soundMap_.end()) {
        auto snd = it->second;
        snd->resume();
    }
}

// The switch is set before playFile tests it. Switching off keeps the last name asked for, so
// switching on starts that music again from its beginning.
void SoundManager::changeMusicSystemSetting(bool on) {
    // Each switch governs its own kind of sound only; neither touches Constant::PLATFORM_SOUND_IS_OPEN.
    musicEnable_ = on;
    Properties::instance().setProperty(MUSIC_SETTING, amf::Value(on), true);
    if (on)
        playFile(lastLoopsMusicFilename_, true);
    else if (!currentLoopsMusicFilename_.empty())
        stopFilename(currentLoopsMusicFilename_);
}

// Effects already playing run on; switching off refuses new ones.
void SoundManager::changeSoundSystemSetting(bool on) {
    soundEnable_ = on;
    Properties::instance().setProperty(SOUND_SETTING, amf::Value(on), true);
}

// Just the music is stopped; effects already started run on.
void SoundManager::onDeactivate() {
    activate_ = false;
    if (!currentLoopsMusicFilename_.empty()) stopFilename(currentLoopsMusicFilename_);
}

void SoundManager::onActivate() {
    activate_ = true;
    if (lastLoopsMusicFilename_.empty()) return;
    // A music asked for in the background is current but has no channel; without this stop
    // playFile would take it for playing and return.
    if (!currentLoopsMusicFilename_.empty()) stopFilename(currentLoopsMusicFilename_);
    playFile(lastLoopsMusicFilename_, true);
}

}  // namespace vt
