// The boss half of the world-map module: the boss table and its badges, the boss fight exchange, guild help,
// the guild entry, reward claims and the damage list.
#include <algorithm>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/result/FightResultUiData.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ForestModule.h"
#include "features/worldmap/IPanelForest.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

// Borrowed from UserManager and null while there is no user, so callers check it on each use.
User* player() { return UserManager::instance().user.get(); }
std::string viewer() { return player() ? player()->id : std::string(); }
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Gives null when the message is of another type, which the click handlers below take as nothing
// to do.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

}  // namespace

// ------------------------------------------------------------------------------------------------ the table

void ForestModule::resetForest() { bosses_.clear(); }

// Puts a new object in the table, so damage entries of the old one are gone, while
// updateBossInfo() merges into the existing object. Pointers handed out earlier keep the old
// state.
void ForestModule::addBossInfo(const DForestBossInfoPtr& info) {
    if (!info || info->id.empty()) return;
    auto b = std::make_shared<ForestBoss>();
    b->initByMsg(*info);
    bosses_[info->id] = b;
}

// Takes an entry of unknown type. Null and undefined are passed over silently; anything else that
// is no boss record is logged and skipped, so one bad entry does not stop the rest.
void ForestModule::addBossInfo(const amf::Value& info) {
    if (info.isNull() || info.isUndefined()) return;
    auto boss = info.as<DForestBossInfo>();
    if (!boss) {
        Utility::debug(this, "a world-map boss entry that is no boss record: skipped");
        return;
    }
    addBossInfo(boss);
}

void ForestModule::updateBossInfo(const DForestBossInfoPtr& info) {
    if (!info) {
        Utility::debug(this, "updateBossInfo error, info is null!");
        return;
    }
    // Searches the raw table without dropping timed-out bosses first. A boss that is not there is
    // logged, not added.
    auto it = bosses_.find(info->id);
    if (it == bosses_.end() || !it->second) {
        Utility::debug(this, "updateBossInfo error, boss is null! bossId:" + info->id);
        return;
    }
    it->second->initByMsg(*info);
}

// Reading the table also cleans it: null entries and timed-out bosses are erased here. The lists
// below use each entry without a null check because of this. An erase can end iterators held from
// an earlier call, so do not call this while looping over its result.
const std::map<std::string, ForestBossPtr>& ForestModule::forestBoss() {
    const double now = Utility::getServerTime();
    for (auto it = bosses_.begin(); it != bosses_.end();) {
        if (it->second && !it->second->timeout(now)) {
            ++it;
            continue;
        }
        Utility::debug(this, "remove boss:" + it->first + "/" + (it->second ? it->second->instanceId : std::string()));
        // erase() returns the next entry, so the loop must not step forward as well.
        it = bosses_.erase(it);
    }
    return bosses_;
}

// Goes through the cleaned table, so a boss past its time gives null even if it was there a moment
// ago.
ForestBossPtr ForestModule::readForestBoss(const std::string& id) {
    const auto& table = forestBoss();
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
}

std::vector<ForestBossPtr> ForestModule::fightableBosses() {
    std::vector<ForestBossPtr> out;
    for (const auto& [id, b] : forestBoss())
        if (!b->win()) out.push_back(b);
    // The newest find first: the one the player most likely came for.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->createTime > b->createTime; });
    return out;
}

// Won bosses whose reward is still open, the earliest kill first, since its claim window ends
// first.
std::vector<ForestBossPtr> ForestModule::claimableBosses() {
    std::vector<ForestBossPtr> out;
    for (const auto& [id, b] : forestBoss())
        if (b->win() && b->bonusStatus == ForestBoss::BONUS_STATUS_CAN_RECEIVE) out.push_back(b);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->killTime < b->killTime; });
    return out;
}

void ForestModule::showBtnTips() {
    auto* p = panel();
    if (!p) return;
    const auto fightable = int32_t(fightableBosses().size());
    const auto claimable = int32_t(claimableBosses().size());
    // No bosses are reported as -1 rather than 0.
    p->bossBtnNum(fightable > 0 ? fightable : -1);
    p->bossBonusBtnNum(claimable > 0 ? claimable : -1);
}

// ------------------------------------------------------------------------------------------------ refreshing

void ForestModule::onClickBossList(const MessagePtr&) {
    // Records the way in: 2 for the boss list, 3 for the reward list below, and 1 for a fight
    // begun from a search.
    panelEnterType_ = 2;
    refreshBoss(CForestRefreshBossRequest::MARK_BOSS_LIST);
}

void ForestModule::onClickForestBossBonusList(const MessagePtr&) {
    panelEnterType_ = 3;
    refreshBoss(CForestRefreshBossRequest::MARK_BOSS_BONUS);
}

// The mark comes back in the reply, where onRefreshBossInfo() uses it to choose the list to open.
void ForestModule::refreshBoss(int32_t mark) {
    auto req = std::make_shared<CForestRefreshBossRequest>();
    req->mark = mark;
    NetMessageHelper::sendMsg(req, {SForestRefreshBossResponse::MSG_NUM});
}

void ForestModule::onRefreshBossInfo(const std::shared_ptr<SForestRefreshBossResponse>& msg) {
    // The records are stored first, since the lists below are read from the table. Bosses the
    // reply does not name stay in it.
    for (const auto& b : msg->forestBosses) addBossInfo(b);
    auto* p = panel();
    const std::string me = viewer();
    // Without an open panel the data is still kept, and no rows are built.
    if (p && msg->mark == CForestRefreshBossRequest::MARK_BOSS_LIST) {
        std::vector<ForestBossUiDataPtr> rows;
        for (const auto& b : fightableBosses()) rows.push_back(b->readUiData(me));
        p->showSubPanel(IPanelForest::FOREST_PANEL_BOSS);
        p->showForestBossList(rows);
    } else if (p && msg->mark == CForestRefreshBossRequest::MARK_BOSS_BONUS) {
        std::vector<ForestBossBonusUiDataPtr> rows;
        for (const auto& b : claimableBosses()) rows.push_back(b->readBossBonusUiData(me));
        p->showSubPanel(IPanelForest::FOREST_PANEL_BOSS_BONUS);
        p->showForestBossBonus(rows);
    }
    showBtnTips();
}

// Unlike the reply above, this message opens no list; it updates just the table and the badges.
void ForestModule::onRefreshBossMessage(const std::shared_ptr<SForestRefreshBossMessage>& msg) {
    for (const auto& b : msg->forestBosses) addBossInfo(b);
    showBtnTips();
}

void ForestModule::onForestNewBoss(const std::shared_ptr<SForestNewBoss>& msg) {
    if (msg->bossInfo) addBossInfo(msg->bossInfo);
    const auto& cur = UIMain::instance()->curPanel();
    // The boss is stored whichever screen is open, but the badges are refreshed only on the world
    // map.
    if (cur && *cur == IPanelForest::ID) showBtnTips();
}

// ------------------------------------------------------------------------------------------------ boss fights

void ForestModule::onClickSearchBossFight(const MessagePtr& msg) {
    auto e = as<ForestBossEvent>(msg);
    if (!e || !e->bossData) return;
    panelEnterType_ = 1;
    onClickBossStartFight(e->bossData->id);
}

void ForestModule::onClickForestBossFight(const MessagePtr& msg) {
    auto e = as<ForestBossEvent>(msg);
    if (!e || !e->bossData) return;
    panelEnterType_ = 2;
    onClickBossStartFight(e->bossData->id);
}

// Without an id the last boss is fought again, as currentBossId_ still holds it. The work runs
// through doActionPointWork(), then the formation screen, and the request goes out once that
// screen calls back.
void ForestModule::onClickBossStartFight(const std::optional<std::string>& bossId) {
    if (bossId) currentBossId_ = *bossId;
    // Only one point is asked for here: the server answers a boss's own cost.
    doActionPointWork(1, [this] {
        // Copied into the callback, so a later change of currentBossId_ cannot turn this fight to
        // another boss.
        const std::string id = currentBossId_;
        FormationLink::get().showPanel(
            TACTICAL_SLOTS_FOREST_BOSS, [this, id](const amf::Value&) { cbTacticalBossStartFight(id); },
            [this](const std::optional<TacticalHeroIds>&) { showSecondPanel(); }, amf::Value(id));
    });
}

// Opens the module's panel first, then goes on as a fight from the boss list does.
void ForestModule::onClickBossStartFightInSociety(const std::string& bossId) {
    showPanel(nullptr, 1);
    panelEnterType_ = 2;
    onClickBossStartFight(bossId);
}

// Despite its name this request starts the fight: the reply brings the fight's guid, the stage and
// the monsters' hit points. A code response is the other answer it may get.
void ForestModule::cbTacticalBossStartFight(const std::string& bossId) {
    auto req = std::make_shared<CForestBossRewardRequest>();
    req->bossId = bossId;
    NetMessageHelper::sendMsg(req, {SForestBossRewardResponse::MSG_NUM, SForestCodeResponse::MSG_NUM});
}

void ForestModule::onForestBossRewardResponse(const std::shared_ptr<SForestBossRewardResponse>& msg) {
    // The last fight's result is cleared first, so it cannot be shown as the result of this one.
    bLastWin_ = false;
    resultUIData_.reset();
    if (msg->bossInfo) {
        // Replaces the stored boss with the server's newest state and makes it the one a repeated
        // fight would use.
        addBossInfo(msg->bossInfo);
        currentBossId_ = msg->bossInfo->id;
    }
    // Without the stage there is nothing to fight on, so the fight is not entered.
    auto stage = ForestContainer::instance()->readForestInstanceData(msg->instanceId);
    if (!stage) {
        Utility::error(this, "onForestBossRewardResponse: no stage " + msg->instanceId);
        return;
    }
    auto fight = FightModule::instance();
    fight->enterInstFight(msg->guid, TACTICAL_SLOTS_FOREST_BOSS, stage, std::nullopt,
                          [this](const std::string& guid, bool) { sendBossFightFinish(guid); });
    // The boss's hit points are shared between players, so the fight begins with what the server
    // says is left. Values that are no number are left out.
    std::map<std::string, double> hps;
    for (const auto& [key, v] : msg->monsterHps)
        if (auto hp = forestHpOf(v)) hps[key] = *hp;
    fight->mapInitHp = hps;
    fight->cbWinLose([this](bool) { bossWinLose(); });
    if (User* u = player()) u->forest->setActionPoint(msg->currActionPoint);
    refreshActionPoint();
}

// Shows the outcome the server gave in onForestBossFightFinish(); the flag the fight passes to its
// callback is ignored.
void ForestModule::bossWinLose() { showResult(bLastWin_, [this] { showSecondPanel(); }, true); }

// Goes through bossFinish_, not the plain sender, and the reply handler has to settle it.
void ForestModule::sendBossFightFinish(const std::string& guid) {
    auto req = std::make_shared<CForestBossFightFinish>();
    req->guid = guid;
    bossFinish_.send(req, {SForestBossFightFinish::MSG_NUM, SForestCodeResponse::MSG_NUM});
}

void ForestModule::onForestBossFightFinish(const std::shared_ptr<SForestBossFightFinish>& msg) {
    // Ends the pending send of sendBossFightFinish() before the reply is used.
    bossFinish_.settle();
    bLastWin_ = msg->bWin;
    User* u = player();
    // Points into the message, so it is good only while this handler runs. Null means the reply
    // has no reward list.
    const std::vector<DRewardInfoPtr>* rewards = msg->instRewards ? &*msg->instRewards : nullptr;
    // Only a win is rewarded.
    if (msg->bWin) resultUIData_ = buildWinRecord(TACTICAL_SLOTS_FOREST_BOSS, rewards, !msg->reSent, false, REASON_BOSS);
    if (u) {
        // These are the server's totals, set and not added, so a repeated reply counts nothing
        // twice. They come after the win record, which makes them the final values.
        u->setMoney(msg->currMoney);
        u->forest->setActionPoint(msg->currActionPoint);
    }
    refreshActionPoint();
    // Merges into the stored boss, so a kill reported here moves it from the fightable list to the
    // won ones before the badges are counted below.
    updateBossInfo(msg->bossInfo);
    // The result flag and the win record are set by now, as bossWinLose() needs them when the
    // fight calls it.
    FightModule::instance()->playWinLoseAni(msg->bWin, 0);
    showBtnTips();
}

// ------------------------------------------------------------------------------------------------ guild help

void ForestModule::onClickSearchBossGuildHelp(const MessagePtr& msg) {
    auto e = as<ForestBossEvent>(msg);
    if (!e || !e->bossData) return;
    // Hidden at the click, not at the reply, so the same button cannot send a second call for
    // help.
    if (auto* p = panel()) p->guildHelpBtnIsVisible(false);
    auto req = std::make_shared<CForestGuildHelpBossRequest>();
    req->bossId = e->bossData->id;
    NetMessageHelper::sendMsg(req, {SForestGuildHelpBossResponse::MSG_NUM, SForestCodeResponse::MSG_NUM});
}

void ForestModule::onForestGuildHelpBossResponse(const std::shared_ptr<SForestGuildHelpBossResponse>&) {
    ConfirmModule::instance()->showPanel(text("FOREST_TIPS_BOSS_GUILD_HELP"));
}

// ------------------------------------------------------------------------------------------------ claims

void ForestModule::onClickForestReceiveBossBonus(const MessagePtr& msg) {
    auto e = as<ForestBossBonuseEvent>(msg);
    if (!e || !e->bonusData) return;
    auto req = std::make_shared<CForestReciveBossBonusRequest>();
    req->bossId = e->bonusData->id;
    NetMessageHelper::sendMsg(req, {SForestReciveBossBonusResponse::MSG_NUM, SForestCodeResponse::MSG_NUM});
}

void ForestModule::onForestBossBonusRecived(const std::shared_ptr<SForestReciveBossBonusResponse>& msg) {
    // Null when the boss has timed out or is unknown; then just the row's refresh is skipped.
    if (auto b = readForestBoss(msg->bossId)) {
        auto row = b->readBossBonusUiData(viewer());
        // The row is built from the boss, whose own status is still the old one, so the claim is
        // marked on the row itself.
        row->isRecive = true;
        if (auto* p = panel()) p->refreshForestBossBonusItem(row);
    }
    // A boss that expired between the claim and its reply still gives its rewards.
    if (User* u = player(); u && msg->rewards) u->addRewardList(&*msg->rewards, std::string(REASON_BOSS));
    // Comes after the row is built, since that needs the boss. Once deleted, it no longer counts
    // in the badges refreshed below.
    deleteForestBoss(msg->bossId);
    if (msg->rewards) showRewards(*msg->rewards);
    showBtnTips();
}

// ------------------------------------------------------------------------------------------------ damage lists

void ForestModule::onClickForestViewDamage(const MessagePtr& msg) {
    auto e = as<ForestBossBonuseEvent>(msg);
    if (!e || !e->bonusData) return;
    showDamage(e->bonusData->id, nullptr, e->bonusData);
}

void ForestModule::onClickForestBossViewDamage(const MessagePtr& msg) {
    auto e = as<ForestBossEvent>(msg);
    if (!e || !e->bossData) return;
    showDamage(e->bossData->id, e->bossData, nullptr);
}

// Serves both lists: the caller passes the record of its own list and null for the other, and the
// panel gets both.
void ForestModule::showDamage(const std::string& bossId, const ForestBossUiDataPtr& boss,
                              const ForestBossBonusUiDataPtr& bonus) {
    auto b = readForestBoss(bossId);
    // The boss may time out while its list is still open. The player then gets a message and goes
    // back instead of seeing an empty ranking.
    if (!b) {
        ConfirmModule::instance()->showPanel(text("FOREST_FAIL_BOSS_NOT_EXIST"));
        showSecondPanel();
        return;
    }
    auto rows = b->readDamageList();
    auto heroes = HeroContainer::instance();
    for (auto& r : rows)
        if (auto design = heroes->readHeroData(r->smallResID)) {
            // The lookup has to come before this line, which overwrites the id it uses. A row
            // without a matching hero keeps its raw icon id.
            r->smallResID = design->readDefaultSmallResID();
            r->commonResID = design->readDefaultCommonResID();
        }
    if (auto* p = panel()) p->showForestDamage(boss, bonus, rows);
}

}  // namespace vt
