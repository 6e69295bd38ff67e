/*
 * Supplies the fallback reads a stage kind inherits and the work shared between kinds: reward
 * totals, the monster sweep, the music draw and trigger lookup. The fallbacks hold no data of
 * their own; they log and answer null, zero or nothing. readAllMonsters is built on those virtual
 * reads, so a kind that does not override the block reads gets an empty map from it.
 */
#include "battle/flow/stage/BaseInstanceData.h"
#include <algorithm>
#include <climits>

#include "battle/flow/stage/StorylineTables.h"
#include "core/base/Utility.h"

namespace vt {

namespace {
// Adds amountMax over the non-null rewards of one type. The sum runs in 64 bits and is clamped at
// the end, so two rewards of 2000000000 give 2147483647 instead of wrapping to a negative number.
int32_t sumRewards(const std::vector<std::shared_ptr<RewardData>>& list, int32_t type) {
    int64_t sum = 0;
    for (const auto& r : list)
        if (r && r->type == type) sum += r->amountMax;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

int32_t BaseInstanceData::readHeroExpReward() const { return sumRewards(rewardList, 2); }
int32_t BaseInstanceData::readUserExpReward() const { return sumRewards(rewardList, 1); }

MonsterDataPtr BaseInstanceData::readMonsterData(const std::string&) const {
    Utility::debug(this, "readMonsterData(), 子类未继承此函数，后果很严重！");
    return nullptr;
}

// Wraps the single design in a list. When readMonsterData finds none, the list still has one
// element, a null one, so callers must check the entries and not just the size.
std::vector<MonsterDataPtr> BaseInstanceData::readMonsterDatas(const std::string& dataId) const {
    return {readMonsterData(dataId)};
}

BaseArenaBlockPtr BaseInstanceData::readArenaBlock(int32_t) const {
    Utility::debug(this, "readArenaBlock(), 子类未继承此函数，后果很严重！");
    return nullptr;
}

int32_t BaseInstanceData::readArenaBlockAmount() const {
    Utility::debug(this, "readArenaBlockAmount(), 子类未继承此函数，后果很严重！");
    return 0;
}

std::optional<std::vector<TriggerPtr>> BaseInstanceData::readTriggerList(int32_t) const {
    Utility::debug(this, "readTriggerList(), 子类未继承此函数，后果很严重！");
    return std::nullopt;
}

// Keys are list positions, and skipped null or disabled entries still use up theirs: the third
// entry of the first portal in block 1 gives 1_0_2_0 for its first design. Designs are stored as
// returned, so a value can be null.
std::map<std::string, MonsterDataPtr> BaseInstanceData::readAllMonsters() const {
    std::map<std::string, MonsterDataPtr> out;
    const int32_t blocks = readArenaBlockAmount();
    for (int32_t b = 0; b < blocks; ++b) {
        BaseArenaBlockPtr block = readArenaBlock(b);
        if (!block) continue;
        for (size_t p = 0; p < block->portalList.size(); ++p) {
            const PortalPtr& portal = block->portalList[p];
            if (!portal) continue;
            for (size_t s = 0; s < portal->refreshList.size(); ++s) {
                const PortalSubjectPtr& subject = portal->refreshList[s];
                if (!subject || subject->refreshInterval < 0) continue;
                const std::vector<MonsterDataPtr> designs = readMonsterDatas(subject->objId);
                for (size_t k = 0; k < designs.size(); ++k)
                    out[std::to_string(b) + "_" + std::to_string(p) + "_" + std::to_string(s) + "_" + std::to_string(k)] =
                        designs[k];
            }
        }
    }
    return out;
}

std::optional<std::string> BaseInstanceData::readRandomMusicFilename() const {
    if (musicFilename.empty()) return std::nullopt;
    return musicFilename[static_cast<size_t>(Utility::randomInt(0, static_cast<int32_t>(musicFilename.size()) - 1))];
}

// An empty id list and a list in which no id resolves both give nullopt, so a result that is
// present holds at least one trigger.
std::optional<std::vector<TriggerPtr>> BaseInstanceData::resolveTriggers(const std::vector<std::string>& ids) {
    if (ids.empty()) return std::nullopt;
    const StorylineTables& tables = StorylineTables::get();
    std::vector<TriggerPtr> out;
    for (const std::string& id : ids)
        if (TriggerPtr t = tables.readTrigger(id)) out.push_back(std::move(t));
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace vt
