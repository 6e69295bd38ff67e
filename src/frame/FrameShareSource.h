#pragma once
// The share posts' values as the program knows them: the player's name, heroes and dragon from the player
// record, the rest (zone name, ranks, artifact and pet names) through hooks the features that own them set;
// a hook not set answers as unknown (empty name, rank -1).
#include <cstdint>
#include <functional>
#include <string>

#include "screens/share/IShareDataSource.h"

namespace vt {

class FrameShareSource : public IShareDataSource {
public:
    struct Hooks {
        std::function<std::string()> zoneName;
        std::function<int32_t()> fightRank, arenaRank, artifactBattleRank;
        std::function<std::string(const std::string& artifactDataId)> artifactName;
        std::function<std::string(int32_t petIndex)> petName;
    };
    static Hooks& hooks();

    std::string userName() override;
    std::string zoneName() override;
    int32_t fightRank() override;
    int32_t arenaRank() override;
    int32_t artifactBattleRank() override;
    std::optional<ShareHero> heroByDataId(const std::string& dataId) override;
    std::optional<SharePet> pet(int32_t index) override;
    int32_t roziviLevel() override;
};

}  // namespace vt
