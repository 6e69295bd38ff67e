#pragma once
// A small tower table for the campaign's tests: group "g1" with floors 1 to 5 (ids f1..f5, floor 1 at level 3,
// the others at level 1) and group "g2" with floors 6 to 10 but no floor 8; every floor pays 100 money and
// has a daily reward of 10 x its number in money; the block of f1 names triggers "t1" (present) and "nope".
#include <memory>
#include <string>

#include "features/campaign/tower/TowerContainer.h"
#include "support/FixedReward.h"

namespace vt::test {

inline std::shared_ptr<TowerContainer> towerTable() {
    auto t = std::make_shared<TowerContainer>();
    t->mapDesignData = DesignDataMap{};
    auto money = [](int32_t amount) { return fixedReward(100, "money", amount); };
    for (int g = 1; g <= 2; ++g) {
        auto group = std::make_shared<TowerGroupData>();
        group->id = "g" + std::to_string(g);
        group->instanceList.emplace();
        for (int n = 5 * (g - 1) + 1; n <= 5 * g; ++n) {
            if (n == 8) continue;
            auto f = std::make_shared<TowerInstanceData>();
            f->id = "f" + std::to_string(n);
            f->instanceIdx = n;
            f->userLv = n == 1 ? 3 : 1;
            f->tipsContent = "floor " + std::to_string(n);
            f->rewardList = {money(100)};
            f->dailyReward = std::vector<std::shared_ptr<RewardData>>{money(10 * n)};
            f->block = std::make_shared<TowerBlock>();
            f->block->areaRect = std::make_shared<MRect>(0, 0, 2000, 330);
            group->instanceList->push_back(f);
        }
        (*t->mapDesignData)[group->id] = group;
    }
    auto first = std::dynamic_pointer_cast<TowerGroupData>(t->mapDesignData->at("g1"))->instanceList->front();
    first->block->triggerIdList = {"t1", "nope"};
    t->mapTrigger = std::map<std::string, TriggerPtr>{{"t1", std::make_shared<Trigger>()}};
    auto m = std::make_shared<MonsterData>();
    m->id = "tm";
    m->heroDataId = "monsterHero";
    t->mapMonsters = std::map<std::string, MonsterDataPtr>{{"tm", m}};
    t->storeId = "tower_store";
    return t;
}

}  // namespace vt::test
