#pragma once
// The feature operations the GM commands drive, without including the features: each call does what the
// feature's screen would. The program installs the answers of the features this build holds; a call the build
// cannot answer writes a debug line and does nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Installed.h"
#include "core/base/Utility.h"

namespace vt {

class DebugFeatureLink : public Installed<DebugFeatureLink> {
public:
    virtual void forestBossStartFight(const std::optional<std::string>& bossId) { missing("forestboss"); (void)bossId; }
    // The "forest status" line's body, empty when the world map is not in this build.
    virtual std::string forestStatus() { return {}; }
    virtual void forestEnter(const std::optional<std::string>& areaId) { missing("forest enter"); (void)areaId; }
    virtual void forestExplore(const std::optional<std::string>& areaId, int32_t x, int32_t y) {
        missing("forest explore");
        (void)areaId, (void)x, (void)y;
    }
    virtual void forestBossFight(const std::optional<std::string>& bossId) { missing("forest boss"); (void)bossId; }
    virtual void forestBuyActionPoint() { missing("forest buyAP"); }
    virtual void exchangeHeroFragment(const std::optional<std::string>& heroDataId) { missing("herofragment"); (void)heroDataId; }
    // The "arena status" and "artifactbattle status" lines.
    virtual std::string arenaStatus() { return {}; }
    virtual void arenaFight(int32_t rivalIndex, bool useCash) { missing("arena fight"); (void)rivalIndex, (void)useCash; }
    virtual std::string artifactBattleStatus() { return {}; }
    virtual void artifactBattleFight(const std::optional<std::string>& entranceId, int32_t difficulty) {
        missing("artifactbattle fight");
        (void)entranceId, (void)difficulty;
    }
    virtual void moneyTreeInit() { missing("moneyTree init"); }
    virtual void moneyTreePlay() { missing("moneyTree play"); }
    virtual void buyEnergy() { missing("energy buyEnergy"); }
    virtual void changeGuideEnable(const std::string& word) { missing("guide"); (void)word; }
    // Prepares the next zone login as the given account, on the given zone and route (and address).
    virtual void forceLogin(const std::string& accountId, const std::string& zoneId, const std::string& routeId,
                            const std::optional<std::pair<std::string, int32_t>>& address) {
        missing("forcelogin");
        (void)accountId, (void)zoneId, (void)routeId, (void)address;
    }

protected:
    static void missing(const std::string& what) {
        Utility::debug(std::string("vt::DebugFeatureLink"), what + ": not in this build");
    }
};

}  // namespace vt
