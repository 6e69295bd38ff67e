#pragma once
// HeartBeatContext: the last firing times of the frame loop's throttled steps, made fresh at every heart-beat
// start. A step fires when its key is absent (the key then stores 0) or when its interval of runtime-clock
// milliseconds has passed since the stored time (the key then takes the clock), so each throttled step fires on
// its first two calls after a start and then at most once per interval.
#include <cstdint>
#include <map>
#include <string>

namespace vt {

class HeartBeatContext {
public:
    static constexpr const char* KEY_MONSTERS = "lastCheckMonsterTime";
    static constexpr const char* KEY_TRIGGERS = "battleTriggers";
    static constexpr const char* KEY_SORT = "lastSortTime";
    static constexpr const char* KEY_CAMERA = "moveCamera";
    static constexpr const char* KEY_TEAM_SYNC = "flushTeamSyncMsg";

    // Whether the step of this key fires now (and records the firing).
    bool due(const std::string& key, int64_t intervalMs, int64_t nowMs) {
        auto it = last_.find(key);
        if (it == last_.end()) {
            last_[key] = 0;
            return true;
        }
        if (nowMs - it->second < intervalMs) return false;
        it->second = nowMs;
        return true;
    }
    // Whether the step would fire now, without recording.
    bool wouldFire(const std::string& key, int64_t intervalMs, int64_t nowMs) const {
        auto it = last_.find(key);
        return it == last_.end() || nowMs - it->second >= intervalMs;
    }

private:
    std::map<std::string, int64_t> last_;
};

}  // namespace vt
