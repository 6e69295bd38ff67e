/*
 * Answers lookups in the artifact trial's design table and makes the monsters its stages spawn. A
 * caller finds a chapter, then a difficulty by its number, then a stage in that difficulty's box;
 * the stage goes back to the container for blocks, triggers, monster groups and monsters. A spawn
 * is drawn with readMonsterDatas, which stores the copy under the spawn id, and readMonsterData
 * later hands out that same copy, so the draw has to come first. Table records are shared, so
 * stage factors go onto clones. Ids that lead nowhere give null, an empty list or nullopt, and
 * prices that do not exist give -1.
 */
#include "features/trial/ArtifactBattleContainer.h"

#include <algorithm>
#include <cstdlib>

#include "battle/flow/stage/Monster.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"

namespace vt {

// --- monsters

std::shared_ptr<Monster> ArtifactBattleMonsterData::createMonster(const std::optional<std::string>& monsterId) const {
    // The base builds the monster and may give null, which is passed on. An npc or a monster
    // without factors leaves here as the base made it.
    auto m = MonsterData::createMonster(monsterId);
    if (!m || isNpc || !attachAttributes) return m;
    for (const auto& [key, factor] : *attachAttributes) {
        char* end = nullptr;
        const long id = std::strtol(key.c_str(), &end, 10);
        // strtol leaves end at the start when the key has no leading number, so a key such as
        // "abc" is skipped instead of changing attribute 0. A key "12" changes attribute 12.
        if (end == key.c_str()) continue;
        m->changeAttribute(static_cast<int32_t>(id), 0, factor);
    }
    return m;
}

// The base part is filled by MonsterData::clone, the trial's own fields by hand. A field added to
// the class must be copied here as well, or drawn monsters lose it.
std::shared_ptr<ArtifactBattleMonsterData> ArtifactBattleMonsterData::cloneTrial() const {
    auto copy = std::make_shared<ArtifactBattleMonsterData>();
    MonsterData::clone(copy);
    copy->point = point;
    copy->isNpc = isNpc;
    if (attachAttributes) copy->attachAttributes = attachAttributes;
    return copy;
}

// --- the stage

std::vector<MonsterDataPtr> ArtifactBattleInstanceData::readMonsterDatas(const std::string& dataId) const {
    // Leaves before the store is touched, so an empty id records no draw.
    if (dataId.empty()) {
        Utility::debug(this, "readMonsterDatas: no spawn id");
        return {};
    }
    auto table = ArtifactBattleContainer::instance();
    std::string monsterId = dataId;
    // A group id takes precedence: the same id is read as a monster id only when no group has it.
    if (auto group = table->readMonsterGroupData(dataId)) {
        auto drawn = group->random(1);
        monsterId = drawn && !drawn->empty() ? (*drawn)[0].toString() : std::string();
    }
    ArtifactBattleMonsterDataPtr copy;
    if (auto design = table->readMonsterData(monsterId)) {
        copy = design->cloneTrial();
        // Set on the clone, since the design record is shared by every stage that uses it. The
        // stage's factors replace the monster's own, even when the stage has none.
        copy->attachAttributes = attachAttributes;
    } else {
        Utility::debug(this, "readMonsterDatas: no monster for spawn " + dataId + " (drawn " + monsterId + ")");
    }
    // Stored under the spawn id, not the drawn monster's id. A draw that found nothing stores null
    // and so replaces an earlier good one; the returned list then holds that one null entry.
    monsterRandoms_[dataId] = copy;
    return {copy};
}

std::vector<MonsterDataPtr> ArtifactBattleInstanceData::readPossibleMonsterDatas(const std::string& dataId) const {
    auto table = ArtifactBattleContainer::instance();
    std::vector<std::string> ids{dataId};
    if (auto group = table->readMonsterGroupData(dataId)) {
        // The list starts with the id itself for the case of a plain monster; a group replaces it
        // with its entries.
        ids.clear();
        for (const auto& entry : group->dataList)
            if (entry && !entry->data.isNil()) ids.push_back(entry->data.toString());
    }
    std::vector<MonsterDataPtr> out;
    for (const std::string& id : ids)
        if (auto design = table->readMonsterData(id)) {
            // Cloned like a draw, but monsterRandoms_ stays as it was, so listing the candidates
            // does not disturb the monster already drawn. Entries without a monster record are
            // left out.
            auto copy = design->cloneTrial();
            copy->attachAttributes = attachAttributes;
            out.push_back(copy);
        }
    return out;
}

MonsterDataPtr ArtifactBattleInstanceData::readMonsterData(const std::string& dataId) const {
    // Null means either that the spawn was not drawn yet or that its last draw found no monster.
    auto it = monsterRandoms_.find(dataId);
    return it == monsterRandoms_.end() ? nullptr : it->second;
}

BaseArenaBlockPtr ArtifactBattleInstanceData::readArenaBlock(int32_t blockIdx) const {
    // The index counts from 0 and is checked for a negative value before the cast to size_t. With
    // three block ids, 0 to 2 are valid and 3 gives null.
    if (!blockIds || blockIdx < 0 || static_cast<size_t>(blockIdx) >= blockIds->size()) return nullptr;
    return ArtifactBattleContainer::instance()->readBlockData((*blockIds)[static_cast<size_t>(blockIdx)]);
}

int32_t ArtifactBattleInstanceData::readArenaBlockAmount() const {
    return blockIds ? static_cast<int32_t>(blockIds->size()) : 0;
}

std::optional<std::vector<TriggerPtr>> ArtifactBattleInstanceData::readTriggerList(int32_t blockIdx) const {
    auto block = readArenaBlock(blockIdx);
    // Nullopt stands for three cases alike: no such block, a block without trigger ids, and ids of
    // which none is in the table. A returned list is therefore never empty.
    if (!block || block->triggerIdList.empty()) return std::nullopt;
    auto table = ArtifactBattleContainer::instance();
    std::vector<TriggerPtr> out;
    for (const auto& id : block->triggerIdList)
        if (auto t = table->readTrigger(id)) out.push_back(t);
    if (out.empty()) return std::nullopt;
    return out;
}

// --- difficulties and chapters

ArtifactBattleInstanceDataPtr ArtifactBattleDifficultyData::readInstanceData(const std::string& instanceId) const {
    // readInstances has already dropped null and foreign entries, so s can be used unchecked. The
    // first stage with the id wins.
    for (const auto& s : readInstances())
        if (s->id == instanceId) return s;
    return nullptr;
}

std::vector<ArtifactBattleInstanceDataPtr> ArtifactBattleDifficultyData::readInstances() const {
    std::vector<ArtifactBattleInstanceDataPtr> out;
    if (!instances) return out;
    for (const auto& entry : instances->dataList) {
        // The box can hold plain values too; an entry that is not a typed stage record is passed
        // over.
        if (!entry || !entry->data.isTyped()) continue;
        if (auto s = std::dynamic_pointer_cast<ArtifactBattleInstanceData>(entry->data.asTyped())) out.push_back(s);
    }
    return out;
}

// The id is the difficulty number as text; atoi makes 0 of text that does not start with a number.
int32_t ArtifactBattleDifficultyData::readDifficulty() const { return std::atoi(id.c_str()); }

int32_t ArtifactBattleDifficultyData::readRewardAmountBuyPrice(int32_t count) const {
    // The count bought so far is the index of the next price. With prices 10, 20, 30, a count of 0
    // costs 10, 2 costs 30, and 3 gives -1: the last price is not repeated here, unlike for
    // fights.
    if (count < 0 || static_cast<size_t>(count) >= rewardAmountBuyPrices.size()) return -1;
    return rewardAmountBuyPrices[static_cast<size_t>(count)];
}

ArtifactBattleDifficultyDataPtr ArtifactBattleData::readDifficultyData(int32_t difficulty) const {
    // Compared as text, so difficulty 2 finds the id "2" but not "02".
    const std::string key = std::to_string(difficulty);
    for (const auto& d : difficultyList)
        if (d && d->id == key) return d;
    return nullptr;
}

// --- the table

std::shared_ptr<ArtifactBattleContainer> ArtifactBattleContainer::instance() {
    return DesignInstance<ArtifactBattleContainer>::instance();
}

bool ArtifactBattleContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<ArtifactBattleContainer>::take(inst);
}

// Must run before a table is read, so that its records come out as these classes. RandomBox is
// included because monster groups, stage boxes and random rewards are stored as one.
void ArtifactBattleContainer::registerClassAliases() {
    Module::registerDesignClassAlias<ArtifactBattleArenaBlock>(ArtifactBattleArenaBlock::ALIAS);
    Module::registerDesignClassAlias<ArtifactBattleContainer>(ALIAS);
    Module::registerDesignClassAlias<ArtifactBattleDifficultyData>(ArtifactBattleDifficultyData::ALIAS);
    Module::registerDesignClassAlias<ArtifactBattleInstanceData>(ArtifactBattleInstanceData::ALIAS);
    Module::registerDesignClassAlias<ArtifactBattleLevelUpData>(ArtifactBattleLevelUpData::ALIAS);
    Module::registerDesignClassAlias<ArtifactBattleOptions>(ArtifactBattleOptions::ALIAS);
    Module::registerDesignClassAlias<ArtifactBattleMonsterData>(ArtifactBattleMonsterData::ALIAS);
    Module::registerDesignClassAlias<ArtifactBattleCostMoney>(ArtifactBattleCostMoney::ALIAS);
    Module::registerDesignClassAlias<ArtifactBattleData>(ArtifactBattleData::ALIAS);
    RandomBox::registerClassAlias();
}

std::vector<ArtifactBattleDataPtr> ArtifactBattleContainer::readChapterList() const {
    std::vector<ArtifactBattleDataPtr> out;
    if (mapDesignData)
        for (const auto& [id, d] : *mapDesignData)
            if (auto c = std::dynamic_pointer_cast<ArtifactBattleData>(d)) out.push_back(c);
    // Stable, so chapters sharing an idx stay in the order the map gave them.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->idx < b->idx; });
    return out;
}

ArtifactBattleDataPtr ArtifactBattleContainer::readArtifactBattleData(const std::string& id) const {
    return readDesignDataAs<ArtifactBattleData>(id);
}

ArtifactBattleDifficultyDataPtr ArtifactBattleContainer::readDifficultyData(const std::string& entranceId,
                                                                            int32_t difficulty) const {
    auto c = readArtifactBattleData(entranceId);
    return c ? c->readDifficultyData(difficulty) : nullptr;
}

namespace {
template <class Map>
typename Map::mapped_type lookup(const std::optional<Map>& m, const std::string& key) {
    // A map absent from the table counts the same as a missing key. find is used so that a lookup
    // adds no entry.
    if (!m) return nullptr;
    auto it = m->find(key);
    return it == m->end() ? nullptr : it->second;
}
}  // namespace

ArtifactBattleArenaBlockPtr ArtifactBattleContainer::readBlockData(const std::string& blockId) const {
    return lookup(blocks, blockId);
}

ArtifactBattleMonsterDataPtr ArtifactBattleContainer::readMonsterData(const std::string& monsterId) const {
    return lookup(monsters, monsterId);
}

std::shared_ptr<RandomBox> ArtifactBattleContainer::readMonsterGroupData(const std::string& groupId) const {
    return lookup(monsterGroups, groupId);
}

TriggerPtr ArtifactBattleContainer::readTrigger(const std::string& triggerId) const {
    return lookup(mapTrigger, triggerId);
}

RewardDataPtr ArtifactBattleContainer::readReviveData(int32_t reviveAmount) const {
    // A missing table entry and a negative count both mean that no revive is on offer.
    if (!options || !options->reviveCost || reviveAmount < 0) return nullptr;
    const auto& costs = *options->reviveCost;
    if (auto it = costs.find(std::to_string(reviveAmount)); it != costs.end()) return it->second;
    // The largest key is worked out once, on the first count without its own entry, and kept; -1
    // marks it as not yet known. Changing reviveCost afterwards would not be noticed.
    if (maxReviveAmount_ < 0)
        for (const auto& [key, cost] : costs) maxReviveAmount_ = std::max(maxReviveAmount_, std::atoi(key.c_str()));
    if (reviveAmount > maxReviveAmount_) return nullptr;
    // Walks down to the nearest smaller entry. With keys 1, 3 and 5, the fourth revive costs what
    // the third does, the fifth has its own price, and the sixth was already turned away above.
    for (int32_t n = reviveAmount - 1; n >= 0; --n)
        if (auto it = costs.find(std::to_string(n)); it != costs.end()) return it->second;
    return nullptr;
}

int32_t ArtifactBattleContainer::readFightAmountBuyPrice(int32_t count) const {
    // The limit is tested before the prices, so a filled price list sells nothing while the limit
    // is 0.
    if (!options || options->fightAmountBuyLimit == 0) return -1;
    if (options->fightAmountBuyLimit > 0 && count >= options->fightAmountBuyLimit) return -1;
    const auto& prices = options->fightAmountBuyPrices;
    if (prices.empty()) return -1;
    if (count < 0) count = 0;
    // Past the end the last price goes on. With a limit of 5 and prices 10, 20, a count of 0 costs
    // 10, counts 1 to 4 cost 20, and 5 gives -1 through the limit.
    if (static_cast<size_t>(count) >= prices.size()) return prices.back();
    return prices[static_cast<size_t>(count)];
}

}  // namespace vt
