#pragma once
// Stages built in code for the zone's fight checks: blocks of spawn points whose entries place monster designs of
// fixed hit points, with the block's triggers, read as every stage kind is read (no design table needed).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/stage/BaseArenaBlock.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "battle/flow/stage/Monster.h"
#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/Trigger.h"
#include "battle/flow/stage/TriggerAction.h"
#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"

namespace vt::test {

// A monster design whose monsters have `hp` hit points.
class FixedHpMonster : public MonsterData {
public:
    double hp = 0;
    std::shared_ptr<Monster> createMonster(const std::optional<std::string>& monsterId = std::nullopt) const override {
        auto m = std::make_shared<Monster>(std::const_pointer_cast<MonsterData>(shared_from_this()));
        m->id = monsterId.value_or("unit");
        m->writeAttribute(Hero::PROP_MAX_HP, hp);
        return m;
    }
};

class CodeStage : public BaseInstanceData {
public:
    std::vector<BaseArenaBlockPtr> blocks;
    std::map<std::string, MonsterDataPtr> monsters;
    std::map<std::string, TriggerPtr> triggers;

    MonsterDataPtr readMonsterData(const std::string& id) const override {
        auto it = monsters.find(id);
        return it == monsters.end() ? nullptr : it->second;
    }
    BaseArenaBlockPtr readArenaBlock(int32_t idx) const override {
        return idx >= 0 && size_t(idx) < blocks.size() ? blocks[size_t(idx)] : nullptr;
    }
    int32_t readArenaBlockAmount() const override { return int32_t(blocks.size()); }
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t idx) const override {
        auto b = readArenaBlock(idx);
        if (!b) return std::nullopt;
        std::vector<TriggerPtr> out;
        for (const auto& id : b->triggerIdList)
            if (auto t = triggers.find(id); t != triggers.end()) out.push_back(t->second);
        if (out.empty()) return std::nullopt;
        return out;
    }

    void monster(const std::string& id, double hp) {
        auto m = std::make_shared<FixedHpMonster>();
        m->id = id;
        m->hp = hp;
        monsters[id] = m;
    }
    // A block with one spawn point "p<n>" (n: the block's index) whose entries "e<k>" place these monsters, one
    // each.
    BaseArenaBlock& addBlock(const std::vector<std::string>& monsterIds) {
        auto block = std::make_shared<BaseArenaBlock>();
        auto portal = std::make_shared<Portal>();
        portal->id = "p" + std::to_string(blocks.size());
        portal->condition = std::make_shared<PortalCondition>();
        portal->condition->type = PortalCondition::TYPE_NONE;
        for (size_t k = 0; k < monsterIds.size(); ++k) {
            auto entry = std::make_shared<PortalSubject>();
            entry->id = "e" + std::to_string(k);
            entry->objId = monsterIds[k];
            portal->refreshList.push_back(entry);
        }
        block->portalList.push_back(portal);
        blocks.push_back(block);
        return *block;
    }
    // A trigger of the block that runs one action of that type on `target`.
    void addTrigger(BaseArenaBlock& block, const std::string& id, int32_t actionType, const std::string& target = "",
                    int32_t value = 0) {
        auto t = std::make_shared<Trigger>();
        t->id = id;
        auto a = std::make_shared<TriggerAction>();
        a->type = actionType;
        a->targetId = target;
        a->targetValueInt = value;
        t->actionList.push_back(a);
        triggers[id] = t;
        block.triggerIdList.push_back(id);
    }
};

// Places one monster of design `monsterId` at the block's first place (unit 0_0_0_0 of a stage's first block).
inline void placeMonster(BaseArenaBlock& block, const std::string& monsterId) {
    auto portal = std::make_shared<Portal>();
    portal->id = "p_" + monsterId;
    portal->condition = std::make_shared<PortalCondition>();
    portal->condition->type = PortalCondition::TYPE_NONE;
    portal->location = std::make_shared<MRect>(900, 100, 100, 100);
    auto entry = std::make_shared<PortalSubject>();
    entry->id = "e_" + monsterId;
    entry->objId = monsterId;
    portal->refreshList.push_back(entry);
    block.portalList.insert(block.portalList.begin(), portal);
}

// Adds the hero design `id`, of `hp` hit points at every level, to the table.
inline void addHeroDesign(HeroContainer& t, const std::string& id, double hp) {
    auto h = std::make_shared<HeroData>();
    h->id = id;
    h->baseAttributes = {{Hero::PROP_MAX_HP, hp}};
    if (!t.mapDesignData) t.mapDesignData = DesignDataMap{};
    (*t.mapDesignData)[id] = h;
}

}  // namespace vt::test
