#pragma once
// A small co-op table for the team-fight tests: stages "tf_low" (open at level 5) and "tf_high" (level 50), each
// one block that pays 100 money, and member snapshots with two heroes and a pet.
#include <memory>
#include <string>
#include <vector>

#include "battle/team/TeamFightContainer.h"
#include "battle/team/TeamFightRoomMessages.h"
#include "model/wire/DHeroInfo.h"

namespace vt::test {

inline std::shared_ptr<TeamFightContainer> teamFightTable() {
    auto t = std::make_shared<TeamFightContainer>();
    t->mapDesignData = DesignDataMap{};
    for (auto [id, lv] : std::vector<std::pair<std::string, int32_t>>{{"tf_high", 50}, {"tf_low", 5}}) {
        auto s = std::make_shared<TeamFightInstanceData>();
        s->id = id;
        s->userLv = lv;
        s->resId = "pic_" + id;
        auto money = std::make_shared<RewardData>();
        money->type = 100;
        money->rewardDataID = "money";
        money->amountMin = money->amountMax = 100;
        s->rewardList = {money};
        auto block = std::make_shared<TeamFightArenaBlock>();
        block->areaRect = std::make_shared<MRect>(0, 0, 2000, 330);
        for (int i = 0; i < 6; ++i) block->initLocations.push_back(std::make_shared<MPoint>(100 + 60 * i, 100 + 30 * (i % 3)));
        s->arenaBlocks = std::vector<std::shared_ptr<TeamFightArenaBlock>>{block};
        (*t->mapDesignData)[id] = s;
    }
    return t;
}

// A member of a room with heroes "<userId>_a" and "<userId>_b" in slots 0 and 1 and pet 0 in pet slot 0.
inline DUserTeamFightSnapshotPtr teamSnapshot(const std::string& userId, int32_t seat, bool robot = false,
                                              int32_t heroes = 2) {
    auto s = std::make_shared<DUserTeamFightSnapshot>();
    s->id = "slots_team_fight";
    s->userId = userId;
    s->userName = "name " + userId;
    s->seat = seat;
    s->isRobot = robot;
    s->heroSlots.emplace();
    for (int i = 0; i < heroes; ++i) {
        auto h = std::make_shared<DHeroInfo>();
        h->id = userId + "_" + std::string(1, char('a' + i));
        h->dataId = "h001";
        h->level = 1;
        h->star = 1;
        s->heroSlots->push_back(h);
    }
    auto pet = std::make_shared<DRoziviPetInfo>();
    pet->index = 0;
    s->roziviPetSlots = std::vector<std::shared_ptr<DRoziviPetInfo>>{pet};
    return s;
}

}  // namespace vt::test
