/*
 * Gathers the whole decoded player into one tree, with plain values for the player's own figures
 * and shared pointers, lists and maps for the records of the features. fields() lists the top
 * level, and the nested records list their own members. ModelTypes::registerAll ties the record
 * classes to their message numbers, so it has to run before a login reply is decoded. The declared
 * type shows how a member looks when unset: a null pointer, an optional without a value, an empty
 * container or a default number.
 */
#pragma once
// The login record (2003001): the whole player as the zone-login, player-creation and GM replies carry it.
// Fields the client does not read are declared too, so that every record the server sends decodes; members it
// does not know are kept by name.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "model/user/FriendsList.h"
#include "model/user/SchoolInfo.h"
#include "model/user/ShopRecords.h"
#include "model/user/UserActivityGroupData.h"
#include "model/user/UserArtifactBattle.h"
#include "model/user/UserAstrolabe.h"
#include "model/user/UserBonusData.h"
#include "model/user/UserForest.h"
#include "model/user/UserLottery.h"
#include "model/user/UserMail.h"
#include "model/user/UserOperatingActivity.h"
#include "model/user/UserOption.h"
#include "model/user/UserResourceWar.h"
#include "model/user/UserRozivi.h"
#include "model/user/UserSevenDayCrazyInfo.h"
#include "model/user/UserStorylineData.h"
#include "model/user/UserTacticalData.h"
#include "model/user/UserTopUpData.h"
#include "model/wire/DEquipInfo.h"
#include "model/wire/DHeroInfo.h"
#include "model/wire/DSocietyInfo.h"

namespace vt {

class DUserInfo : public amf::Typed {
public:
    std::string id;
    std::string name;
    std::string platformType;
    std::string gamerTag;
    double money = 0;
    int32_t cash = 0;
    int32_t energy = 0;
    int32_t energyRecTime = 0;
    double exp = 0;
    int32_t level = 0;
    double levelUpTime = 0;
    // The entries are pointers and can be null; test each one before reading it.
    std::vector<DHeroInfoPtr> allHeroes;
    std::vector<std::shared_ptr<DTrinketInfo>> allTrinkets;
    // Held as a raw AMF value, like allRunes and userElements, so a reader has to look at what
    // type arrived.
    amf::Value allArtifacts;
    amf::Value allRunes;
    std::shared_ptr<DRoziviInfo> rozivi;
    std::shared_ptr<DLotteryInfo> lotteryInfo;
    std::shared_ptr<DUserMShopInfo> mysteryShopInfos;
    // The optional keeps a list that was not sent apart from one sent empty; check it before
    // walking the list.
    std::optional<std::vector<std::shared_ptr<DUserShopInfo>>> shopInfoList;
    std::optional<std::vector<std::shared_ptr<DUserStorylineInfo>>> storylineList;
    std::optional<std::vector<std::shared_ptr<DUserActivityGroupInfo>>> activityList;
    // Two levels of string keys with a number at the bottom. Reading with operator[] would add
    // entries for unknown keys, so use find when only looking.
    std::map<std::string, std::map<std::string, int32_t>> materials;
    std::optional<std::vector<std::shared_ptr<DUserTacticalInfo>>> tacticalList;
    std::optional<std::map<std::string, std::vector<int32_t>>> mapStorylineClaimedStar;
    std::shared_ptr<DUserBonusInfo> bonusInfo;
    std::map<std::string, std::shared_ptr<DMailInfo>> mailInfo;
    std::shared_ptr<DUserForestInfo> forestInfo;
    std::shared_ptr<DVipInfo> vipInfo;
    std::shared_ptr<DUserTopUpInfo> topUpInfo;
    int32_t unsealExp = 0;
    // Same class as artifactBattle below, yet a separate object under its own message name; do not
    // merge the two.
    std::shared_ptr<DUserArtifactBattleInfo> artifactInfo;
    std::map<std::string, std::vector<std::string>> finishedTowerInstList;
    int32_t usedBuyEnergyTimes = 0;
    double refreshEnergyTime = 0;
    amf::Value userElements;
    std::shared_ptr<DUserArtifactBattleInfo> artifactBattle;
    std::shared_ptr<DUserOperatingActivity> operatingActivity;
    std::string userIcon;
    int32_t changeNameTime = 0;
    std::shared_ptr<DUserOptionInfo> option;
    std::shared_ptr<DFriendsListInfo> friendsListInfo;
    double exitTime = 0;
    std::shared_ptr<DSocietyInfo> societyInfo;
    std::shared_ptr<DUserSevenDayCrazyInfo> sevenDayCrazyInfo;
    std::shared_ptr<DUserAstrolabeInfo> astrolabeInfo;
    std::shared_ptr<DUserResourceWarInfo> resourceWarInfo;
    std::shared_ptr<DSchoolInfo> schoolInfo;
    // Has no value until one is set, while the times kept as doubles start at 0 and cannot show
    // that they are unset.
    std::optional<amf::Date> createTime;
    std::map<std::string, amf::Value> guideStep;

    void fields(amf::Fields& f) override;

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
    // Gives the id and name only, for example SUserInfo[id:7,name:abc].
    std::string toString() const { return "SUserInfo[id:" + id + ",name:" + name + "]"; }
};
using DUserInfoPtr = std::shared_ptr<DUserInfo>;

}  // namespace vt
