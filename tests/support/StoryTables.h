#pragma once
// A small story table built in code for the campaign's tests: normal chapter "cha01" (idx 1) with stages
// s1 (level 1, 6 energy, three rules of one star), s2 (after s1) and the small s3 (after s2, one rule); normal
// chapter "cha02" (idx 2) whose first stage "c2s1" needs level 5; elite chapter "hcha01" (idx 1) with the elite
// stage "e1" (two challenges a day, 12 energy). Every stage places monster "m1" and pays 100 money, 20 exp and
// 30 hero exp; s1 also gives one "i001" item (type 601). Stage s1's block spawns m1 at once, and its trigger
// "t_kill" kills every monster 2 s into the fight, so a battle of s1 is won without any hero's doing.
#include <memory>
#include <string>

#include "features/campaign/storyline/StorylineContainer.h"
#include "support/FightStages.h"
#include "support/FixedReward.h"

namespace vt::test {

inline InstanceDataPtr storyStage(const std::string& id, int32_t type, const std::string& pre, int32_t userLv = 1) {
    auto s = std::make_shared<InstanceData>();
    s->id = id;
    s->name = "stage " + id;
    s->type = type;
    s->preInstId = pre;
    s->userLv = userLv;
    s->energy = type == InstanceData::INSTANCE_TYPE_ELITE ? 12 : 6;
    s->challengeTimes = type == InstanceData::INSTANCE_TYPE_ELITE ? 2 : -1;
    s->quickBattleStar = 3;
    s->quickBattleItemId = "i014";
    auto rule = [](int32_t t, double limit) {
        auto r = std::make_shared<StarRule>();
        r->type = t;
        r->paramLimit = limit;
        r->description = "rule " + std::to_string(t);
        return r;
    };
    s->starRuleList = {rule(1, 0)};
    if (type != InstanceData::INSTANCE_TYPE_SMALL) {
        s->starRuleList.push_back(rule(2, 1));
        s->starRuleList.push_back(rule(3, 60));
    }
    s->rewardList = {fixedReward(100, "money", 100), fixedReward(1, "exp", 20), fixedReward(2, "heroExp", 30)};
    s->dispMonsterIds = {"m1"};
    auto block = std::make_shared<ArenaBlock>();
    block->areaRect = std::make_shared<MRect>(0, 0, 2000, 330);
    s->arenaBlocks.push_back(block);
    return s;
}

inline std::shared_ptr<StorylineContainer> storyTable() {
    auto t = std::make_shared<StorylineContainer>();
    auto chapter = [](const std::string& id, int32_t idx, std::vector<InstanceDataPtr> stages) {
        auto c = std::make_shared<ChapterData>();
        c->id = id;
        c->idx = idx;
        c->name = "chapter " + id;
        c->instanceList = std::move(stages);
        return c;
    };
    auto c1 = chapter("cha01", 1,
                      {storyStage("s1", 1, ""), storyStage("s2", 1, "s1"), storyStage("s3", 3, "s2")});
    c1->instanceList[0]->rewardList.push_back(fixedReward(601, "i001", 1));
    auto& block = *c1->instanceList[0]->arenaBlocks[0];
    block.triggerIdList = {"t_kill"};
    auto portal = std::make_shared<Portal>();
    portal->id = "p";
    portal->condition = std::make_shared<PortalCondition>();
    portal->condition->type = PortalCondition::TYPE_NONE;
    portal->location = std::make_shared<MRect>(900, 100, 100, 100);
    auto subject = std::make_shared<PortalSubject>();
    subject->id = "sub";
    subject->objId = "m1";
    portal->refreshList.push_back(subject);
    block.portalList.push_back(portal);
    auto trigger = std::make_shared<Trigger>();
    trigger->id = "t_kill";
    trigger->condition = std::make_shared<TriggerCondition>();
    trigger->condition->type = TriggerCondition::TYPE_TIME_DELAY;
    trigger->condition->refValue = 2;
    auto kill = std::make_shared<TriggerAction>();
    kill->type = TriggerAction::TYPE_KILL_ALL_MONSTERS;
    kill->targetValueInt = 1;
    trigger->actionList.push_back(kill);
    t->mapTrigger = std::map<std::string, TriggerPtr>{{"t_kill", trigger}};
    auto reward = std::make_shared<ChapterRewardData>();
    reward->star = 3;
    reward->rewards = std::vector<std::shared_ptr<RewardData>>{fixedReward(100, "money", 500)};
    auto empty = std::make_shared<ChapterRewardData>();
    empty->star = 1;
    c1->rewardList = std::vector<ChapterRewardDataPtr>{empty, reward};
    auto c2 = chapter("cha02", 2, {storyStage("c2s1", 1, "", 5)});
    auto e1 = chapter("hcha01", 1, {storyStage("e1", 2, "")});
    t->mapDesignData = DesignDataMap{{"cha01", c1}, {"cha02", c2}};
    t->mapEliteInstances = std::map<std::string, ChapterDataPtr>{{"hcha01", e1}};
    auto m = std::make_shared<MonsterData>();
    m->id = "m1";
    m->heroDataId = "monsterHero";
    t->mapMonsters = std::map<std::string, MonsterDataPtr>{{"m1", m}};
    return t;
}

// storyTable() with monster "m1" placed in every block that places none, so each stage's fight has an enemy.
inline std::shared_ptr<StorylineContainer> storyTableEveryStageFought() {
    auto t = storyTable();
    auto place = [](const DesignDataMap& chapters) {
        for (const auto& [id, d] : chapters)
            if (auto c = std::dynamic_pointer_cast<ChapterData>(d))
                for (const auto& s : c->instanceList)
                    for (const auto& b : s->arenaBlocks)
                        if (b && b->portalList.empty()) placeMonster(*b, "m1");
    };
    place(*t->mapDesignData);
    place(DesignDataMap(t->mapEliteInstances->begin(), t->mapEliteInstances->end()));
    return t;
}

}  // namespace vt::test
