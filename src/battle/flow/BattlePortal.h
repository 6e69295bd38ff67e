#pragma once
// BattlePortal: a spawn point of the current block at run time. The arena files it as inactive, active or dead;
// while active it hands out its entries when their intervals have passed (clock ms, not frames), and it counts
// the deaths of the monsters it made until every entry is dead.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "battle/flow/stage/Portal.h"

namespace vt {

class BattleArena;

class BattlePortal {
public:
    BattlePortal(PortalPtr portal, int32_t portalIdx, BattleArena* arena)
        : portal(std::move(portal)), portalIdx(portalIdx), arena(arena) {}

    PortalPtr portal;
    int32_t portalIdx = 0;
    BattleArena* arena = nullptr;
    int32_t defaultAIState = 1;

    void lastGenerateTime(int64_t ms) { lastSpawn_ = ms; }
    int64_t lastGenerateTime() const { return lastSpawn_; }
    void suspend(bool flag);
    bool suspended() const { return suspended_; }
    bool hasMore() const;
    // The entries due now, or none.
    std::optional<std::vector<PortalSubjectPtr>> generateSubjects();
    void markDead(int32_t subjectIdx) { ++deadCounts_[subjectIdx]; }
    bool allDead() const;
    void killUnborn();
    void killAll();
    void dispose();

    const std::string& id() const;
    int32_t conditionType() const;

private:
    size_t entryCount() const { return portal ? portal->refreshList.size() : 0; }

    bool suspended_ = false;
    int64_t suspendTime_ = 0;
    size_t next_ = 0;
    int64_t lastSpawn_ = 0;
    std::map<int32_t, int32_t> deadCounts_;
};

}  // namespace vt
