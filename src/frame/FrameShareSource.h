#pragma once
// The share posts' values as the program knows them: the player's name, heroes and dragon from the player
// record, the rest (zone name, ranks, artifact and pet names) from the features that own them, through
// ShareFeatureLink; until one is installed they answer as unknown (empty name, rank -1).
#include <cstdint>
#include <string>

#include "core/base/Installed.h"
#include "screens/share/IShareDataSource.h"

namespace vt {

class ShareFeatureLink : public Installed<ShareFeatureLink> {
public:
    virtual std::string zoneName() { return ""; }
    virtual int32_t fightRank() { return -1; }
    virtual int32_t arenaRank() { return -1; }
    virtual int32_t artifactBattleRank() { return -1; }
    virtual std::string artifactName(const std::string& artifactDataId) { (void)artifactDataId; return ""; }
    virtual std::string petName(int32_t petIndex) { (void)petIndex; return ""; }
};

class FrameShareSource : public IShareDataSource {
public:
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
