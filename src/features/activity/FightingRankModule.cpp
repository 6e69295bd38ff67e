/*
 * Turns the ranking activity's server replies and design data into rows for its panel, and handles
 * the claim of a threshold reward. The refresh reply opens the panel and fills it in one pass
 * through the static helpers, which build view data without touching the panel. A click remembers
 * its row and sends the threshold; the claim reply updates the user's claimed list, shows and adds
 * the rewards, and marks that row. The claimed list on the user links the two paths, since the
 * next refresh reads it to mark rows.
 */
#include "features/activity/FightingRankModule.h"

#include "model/tables/HeroContainer.h"

#include <algorithm>

#include "app/ui/UIMain.h"
#include "core/base/Module.h"
#include "core/net/NetMessageHelper.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityModule.h"
#include "frame/MainModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {
User* player() { return UserManager::instance().user.get(); }
}  // namespace

void registerFightingRankMessageClasses() {
    Module::registerMessageClass<CActivityStandardFightingGetRewardsRequest>(CActivityStandardFightingGetRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivityStandardFightingGetRewardsResponse>(SActivityStandardFightingGetRewardsResponse::MSG_NUM);
    Module::registerMessageClass<SActivityStandardFightingRefreshResponse>(SActivityStandardFightingRefreshResponse::MSG_NUM);
}

// The three design aliases are also registered by OperatingActivityContainer::registerClassAliases
// with the same types, so a changed type has to be changed in both places.
void FightingRankModule::initNetwork() {
    Module::registerDesignClassAlias<ActivityBattleRankData>(ActivityBattleRankData::ALIAS);
    Module::registerDesignClassAlias<ActivityStandardFightingPower>(ActivityStandardFightingPower::ALIAS);
    Module::registerDesignClassAlias<ActivityFightingPowerRank>(ActivityFightingPowerRank::ALIAS);
    registerFightingRankMessageClasses();
    addGameNetCallback<SActivityStandardFightingRefreshResponse>(&FightingRankModule::onPanleRefresh);
    addGameNetCallback<SActivityStandardFightingGetRewardsResponse>(&FightingRankModule::onGetRewards);
}

void FightingRankModule::initUICallback() {
    bindGameUI(IPanelFightingRank::EVENT_PANEL_FIGHTING_RANK_BONUS_RECEIVE_CLICK, MessageFn(this, &FightingRankModule::onClickReceiveBonus));
}

// Null when the panel is absent or of another type; both reply handlers test for it.
IPanelFightingRank* FightingRankModule::panel() const {
    return dynamic_cast<IPanelFightingRank*>(UIMain::instance()->getPanel(IPanelFightingRank::ID).get());
}

// Only asks for the state; the panel opens in onPanleRefresh once the reply is in.
void FightingRankModule::showPanel() {
    NetMessageHelper::sendMsg(std::make_shared<CActivityRefreshRequest>(CActivityRefreshRequest::TYPE_FIGHTING_RANK),
                              {SActivityStandardFightingRefreshResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

// When the hero or its quality record is not found, both picture names keep their defaults and the
// rest of the row is still filled.
FightingRankUiDataPtr FightingRankModule::readRankUiData(const DRankListInfo& info) {
    auto r = std::make_shared<FightingRankUiData>();
    r->rank = info.ranking;
    r->userName = info.userName;
    r->level = info.userLevel;
    r->guildName = info.societyName;
    r->fighting = info.fightingNum;
    // The head pictures of the player's icon hero, as the rankings draw them.
    if (auto hero = HeroContainer::instance()->readHeroData(info.userIcon))
        if (auto q = hero->readQualityData(1)) r->commonResID = q->icon("2"), r->smallResID = q->icon("1");
    return r;
}

// A missing mail or one without attachments gives an empty list, which lets placeRewards pass null
// for a place without rewards.
std::vector<RewardUiDataPtr> FightingRankModule::rewardViews(const std::shared_ptr<BonusMailData>& mail) {
    std::vector<RewardUiDataPtr> out;
    if (!mail || !mail->attachments) return out;
    for (const auto& a : *mail->attachments)
        if (a)
            if (auto v = a->readUiData()) out.push_back(v);
    return out;
}

// The row carries the player's power and the threshold side by side without comparing them. With
// power 5000, thresholds 3000 and 8000, and 3000 claimed, the first row is marked received and the
// second is not, although 8000 is still out of reach. Null design entries give no row.
std::vector<FightingRankBonusUiDataPtr> FightingRankModule::thresholdRows(const ActivityBattleRankData& design, int32_t fighting,
                                                                          const std::vector<int32_t>& claimed) {
    std::vector<FightingRankBonusUiDataPtr> rows;
    for (const auto& t : design.standardFightingPowerRewards) {
        if (!t) continue;
        auto row = std::make_shared<FightingRankBonusUiData>();
        row->id = std::to_string(t->needFightingPower);
        row->targetFighting = t->needFightingPower;
        row->fighting = fighting;
        row->isReceive = std::find(claimed.begin(), claimed.end(), t->needFightingPower) != claimed.end();
        row->bonusList = rewardViews(t->rewardsMail);
        rows.push_back(row);
    }
    return rows;
}

// The result has three entries whatever the design holds, so index 0 to 2 can be read as place 1
// to 3.
std::vector<FightingRankBonusUiDataPtr> FightingRankModule::placeRewards(const ActivityBattleRankData& design) {
    std::vector<FightingRankBonusUiDataPtr> out;
    // A design with fewer than three place rewards leaves the missing places without rewards.
    for (size_t i = 0; i < 3; ++i) {
        auto entry = std::make_shared<FightingRankBonusUiData>();
        // Because the other arm is nullptr, the choice yields a temporary pointer; binding it to
        // the const reference keeps it alive for the rest of the pass.
        const auto& p = i < design.fightingPowerRankRewards.size() ? design.fightingPowerRankRewards[i] : nullptr;
        entry->bonusList = rewardViews(p ? p->rewardsMail : nullptr);
        out.push_back(entry);
    }
    return out;
}

void FightingRankModule::onPanleRefresh(const std::shared_ptr<SActivityStandardFightingRefreshResponse>& msg) {
    // Opening comes before the lookup, so the panel can be found and filled below.
    UIMain::instance()->showPanel(IPanelFightingRank::ID, true);
    auto* p = panel();
    if (!p) return;
    // A reply without the own record counts the player as not placed with no fighting power.
    const DRankListInfo own = msg->ownRankInfo ? *msg->ownRankInfo : DRankListInfo{};
    auto ownRow = readRankUiData(own);
    // Set outright so that the row does not depend on the ranking an empty record starts with.
    if (!msg->ownRankInfo) ownRow->rank = 0;
    p->mySelfRankInfo(ownRow);
    auto design = OperatingActivityContainer::instance()->readBattleRankData();
    User* u = player();
    // Gives the reference an empty list to bind to when there is no user; all rows then count as
    // unclaimed.
    static const std::vector<int32_t> none;
    const auto& claimed = u ? u->operatingActivity->fightingPowerGetRewards : none;
    if (design) p->showFightingRankBonusList(thresholdRows(*design, own.fightingNum, claimed));
    else Utility::debug(this, "战力排行活动缺少设计数据");
    std::vector<FightingRankUiDataPtr> top;
    for (const auto& r : msg->topFightingList)
        if (r) top.push_back(readRankUiData(*r));
    // Without a design, the three fallback entries are pointers to one shared empty object, so a
    // change through one would show in all three.
    p->initTop3Info(top, design ? placeRewards(*design) : std::vector<FightingRankBonusUiDataPtr>(3, std::make_shared<FightingRankBonusUiData>()));
    auto configure = OperatingActivityContainer::instance()->readConfigureDate(msg->configureId);
    // An unknown configure id and a configure without an end time both land in the log branch, and
    // the panel is then given no end.
    if (auto end = configure ? configure->endMs() : std::nullopt) p->lastTime(*end);
    else Utility::debug(this, "战力排行活动没有结束时间：" + msg->configureId);
}

void FightingRankModule::onClickReceiveBonus(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<FightingRankBonusEvent>(msg);
    if (!e || !e->bonusData) return;
    // The reply names no single row, only the full list of claimed thresholds, so the clicked row
    // is kept here until then.
    claiming_ = e->bonusData;
    auto req = std::make_shared<CActivityStandardFightingGetRewardsRequest>();
    req->StandardFighting = claiming_->targetFighting;
    NetMessageHelper::sendMsg(req, {SActivityStandardFightingGetRewardsResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

void FightingRankModule::onGetRewards(const std::shared_ptr<SActivityStandardFightingGetRewardsResponse>& msg) {
    User* u = player();
    // The server sends the full list, so it replaces the old one instead of being merged;
    // thresholdRows reads it at the next refresh.
    if (u) u->operatingActivity->fightingPowerGetRewards = msg->fightingPowerGetRewards;
    std::vector<RewardUiDataPtr> cards;
    for (const auto& r : msg->rewards)
        if (r)
            if (auto v = r->readUiData()) cards.push_back(v);
    auto root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(cards);
    // The rewards go to the user before the top bar is refreshed, so the refresh runs after the
    // change.
    if (u) u->addRewardList(&msg->rewards, std::string(OperatingActivityModule::REASON));
    MainModule::instance()->refreshTop();
    // Marks the kept row and passes it to the panel. The reset afterwards, done even without a
    // panel, keeps a later reply from marking the same row again.
    if (claiming_) {
        claiming_->isReceive = true;
        if (auto* p = panel()) p->refreshData(claiming_);
    }
    claiming_.reset();
}

}  // namespace vt
