#include "model/user/User.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "model/tables/UserContainer.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}
}  // namespace

std::string User::toString() const {
    return "User[id:" + id + "/name:" + name.value_or("null") + "/level:" + std::to_string(level) +
           "/cash:" + std::to_string(cash_) + "/money:" + number(money_) + "]";
}

void User::initByMsg(const DUserInfo& info) {
    fillIdentityAndStocks(info);
    fillGuideSteps(info);
    fillProfile(info);
    fillDragonAndHeroes(info);
    fillTrinketBag(info);
    fillShopsAndProgress(info);
    materials_.initByMsg(info.materials);
    fillLineUps(info);
    fillRewardsAndMail(info);
    fillActivitiesAndFriends(info);
}

// Identity and stocks.
void User::fillIdentityAndStocks(const DUserInfo& info) {
    id = info.id;
    name = info.name;
    gamerTag = info.gamerTag;
    setMoney(info.money);
    cash_ = info.cash;  // the stored value: no report, no refresh
    energyRecTime = info.energyRecTime;
    setEnergy(info.energy);
    exp = info.exp;
    level = info.level;
    unsealExp = info.unsealExp;
    usedBuyEnergyTimes = info.usedBuyEnergyTimes;
    refreshEnergyTime = info.refreshEnergyTime;
}

// The server's tutorial steps, unless they lack steps this client has recorded.
void User::fillGuideSteps(const DUserInfo& info) {
    std::optional<std::string> missing;
    for (const auto& [step, value] : guideStep) {
        auto it = info.guideStep.find(step);
        if (it == info.guideStep.end() || it->second.isNil()) {
            missing = step;
            break;
        }
    }
    if (!missing) guideStep = info.guideStep;
    else Utility::error(this, "guideStep differenceStr:" + *missing);
}

// Avatar and account times.
void User::fillProfile(const DUserInfo& info) {
    userIcon = info.userIcon;
    changeNameTime = info.changeNameTime;
    exitTime = info.exitTime;
    createTime = info.createTime;
}

// The dragon first (its fill rebuilds the heroes held so far), then the heroes, computed against this record,
// and the astrolabe they depend on.
void User::fillDragonAndHeroes(const DUserInfo& info) {
    rozivi = std::make_shared<UserRozivi>();
    rozivi->initByMsg(info.rozivi.get());

    allHeroes.clear();
    {
        // The addition every hero's computation asks for is worked out once, after the astrolabe when the
        // record brings it (the addition depends on it), else after the heroes.
        HeroRefreshBatch batch(*this);
        for (const auto& h : info.allHeroes) {
            if (!h) continue;
            auto hero = HeroManager::instance().createHeroByInfo(*h, this);
            allHeroes[hero->id] = std::move(hero);
        }

        if (info.astrolabeInfo) {
            astrolabe->initByMsg(info.astrolabeInfo.get());
            refreshHeroAdditionAttributes();
        }
    }
}

// The trinket bag and its per-type lists in bag order.
void User::fillTrinketBag(const DUserInfo& info) {
    allTrinkets.clear();
    tipsAllTrinkets.clear();
    std::array<std::vector<BagEntry>, 4> bags;
    for (const auto& ti : info.allTrinkets) {
        if (!ti) continue;
        auto t = EquipManager::instance().createTrinketByInfo(*ti);
        const auto design = t->readDesignData();
        allTrinkets[t->id] = t;
        // A trinket without a design (the factory logged it) or of another type is held in the map only.
        if (design && design->type >= 0 && design->type < 4)
            bags[static_cast<size_t>(design->type)].push_back({design->limitWearLevel, design->quality, std::move(t)});
    }
    for (int32_t type = 0; type < 4; ++type) {
        auto& bag = bags[static_cast<size_t>(type)];
        sortBag(bag);
        auto& list = tipsAllTrinkets[type];
        list.reserve(bag.size());
        for (auto& e : bag) list.push_back(std::move(e.trinket));
    }
}

// Lottery, shops, story-line stages and activity dungeons.
void User::fillShopsAndProgress(const DUserInfo& info) {
    lotteryInfo->initByMsg(info.lotteryInfo.get());
    mysteryShopData->initByMsg(info.mysteryShopInfos.get());
    mapShopData_.clear();
    if (info.shopInfoList)
        for (const auto& s : *info.shopInfoList) {
            if (!s) continue;
            auto d = std::make_shared<UserShopData>();
            d->initByMsg(*s);
            mapShopData_[d->shopId] = std::move(d);
        }
    mapStoryline_.clear();
    if (info.storylineList)
        for (const auto& s : *info.storylineList) {
            if (!s) continue;
            auto d = std::make_shared<UserStorylineData>();
            d->initByMsgInfo(*s);
            addStorylineData(d);
        }
    mapActivity_.clear();
    if (info.activityList)
        for (const auto& a : *info.activityList) {
            if (!a) continue;
            auto d = std::make_shared<UserActivityGroupData>();
            d->initByMsgInfo(*a);
            mapActivity_[d->groupId] = std::move(d);
        }
}

// Line-ups, which resolve heroes and pets through this record.
void User::fillLineUps(const DUserInfo& info) {
    mapTacticalSlots_.clear();
    if (info.tacticalList)
        for (const auto& t : *info.tacticalList) {
            if (!t) continue;
            auto d = std::make_shared<UserTacticalData>();
            d->initByMsgInfo(*t);
            mapTacticalSlots_[d->id] = std::move(d);
        }
}

// Story-line stars, tasks, mail, world map, top-up and the finished tower stages.
void User::fillRewardsAndMail(const DUserInfo& info) {
    mapStorylineClaimedStar_ = info.mapStorylineClaimedStar.value_or(std::map<std::string, std::vector<int32_t>>{});
    bonusData->initByMsg(info.bonusInfo.get());
    mailList.clear();
    for (const auto& [key, m] : info.mailInfo) {
        if (!m) continue;
        auto mail = std::make_shared<UserMail>();
        mail->initByMsg(*m);
        mailList[key] = std::move(mail);
    }
    forest->initByMsg(info.forestInfo.get());
    topUpData->initMsg(info.topUpInfo.get());
    finishedTowerInstList = info.finishedTowerInstList;
}

// Operating activities, the artifact trial, options, friends, guild, carnival, resource war and school.
void User::fillActivitiesAndFriends(const DUserInfo& info) {
    operatingActivity->initByMsg(info.operatingActivity.get());
    artifactBattle_.initByMsgInfo(info.artifactBattle.get());
    option->initByMsg(info.option.get());
    if (info.friendsListInfo && info.friendsListInfo->friendListResponse)
        friendsList->initByMsg(*info.friendsListInfo->friendListResponse);
    if (info.societyInfo) {
        SocietyLink::get().setSocietyInfoData(info.societyInfo);
        SocietyLink::get().setApplyList(info.societyInfo->applyList);
    }
    sevenDayCrazyInfo->initMsg(info.sevenDayCrazyInfo.get());
    resourceWar->initByMsg(info.resourceWarInfo);
    schoolInfo->initByMsg(info.schoolInfo.get());
}

// --- currencies, energy and exp

void User::setMoney(double v) {
    // The server's amount is stored as it comes; only a value that is not a finite number keeps the old amount,
    // since after a NaN or an infinity every later change would be refused or stuck.
    if (!std::isfinite(v)) {
        Utility::debug(this, "setMoney ignores a value that is not a finite number");
        return;
    }
    money_ = v;
    UserScreensLink::get().refreshTop();
}

void User::setCash(int32_t v, const std::optional<std::string>& reasonIn) {
    std::string reason = reasonIn.value_or("");
    if (!reasonIn) {
        Utility::debug(this, "setCash actionType is null!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        reason = "UNKNOW";
    }
    if (reason != "TOPUP") {
        const int64_t diff = int64_t{v} - cash_;
        if (diff < 0) ReportsLink::get().useCoin(reason, 1, static_cast<double>(-diff));
        else if (diff > 0) ReportsLink::get().bonus(static_cast<double>(diff), 1);
    }
    cash_ = v;
    UserScreensLink::get().refreshTop();
}

bool User::changeCash(int64_t change, const std::optional<std::string>& reason) {
    int64_t next = int64_t{cash_} + change;
    if (next < 0) return false;
    next = std::min<int64_t>(next, MAX_CASH);
    setCash(static_cast<int32_t>(next), reason);
    return true;
}

bool User::checkCash(int64_t amount) {
    if (cash_ >= amount) return true;
    UserScreensLink::get().offerTopUp(StringTableManager::instance().getValue("TOPUP_TIPS_CASH_NOT_ENOUGH"));
    return false;
}

bool User::changeMoney(double change) {
    double next = money_ + change;
    if (std::isnan(next) || next < 0) return false;
    setMoney(std::min(next, MAX_MONEY));
    return true;
}

void User::setEnergy(int32_t v) {
    energy_ = v;
    UserScreensLink::get().refreshTop();
}

int32_t User::energyMax() const {
    auto table = UserContainer::current();
    return table ? table->energyMax : 0;
}

bool User::changeEnergy(int64_t change, bool mayExceed) {
    const int64_t old = energy_;
    const int64_t sum = old + change;
    const int64_t max = energyMax();
    int64_t next;
    if (!mayExceed && sum > max) next = old > max ? (change > 0 ? old : sum) : max;
    else if (sum < 0) next = 0;
    else next = sum;
    setEnergy(static_cast<int32_t>(std::min<int64_t>(next, MAX_ENERGY)));
    return true;
}

bool User::changeExp(double change) {
    auto table = UserContainer::current();
    // The top of the int range is the end of the table: no level lies above it.
    auto need = [&](int64_t lv) -> int64_t {
        return table && lv <= std::numeric_limits<int32_t>::max() ? table->readLevelExp(static_cast<int32_t>(lv)) : 0;
    };
    int64_t needNow = need(level);
    int64_t next = need(int64_t{level} + 1);
    if (needNow == 0) {
        Utility::debug(this, "addExp error! currentLevelMaxExp is null!");
        return false;
    }
    double total = std::trunc(exp + change);
    if (std::isnan(total) || total < 0) return false;
    exp = std::min(total, MAX_EXP);
    if (next == 0) {
        if (exp > static_cast<double>(needNow)) exp = static_cast<double>(needNow);
        return true;
    }
    const int32_t oldLevel = level;
    while (next != 0 && exp >= static_cast<double>(needNow)) {
        exp -= static_cast<double>(needNow);
        ++level;
        auto& screens = UserScreensLink::get();
        if (screens.curPanel() == std::optional<std::string>("PanelBattle"))
            screens.afterFrames(60, [] { UserScreensLink::get().levelOpenGuide(); });
        else
            screens.levelOpenGuide();
        changeEnergy(table ? table->readAddEnergyByLv(level) : 0, true);
        needNow = need(level);
        next = need(int64_t{level} + 1);
        ReportsLink::get().setPlayerLevel(level);
    }
    if (level != oldLevel) {
        UserScreensLink::get().showLevelUp(oldLevel, level);
        ReportsLink::get().userLevelChangeResponse(oldLevel, level);
        levelUpTime = Utility::getServerTime();
        UserScreensLink::get().playFile("user_levelup");
        ReportsLink::get().flush();
    }
    return true;
}

}  // namespace vt
