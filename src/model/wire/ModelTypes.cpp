/*
 * Tells the decoder which C++ class to build for the records of the game's tables and messages.
 * Table classes are tied to alias names and message records to numbers, all from one function. It
 * has to run before the first table or message that uses these classes is decoded. The long list
 * of includes is needed because the registrations are templates that take the classes themselves.
 */
#include "model/wire/ModelTypes.h"

#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/tables/UserContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/UserArena.h"
#include "model/user/UserFightData.h"
#include "model/user/UserResourceWarReport.h"
#include "model/wire/DRewardInfo.h"
#include "model/wire/DUserInfo.h"

namespace vt {

// One call registers the lot; a new record class needs a line here, or in its table's
// registerTypes, before data that names it can be decoded into it.
void ModelTypes::registerAll() {
    Utility::registerClassAlias<UserContainer>("vt.user.UserContainer");
    Utility::registerClassAlias<UserFightCommonData>("vt.battle.UserFightCommonData");
    Utility::registerClassAlias<RewardData>("vt.reward.RewardData");
    // The hero table registers its own classes, as the dragon table does further down; the classes
    // of the other tables are listed here one by one.
    HeroContainer::registerTypes();
    // The container and its records have separate aliases, since registering one class does not
    // register the classes of the objects it holds.
    Utility::registerClassAlias<EquipContainer>("vt.equip.EquipContainer");
    Utility::registerClassAlias<EquipData>("vt.equip.EquipData");
    Utility::registerClassAlias<TrinketData>("vt.equip.TrinketData");
    Utility::registerClassAlias<ItemContainer>("vt.item.ItemContainer");
    Utility::registerClassAlias<ItemNormalData>("vt.item.ItemNormalData");
    Utility::registerClassAlias<ItemRuneData>("vt.item.ItemRuneData");
    // The VIP table's records that its own module leaves to the top-up feature.
    Utility::registerClassAlias<VipData>("vt.vip.VipData");
    Utility::registerClassAlias<VipGiftBag>("vt.vip.VipGiftBag");
    // The dragon table, which the hero attribute rule reads; its feature module is not built.
    RoziviContainer::registerTypes();
    // The skill table: a hero's skills and the zone server's bound of each hit read it.
    Utility::registerClassAlias<SkillContainer>("vt.skill.SkillContainer");
    // The skill table has four record classes besides its container, and each has to be known
    // under its own alias.
    Utility::registerClassAlias<SkillData>("vt.skill.SkillData");
    Utility::registerClassAlias<SkillEffectData>("vt.skill.SkillEffectData");
    Utility::registerClassAlias<BuffEffectData>("vt.skill.BuffEffectData");
    Utility::registerClassAlias<SkillCastCondition>("vt.skill.SkillCastCondition");

    // From here on the key is a number, which must match the one the server uses for the record.
    // Keep each number with its class: swapping two would decode a record into the wrong layout.
    Module::registerMessageClass<DUserInfo>(2003001);
    Module::registerMessageClass<DRewardInfo>(2003002);
    Module::registerMessageClass<DUserFightInfo>(2003003);
    Module::registerMessageClass<DUserOptionInfo>(2003004);
    Module::registerMessageClass<DEquipInfo>(2005001);
    Module::registerMessageClass<DTrinketInfo>(2005002);
    Module::registerMessageClass<DAttributeValueInfo>(2005003);
    // DRewardInfo::readData casts to the class it is asked for and gives null on a mismatch, so
    // the heroes and trinkets in a reward are found only if 2006001 and 2005002 build these
    // classes.
    Module::registerMessageClass<DHeroInfo>(2006001);
    // The summary needs its own number although DHeroInfo derives from it, because a message can
    // carry either layout.
    Module::registerMessageClass<DHeroSimplyInfo>(2006002);
    Module::registerMessageClass<DSkillInfo>(2011001);
    Module::registerMessageClass<DArtifactInfo>(2023001);
    Module::registerMessageClass<DRoziviInfo>(2007001);
    Module::registerMessageClass<DRoziviPetInfo>(2007002);
    Module::registerMessageClass<DLotteryInfo>(2004004);
    Module::registerMessageClass<DMShopSlotInfo>(2010001);
    Module::registerMessageClass<DUserMShopInfo>(2010003);
    Module::registerMessageClass<DShopSlotInfo>(2022001);
    Module::registerMessageClass<DUserShopInfo>(2022002);
    Module::registerMessageClass<DUserStorylineInfo>(2009001);
    Module::registerMessageClass<DUserTacticalInfo>(2012001);
    Module::registerMessageClass<DUserTacticalDetailInfo>(2012002);
    Module::registerMessageClass<DUserActivityGroupInfo>(2013001);
    Module::registerMessageClass<DUserBonusInfo>(2014004);
    Module::registerMessageClass<DMailInfo>(2015005);
    Module::registerMessageClass<DUserForestInfo>(2016002);
    Module::registerMessageClass<DFriendInfo>(2017001);
    // The only number written here that starts with 1; the others written out all start with 20.
    Module::registerMessageClass<SFriendListResponse>(1017006);
    Module::registerMessageClass<DFriendsListInfo>(2017002);
    Module::registerMessageClass<DVipInfo>(2019001);
    Module::registerMessageClass<DSocietyInfo>(2020002);
    // The number comes from the class, so it is stated once, in its Msg base.
    Module::registerMessageClass<DUserSocietyInfo>(DUserSocietyInfo::MSG_NUM);
    Module::registerMessageClass<DUserTopUpInfo>(2024001);
    // Needed along with 2024001, whose firstTopUpRecords list holds records of this class.
    Module::registerMessageClass<DFirstTopUp>(2024002);
    Module::registerMessageClass<DUserArenaInfo>(2021001);
    Module::registerMessageClass<DRivalArenaInfo>(2021002);
    Module::registerMessageClass<DUserArtifactBattleInfo>(2027001);
    Module::registerMessageClass<DUserOperatingActivity>(2032001);
    Module::registerMessageClass<DUserSevenDayLoginInfo>(2032002);
    Module::registerMessageClass<DUserSignInfo>(2032003);
    Module::registerMessageClass<DUserCashSignInfo>(2032004);
    Module::registerMessageClass<DUserTrainingInfo>(2032005);
    Module::registerMessageClass<DUserAstrolabeInfo>(2039001);
    Module::registerMessageClass<DAstrolabeInfo>(2039002);
    Module::registerMessageClass<DUserSevenDayCrazyInfo>(2040005);
    Module::registerMessageClass<DSchoolInfo>(2041098);
    Module::registerMessageClass<DSchoolEventInfo>(2041099);
    // As with the other groups, each record of the resource war is registered by itself;
    // registering 2043002 does not cover its neighbours.
    Module::registerMessageClass<DUserResourceLineupInfo>(2043001);
    Module::registerMessageClass<DUserResourceWarInfo>(2043002);
    Module::registerMessageClass<DUserResourceWarReport>(2043003);
}

}  // namespace vt
