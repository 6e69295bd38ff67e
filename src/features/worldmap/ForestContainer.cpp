/*
 * Answers lookups on the world map's design table and turns its records into views for the
 * screens. The records hold ids rather than pointers to areas, monsters and triggers, so entrances
 * and stages go back through ForestContainer::instance() to resolve them at call time. Missing ids
 * and empty slots come back as null, nullopt or zero, or are left out of lists, so callers have to
 * check results. The last part adapts the same table to ForestRulesLink, through which the player
 * model reads limits and area sizes.
 */
#include "features/worldmap/ForestContainer.h"

#include <algorithm>

#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "features/worldmap/ForestUiData.h"

namespace vt {

namespace {

// Null covers three cases alike: an empty entry, an entry whose data is not a typed object, and a
// typed object of a class other than RewardData. Callers skip all three.
RewardDataPtr rewardOf(const std::shared_ptr<RandomData>& entry) {
    return entry && entry->data.isTyped() ? std::dynamic_pointer_cast<RewardData>(entry->data.asTyped()) : nullptr;
}

}  // namespace

MonsterDataPtr ForestInstanceData::readMonsterData(const std::string& dataId) const {
    return ForestContainer::instance()->readMonsterData(dataId);
}

// The index is ignored because a stage has at most one block; without one this is null, in step
// with readArenaBlockAmount() answering 0.
BaseArenaBlockPtr ForestInstanceData::readArenaBlock(int32_t) const { return block; }

// An unknown trigger id is dropped and the others keep their order. If none resolves the answer is
// nullopt, so a caller never receives an empty vector.
std::optional<std::vector<TriggerPtr>> ForestInstanceData::readTriggerList(int32_t) const {
    if (!block || block->triggerIdList.empty()) return std::nullopt;
    std::vector<TriggerPtr> out;
    auto table = ForestContainer::instance();
    for (const auto& id : block->triggerIdList)
        if (auto t = table->readTrigger(id)) out.push_back(t);
    if (out.empty()) return std::nullopt;
    return out;
}

std::vector<RewardUiDataPtr> ForestRewardData::readRewardUiDataList(int32_t amount, bool light) const {
    std::vector<RewardUiDataPtr> out;
    auto add = [&](const RewardDataPtr& r) {
        // The cap counts views added, not entries visited, so a reward without a view uses up no
        // place. With two fixed drops, three random ones and an amount of 3, the result is both
        // fixed drops and the first random one, if all have views. An amount of 0 or less gives an
        // empty list.
        if (!r || int32_t(out.size()) >= amount) return;
        if (auto ui = r->readUiData()) {
            ui->isSpecial = light;
            out.push_back(ui);
        }
    };
    if (dropList)
        for (const auto& r : *dropList) add(r);
    if (randomDrops)
        for (const auto& e : randomDrops->dataList) add(rewardOf(e));
    return out;
}

// Falls through to the random entries when no fixed drop yields a view; null when neither source
// does.
RewardUiDataPtr ForestRewardData::readFirstRewardUiData(bool light) const {
    auto list = readRewardUiDataList(1, light);
    return list.empty() ? nullptr : list.front();
}

RewardDataPtr ForestRewardData::readRandomDrop(const std::string& rewardId) const {
    if (rewardId.empty() || !randomDrops) return nullptr;
    for (const auto& e : randomDrops->dataList)
        if (auto r = rewardOf(e); r && r->id == rewardId) return r;
    return nullptr;
}

std::vector<RewardDataPtr> ForestRewardData::randomDropList() const {
    std::vector<RewardDataPtr> out;
    if (randomDrops)
        for (const auto& e : randomDrops->dataList)
            if (auto r = rewardOf(e)) out.push_back(r);
    return out;
}

// Relies on the list being in ascending userLevel, since the first match wins and userLevel is the
// bracket's inclusive upper bound. With brackets 10, 20 and 30, levels 11 to 20 get the second and
// 31 gets null.
ForestBossLevelDataPtr ForestData::readBossLevel(int32_t finderLevel) const {
    if (!bossLevelDatas) return nullptr;
    for (const auto& b : *bossLevelDatas)
        if (b && b->userLevel >= finderLevel) return b;
    return nullptr;
}

// Only the bracket chosen for the level is searched: a stage listed solely under another bracket
// gives null, so pass the finder's level and not that of whoever is looking.
ForestBossDataPtr ForestData::readBossData(int32_t finderLevel, const std::string& instanceId) const {
    auto bracket = readBossLevel(finderLevel);
    if (!bracket || !bracket->bossDatas) return nullptr;
    for (const auto& e : bracket->bossDatas->dataList) {
        if (!e || !e->data.isTyped()) continue;
        if (auto b = std::dynamic_pointer_cast<ForestBossData>(e->data.asTyped()); b && b->instanceId == instanceId)
            return b;
    }
    return nullptr;
}

std::shared_ptr<ForestEntranceUiData> ForestEntranceData::readUiData(int32_t playerLevel) const {
    auto ui = std::make_shared<ForestEntranceUiData>();
    ui->forestId = forestId;
    ui->forestRes = bgId;
    // For an unknown area the view is still returned, with just the id and picture filled in and
    // the other fields at their defaults.
    if (auto area = ForestContainer::instance()->readForestData(forestId)) {
        ui->name = area->name;
        ui->levelLimit = area->limitUserLevel;
        // The limit is inclusive: with a limit of 10, level 10 opens the area and level 9 does
        // not.
        ui->isOpen = playerLevel >= area->limitUserLevel;
    }
    return ui;
}

std::shared_ptr<ForestMapUiData> ForestGroupData::readUiData(int32_t playerLevel) const {
    auto ui = std::make_shared<ForestMapUiData>();
    ui->mapRes = resId;
    // Null entrances are skipped, so a position in entranceAry need not equal the position in
    // instances.
    for (const auto& e : instances)
        if (e) ui->entranceAry.push_back(e->readUiData(playerLevel));
    return ui;
}

std::shared_ptr<ForestContainer> ForestContainer::instance() { return DesignInstance<ForestContainer>::instance(); }

bool ForestContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<ForestContainer>::take(inst);
}

void ForestContainer::registerClassAliases() {
    Module::registerDesignClassAlias<ForestArenaBlock>(ForestArenaBlock::ALIAS);
    Module::registerDesignClassAlias<ForestContainer>(ALIAS);
    Module::registerDesignClassAlias<ForestData>(ForestData::ALIAS);
    Module::registerDesignClassAlias<ForestEvent>(ForestEvent::ALIAS);
    Module::registerDesignClassAlias<ForestInstanceData>(ForestInstanceData::ALIAS);
    Module::registerDesignClassAlias<ForestOptions>(ForestOptions::ALIAS);
    Module::registerDesignClassAlias<ForestRewardData>(ForestRewardData::ALIAS);
    Module::registerDesignClassAlias<ForestGroupData>(ForestGroupData::ALIAS);
    Module::registerDesignClassAlias<ForestEntranceData>(ForestEntranceData::ALIAS);
    Module::registerDesignClassAlias<ForestBossLevelData>(ForestBossLevelData::ALIAS);
    Module::registerDesignClassAlias<ForestBossData>(ForestBossData::ALIAS);
    // RandomBox is nested in both ForestRewardData and ForestBossLevelData, and registers its
    // aliases itself.
    RandomBox::registerClassAlias();
}

ForestDataPtr ForestContainer::readForestData(const std::optional<std::string>& id) const {
    if (!id) return nullptr;
    return readDesignDataAs<ForestData>(Utility::trim(*id));
}

ForestInstanceDataPtr ForestContainer::readForestInstanceData(const std::string& id) const {
    auto it = instances.find(id);
    return it == instances.end() ? nullptr : it->second;
}

ForestRewardDataPtr ForestContainer::readForestRewardData(const std::string& id) const {
    auto it = rewards.find(id);
    return it == rewards.end() ? nullptr : it->second;
}

// Trimming lets an id with stray spaces around it match; the keys of the map are not trimmed, so
// they must be stored without such spaces.
MonsterDataPtr ForestContainer::readMonsterData(const std::optional<std::string>& id) const {
    if (!id || !monsters) return nullptr;
    auto it = monsters->find(Utility::trim(*id));
    return it == monsters->end() ? nullptr : it->second;
}

TriggerPtr ForestContainer::readTrigger(const std::string& id) const {
    if (!mapTrigger) return nullptr;
    auto it = mapTrigger->find(id);
    return it == mapTrigger->end() ? nullptr : it->second;
}

int32_t ForestContainer::priceAt(const std::vector<int32_t>& prices, int32_t count) {
    // Must come before the clamp: an empty list would make last -1, and std::clamp is undefined
    // when the upper bound is below the lower.
    if (prices.empty()) return 0;
    const int32_t last = int32_t(prices.size()) - 1;
    // With prices {10, 20, 50}, count 0 gives 10, count 2 gives 50 and count 7 still gives 50; a
    // negative count gives the first price.
    return prices[size_t(std::clamp(count, 0, last))];
}

int32_t ForestContainer::readActionPointBuyCash(int32_t count) const {
    return options ? priceAt(options->actionPointBuyCash, count) : 0;
}

}  // namespace vt

#include "model/user/ModelLinks.h"

namespace vt {

void installForestRules() {
    struct Rules : ForestRulesLink {
        // Fetched anew on each call, so Rules keeps no copy and follows whichever table is the
        // current instance.
        std::shared_ptr<ForestOptions> options() { return ForestContainer::instance()->options; }
        int32_t actionPointMax() override { return options() ? options()->actionPointMax : 0; }
        int32_t actionPointResumeTime() override { return options() ? options()->actionPointResumeTime : 0; }
        std::string resetTime() override { return options() ? options()->resetTime : ""; }
        int32_t actionPointBuyCount() override { return options() ? options()->actionPointBuyCount : 0; }
        std::vector<int32_t> showAllCostCash() override {
            return options() ? options()->showAllCostCash : std::vector<int32_t>{};
        }
        // An unknown area answers nullopt rather than a size of 0 by 0; the pair is width first,
        // then height.
        std::optional<std::pair<int32_t, int32_t>> areaSize(const std::string& forestId) override {
            auto area = ForestContainer::instance()->readForestData(forestId);
            if (!area) return std::nullopt;
            return std::make_pair(area->areaWidth, area->areaHeight);
        }
    };
    ForestRulesLink::install(std::make_shared<Rules>());
}

}  // namespace vt
