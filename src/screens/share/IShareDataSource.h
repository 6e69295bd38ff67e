#pragma once
// The player's values a share post is filled with. The shared screens lie below the data model and the
// features, so they declare what they read and the program installs the source (tests install fakes). The
// base answers as before the player record exists: no names, ranks of -1 (never known), no hero, no pet.
#include <cstdint>
#include <optional>
#include <string>

namespace vt {

// An owned hero as the share texts name it.
struct ShareHero {
    std::string id;      // the hero's own id
    std::string dataId;  // its design id
    std::string name;
    int32_t quality = 0, level = 0, star = 0, fightingNumber = 0;
    std::string artifactName{};
    int32_t artifactLevel = 0;  // the artifact's strengthen level
};

struct SharePet {
    std::string name;
    int32_t level = 0;
};

class IShareDataSource {
public:
    virtual ~IShareDataSource() = default;
    virtual std::string userName() { return ""; }
    virtual std::string zoneName() { return ""; }
    virtual int32_t fightRank() { return -1; }
    virtual int32_t arenaRank() { return -1; }
    virtual int32_t artifactBattleRank() { return -1; }
    // The player's hero of that design id.
    virtual std::optional<ShareHero> heroByDataId(const std::string& dataId) { (void)dataId; return std::nullopt; }
    // The entry of the player's pet list at that index.
    virtual std::optional<SharePet> pet(int32_t index) { (void)index; return std::nullopt; }
    // The player's dragon level.
    virtual int32_t roziviLevel() { return 0; }
};

}  // namespace vt
