#pragma once
// The co-op fight's design table: its stages, the room countdown and the monsters and triggers of every co-op
// stage. The punishment and revive fields are carried for the server only. Lookups only read; an unknown id
// answers null.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/Trigger.h"
#include "battle/team/TeamFightInstanceData.h"
#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"

namespace vt {

class TeamFightContainer : public DesignDataContainer, public ISingletonManager {
public:
    static inline const std::string ALIAS = "vt.teamfight.TeamFightContainer";

    int32_t matchingTimeout = 15;  // seconds of the room countdown
    double quitPunishInit = 1;
    int32_t quitPunishResetTime = 60;
    int32_t quitPunishLimit = 60;
    int32_t reviveCash = 0;
    std::optional<std::map<std::string, MonsterDataPtr>> mapMonsters;
    std::optional<std::map<std::string, TriggerPtr>> mapTrigger;

    static std::shared_ptr<TeamFightContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();

    // The id is trimmed.
    TeamFightInstanceDataPtr readInstData(const std::string& instId) const;
    // Every stage by opening level, built on the first call; later calls answer the same list.
    const std::vector<TeamFightInstanceDataPtr>& readAllInstByLevel();
    // The id is trimmed.
    MonsterDataPtr readMonsterData(const std::optional<std::string>& dataId) const;
    // The id is used as stored.
    TriggerPtr readTrigger(const std::string& dataId) const;

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("matchingTimeout", matchingTimeout);
        f("quitPunishInit", quitPunishInit);
        f("quitPunishResetTime", quitPunishResetTime);
        f("quitPunishLimit", quitPunishLimit);
        f("reviveCash", reviveCash);
        f("mapMonsters", mapMonsters);
        f("mapTrigger", mapTrigger);
    }
    bool amfDynamic() const override { return true; }

private:
    std::optional<std::vector<TeamFightInstanceDataPtr>> byLevel_;
};
using TeamFightContainerPtr = std::shared_ptr<TeamFightContainer>;

}  // namespace vt
