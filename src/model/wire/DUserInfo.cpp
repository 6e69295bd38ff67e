/*
 * Ties every member of the login record to its name in the message. Nested records are handed over
 * whole, as pointers, lists or maps, and their own fields() list what is inside them.
 */
#include "model/wire/DUserInfo.h"

namespace vt {

// A member added to the class needs a line here too; without one it is not filled under its name.
void DUserInfo::fields(amf::Fields& f) {
    f("id", id);
    f("name", name);
    f("platformType", platformType);
    f("gamerTag", gamerTag);
    f("money", money);
    f("cash", cash);
    f("energy", energy);
    f("energyRecTime", energyRecTime);
    f("exp", exp);
    f("level", level);
    f("levelUpTime", levelUpTime);
    f("allHeroes", allHeroes);
    f("allTrinkets", allTrinkets);
    f("allArtifacts", allArtifacts);
    f("allRunes", allRunes);
    f("rozivi", rozivi);
    f("lotteryInfo", lotteryInfo);
    f("mysteryShopInfos", mysteryShopInfos);
    f("shopInfoList", shopInfoList);
    f("storylineList", storylineList);
    f("activityList", activityList);
    f("materials", materials);
    f("tacticalList", tacticalList);
    f("mapStorylineClaimedStar", mapStorylineClaimedStar);
    f("bonusInfo", bonusInfo);
    f("mailInfo", mailInfo);
    f("forestInfo", forestInfo);
    // A VIP level arrives both in vipInfo and inside topUpInfo, and nothing here compares the two.
    f("vipInfo", vipInfo);
    f("topUpInfo", topUpInfo);
    f("unsealExp", unsealExp);
    // artifactInfo and artifactBattle share one class but are separate members with their own
    // names, so neither fills the other.
    f("artifactInfo", artifactInfo);
    f("finishedTowerInstList", finishedTowerInstList);
    f("usedBuyEnergyTimes", usedBuyEnergyTimes);
    f("refreshEnergyTime", refreshEnergyTime);
    f("userElements", userElements);
    f("artifactBattle", artifactBattle);
    f("operatingActivity", operatingActivity);
    f("userIcon", userIcon);
    f("changeNameTime", changeNameTime);
    f("option", option);
    f("friendsListInfo", friendsListInfo);
    f("exitTime", exitTime);
    f("societyInfo", societyInfo);
    f("sevenDayCrazyInfo", sevenDayCrazyInfo);
    f("astrolabeInfo", astrolabeInfo);
    f("resourceWarInfo", resourceWarInfo);
    f("schoolInfo", schoolInfo);
    f("createTime", createTime);
    f("guideStep", guideStep);
}

}  // namespace vt
