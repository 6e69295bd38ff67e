#pragma once
// The logged-in player: identity, currencies, energy, level and exp, owned heroes, the trinket bag, stackable
// materials and one sub-record per feature. The zone server owns all of it: the login record fills the record
// whole (in a fixed order, below), and afterwards every feature changes single fields on its own replies through
// the operations here, passing a reason text (ActionType). Nothing here talks to the server.
//
// Life cycle: made by UserManager for a login record of a new player id; a login record of the same id fills the
// existing record again in place (sub-records keep their objects, maps and bag lists are replaced).
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/DynamicData.h"
#include "model/hero/Hero.h"
#include "model/items/Trinket.h"
#include "model/user/FriendsList.h"
#include "model/user/ModelLinks.h"
#include "model/user/SchoolInfo.h"
#include "model/user/ShopRecords.h"
#include "model/user/UserActivityGroupData.h"
#include "model/user/UserArena.h"
#include "model/user/UserArtifactBattle.h"
#include "model/user/UserAstrolabe.h"
#include "model/user/UserBonusData.h"
#include "model/user/UserForest.h"
#include "model/user/UserLottery.h"
#include "model/user/UserMail.h"
#include "model/user/UserMaterials.h"
#include "model/user/UserOperatingActivity.h"
#include "model/user/UserOption.h"
#include "model/user/UserResourceWar.h"
#include "model/user/UserRozivi.h"
#include "model/user/UserSevenDayCrazyInfo.h"
#include "model/user/UserStorylineData.h"
#include "model/user/UserTacticalData.h"
#include "model/user/UserTopUpData.h"
#include "model/view/UserInfoUiData.h"
#include "model/wire/DRewardInfo.h"
#include "model/wire/DUserInfo.h"

namespace vt {

class RewardData;

class User : public DynamicData {
public:
    static constexpr double MAX_MONEY = 2'000'000'000;
    static constexpr int32_t MAX_CASH = 2'000'000'000;
    static constexpr double MAX_EXP = 2'000'000'000;
    static constexpr int32_t MAX_ENERGY = 2'000'000'000;
    static constexpr int32_t MAX_LOYALTY = 30'000;
    static constexpr int32_t MAX_PVP_POINT = 2'000'000'000;

    std::optional<std::string> platformType;
    std::optional<std::string> name;
    std::optional<std::string> gamerTag;
    int32_t energyRecTime = 0;
    double exp = 0;
    int32_t level = 0;
    double levelUpTime = std::numeric_limits<double>::quiet_NaN();
    std::map<std::string, HeroPtr> allHeroes;
    std::map<std::string, TrinketPtr> allTrinkets;
    std::map<int32_t, std::vector<TrinketPtr>> tipsAllTrinkets;  // trinket type 0 to 3 -> bag trinkets in bag order
    UserRoziviPtr rozivi;
    std::map<std::string, UserMailPtr> mailList;
    double exitTime = 0;
    int32_t unsealExp = 0;
    int32_t usedMoneyTreeTimes = 0;
    double refreshMoneyTreeTime = std::numeric_limits<double>::quiet_NaN();
    int32_t usedBuyEnergyTimes = 0;
    double refreshEnergyTime = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> societyName;
    std::optional<std::string> userIcon;
    std::optional<std::string> accountId;
    int32_t changeNameTime = 0;
    bool isBinded = false;
    std::optional<amf::Date> createTime;
    std::shared_ptr<UserForest> forest = std::make_shared<UserForest>();
    std::shared_ptr<UserLottery> lotteryInfo = std::make_shared<UserLottery>();
    std::shared_ptr<UserMysteryShopData> mysteryShopData = std::make_shared<UserMysteryShopData>();
    std::shared_ptr<UserBonusData> bonusData = std::make_shared<UserBonusData>();
    std::shared_ptr<FriendsList> friendsList = std::make_shared<FriendsList>();
    std::vector<std::string> societyList;
    std::shared_ptr<UserTopUpData> topUpData = std::make_shared<UserTopUpData>();
    std::shared_ptr<UserArena> arena = std::make_shared<UserArena>();
    std::map<std::string, std::vector<std::string>> finishedTowerInstList;
    std::shared_ptr<UserOperatingActivity> operatingActivity = std::make_shared<UserOperatingActivity>();
    std::map<std::string, ElementPtr> userElements;  // by guid; only the element replies change it
    std::map<std::string, amf::Value> guideStep;
    std::shared_ptr<UserOption> option = std::make_shared<UserOption>();
    std::vector<std::string> fameTips;
    std::shared_ptr<UserSevenDayCrazyInfo> sevenDayCrazyInfo = std::make_shared<UserSevenDayCrazyInfo>();
    std::shared_ptr<UserAstrolabe> astrolabe = std::make_shared<UserAstrolabe>();
    std::shared_ptr<UserResourceWar> resourceWar = std::make_shared<UserResourceWar>();
    std::shared_ptr<SchoolInfo> schoolInfo = std::make_shared<SchoolInfo>();

    // --- login record
    void initByMsg(const DUserInfo& info);
    std::string toString() const;

    // --- currencies, energy and exp
    double money() const { return money_; }
    void setMoney(double v);
    int32_t cash() const { return cash_; }
    void setCash(int32_t v, const std::optional<std::string>& reason);
    bool changeCash(int64_t change, const std::optional<std::string>& reason);
    bool checkCash(int64_t amount);
    bool changeMoney(double change);
    int32_t energy() const { return energy_; }
    void setEnergy(int32_t v);
    int32_t energyMax() const;
    bool changeEnergy(int64_t change, bool mayExceed = true);
    bool changeExp(double change);

    // --- grants and costs
    void addReward(DRewardInfo& reward, const std::optional<std::string>& reason,
                   const std::vector<std::string>* heroIds = nullptr);
    void addRewardList(const std::vector<DRewardInfoPtr>* list, const std::optional<std::string>& reason,
                       const std::vector<std::string>* heroIds = nullptr);
    void consume(const DRewardInfo& reward, const std::optional<std::string>& reason);
    void consumeList(const std::vector<DRewardInfoPtr>& list, const std::optional<std::string>& reason);
    Materials& readMaterials(int32_t type) { return materials_.getMaterials(type); }
    double readMaterialAmount(const RewardData* cost);
    double readMaterialAmount(const RewardData& cost) { return readMaterialAmount(&cost); }
    bool isMaterialEnough(const RewardData& cost);
    bool isMaterialListEnough(const std::vector<std::shared_ptr<RewardData>>* list);

    // --- heroes
    HeroPtr readHero(const std::string& id) const;
    HeroPtr readHeroByDataId(const std::string& dataId) const;
    bool containsHero(const std::string& dataId) const { return readHeroByDataId(dataId) != nullptr; }
    void addHero(const HeroPtr& hero);
    void removeHero(const std::string& id) { allHeroes.erase(id); }
    void removeHeroByDataId(const std::string& dataId);
    ArtifactPtr readArtifactByHeroId(const std::string& dataId) const;
    int32_t getHeroAmountOnQuality(int32_t strengthen) const;
    // Every hero's table, then (once) the astrolabe addition, which is the same map for every hero.
    void refreshHeroAttributes();
    void refreshHeroAdditionAttributes() const { refreshHeroAdditionAttributes(nullptr); }
    // The same, and `also` gets the addition too when it is not (yet) one of the owned heroes: a hero made for
    // this record is computed before it is stored.
    void refreshHeroAdditionAttributes(Hero* also) const;
    // While one is alive, the addition refreshes that hero rebuilds ask for wait and run once at its end: an
    // addition reads every hero's table, so only the one after the last rebuild counts.
    class HeroRefreshBatch {
    public:
        explicit HeroRefreshBatch(const User& user) : user_(user) { ++user_.heroBatch_; }
        ~HeroRefreshBatch();
        HeroRefreshBatch(const HeroRefreshBatch&) = delete;
        HeroRefreshBatch& operator=(const HeroRefreshBatch&) = delete;

    private:
        const User& user_;
    };

    // --- trinket bag
    void addTrinket(const TrinketPtr& t);
    void removeTrinket(const std::string& id);
    TrinketPtr readTrinket(const std::string& id) const;
    std::vector<TrinketPtr> readTrinkets(int32_t type) const;
    // The index of a trinket of [start, end) that ranks above the key (list in bag order), or -1.
    static int32_t binSearchTrinkets(const std::vector<TrinketPtr>& list, int32_t start, int32_t end, const Trinket& key);
    static bool bagBefore(const Trinket& a, const Trinket& b);
    // A trinket with the design facts the bag order reads, read once for a sort rather than at every comparison.
    struct BagEntry {
        int32_t limitWearLevel = 0;
        int32_t quality = 0;
        TrinketPtr trinket;
    };
    // Stable: equals keep their order.
    static void sortBag(std::vector<BagEntry>& list);

    // --- line-ups
    UserTacticalDataPtr readTacticalData(const std::string& id);
    void setTacticalData(const std::string& id, UserTacticalDataPtr d) { mapTacticalSlots_[id] = std::move(d); }
    void removeTacticalData(const std::string& id) { mapTacticalSlots_.erase(id); }
    int32_t heroIdxInSlots(const Hero& hero, const std::string& id);
    int32_t petSkillIdxInSlots(int32_t petIndex, const std::string& id) const;

    // --- story line, tower, activities, shops
    void addStorylineData(const UserStorylineDataPtr& d);
    UserStorylineDataPtr readStorylineData(const std::string& chapterId, const std::string& stageId) const;
    bool hasStorylineChapterData(const std::string& chapterId) const;
    bool passStorylineInstance(const std::string& chapterId, const std::string& stageId) const;
    bool passChapter(const std::string& chapterId) const;
    int32_t readChapterStar(const std::string& chapterId) const;
    int32_t readInstanceStar(const std::string& chapterId, const std::string& stageId) const;
    bool checkStorylineLock(const std::string& chapterId, const std::string& stageId) const;
    bool checkStorylinePlayable(const std::string& chapterId, const std::string& stageId) const;
    void addStorylineClaimedStar(const std::string& chapterId, int32_t star);
    void addStorylineClaimedStars(const std::string& chapterId, const std::vector<int32_t>& stars);
    bool isStorylineStarClaimed(const std::string& chapterId, int32_t star) const;
    void addActivityData(const UserActivityGroupDataPtr& d) { mapActivity_[d->groupId] = d; }
    UserActivityGroupDataPtr readActivityData(const std::string& groupId) const;
    bool hasActivityData(const std::string& groupId) const { return mapActivity_.count(groupId) > 0; }
    UserShopDataPtr readUserShopData(const std::string& shopId) const;
    void addUserShopData(const UserShopDataPtr& d) { mapShopData_.emplace(d->shopId, d); }
    std::optional<TowerStageDesign> readMaxLevelData() const;

    // --- runes and view records
    Materials& allRunes() { return readMaterials(604); }
    // Type 0: the record's rune store itself (shared: it stays valid when the record is refilled or goes);
    // any other type a new store of the runes that fit that hole type.
    std::shared_ptr<Materials> getRuneByType(int32_t type);
    std::shared_ptr<UserInfoUiData> readUserInfoUiData() const;
    std::vector<std::shared_ptr<UserAvatarUiData>> readHeroAvatarUiData() const;

    // The artifact-trial state after its daily reset test.
    UserArtifactBattle& artifactBattle() {
        artifactBattle_.checkReset();
        return artifactBattle_;
    }

private:
    // The steps of initByMsg, in its order.
    void fillIdentityAndStocks(const DUserInfo& info);
    void fillGuideSteps(const DUserInfo& info);
    void fillProfile(const DUserInfo& info);
    void fillDragonAndHeroes(const DUserInfo& info);
    void fillTrinketBag(const DUserInfo& info);
    void fillShopsAndProgress(const DUserInfo& info);
    void fillLineUps(const DUserInfo& info);
    void fillRewardsAndMail(const DUserInfo& info);
    void fillActivitiesAndFriends(const DUserInfo& info);

    void grantHero(DRewardInfo& reward);
    void grantTrinkets(const DRewardInfo& reward);
    void showFragmentCard(const DRewardInfo& reward, bool setShare);
    UserTacticalDataPtr makeTacticalData(const std::string& id);
    UserTacticalDataPtr storedTactical(const std::string& id) const;

    mutable int32_t heroBatch_ = 0;
    mutable bool additionPending_ = false;
    double money_ = 0;
    int32_t cash_ = 0;
    int32_t energy_ = 0;
    std::map<std::string, UserShopDataPtr> mapShopData_;
    std::map<std::string, std::map<std::string, UserStorylineDataPtr>> mapStoryline_;
    std::map<std::string, std::vector<int32_t>> mapStorylineClaimedStar_;
    std::map<std::string, UserActivityGroupDataPtr> mapActivity_;
    std::map<std::string, UserTacticalDataPtr> mapTacticalSlots_;
    UserMaterials materials_;
    UserArtifactBattle artifactBattle_;
};
using UserPtr = std::shared_ptr<User>;

}  // namespace vt
