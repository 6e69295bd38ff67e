/*
 * Drives the artifact trial: clicks become requests, replies update the player's state, and the
 * screen is redrawn from that state. A fight runs from onUIStartFight through the formation screen
 * to the reward request; onRewardResponse enters the battle, its end sends the finish request, and
 * onFinishResponse books the outcome before the result screen and the way back. A loss may first
 * pass through a paid revive. currentEntranceId and currentDifficulty hold the selection that
 * requests and redraws share, so they are set before either. Finish and revive requests go through
 * held senders, which checkReconnected uses to send them again.
 */
#include "features/trial/ArtifactBattleModule.h"

#include <cstdlib>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "display/panel/SharedBackground.h"
#include "features/trial/IPanelArtifactInstNew.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "frame/GameUtil.h"
#include "model/tables/VipContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

// A refusal code counts as an answer just like the proper reply, so both numbers are listed for
// each held request.
const std::vector<int32_t> FINISH_ANSWERS{SArtifactBattleFinishResponse::MSG_NUM, SArtifactBattleCodeResponse::MSG_NUM};
const std::vector<int32_t> REVIVE_ANSWERS{SArtifactBattleReviveResponse::MSG_NUM, SArtifactBattleCodeResponse::MSG_NUM};

// Borrowed from UserManager and null while there is no user, so callers test it first.
User* player() { return UserManager::instance().user.get(); }

std::string text(const std::string& key) { return StringTableManager::instance().getValue(key); }

void showDialog(const std::string& key) { ConfirmModule::instance()->showPanel(text(key)); }

// Null when the table came without options; callers then fall back to a default.
std::shared_ptr<ArtifactBattleOptions> options() { return ArtifactBattleContainer::instance()->options; }

// The trial's design values for the player state of the data model.
struct TrialRules : ArtifactRulesLink {
    // The values are read from the table at each call and not copied when the link is installed.
    // Without options they fall back to 0 or an empty text.
    int32_t fightAmountMax() override { return options() ? options()->fightAmountMax : 0; }
    std::string resetTime() override { return options() ? options()->resetTime : ""; }
    int32_t fightAmountRecoveryTime() override { return options() ? options()->fightAmountRecoveryTime : 0; }
    int32_t fightAmountRecoveryValue() override { return options() ? options()->fightAmountRecoveryValue : 0; }
    bool hasEntrance(const std::string& entranceId) override {
        return ArtifactBattleContainer::instance()->readArtifactBattleData(entranceId) != nullptr;
    }
    int32_t rewardAmount(const std::string& entranceId, int32_t difficulty) override {
        auto d = ArtifactBattleContainer::instance()->readDifficultyData(entranceId, difficulty);
        return d ? d->rewardAmount : 0;
    }
};

int32_t difficultyOf(const ArtifactInstanceUiDataPtr& d) { return d ? d->difficulty() : 0; }

// Gives null for another kind of message as well as for an event without data, so a handler needs
// one test.
ArtifactInstanceUiDataPtr instanceOf(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<ArtifactInstanceEvent>(msg);
    return e ? e->instanceData : nullptr;
}

}  // namespace

// --- view records

int32_t ArtifactInstanceUiData::difficulty() const { return std::atoi(id.c_str()); }

// Turns milliseconds into "HH:MM:SS" and drops the fraction. 3725999 ms is 3725 s, so 1 hour, 2
// minutes and 5 seconds: "01:02:05". Hours do not wrap into days.
std::string formatBestTime(double ms) {
    const int64_t s = static_cast<int64_t>(ms / 1000);
    const int64_t hours = s / 3600, minutes = (s - hours * 3600) / 60, seconds = s % 60;
    auto part = [](int64_t v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
    return part(hours) + ":" + part(minutes) + ":" + part(seconds);
}

// --- set-up

void ArtifactBattleModule::initDesignData() {
    ArtifactBattleContainer::registerClassAliases();
    ArtifactRulesLink::install(std::make_shared<TrialRules>());
}

void ArtifactBattleModule::initNetwork() {
    registerArtifactBattleMessageClasses();
    // One handler takes the refusals of all trial requests, whichever of them was sent.
    addGameNetCallback<SArtifactBattleCodeResponse>(&ArtifactBattleModule::onCodeResponse);
    addGameNetCallback<SArtifactBattleRewardResponse>(&ArtifactBattleModule::onRewardResponse);
    addGameNetCallback<SArtifactBattleFinishResponse>(&ArtifactBattleModule::onFinishResponse);
    addGameNetCallback<SArtifactBattleReviveResponse>(&ArtifactBattleModule::onReviveResponse);
    addGameNetCallback<SArtifactBattleMopUpResponse>(&ArtifactBattleModule::onMopUpResponse);
    addGameNetCallback<SArtifactBattleFightAmountBuyResponse>(&ArtifactBattleModule::onFightAmountBuyResponse);
    addGameNetCallback<SArtifactBattleRewardAmountBuyResponse>(&ArtifactBattleModule::onRewardAmountBuyResponse);
}

void ArtifactBattleModule::initUICallback() {
    using P = IPanelArtifactInstNew;
    bindGameUI(P::EVENT_PANEL_ARTIFACT_INST_CHAPTER_ITEM_CLICK, MessageFn(this, &ArtifactBattleModule::onUIChapterItem));
    bindGameUI(P::EVENT_PANEL_ARTIFACT_INST_SHOW_INSTANCE_INFO_CLICK,
               MessageFn(this, &ArtifactBattleModule::onUIShowInstanceInfo));
    bindGameUI(P::EVENT_PANEL_ARTIFACT_INST_START_FIGHT_CLICK, MessageFn(this, &ArtifactBattleModule::onUIStartFight));
    bindGameUI(P::EVENT_PANEL_ARTIFACT_INST_START_QUICK_BATTLE_CLICK,
               MessageFn(this, &ArtifactBattleModule::onUIQuickBattle));
    bindGameUI(P::EVENT_PANEL_ARTIFACT_INST_RESET_FIGHT_CLICK, MessageFn(this, &ArtifactBattleModule::onUIResetFight));
    bindGameUI(P::EVENT_PANEL_ARTIFACT_INST_RANK_CLICK, MessageFn([](const MessagePtr&) { TrialFeatureLink::get().showTrialRanking(); }));
}

// Null while the UI is not up or the panel is of another kind, so each use is guarded. The pointer
// is borrowed for immediate use and should not be stored.
IPanelArtifactInstNew* ArtifactBattleModule::panel() const {
    if (!UIMain::exists()) return nullptr;
    auto p = UIMain::instance()->getPanel(IPanelArtifactInstNew::ID);
    return dynamic_cast<IPanelArtifactInstNew*>(p.get());
}

// --- the screen

void ArtifactBattleModule::showPanel() {
    // The screen's backdrop fills it: the top bar stands above it, or its back button would take no touch.
    UIMain::instance()->showPanel(IPanelArtifactInstNew::ID, true, false);
    std::vector<ArtifactChapterUiDataPtr> chapters;
    for (const auto& c : ArtifactBattleContainer::instance()->readChapterList()) {
        auto d = std::make_shared<ArtifactChapterUiData>();
        d->id = c->id;
        d->name = c->name;
        d->res = c->resId;
        d->rewardList = GameUtil::createRewardUiDataArrayForRewardData(c->dispRewards);
        chapters.push_back(d);
    }
    if (auto* p = panel()) p->showChapterList(chapters);
    refreashTopProp();
}

void ArtifactBattleModule::showEntrancePanel(const std::string& entranceId) {
    auto chapter = ArtifactBattleContainer::instance()->readArtifactBattleData(entranceId);
    if (!chapter) return;
    // Taken from the record and not from the argument, because the lookup trims the id: " 3 "
    // would find chapter "3" but not match it later.
    currentEntranceId = chapter->id;
    std::vector<ArtifactInstanceUiDataPtr> rows;
    for (const auto& d : chapter->difficultyList)
        if (d)
            if (auto row = readDifficultyUiData(currentEntranceId, d->readDifficulty())) rows.push_back(row);
    if (auto* p = panel()) p->showInstanceList(rows);
}

// Shows a fight count as a reward item. A count of 3 with a max of 10 reads as 3 of 10; a negative
// max means none is known and the count serves as both numbers. A max of 0 is kept.
RewardUiDataPtr ArtifactBattleModule::createRewardUiDataForFightAmount(int32_t count, int32_t max) {
    auto r = std::make_shared<RewardUiData>();
    r->id = std::to_string(count);
    r->type = Constant::ITEM_TYPE_ARTIFACT_BATTLE_FIGHT_AMOUNT;
    r->curAmount = count;
    r->designAmount = max > -1 ? max : count;
    return r;
}

// Builds one row of the difficulty list from the design record and the player's progress. Null
// when the chapter, the difficulty or the user is missing; callers then leave the row out or as it
// is.
ArtifactInstanceUiDataPtr ArtifactBattleModule::readDifficultyUiData(const std::string& entranceId, int32_t difficulty) {
    auto table = ArtifactBattleContainer::instance();
    auto chapter = table->readArtifactBattleData(entranceId);
    auto design = chapter ? chapter->readDifficultyData(difficulty) : nullptr;
    User* u = player();
    if (!design || !u) return nullptr;
    UserEntrance* entrance = u->artifactBattle().readEntrance(chapter->id);
    // May be null for a difficulty without a record. Everything below reads that as no stars
    // earned, nothing received and nothing bought.
    const DUserDifficultyInfo* record = entrance ? entrance->readDifficulty(difficulty, false) : nullptr;

    auto d = std::make_shared<ArtifactInstanceUiData>();
    d->id = design->id;
    d->name = design->name;
    d->description = design->description;
    d->res = design->resId;
    // Without progress in the chapter just the first difficulty is open. With openDifficulty 3,
    // difficulties 1 to 3 are open and 4 is not.
    const int32_t openDifficulty = entrance ? entrance->openDifficulty : 1;
    d->openState = difficulty <= openDifficulty ? ArtifactInstanceUiData::INSTANCE_STATE_OPEN
                                                : ArtifactInstanceUiData::INSTANCE_STATE_NOT_OPEN;
    d->quickNeedData = createRewardUiDataForFightAmount(1);
    d->dropInfoAry = GameUtil::createRewardUiDataArrayForRewardData(design->dispRewards);
    // A value at or above this bound is not shown as a time; bestTimes then stays unset.
    if (record && record->minFightTimeLen < 999999999999) d->bestTimes = record->minFightTimeLen;

    // Both lists are created even if the rule list is empty, so a row without rules differs from
    // one with no rule met.
    if (design->starRuleList) {
        d->starAry.emplace();
        d->getStarDesAry.emplace();
        for (const auto& rule : *design->starRuleList) {
            if (!rule) continue;
            d->getStarDesAry->push_back(rule->description);
            switch (rule->type) {
                case StarRule::STAR_RULE_PASS_STAGE: d->starAry->push_back(record && record->pass); break;
                case StarRule::STAR_RULE_ALLY_LOST:
                    d->starAry->push_back(record && record->minLostAllies <= rule->paramLimit);
                    break;
                case StarRule::STAR_RULE_CLEAR_TIME:
                    // The rule's limit is in seconds and the record in milliseconds: a limit of 90
                    // is met by 90000 or less.
                    d->starAry->push_back(record && record->minFightTimeLen <= rule->paramLimit * 1000);
                    break;
                default: break;
            }
        }
    }
    if (design->dispMonsterIds) {
        d->bossAry.emplace();
        d->monsterAry.emplace();
        for (const auto& id : *design->dispMonsterIds) {
            auto monster = table->readMonsterData(id);
            auto hero = monster ? monster->heroData() : nullptr;
            auto view = hero ? hero->readUiData() : nullptr;
            // An id whose monster, hero or view is missing is dropped, and the others are still
            // shown.
            if (!view) continue;
            (monster->isBoss ? *d->bossAry : *d->monsterAry).push_back(view);
        }
    }

    const int32_t received = record ? record->rewardReceivedAmount : 0;
    const int32_t bought = record ? record->rewardBuyedAmount : 0;
    auto vip = VipContainer::instance()->readVipPrivilegeData(u->topUpData ? u->topUpData->vipLevel : 0);
    // Bought counts extend the design's amount. With 3 by design and 1 bought, a player who
    // received 3 may still fight and one who received 4 may not. The sum is taken in 64 bits so
    // that it cannot overflow.
    if (int64_t{received} < int64_t{design->rewardAmount} + bought) {
        d->fightState = ArtifactInstanceUiData::INSTANCE_FIGHT;
        d->needData = createRewardUiDataForFightAmount(1);
        // Mop-up also needs enough stars on this difficulty; without an entrance record it is off.
        d->isQuickBattle = entrance && entrance->readDifficultyStar(difficulty) >= design->quickBattleStar;
    } else if (vip && bought < vip->artifactBattleAddRewardAmount) {
        // The counts are used up, but the vip level allows another purchase, so the row offers one
        // for cash. With an allowance of 2 this holds for 0 or 1 bought; at 2 the row is disabled.
        d->fightState = ArtifactInstanceUiData::INSTANCE_RESET;
        d->isQuickBattle = false;
        auto cash = std::make_shared<RewardUiData>();
        cash->type = Constant::ITEM_TYPE_CURRENCY_CASH;
        cash->curAmount = cash->designAmount = design->readRewardAmountBuyPrice(bought);
        d->needData = cash;
    } else {
        d->fightState = ArtifactInstanceUiData::INSTANCE_FIGHT_DISABLED;
        d->isQuickBattle = false;
        d->needData = createRewardUiDataForFightAmount(1);
    }
    return d;
}

// Redraws the selected row from the current state, so callers update the player's data first. The
// top bar is refreshed even when there is no row to show.
void ArtifactBattleModule::refreshCurrentInstanceData() {
    if (auto d = readDifficultyUiData(currentEntranceId, currentDifficulty)) {
        d->isSelect = true;
        if (auto* p = panel()) p->refreshInstanceData(d);
    }
    refreashTopProp();
}

void ArtifactBattleModule::refreashTopProp() {
    User* u = player();
    if (!u) return;
    const int32_t left = u->artifactBattle().getFightRemainAmount();
    // Without options -1 is passed as the maximum, so the remaining count is shown against itself.
    if (auto* p = panel()) p->topProp(createRewardUiDataForFightAmount(left, options() ? options()->fightAmountMax : -1));
}

void ArtifactBattleModule::onUIChapterItem(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<ArtifactChapterItemEvent>(msg);
    if (e && e->chapterData) showEntrancePanel(e->chapterData->id);
}

void ArtifactBattleModule::onUIShowInstanceInfo(const MessagePtr& msg) {
    auto d = instanceOf(msg);
    if (!d) return;
    // Has to be set before the refresh, which reads the row to draw from it.
    currentDifficulty = difficultyOf(d);
    refreshCurrentInstanceData();
}

// --- mop-up and purchases

void ArtifactBattleModule::onUIQuickBattle(const MessagePtr& msg) {
    auto d = instanceOf(msg);
    if (!d) return;
    // The mop-up also selects its row, so the reply's refresh redraws the right one. Stars and
    // counts are not tested here; a refusal comes back as a code.
    currentDifficulty = difficultyOf(d);
    auto req = std::make_shared<CArtifactBattleMopUpRequest>();
    req->entranceId = currentEntranceId;
    req->difficulty = currentDifficulty;
    NetMessageHelper::sendMsg(req, {SArtifactBattleMopUpResponse::MSG_NUM, SArtifactBattleCodeResponse::MSG_NUM});
}

void ArtifactBattleModule::onMopUpResponse(const std::shared_ptr<SArtifactBattleMopUpResponse>& msg) {
    User* u = player();
    if (!u) return;
    auto& trial = u->artifactBattle();
    // The player's state is updated before the redraw below and before the test for the UI, so the
    // rewards are booked even if no screen is up to show them.
    trial.fightRemainAmount = msg->fightRemainAmount;
    if (UserEntrance* e = trial.readEntrance(msg->entranceId))
        e->readDifficulty(msg->difficulty, true)->rewardReceivedAmount = msg->rewardReceivedAmount;
    u->addRewardList(&msg->rewards, std::string(ARTIFACT_BATTLE_REVIVE));
    refreshCurrentInstanceData();
    if (!UIMain::exists()) return;
    auto& root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(GameUtil::createRewardUiDataArrayForDRewardInfo(msg->rewards));
}

void ArtifactBattleModule::showTipsBuyFightAmount() {
    User* u = player();
    if (!u) return;
    // The number of fights already bought picks the price; a negative one means that buying is off
    // or used up, and the player is told there are no fights left.
    const int32_t price = ArtifactBattleContainer::instance()->readFightAmountBuyPrice(u->artifactBattle().fightBuyCount);
    if (price < 0) {
        showDialog("ARTIFACT_BATTLE_FAIL_FIGHT_AMOUNT_NOT_ENOUGH");
        return;
    }
    const std::string question = StringTableManager::replaceString2(
        text("ARTIFACT_BATTLE_TIPS_FIGHT_AMOUNT_NOT_ENOUGH_BUY"), "{cash}", std::to_string(price));
    ConfirmModule::instance()->showPanel(question, ConfirmModule::ConfirmFn([this](const amf::Value&) {
        NetMessageHelper::sendMsg(std::make_shared<CArtifactBattleFightAmountBuyRequest>(),
                                  {SArtifactBattleFightAmountBuyResponse::MSG_NUM, SArtifactBattleCodeResponse::MSG_NUM});
        // Still draws the old counts; the bought fight shows up with the reply.
        refreshCurrentInstanceData();
    }),
                                         ConfirmModule::ConfirmFn([](const amf::Value&) {}));
}

void ArtifactBattleModule::onFightAmountBuyResponse(const std::shared_ptr<SArtifactBattleFightAmountBuyResponse>& msg) {
    User* u = player();
    if (!u) return;
    // The reply carries the new cash balance and the new counts, so they are set and not added to.
    u->setCash(msg->cash, std::string(ARTIFACT_BATTLE_REVIVE));
    auto& trial = u->artifactBattle();
    trial.fightBuyCount = msg->fightBuyCount;
    trial.fightRemainAmount = msg->fightRemainAmount;
    showDialog("ARTIFACT_BATTLE_TIPS_BUY_FIGHT_AMOUNT_SUCCES");
    refreshCurrentInstanceData();
}

void ArtifactBattleModule::onUIResetFight(const MessagePtr& msg) {
    auto d = instanceOf(msg);
    User* u = player();
    if (!d || !u) return;
    currentDifficulty = difficultyOf(d);
    auto design = ArtifactBattleContainer::instance()->readDifficultyData(currentEntranceId, currentDifficulty);
    UserEntrance* e = u->artifactBattle().readEntrance(currentEntranceId);
    // The price depends on what was already bought for this difficulty: after one purchase the
    // second price applies. A missing design record gives -1, and the click then does nothing.
    const int32_t price = design ? design->readRewardAmountBuyPrice(e ? e->readRewardBuyCount(currentDifficulty) : 0) : -1;
    if (price < 0) return;
    const std::string question = StringTableManager::replaceString2(text("ARTIFACT_BATTLE_TIPS_REWARD_AMOUNT_RESET"),
                                                                    "{cash}", std::to_string(price));
    ConfirmModule::instance()->showPanel(question, ConfirmModule::ConfirmFn([this](const amf::Value&) {
        auto req = std::make_shared<CArtifactBattleRewardAmountBuyRequest>();
        // Read when the player confirms, not when the question opens; onUIResetFight has set the
        // difficulty to the clicked row.
        req->entranceId = currentEntranceId;
        req->difficulty = currentDifficulty;
        NetMessageHelper::sendMsg(req, {SArtifactBattleRewardAmountBuyResponse::MSG_NUM,
                                        SArtifactBattleCodeResponse::MSG_NUM});
    }),
                                         ConfirmModule::ConfirmFn([](const amf::Value&) {}));
}

void ArtifactBattleModule::onRewardAmountBuyResponse(const std::shared_ptr<SArtifactBattleRewardAmountBuyResponse>& msg) {
    User* u = player();
    if (!u) return;
    u->setCash(msg->cash, std::string(ARTIFACT_BATTLE_REVIVE));
    if (UserEntrance* e = u->artifactBattle().readEntrance(msg->entranceId))
        e->readDifficulty(msg->difficulty, true)->rewardBuyedAmount = msg->rewardAmountBuyCount;
    // Runs after the bought count is stored, which is what makes the row playable again: with 3 by
    // design, 3 received and now 1 bought, 3 is below 4 and the fight state returns.
    refreshCurrentInstanceData();
}

// --- codes

std::optional<std::string> ArtifactBattleModule::codeTextKey(int32_t code) {
    using S = SArtifactBattleCodeResponse;
    // Nullopt means that there is no text to show. The lack of fights is one such code, since
    // onCodeResponse has already dealt with it.
    switch (code) {
        case S::FAIL_USER_LEVEL_LIMIT: return "ARTIFACT_BATTLE_FAIL_USER_LEVEL_LIMIT";
        case S::FAIL_DIFFICULTY_LIMIT: return "ARTIFACT_BATTLE_FAIL_DIFFICULTY_NOT_OPEN";
        case S::FAIL_DIFFICULTY_NOT_EXIST: return "ARTIFACT_BATTLE_FAIL_DIFFICULTY_NOT_EXIST";
        case S::FAIL_MONEY_NOT_ENOUGH: return "ARTIFACT_BATTLE_FAIL_MONEY_NOT_ENOUGH";
        case S::FAIL_FIGHT_NOT_EXIST: return "ARTIFACT_BATTLE_FAIL_FIGHT_NOT_EXIST";
        case S::FAIL_FIGHT_NOT_REVIVE: return "ARTIFACT_BATTLE_FAIL_FIGHT_NOT_REVIVE";
        case S::FAIL_MOPUPING: return "ARTIFACT_BATTLE_FAIL_MOPUPING";
        case S::FAIL_MOPUP_NOT_EXIST: return "ARTIFACT_BATTLE_FAIL_MOPUP_NOT_EXIST";
        case S::FAIL_MOPUP_STAR_NOT_ENOUGH: return "ARTIFACT_BATTLE_FAIL_MOPUP_STAR_NOT_ENOUGH";
        case S::FAIL_MOPUP_NOT_FINISH: return "ARTIFACT_BATTLE_FAIL_MOPUP_NOT_FINISH";
        case S::FAIL_RESET_BONUS_AMOUNT_LIMIT: return "ARTIFACT_BATTLE_FAIL_RESET_BONUS_AMOUNT_LIMIT";
        case S::FAIL_CASH_NOT_ENOUGH: return "ARTIFACT_BATTLE_FAIL_CASH_NOT_ENOUGH";
        case S::FAIL_RESET_BONUS_NO_NEED: return "ARTIFACT_BATTLE_FAIL_RESET_BONUS_NO_NEED";
        // Both limits share one text.
        case S::FAIL_REWARD_AMOUNT_MAX:
        case S::FAIL_BUY_AMOUNT_LIMIT: return "ARTIFACT_BATTLE_FAIL_REWARD_AMOUNT_MAX";
        default: return std::nullopt;
    }
}

void ArtifactBattleModule::onCodeResponse(const std::shared_ptr<SArtifactBattleCodeResponse>& msg) {
    Utility::debug(this, "artifact trial request refused, code " + std::to_string(msg->code));
    // A refused revive leaves the stopped battle with no way on: it is closed as lost.
    if (reviveAwaited_) {
        // The code does not say what was refused; the flag set by sendRevive does. It is cleared
        // here so that a later refusal does not close another battle.
        reviveAwaited_ = false;
        FightModule::instance()->exitArtifactBattle();
    }
    // Opens the offer to buy a fight and skips the text lookup, so the player sees one dialog.
    if (msg->code == SArtifactBattleCodeResponse::FAIL_FIGHT_AMOUNT_NOT_ENOUGH) {
        showTipsBuyFightAmount();
        return;
    }
    if (auto key = codeTextKey(msg->code)) showDialog(*key);
}

// --- the fight

void ArtifactBattleModule::onUIStartFight(const MessagePtr& msg) {
    auto d = instanceOf(msg);
    User* u = player();
    if (!d || !u) return;
    currentDifficulty = difficultyOf(d);
    // The count as last refreshed: the server decides on the true one.
    if (u->artifactBattle().fightRemainAmount <= 0) {
        // Buying does not go on to the fight; the player has to start it again afterwards.
        showTipsBuyFightAmount();
        return;
    }
    onClickInstanceStartFight(currentEntranceId, currentDifficulty);
}

// Checks level, chapter and open difficulty before the formation screen is shown. The two refusals
// use the same texts as the server's codes for these cases.
void ArtifactBattleModule::onClickInstanceStartFight(const std::string& entranceId, int32_t difficulty) {
    User* u = player();
    if (!u) return;
    if (u->level < (options() ? options()->openLevelLimit : 0)) {
        showDialog("ARTIFACT_BATTLE_FAIL_USER_LEVEL_LIMIT");
        return;
    }
    auto chapter = ArtifactBattleContainer::instance()->readArtifactBattleData(entranceId);
    if (!chapter) return;
    UserEntrance* e = u->artifactBattle().readEntrance(chapter->id);
    // A chapter without progress counts as having difficulty 1 open, as in readDifficultyUiData.
    if (difficulty > (e ? e->openDifficulty : 1)) {
        showDialog("ARTIFACT_BATTLE_FAIL_DIFFICULTY_NOT_OPEN");
        return;
    }
    // Stored before the formation screen opens, because its confirm callback runs later and builds
    // the request from these members.
    currentEntranceId = chapter->id;
    currentDifficulty = difficulty;
    FormationLink::get().showPanel(
        TACTICAL_SLOTS_ARTIFACT_BATTLE,
        [this](const amf::Value&) {
            auto req = std::make_shared<CArtifactBattleRewardRequest>();
            req->entranceId = currentEntranceId;
            req->difficulty = currentDifficulty;
            NetMessageHelper::sendMsg(req, {SArtifactBattleRewardResponse::MSG_NUM, SArtifactBattleCodeResponse::MSG_NUM});
        },
        [](const std::optional<TacticalHeroIds>&) {
            // Backing out of the formation sends nothing and leads back to the trial screen.
            UIMain::instance()->returnPanel(IPanelArtifactInstNew::ID, true);
        });
}

void ArtifactBattleModule::onRewardResponse(const std::shared_ptr<SArtifactBattleRewardResponse>& msg) {
    User* u = player();
    if (!u) return;
    // Revives are counted per fight, so the first loss asks for the cost of revive 1.
    u->artifactBattle().reviveAmount = 0;
    auto design = ArtifactBattleContainer::instance()->readDifficultyData(msg->entranceId, msg->difficulty);
    // The server picks the stage; it must be in the box of the named difficulty, or the battle is
    // not entered and the error is logged.
    auto stage = design ? design->readInstanceData(msg->instanceId) : nullptr;
    if (!stage) {
        Utility::error(this, "onRewardResponse: no stage " + msg->instanceId + " of difficulty " +
                                 std::to_string(msg->difficulty) + " in chapter " + msg->entranceId);
        return;
    }
    // A flag left from an earlier fight would let any refusal close this one.
    reviveAwaited_ = false;
    auto fight = FightModule::instance();
    fight->enterInstFight(msg->guid, TACTICAL_SLOTS_ARTIFACT_BATTLE, stage, msg->rewards,
                          [this](const std::string& guid, bool win) { onFightFinished(guid, win); });
    // Entering clears every setting and callback: they are made after it.
    if (design->pointMax > 0) {
        // Points are keyed by the monster's own id and not by the key of the stage's map, so
        // spawns of the same monster share one entry. Monsters of other classes give none. The
        // whole block is skipped when pointMax is 0.
        std::map<std::string, double> points;
        for (const auto& [key, monster] : stage->readAllMonsters())
            if (auto m = std::dynamic_pointer_cast<ArtifactBattleMonsterData>(monster)) points[m->id] = m->point;
        fight->mapMonsterPoints = points;
        fight->pointTitle = options() ? options()->pointTitle : "";
        fight->pointMax(design->pointMax);
    }
    fight->cbArtifactBattleLose([this](const std::string& guid, bool timedOut) { onArtifactBattleLose(guid, timedOut); });
    fight->cbWinLose([this](bool win) { onWinLose(win); });
}

// Built from fightGuid and the current difficulty at each sending, so a repeat after a reconnect
// names the same fight. Neither may change while the reply is outstanding.
std::shared_ptr<CArtifactBattleFinishRequest> ArtifactBattleModule::makeFinish() const {
    auto req = std::make_shared<CArtifactBattleFinishRequest>();
    req->guid = fightGuid;
    req->difficulty = currentDifficulty;
    return req;
}

std::shared_ptr<CArtifactBattleReviveRequest> ArtifactBattleModule::makeRevive() const {
    auto req = std::make_shared<CArtifactBattleReviveRequest>();
    req->lastGuid = fightGuid;
    req->difficulty = currentDifficulty;
    return req;
}

void ArtifactBattleModule::onFightFinished(const std::string& guid, bool) {
    // The local verdict is not used: the finish reply decides.
    fightGuid = guid;
    // fightGuid has to be stored by now, since makeFinish reads it here and again on a repeat.
    finish_.send(makeFinish(), FINISH_ANSWERS);
}

void ArtifactBattleModule::onArtifactBattleLose(const std::string& guid, bool timedOut) {
    fightGuid = guid;
    auto fight = FightModule::instance();
    User* u = player();
    // Running out of time cannot be bought back, so the battle is closed without an offer.
    if (timedOut || !u) {
        fight->exitArtifactBattle();
        return;
    }
    // reviveAmount counts the revives already made, hence the one added: after two revives the
    // cost of the third is asked for.
    auto cost = ArtifactBattleContainer::instance()->readReviveData(u->artifactBattle().reviveAmount + 1);
    // No cost means that the table allows no further revive. That case and a player who cannot pay
    // both end the battle without a question.
    if (!cost || !u->isMaterialEnough(*cost)) {
        fight->exitArtifactBattle();
        return;
    }
    std::vector<RewardUiDataPtr> costs;
    if (auto view = cost->readUiData()) costs.push_back(view);
    // Each answer moves the stopped battle on: accepting sends the revive, declining closes the
    // battle.
    ConfirmModule::instance()->showConsumeConfirm(
        text("ARTIFACT_BATTLE_TIPS_REVIVE"), nullptr, costs,
        ConfirmModule::ConfirmFn([this](const amf::Value&) { sendRevive(); }),
        ConfirmModule::ConfirmFn([](const amf::Value&) { FightModule::instance()->exitArtifactBattle(); }));
}

void ArtifactBattleModule::sendRevive() {
    // Set before sending, so that a refusal code is recognised as the answer to this revive.
    reviveAwaited_ = true;
    revive_.send(makeRevive(), REVIVE_ANSWERS);
}

// Given what was flushed on reconnecting, each held request decides for itself whether it is due
// again. The repeat is rebuilt from the stored guid, and reviveAwaited_ stays as it was.
void ArtifactBattleModule::checkReconnected(const HeldRequest::Flushed& flushedMsgs) {
    if (finish_.due(flushedMsgs)) finish_.send(makeFinish(), FINISH_ANSWERS);
    if (revive_.due(flushedMsgs)) revive_.send(makeRevive(), REVIVE_ANSWERS);
}

void ArtifactBattleModule::onReviveResponse(const std::shared_ptr<SArtifactBattleReviveResponse>& msg) {
    // Settled before the status is looked at, so a refused revive counts as answered too.
    revive_.settle();
    reviveAwaited_ = false;
    auto fight = FightModule::instance();
    if (msg->status != SArtifactBattleReviveResponse::STATUS_SUCCESS) {
        fight->exitArtifactBattle();
        return;
    }
    User* u = player();
    // A repeated reply neither charges the cost nor raises the count again, but the allies are
    // still revived below. Raising the count makes the next loss ask for the next price.
    if (u && !msg->reSent) {
        if (msg->consume) u->consume(*msg->consume, std::string(ARTIFACT_BATTLE_REVIVE));
        u->artifactBattle().reviveAmount += 1;
    }
    fight->reviveAllies();
}

void ArtifactBattleModule::onFinishResponse(const std::shared_ptr<SArtifactBattleFinishResponse>& msg) {
    finish_.settle();
    User* u = player();
    if (!u) return;
    auto& trial = u->artifactBattle();
    UserEntrance* before = trial.readEntrance(msg->entranceId);
    // Compared before initByMsgInfo below, which can raise openDifficulty. Winning difficulty 3
    // while 3 is the highest open one may open 4, and the list is then rebuilt on return; after
    // the update the comparison would be with the new value.
    refreashDifficultyList = msg->bWin && before && msg->difficulty == before->openDifficulty;
    fightFinishMsg = msg;

    // The result's before-values are read before the rewards are granted.
    result_.reset();
    if (msg->bWin) {
        std::vector<HeroPtr> heroes;
        if (auto tc = u->readTacticalData(TACTICAL_SLOTS_ARTIFACT_BATTLE))
            for (const auto& h : tc->heroSlots)
                if (h) heroes.push_back(h);
        result_ = FightResultUiData::forWin(msg->star, heroes);
    }
    if (msg->battleInfo) trial.initByMsgInfo(msg->battleInfo.get());
    // The money is set after the rewards are added, so the reply's balance stands whatever the
    // rewards did to it.
    if (!msg->reSent) {
        u->addRewardList(&msg->rewards, std::string(ARTIFACT_BATTLE_REVIVE));
        u->setMoney(msg->money);
    }
    if (msg->bWin) u->bonusData->passArtifactInstanceTimes += 1;
    bLastWin_ = msg->bWin;
    // Looked up again and not taken from before, which was read ahead of the reload. Writing the
    // star after initByMsgInfo keeps the reload from overwriting it.
    if (UserEntrance* e = u->artifactBattle().readEntrance(msg->entranceId))
        e->readDifficulty(msg->difficulty, true)->star = msg->star;
    if (result_) {
        // One map serves the whole loop, so recordGrantedReward sees what the earlier rewards of
        // this reply left in it.
        std::map<std::string, RewardUiDataPtr> merge;
        for (const auto& reward : msg->rewards) result_->recordGrantedReward(reward, &merge);
        result_->readTargets();
    }
    // Comes last, when the result data and the player's state are complete for the result screen.
    FightModule::instance()->playWinLoseAni(msg->bWin, 0);
}

void ArtifactBattleModule::onWinLose(bool win) {
    bLastWin_ = win;
    if (auto* bg = SharedBackground::current()) bg->show();
    auto fight = FightModule::instance();
    auto obj = UIMain::instance()->getPanel(PanelFightResult::ID);
    auto* result = dynamic_cast<PanelFightResult*>(obj.get());
    // Without a result screen there is no back button to go on from, so the battle's closing step
    // and the return to the trial are called directly.
    if (!result) {
        Utility::error(this, "onWinLose: no result screen");
        fight->onUIFightResultHide();
        onResultReturn();
        return;
    }
    result->setIsShowStar(true);
    result->registerBackCallback([this] { onResultReturn(); });
    if (!win) {
        // A loss on time gets its own notice along with the defeat.
        if (fight->lastFightTimeout()) result->showTimesup();
        result->showWinOrLose(false);
    } else {
        if (result_) result->initData(result_);
        shownResult_ = result_;
        result->showWinOrLose(true);
    }
    // The screen is filled and its back callback registered before it is shown.
    UIMain::instance()->showPanel(PanelFightResult::ID, true, false);
}

void ArtifactBattleModule::onResultReturn() {
    auto& root = UIMain::instance();
    // A win on the highest open difficulty rebuilds the whole list, as a new row may have opened.
    // Otherwise the screen is brought back and, after a win, just the rows concerned are replaced.
    if (bLastWin_ && refreashDifficultyList) {
        root->showPanel(IPanelArtifactInstNew::ID, true, false);
        showEntrancePanel(currentEntranceId);
    } else {
        root->returnPanel(IPanelArtifactInstNew::ID, true);
        if (bLastWin_) {
            if (auto* p = panel()) {
                if (auto d = readDifficultyUiData(currentEntranceId, currentDifficulty)) {
                    d->isSelect = true;
                    p->refreshInstanceData(d);
                }
                // The following row is redrawn too, without being selected; after the last
                // difficulty there is none and nothing happens.
                if (auto next = readDifficultyUiData(currentEntranceId, currentDifficulty + 1)) p->refreshInstanceData(next);
            }
        }
    }
    // Done on either path, after a loss as well, since the number of remaining fights may have
    // changed.
    refreashTopProp();
}

}  // namespace vt
