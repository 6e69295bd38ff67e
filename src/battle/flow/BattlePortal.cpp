/*
 * Hands out a spawn point's entries in list order as the clock passes their intervals, and tallies
 * deaths by entry index. next_ parts the entries already dealt with from those still to come:
 * generateSubjects moves it on, killUnborn jumps it to the end. Without a portal, as after
 * dispose, the entry count is 0, so the loops do nothing.
 */
#include "battle/flow/BattlePortal.h"

#include "battle/flow/BattleArena.h"
#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

const std::string& BattlePortal::id() const {
    static const std::string none;
    return portal ? portal->id : none;
}

int32_t BattlePortal::conditionType() const {
    return portal && portal->condition ? portal->condition->type : PortalCondition::TYPE_PORTAL_ALL_DEAD;
}

// Shifts the last spawn time by the length of the pause, so an interval goes on where it stopped:
// last spawn 1000, suspended at 1500, resumed at 4500 gives 4000, still 500 ms passed.
void BattlePortal::suspend(bool flag) {
    if (flag == suspended_) return;
    suspended_ = flag;
    const int64_t now = runtime::Clock::processMs();
    if (flag) suspendTime_ = now;
    else lastSpawn_ += now - suspendTime_;
}

bool BattlePortal::hasMore() const { return next_ < entryCount(); }

std::optional<std::vector<PortalSubjectPtr>> BattlePortal::generateSubjects() {
    if (suspended_ || !portal) return std::nullopt;
    const int64_t now = runtime::Clock::processMs();
    std::vector<PortalSubjectPtr> out;
    while (next_ < entryCount()) {
        const PortalSubjectPtr& s = portal->refreshList[next_];
        const int32_t interval = s ? s->refreshInterval : -1;
        if (interval < 0) {
            Utility::debug(this, "刷新点：" + id() + "，的第 " + std::to_string(next_) + " 只怪物刷新时间间隔为负数：" +
                                     std::to_string(interval) + "，被跳过未刷新。");
            ++next_;
            continue;
        }
        if (now - lastSpawn_ >= interval) {
            s->idx = static_cast<int32_t>(next_);
            out.push_back(s);
            ++next_;
        }
        // An interval of 0 lets the loop go on, so neighbouring zeros come out together; a
        // positive one ends the call, due or not.
        if (interval > 0) break;
    }
    if (out.empty()) return std::nullopt;
    lastSpawn_ = now;
    return out;
}

bool BattlePortal::allDead() const {
    for (size_t i = 0; i < entryCount(); ++i) {
        auto it = deadCounts_.find(static_cast<int32_t>(i));
        const PortalSubjectPtr& s = portal->refreshList[i];
        if (it == deadCounts_.end() || it->second < (s ? s->amount : 1)) return false;
    }
    return true;
}

void BattlePortal::killUnborn() {
    for (size_t i = next_; i < entryCount(); ++i) {
        const PortalSubjectPtr& s = portal->refreshList[i];
        // The full amount is written, so allDead counts entries that never appeared.
        deadCounts_[static_cast<int32_t>(i)] = s ? s->amount : 1;
    }
    next_ = entryCount();
}

void BattlePortal::killAll() {
    if (arena) arena->killMonstersByPortalIdx(portalIdx);
    killUnborn();
}

void BattlePortal::dispose() {
    portal.reset();
    arena = nullptr;
}

}  // namespace vt
