/*
 * Drives the campaign: taps on the chapter and stage lists become requests, and replies are
 * applied to the player record and pushed to the screen. A fight runs from the formation through
 * the start request into FightModule, then through a finish request whose reply updates progress
 * before the win or lose animation leads to the result panel. Sweeps, elite resets and star claims
 * take one request and one reply. The handlers share the current chapter, the 1-based stage
 * position, the elite flag, the held UI lists and the guide flag, so a selection must be set
 * before anything that reads it.
 */
#include "features/campaign/storyline/StorylineModule.h"
// Modules live until the process ends (BaseModule keeps retired ones), so the callbacks handed to the
// formation, the battle and the result screen hold the module by plain pointer.

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "display/panel/SharedBackground.h"
#include "features/campaign/guide/InstanceGuideModule.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "frame/GameUtil.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

// Takes a string-table key, not the text to show.
void showText(const char* key) { ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue(key)); }

// A player without top-up data counts as VIP level 0.
int32_t vipLevelOf(const User& u) { return u.topUpData ? u.topUpData->vipLevel : 0; }

// Challenges left today: the design count less today's use; -1 for a stage without a daily limit.
int32_t challengesLeft(const InstanceData& s, const UserStorylineData* p) {
    // Without a progress record nothing was used today, so the design value stands as it is, limit
    // or not.
    if (!p) return s.challengeTimes;
    // The sign is tested first because subtracting from -1 would give nonsense: 2 fights today
    // would make it -3. A limit of 3 with 1 used leaves 2.
    return s.challengeTimes >= 0 ? s.challengeTimes - p->dailyTimes : -1;
}

int32_t sumExpRewards(const InstanceData& s, int32_t type) {
    // Added up in 64 bits so that several large amounts can't overflow before the clamp; a
    // negative total comes out as 0.
    int64_t sum = 0;
    for (const auto& r : s.rewardList)
        if (r && r->type == type) sum += r->amountMax;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

// The factor is the count the multi-sweep will ask for. At 6 energy a fight, an elite stage with 3
// challenges left costs 18 and a normal stage costs 60. The product is formed in 64 bits and then
// clamped.
int32_t multiSweepEnergy(const InstanceData& s, int32_t left) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t(s.energy) * StorylineModule::multiSweepTimes(s.type, left), 0, INT32_MAX));
}

void logEmptyReward(const ChapterData& c, const ChapterRewardData& r) {
    Utility::debug(std::string("vt::StorylineModule"),
                   "空的章节奖励数据，chapter：" + c.id + "，star:" + std::to_string(r.star));
}

// Finds the stage's progress or makes a blank record. With store the blank one joins the player's
// data, which replies need because they write to it; the stage info refresh passes false, so
// merely looking at a stage adds nothing. logMissing is set for the chapter reply, where the
// server names a stage the client has no record of.
UserStorylineDataPtr progressOrNew(User& u, const std::string& chapterId, const std::string& instId, bool store,
                                   bool logMissing) {
    if (auto p = u.readStorylineData(chapterId, instId)) return p;
    if (logMissing)
        Utility::debug(std::string("vt::StorylineModule"),
                       "出现了前台不存在的剧情关卡数据，前台已做保护！chapterId:" + chapterId + ", instId:" + instId);
    auto p = std::make_shared<UserStorylineData>();
    p->chapterId = chapterId;
    p->instId = instId;
    if (store) u.addStorylineData(p);
    return p;
}

// A player without the story formation gets an empty list, so callers need no check of their own.
std::vector<std::string> formationHeroIds(User& u) {
    auto t = u.readTacticalData(StorylineModule::TACTICAL_ID);
    return t ? t->readHeroIds() : std::vector<std::string>{};
}

std::vector<HeroPtr> formationHeroes(User& u) {
    std::vector<HeroPtr> heroes;
    auto t = u.readTacticalData(StorylineModule::TACTICAL_ID);
    if (!t) return heroes;
    // Empty slots are null and left out, so a position in the result is not a slot number.
    for (const auto& h : t->heroSlots)
        if (h) heroes.push_back(h);
    return heroes;
}

}  // namespace

// Put back behind the screens (a battle took it away), and no longer faded out.
void StorylineFeatureLink::showBackground() {
    if (auto* bg = SharedBackground::current()) {
        bg->show();
        bg->fadeIn();
    }
}

// --- start-up

void StorylineModule::initDesignData() { StorylineContainer::registerClassAliases(); }

// Only the replies get callbacks here; the requests are sent from the tap handlers further down.
void StorylineModule::initNetwork() {
    registerStorylineMessageClasses();
    addGameNetCallback<SStorylineRewards>(&StorylineModule::onNetInstRewards);
    addGameNetCallback<SStorylineFightFinish>(&StorylineModule::onNetFightFinish);
    addGameNetCallback<SStorylineMopup>(&StorylineModule::onNetMopupResult);
    addGameNetCallback<SStorylineChapterInfoResp>(&StorylineModule::onNetChapterInfo);
    addGameNetCallback<SStorylineHeroReset>(&StorylineModule::onNetHeroReset);
    addGameNetCallback<SStorylineClaimStarRewards>(&StorylineModule::onNetClaimStarRewards);
}

void StorylineModule::initUICallback() {
    bindGameUI(IPanelBattleList::EVENT_CHAPTER_ITEM_CLICK, MessageFn(this, &StorylineModule::onUIChapterItemEvent));
    bindGameUI(IPanelBattleList::EVENT_START_FIGHT_CLICK, MessageFn(this, &StorylineModule::onUIStartFightEvent));
    bindGameUI(IPanelBattleList::EVENT_START_QUICK_BATTLE_CLICK, MessageFn(this, &StorylineModule::onUIQuickBattleEvent));
    bindGameUI(IPanelBattleList::EVENT_TEN_START_FIGHT_CLICK, MessageFn(this, &StorylineModule::onUITenQuickBattleEvent));
    bindGameUI(IPanelBattleList::EVENT_SHOW_INSTANCE_INFO_CLICK, MessageFn(this, &StorylineModule::onUIShowInstanceInfo));
    bindGameUI(IPanelBattleList::EVENT_TAB_COMMON_CLICK, MessageFn(this, &StorylineModule::onUITabCommon));
    bindGameUI(IPanelBattleList::EVENT_TAB_HERO_CLICK, MessageFn(this, &StorylineModule::onUITabElite));
    bindGameUI(IPanelBattleList::EVENT_RESET_FIGHT_CLICK, MessageFn(this, &StorylineModule::onUIResetHeroTimesEvent));
    bindGameUI(IPanelBattleList::EVENT_RECEIVE_STAR_BONUS_CLICK, MessageFn(this, &StorylineModule::onUIClaimStarRewardsEvent));
    bindGameUI(IPanelBattleList::EVENT_INSTANCE_TAB_COMMON_CLICK, MessageFn(this, &StorylineModule::onUISwitchToCommon));
    bindGameUI(IPanelBattleList::EVENT_INSTANCE_TAB_HERO_CLICK, MessageFn(this, &StorylineModule::onUISwitchToElite));
    // These two events come from the result screen rather than the list. Both work on the current
    // chapter and stage position, which must still be those of the fight just shown.
    bindGameUI(PanelFightResult::EVENT_PANEL_FIGHT_RESULT_CHALLENGE_AGAIN_CLICK, MessageFn(this, &StorylineModule::onUIFightResultFightAgain));
    bindGameUI(PanelFightResult::EVENT_PANEL_FIGHT_RESULT_NEXT_CLICK, MessageFn(this, &StorylineModule::onUIFightResultNext));
}

// Null when the panel is absent or does not implement the interface. The shared pointer ends with
// this call, so the raw one is good only while UIMain keeps the panel; callers fetch it again
// instead of storing it.
IPanelBattleList* StorylineModule::panel() const {
    auto p = UIMain::instance()->getPanel(PANEL_ID);
    return dynamic_cast<IPanelBattleList*>(p.get());
}

User* StorylineModule::player() const { return UserManager::instance().user.get(); }

// --- state

InstanceUiDataPtr StorylineModule::currInstUIData() const {
    // The position is 1-based and 0 means no selection. With 8 records, positions 1 to 8 map to
    // slots 0 to 7; anything else, or a list not built yet, gives null.
    if (!_instUIList || _currInstUIIdx < 1 || static_cast<size_t>(_currInstUIIdx) > _instUIList->size()) return nullptr;
    return (*_instUIList)[static_cast<size_t>(_currInstUIIdx - 1)];
}

std::optional<std::string> StorylineModule::currInstId() const {
    auto r = currInstUIData();
    return r ? std::optional<std::string>(r->id) : std::nullopt;
}

InstanceUiDataPtr StorylineModule::readInstUIData(const std::string& stageId) const {
    if (!_instUIList) return nullptr;
    for (const auto& r : *_instUIList)
        if (r && r->id == stageId) return r;
    return nullptr;
}

// Moves the selection to the record with that id. An id that isn't in the list leaves the old
// position in place, so the list of the right chapter has to be built first.
void StorylineModule::currInstUIIdx(const std::string& stageId) {
    if (!_instUIList) return;
    for (size_t i = 0; i < _instUIList->size(); ++i)
        if ((*_instUIList)[i] && (*_instUIList)[i]->id == stageId) {
            _currInstUIIdx = static_cast<int32_t>(i + 1);
            return;
        }
}

// --- chapters

bool StorylineModule::checkUnlockChapter(StorylineContainer& table, const User& user, ChapterData& chapter, bool elite) {
    // The first chapter is open by position alone. For a later one, stored progress is enough
    // whatever the level; without it the previous chapter of the same list must be passed and the
    // opening level reached. With opening level 20, a player at 19 who has passed the previous
    // chapter stays locked out until the next level.
    if (chapter.idx == 1) return true;
    if (user.hasStorylineChapterData(chapter.id)) return true;
    if (chapter.idx > 1) {
        auto previous = table.readChapterDataByIdx(chapter.idx - 1, elite);
        if (previous && user.passChapter(previous->id) && user.level >= chapter.openLevel()) return true;
    }
    return false;
}

// Makes one card per chapter in sorted order. Later updates look a card up at slot idx - 1, so the
// chapters' idx values have to run 1, 2, 3 without gaps for a card and its chapter to match.
std::vector<ChapterUiDataPtr> StorylineModule::initChapterUIData(bool elite) {
    std::vector<ChapterUiDataPtr> list;
    auto table = StorylineContainer::instance();
    User* u = player();
    if (!u) return list;
    const auto& chapters = elite ? table->readEliteChapterList() : table->readChapterList();
    for (size_t i = 0; i < chapters.size(); ++i) {
        auto& c = *chapters[i];
        auto d = std::make_shared<ChapterUiData>();
        d->id = c.id;
        d->name = c.name;
        d->res = c.resId;
        d->index = static_cast<int32_t>(i + 1);
        d->curStar = u->readChapterStar(c.id);
        d->maxStar = c.maxStar();
        d->isOpen = checkUnlockChapter(*table, *u, c, elite);
        // 0 says the level is no obstacle; otherwise it is the level to reach. An opening level of
        // 15 gives 15 at level 12 and 0 at level 15. It says nothing about the previous chapter,
        // so a card can show 0 here and still be closed.
        d->openLv = u->level >= c.openLevel() ? 0 : c.openLevel();
        if (c.rewardList)
            for (const auto& r : *c.rewardList) {
                if (!r || !r->hasRewards()) {
                    if (r) logEmptyReward(c, *r);
                    continue;
                }
                // One reward that is reached and unclaimed is enough for the tip, so the search
                // ends there.
                if (r->star <= d->curStar && !u->isStorylineStarClaimed(c.id, r->star)) {
                    d->isShowTips = true;
                    break;
                }
            }
        list.push_back(d);
    }
    return list;
}

void StorylineModule::showChapterList(bool isReturn, bool elite) {
    StorylineFeatureLink::get().showBackground();
    // The other list has its own chapters, so the selection and both held lists are dropped; an
    // old stage position would otherwise point into the wrong chapter.
    if (elite != _currTypeElite) {
        _currChapterId.reset();
        _currChapterIdx = 0;
        _chapterUIList.reset();
        _instUIList.reset();
        _currInstUIIdx = 0;
        _currTypeElite = elite;
    }
    // Built anew on each showing, so stars, locks and tips reflect what fights and sweeps have
    // changed since.
    _chapterUIList = initChapterUIData(_currTypeElite);
    auto* p = panel();
    if (!p) {
        Utility::error(this, "showChapterList: no chapter screen");
        return;
    }
    p->showChapterList(*_chapterUIList, true);
    // This only switches the tabs on. Without an elite map their visibility is left to the screen.
    if (StorylineContainer::instance()->mapEliteInstances) p->showTabVisible(true);
    p->curTab(_currTypeElite ? IPanelBattleList::TAB_TYPE_HERO : IPanelBattleList::TAB_TYPE_COMMON);
    // Coming back from a fight returns to the panel; a tab change opens it with showPanel.
    if (isReturn) UIMain::instance()->returnPanel(PANEL_ID);
    else UIMain::instance()->showPanel(PANEL_ID, true, false);
    StorylineFeatureLink::get().openHeroBattleTab(*p);
}

void StorylineModule::onUITabCommon(const MessagePtr&) {
    // A tap on the tab already shown does nothing, which also saves rebuilding the list.
    if (_currTypeElite) showChapterList(false, false);
}

void StorylineModule::onUITabElite(const MessagePtr&) {
    if (!_currTypeElite) showChapterList(false, true);
}

void StorylineModule::onUISwitchToCommon(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<InstanceTabEvent>(msg);
    switchToChapter(e ? e->chapterID : std::string(), false);
}

void StorylineModule::onUISwitchToElite(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<InstanceTabEvent>(msg);
    switchToChapter(e ? e->chapterID : std::string(), true);
}

// Jumps to the chapter at the same place in the other list: normal chapter 4 leads to elite
// chapter 4. The match goes by the idx of the chapter on screen, so both lists have to number
// their chapters alike.
void StorylineModule::switchToChapter(const std::string& chapterId, bool elite) {
    // Already on that side, so no request is sent.
    if (elite == _currTypeElite) return;
    _currTypeElite = elite;
    _chapterUIList = initChapterUIData(elite);
    if (auto* p = panel()) p->curTab(elite ? IPanelBattleList::TAB_TYPE_HERO : IPanelBattleList::TAB_TYPE_COMMON);
    auto table = StorylineContainer::instance();
    auto from = table->readChapterData(chapterId);
    if (!from) return;
    auto to = table->readChapterDataByIdx(from->idx, elite);
    if (!to) return;
    auto d = std::make_shared<ChapterUiData>();
    d->id = to->id;
    d->index = to->idx;
    // Passed as not current: the selection moves only when the server has accepted the chapter, so
    // a refusal leaves the old chapter selected.
    onUIChapterItem(d, false);
}

void StorylineModule::onUIChapterItemEvent(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<ChapterItemEvent>(msg);
    if (!e || !e->chapterData) return;
    onUIChapterItem(e->chapterData, true);
}

// Asks the server for today's state of a chapter; the stage list opens when the reply arrives.
// makeCurrent selects the chapter at once, as a tap on a card does.
void StorylineModule::onUIChapterItem(const ChapterUiDataPtr& chapter, bool makeCurrent) {
    if (!chapter) return;
    if (makeCurrent) {
        _currChapterId = chapter->id;
        _currChapterIdx = chapter->index;
    }
    auto req = std::make_shared<CStorylineChapterInfoRequest>();
    req->chapterId = chapter->id;
    NetMessageHelper::sendMsg(req, {SStorylineChapterInfoResp::MSG_NUM});
}

void StorylineModule::onNetChapterInfo(const std::shared_ptr<SStorylineChapterInfoResp>& msg) {
    if (msg->code != SStorylineChapterInfoResp::CODE_SUCCESS) {
        handleChapterInfoError(msg->code);
        return;
    }
    User* u = player();
    if (!u) return;
    // Hands the cards over without showing them. After a jump between the tabs the held list has
    // been rebuilt but not passed on, and this is where the screen receives it.
    if (auto* p = panel(); p && _chapterUIList) p->showChapterList(*_chapterUIList, false);
    // The reply's chapter becomes the current one, whatever was tapped. This has to come before
    // showInstanceList, because the stage records are built from _currChapterId.
    _currChapterId = msg->chapterId;
    auto chapter = StorylineContainer::instance()->readChapterData(msg->chapterId);
    _currChapterIdx = chapter ? chapter->idx : 0;
    // The server's counts replace the local ones rather than adding to them. Stages without a
    // record get a stored one, or the count would be lost with a temporary.
    if (msg->mapDailyTimes)
        for (const auto& [instId, count] : *msg->mapDailyTimes)
            progressOrNew(*u, msg->chapterId, instId, true, true)->dailyTimes = count;
    // Merged before the list is drawn, since the bonus states below depend on which stars are
    // claimed.
    if (msg->claimedStar) u->addStorylineClaimedStars(msg->chapterId, *msg->claimedStar);
    showInstanceList(msg->chapterId);
}

void StorylineModule::handleChapterInfoError(int32_t code) {
    switch (code) {
        case SStorylineChapterInfoResp::ERROR_CODE_CHAPTER_LOCKED:
            // A locked elite chapter puts the flag and the tab back to normal together, so that
            // the two agree.
            if (_currTypeElite) {
                _currTypeElite = false;
                if (auto* p = panel()) p->curTab(IPanelBattleList::TAB_TYPE_COMMON);
            }
            showText("STORYLINE_CHAPTER_LOCKED");
            break;
        case SStorylineChapterInfoResp::ERROR_CODE_CHAPTER_NOT_FOUND:
            showText("STORYLINE_CHAPTER_DATA_NOT_FOUND");
            break;
        default:
            Utility::debug(this, "请求章节信息，无法识别的错误码：" + std::to_string(code));
    }
}

// --- stages

InstanceUiDataPtr StorylineModule::buildInstUIData(const ChapterData& chapter, const InstanceData& s,
                                                  const UserStorylineData* p, const User& user, int32_t chapterIdx) {
    // Joins the design stage with the player's progress. p is null for a stage without a record:
    // the stars are then 0, no rule counts as met and sweeping is off.
    auto r = std::make_shared<InstanceUiData>();
    r->type = s.type;
    r->id = s.id;
    r->name = s.name;
    r->description = s.description;
    r->x = s.iconX;
    r->y = s.iconY;
    r->res = s.resId;
    r->getStarDes = s.starDescription;
    r->energy = s.energy;
    r->oneQuickNeedEnergy = s.energy;
    r->isSmall = s.type == InstanceData::INSTANCE_TYPE_SMALL;
    r->chapterIndex = chapterIdx;
    r->heroExp = sumExpRewards(s, 2);
    r->userExp = sumExpRewards(s, 1);
    r->star = p ? p->star : 0;
    // Both lists stay unset for a stage without star rules. A null rule is skipped in both, so an
    // entry's description and its met flag keep the same position.
    if (!s.starRuleList.empty()) {
        r->starAry.emplace();
        r->getStarDesAry.emplace();
        for (const auto& rule : s.starRuleList) {
            if (!rule) continue;
            r->getStarDesAry->push_back(rule->description);
            bool met = false;
            if (p) {
                // The tests read the best values kept over several wins, so rules met in different
                // fights are ticked together, while star holds the best single result. The limits
                // are inclusive.
                switch (rule->type) {
                    case StarRule::STAR_RULE_PASS_STAGE: met = p->bPass; break;
                    case StarRule::STAR_RULE_ALLY_LOST: met = p->minLostAllies <= rule->paramLimit; break;
                    // The limit is scaled by 1000 to the unit of the fight time: a paramLimit of
                    // 90 is met by a time of up to 90000.
                    case StarRule::STAR_RULE_CLEAR_TIME: met = p->minFightTimeLen <= rule->paramLimit * 1000; break;
                    default: break;
                }
            }
            r->starAry->push_back(met);
        }
    }
    // Without listed monsters both lists stay unset; with some they are set, even if one ends up
    // empty.
    if (!s.dispMonsterIds.empty()) {
        r->bossAry.emplace();
        r->monsterAry.emplace();
        const StorylineTables& tables = StorylineTables::get();
        for (const auto& id : s.dispMonsterIds) {
            auto m = tables.readMonsterData(id);
            auto hero = m ? m->heroData() : nullptr;
            // A monster id that is unknown or leads to no hero is left out without a log entry.
            if (!hero) continue;
            auto ui = hero->readUiData();
            if (!ui) continue;
            ui->attRes = HeroContainer::instance()->readAttDefIcon(hero->defType.value_or(""));
            (m->isBoss ? *r->bossAry : *r->monsterAry).push_back(ui);
        }
    }
    // Set in any case, so a stage without drops carries an empty list, unlike the monster lists
    // above.
    r->dropInfoAry.emplace();
    for (const auto& d : s.dispRewards)
        if (d)
            if (auto ui = d->readUiData()) r->dropInfoAry->push_back(ui);
    // Open state: the level first, then the predecessor, then a passed small stage.
    if (user.level < s.userLv) {
        r->openState = InstanceUiData::INSTANCE_STATE_NOT_CHALLENGE;
    } else if (!s.preInstId.empty() && !chapter.readInstanceData(s.preInstId)) {
        Utility::debug(std::string("vt::StorylineModule"), "找不到前置关卡！ 章节：" + chapter.id + "，关卡：" + s.id +
                                                               "，前置关卡：" + s.preInstId);
        // A predecessor that is named but not in this chapter can't be passed here, so the stage
        // stays closed and the log names both ids.
        r->openState = InstanceUiData::INSTANCE_STATE_NOT_OPEN;
    } else if (!s.preInstId.empty() && !user.passStorylineInstance(chapter.id, s.preInstId)) {
        r->openState = InstanceUiData::INSTANCE_STATE_NOT_OPEN;
    } else {
        // A small stage can be won once, so a passed one is shown as not challengeable although
        // its level and predecessor are fine.
        r->openState = r->isSmall && p && p->bPass ? InstanceUiData::INSTANCE_STATE_NOT_CHALLENGE
                                                   : InstanceUiData::INSTANCE_STATE_OPEN;
    }
    r->challengeTimes = challengesLeft(s, p);
    // Compared with 0 and not tested for being positive, because -1 stands for no daily limit and
    // must allow sweeping.
    r->isQuickBattle = p && r->challengeTimes != 0 && p->star >= s.quickBattleStar;
    const int32_t tenLv = VipContainer::instance()->getCanMopupTenTimesLevel();
    r->tenQuickVIPOpenLv = tenLv;
    // A level of -1 from the VIP table opens the multi-sweep to everyone.
    r->isVIPOpen = tenLv == -1 || vipLevelOf(user) >= tenLv;
    // The list's record follows the single sweep; the VIP level joins in when the stage is tapped.
    r->isTenQuickBattle = r->isQuickBattle;
    // Needs challengeTimes from above: the price follows the number of sweeps still possible on an
    // elite stage.
    r->tenQuickNeedEnergy = multiSweepEnergy(s, r->challengeTimes);
    r->isResetVIPOpen = false;
    // A reset is offered when the day's challenges are exactly used up and the VIP allowance has
    // some left. With a limit of 3, 3 used, an allowance of 2 and 1 reset bought, the offer is on
    // and lastResetTime is 1. Without a progress record nothing has been used, so there is nothing
    // to reset.
    if (s.type == InstanceData::INSTANCE_TYPE_ELITE && p) {
        auto privilege = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(user));
        const int32_t allowance = privilege ? privilege->addHeroInstanceTimes : 0;
        if (s.challengeTimes - p->dailyTimes == 0 && p->resetTimes < allowance) {
            r->isResetVIPOpen = true;
            r->lastResetTime = allowance - p->resetTimes;
        }
    }
    return r;
}

// Updates a record already handed to the screen in place, so holders of the same pointer see the
// new values. It covers stars, challenges, sweeps and resets; the open state and the ticked star
// rules change when the list is built again.
void StorylineModule::refreshInstanceRecord(InstanceUiData& r, const InstanceData& s, const UserStorylineData& p,
                                            const User& user) {
    r.star = p.star;
    r.challengeTimes = challengesLeft(s, &p);
    r.tenQuickNeedEnergy = multiSweepEnergy(s, r.challengeTimes);
    r.isQuickBattle = r.challengeTimes != 0 && p.star >= s.quickBattleStar;
    const int32_t tenLv = VipContainer::instance()->getCanMopupTenTimesLevel();
    r.tenQuickVIPOpenLv = tenLv;
    r.isVIPOpen = tenLv == -1 || vipLevelOf(user) >= tenLv;
    r.isTenQuickBattle = r.isQuickBattle && r.isVIPOpen;
    // Cleared first, since the record may still carry the offer from before a reset or a sweep.
    r.isResetVIPOpen = false;
    if (s.type == InstanceData::INSTANCE_TYPE_ELITE) {
        auto privilege = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(user));
        const int32_t allowance = privilege ? privilege->addHeroInstanceTimes : 0;
        if (s.challengeTimes - p.dailyTimes == 0 && p.resetTimes < allowance) {
            r.isResetVIPOpen = true;
            r.lastResetTime = allowance - p.resetTimes;
        }
    }
}

// Rebuilds the held stage records from the current chapter. If the chapter or the player is
// missing, the previous list stays untouched.
void StorylineModule::initInstUIData() {
    auto chapter = _currChapterId ? StorylineContainer::instance()->readChapterData(*_currChapterId) : nullptr;
    if (!chapter) {
        Utility::debug(this, "无法读取章节静态数据：" + _currChapterId.value_or(""));
        return;
    }
    User* u = player();
    if (!u) return;
    std::vector<InstanceUiDataPtr> list;
    for (const auto& s : chapter->instanceList) {
        // Null stages get no record, so a stage position counts the records shown and not the
        // design entries.
        if (!s) continue;
        auto p = u->readStorylineData(chapter->id, s->id);
        list.push_back(buildInstUIData(*chapter, *s, p.get(), *u, _currChapterIdx));
    }
    // Swapped in once complete. The selection is kept as a number and not adjusted, so callers
    // that change chapter or stage have to set it themselves.
    _instUIList = std::move(list);
}

// The title, stars and rewards come from chapterId, but the stage records come from
// _currChapterId. Callers must therefore make the chapter current before calling, or the two
// halves would show different chapters.
void StorylineModule::showInstanceList(const std::string& chapterId) {
    auto chapter = StorylineContainer::instance()->readChapterData(chapterId);
    if (!chapter) {
        Utility::debug(this, "无法读取章节静态数据：" + chapterId);
        return;
    }
    User* u = player();
    auto* p = panel();
    if (!u || !p) return;
    initInstUIData();
    p->showInstanceList(_instUIList.value_or(std::vector<InstanceUiDataPtr>{}), chapter->id, chapter->bElite());
    if (!chapter->rewardList) {
        p->setStarBonus(std::nullopt, 0);
        return;
    }
    const int32_t stars = u->readChapterStar(chapter->id);
    std::vector<InstanceStarBonusUiDataPtr> bonus;
    for (const auto& r : *chapter->rewardList) {
        if (!r || !r->hasRewards()) {
            if (r) logEmptyReward(*chapter, *r);
            continue;
        }
        auto b = std::make_shared<InstanceStarBonusUiData>();
        b->star = r->star;
        b->bonus.emplace();
        for (const auto& reward : *r->rewards)
            if (reward)
                if (auto ui = reward->readUiData()) b->bonus->push_back(ui);
        // The star total is tested before the claim. For a reward at 15 stars, a total of 12 gives
        // can not receive; a total of 15 gives already received if it was claimed, and can receive
        // otherwise.
        if (stars < r->star) {
            b->state = InstanceStarBonusUiData::INSTANCE_STAR_BONUS_CAN_NOT_RECEIVE;
        } else if (u->isStorylineStarClaimed(chapter->id, r->star)) {
            b->state = InstanceStarBonusUiData::INSTANCE_STAR_BONUS_ALREADY_RECEIVE;
        } else {
            b->state = InstanceStarBonusUiData::INSTANCE_STAR_BONUS_CAN_RECEIVE;
            // The slot is checked because the held cards may not be built yet. The card is marked
            // in place, without a redraw request from here.
            if (_chapterUIList && chapter->idx >= 1 && static_cast<size_t>(chapter->idx) <= _chapterUIList->size())
                (*_chapterUIList)[static_cast<size_t>(chapter->idx - 1)]->isShowTips = true;
        }
        bonus.push_back(b);
    }
    p->setStarBonus(bonus, stars);
}

// 0 covers a missing stage, a missing player and a stage that names no sweep item, so the screen
// can show the result directly.
int32_t StorylineModule::readQuickBattleItemAmount(const InstanceData* s) const {
    User* u = player();
    if (!s || !u || s->quickBattleItemId.empty()) return 0;
    return u->readMaterials(601).getAmount(s->quickBattleItemId);
}

void StorylineModule::onUIShowInstanceInfo(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<InstanceEvent>(msg);
    if (!e || !e->instanceData) return;
    // Must be set before refreshInstancePanel, which finds its record through this position and
    // not through the event.
    _currInstUIIdx = e->instanceData->index;
    auto s = _currChapterId ? StorylineContainer::instance()->readInstanceData(*_currChapterId, e->instanceData->id) : nullptr;
    if (auto* p = panel()) p->quickBattleItemNum(readQuickBattleItemAmount(s.get()));
    refreshInstancePanel();
}

void StorylineModule::refreshInstancePanel() {
    auto r = currInstUIData();
    User* u = player();
    // All three are needed to find the design stage and its progress; with nothing selected the
    // call does nothing.
    if (!r || !u || !_currChapterId) return;
    auto s = StorylineContainer::instance()->readInstanceData(*_currChapterId, r->id);
    if (!s) return;
    auto p = progressOrNew(*u, *_currChapterId, r->id, false, false);
    refreshInstanceRecord(*r, *s, *p, *u);
    setFightingInfoFor(r->id);
}

// Shows the recommended fighting number beside that of the player's story formation. The formation
// is read at the time of the call, so calling this after it was edited brings the new number.
void StorylineModule::setFightingInfoFor(const std::string& stageId) {
    User* u = player();
    auto* p = panel();
    if (!u || !p || !_currChapterId) return;
    auto s = StorylineContainer::instance()->readInstanceData(*_currChapterId, stageId);
    auto t = u->readTacticalData(TACTICAL_ID);
    p->setFightingInfo(s ? s->fightingNumRecommended : 0, t ? t->fightingNumber() : 0);
}

void StorylineModule::refreshEnergy() {
    if (auto* p = panel()) p->refreshEnergy();
}

// --- fights

void StorylineModule::onUIStartFightEvent(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<InstanceEvent>(msg);
    if (e && e->instanceData) onUIStartFight(e->instanceData);
}

void StorylineModule::onUIStartFight(const InstanceUiDataPtr& stage) {
    User* u = player();
    if (!stage || !u) return;
    // Checked against the record's price before the formation opens. The server can still refuse
    // for lack of energy, and handleRewardError deals with that.
    if (u->energy() < stage->energy) {
        StorylineFeatureLink::get().offerEnergy(true);
        return;
    }
    _currInstUIIdx = stage->index;
    // Copied for the callbacks, which run later: they keep the stage that was tapped even if the
    // list has been rebuilt or the selection has moved while the formation was open.
    const int32_t index = stage->index;
    const std::string stageId = stage->id;
    auto& tactical = FormationLink::get();
    // The first callback sends the start request. The second goes back to the list and shows the
    // fighting number again, since the formation may have changed meanwhile.
    tactical.showPanel(
        TACTICAL_ID,
        [this, index, stageId](const amf::Value&) {
            auto* m = this;
            // A fight begun here is the player's own; a flag left from a guided sweep or reset
            // would send the return to the guide.
            m->_isGuideFlag = false;
            auto req = std::make_shared<CStorylineRewardRequest>();
            req->chapterId = m->_currChapterId.value_or("");
            req->instId = stageId;
            NetMessageHelper::sendMsg(req, {SStorylineRewards::MSG_NUM});
            // Set again because the reply names no stage: onNetInstRewards takes the stage from
            // this position.
            m->_currInstUIIdx = index;
        },
        [this, stageId](const std::optional<TacticalHeroIds>&) {
            auto* m = this;
            UIMain::instance()->returnPanel(PANEL_ID);
            m->setFightingInfoFor(stageId);
        });
    auto s = _currChapterId ? StorylineContainer::instance()->readInstanceData(*_currChapterId, stageId) : nullptr;
    auto t = u->readTacticalData(TACTICAL_ID);
    // Comes after showPanel so that the numbers go to the formation just opened; 0 stands for a
    // missing stage or formation.
    tactical.setFightingInfo(s ? s->fightingNumRecommended : 0, t ? t->fightingNumber() : 0);
}

// The ids are used for the log entry alone. A passed small stage is logged without telling the
// player, while the other known codes bring up a message or the energy offer.
void StorylineModule::handleRewardError(int32_t code, const std::string& chapterId, const std::string& instId) {
    switch (code) {
        case SStorylineRewards::ERROR_CODE_PASS_SMALL_INSTANCE:
            Utility::debug(std::string("vt::StorylineModule"),
                           "试图挑战不正确的关卡，原因：关卡为小关卡只能打一次，chapterId:" + chapterId + ", instId:" + instId);
            break;
        case SStorylineRewards::ERROR_CODE_TIMES_NOT_ENOUGH: showText("STORYLINE_CHANLLENGE_TIMES_RUNOUT"); break;
        case SStorylineRewards::ERROR_CODE_USER_ENERGY_NOT_ENOUGH:
            StorylineFeatureLink::get().offerEnergy(false);
            break;
        case SStorylineRewards::ERROR_CODE_USER_LEVEL_TOO_LOW: showText("STORYLINE_USER_LEVEL_TOO_LOW"); break;
        case SStorylineRewards::ERROR_CODE_INSTANCE_DATA_NOT_EXIST: showText("STORYLINE_INSTANCE_DATA_NOT_FOUND"); break;
        default:
            Utility::debug(std::string("vt::StorylineModule"), "请求关卡奖励，无法识别的网络消息错误码：" + std::to_string(code));
    }
}

void StorylineModule::onNetInstRewards(const std::shared_ptr<SStorylineRewards>& msg) {
    if (msg->code != SStorylineRewards::CODE_SUCCESS) {
        handleRewardError(msg->code, _currChapterId.value_or(""), currInstId().value_or(""));
        return;
    }
    // The reply holds a code, a guid and the drawn monsters but no stage, so the stage is the one
    // selected when the request was sent.
    auto s = _currChapterId && currInstId() ? StorylineContainer::instance()->readInstanceData(*_currChapterId, *currInstId())
                                            : nullptr;
    if (!s) {
        Utility::error(this, "onNetInstRewards: no current stage");
        return;
    }
    // Kept for its guid, which the finish request sends back. It is stored before the battle
    // starts so that the finish callback finds it.
    _msgInstReward = msg;
    auto fight = FightModule::instance();
    fight->enterInstFight(msg->guid, TACTICAL_ID, s, std::optional<std::map<std::string, amf::Value>>(msg->mapRewards), [this](const std::string& guid, bool win) {
        onFightFinished(guid, win);
    });
    // Leads to the result panel. applyFightFinish fills _resultUIData before it starts the
    // animation, so the panel finds the data ready.
    fight->cbWinLose([this](bool win) {
        onWinLoseAniFinished(win);
    });
}

void StorylineModule::onFightFinished(const std::string&, bool) {
    // Cleared once a result has been shown, so a late call sends nothing. Neither argument is
    // used: the server's settlement decides who won, and the request carries just the guid.
    if (!_msgInstReward) return;
    auto req = std::make_shared<CStorylineFightFinish>();
    req->guid = _msgInstReward->guid;
    // Sent through a member and not directly, so that checkReconnected can send it again after a
    // lost connection; applyFightFinish settles it when an answer comes.
    _msgCFightFinish.send(req, {SStorylineFightFinish::MSG_NUM});
}

void StorylineModule::checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs) {
    _msgCFightFinish.resend(flushedMsgs);
}

void StorylineModule::onNetFightFinish(const std::shared_ptr<SStorylineFightFinish>& msg) {
    applyFightFinish(msg, false, 0);
}

void StorylineModule::guideFightFinish(const std::shared_ptr<SStorylineFightFinish>& msg, const QuickBattleUiDataPtr& stage,
                                       int32_t guideType) {
    // Stored first, because applyFightFinish takes chapter and stage from this record when the
    // fight is guided.
    _currentQuickBattleUiData = stage;
    applyFightFinish(msg, true, guideType);
}

void StorylineModule::applyFightFinish(const std::shared_ptr<SStorylineFightFinish>& msg, bool guided, int32_t guideType) {
    // Done before any branch: a refusal is an answer too, and must not leave the request open for
    // another send.
    _msgCFightFinish.settle();
    User* u = player();
    auto fight = FightModule::instance();
    // A failed settlement says so and is not taken as a verdict: the battle still ends, as a loss.
    const bool settled = msg->code == SStorylineFightFinish::CODE_SUCCESS;
    if (!settled) {
        switch (msg->code) {
            case SStorylineFightFinish::ERROR_CODE_AUTH_TASK_NOT_FOUND:
                Utility::debug(this, "服务器找不到FightTask，验证失败！");
                break;
            case SStorylineFightFinish::ERROR_CODE_ENERGY_NOT_ENOUGH: showText("STORYLINE_ENERGY_NOT_ENOUGH"); break;
            default: Utility::debug(this, "战斗结束，无法识别的错误码：" + std::to_string(msg->code));
        }
    }
    _isGuideFlag = guided;
    std::string chapterId = _currChapterId.value_or("");
    std::string instId = currInstId().value_or("");
    // A guided fight brings its own chapter and stage. Without this the win would be credited to
    // whatever is selected in the campaign.
    if (guided && _currentQuickBattleUiData) {
        chapterId = _currentQuickBattleUiData->chapterId;
        instId = _currentQuickBattleUiData->instanceId;
    }
    const bool win = settled && msg->bWin;
    // Without a player or a known stage nothing is recorded, but the animation at the end still
    // runs.
    if (u && !chapterId.empty() && !instId.empty()) {
        auto p = progressOrNew(*u, chapterId, instId, true, false);
        auto table = StorylineContainer::instance();
        auto s = table->readInstanceData(chapterId, instId);
        if (win) {
            const auto heroes = formationHeroes(*u);
            // Made from the heroes before the rewards are booked, while readTargets runs after the
            // booking. Keep that order, since rewards can change the same heroes.
            auto r = FightResultUiData::forWin(msg->star, heroes);
            r->type = s ? s->type : InstanceData::INSTANCE_TYPE_NORMAL;
            // reSent means energy and rewards were booked by an earlier answer. The progress below
            // is written either way, because setting the same counts and taking the same best
            // values twice changes nothing.
            if (!msg->reSent) u->changeEnergy(-int64_t(msg->energy));
            p->dailyTimes = msg->dailyTimes;
            p->bPass = msg->bPass;
            // Best values are kept one by one: after a 2-star win a stored 3 stays 3, and a stored
            // time of 80000 holds against 95000.
            p->star = std::max(p->star, msg->star);
            p->minFightTimeLen = std::min(p->minFightTimeLen, msg->minFightTimeLen);
            p->minLostAllies = std::min(p->minLostAllies, msg->minLostAllies);
            if (msg->instRewards) {
                if (!msg->reSent) {
                    const auto ids = formationHeroIds(*u);
                    u->addRewardList(&*msg->instRewards, std::string(REWARD_REASON), &ids);
                }
                // One map serves the whole loop, so rewards from different entries can be joined
                // in the result.
                std::map<std::string, RewardUiDataPtr> merge;
                for (const auto& reward : *msg->instRewards) {
                    if (!reward) continue;
                    recordResultUIData(reward, *r, &merge);
                    Utility::debug(this, "获得奖励：" + reward->toString());
                }
                // A list that is present but empty counts as rewards too; only an absent list
                // makes showFightResultPanel skip the panel.
                _hasRewards = true;
            } else {
                _hasRewards = false;
            }
            StorylineFeatureLink::get().passInstance(s && s->type == InstanceData::INSTANCE_TYPE_ELITE);
            if (guided) {
                StorylineFeatureLink::get().refreshGuide(guideType);
            } else {
                // The guide has its own refresh, so the stage info is updated only for a fight
                // from the campaign list.
                refreshInstancePanel();
            }
            r->readTargets();
            // Held until the animation has ended; showFightResultPanel takes it from here and
            // clears it.
            _resultUIData = r;
            // The chapter card, and the next one when this chapter is now passed.
            auto chapter = table->readChapterData(chapterId);
            if (chapter) {
                const bool elite = chapter->bElite();
                // A guided fight needn't come from the list on screen, so the held cards may be
                // missing or of the other kind; they are rebuilt to match this chapter.
                if (guided) _chapterUIList = initChapterUIData(elite);
                auto* panelPtr = panel();
                if (_chapterUIList && chapter->idx >= 1 && static_cast<size_t>(chapter->idx) <= _chapterUIList->size()) {
                    auto card = (*_chapterUIList)[static_cast<size_t>(chapter->idx - 1)];
                    card->curStar = u->readChapterStar(chapter->id);
                    if (panelPtr) panelPtr->refreshChapterData(card);
                    // idx is 1-based, so slot idx holds the next chapter: after chapter 3, slot 3
                    // is chapter 4. The strict comparison stops at the last chapter, which has no
                    // next card.
                    if (u->passChapter(chapter->id) && static_cast<size_t>(chapter->idx) < _chapterUIList->size()) {
                        auto next = (*_chapterUIList)[static_cast<size_t>(chapter->idx)];
                        // openLv is 0 on a card whose level had been reached when it was built, so
                        // this one test fits both of its meanings.
                        if (u->level >= next->openLv) {
                            next->isOpen = true;
                            if (panelPtr) panelPtr->refreshChapterData(next);
                        }
                    }
                }
            }
        }
    }
    // Outside all branches, so a loss, a refused settlement or a missing player still brings the
    // battle to its end.
    fight->playWinLoseAni(win, msg->star);
}

void StorylineModule::recordResultUIData(const DRewardInfoPtr& reward, FightResultUiData& result,
                                         std::map<std::string, RewardUiDataPtr>* merge) {
    result.recordGrantedReward(reward, merge);
}

void StorylineModule::onWinLoseAniFinished(bool win) {
    StorylineFeatureLink::get().showBackground();
    showFightResultPanel(win);
}

void StorylineModule::showFightResultPanel(bool win) {
    if (auto r = currInstUIData()) StorylineFeatureLink::get().checkFightWinLose(r->id, win);
    auto fight = FightModule::instance();
    auto panelObj = UIMain::instance()->getPanel(PanelFightResult::ID);
    auto* result = dynamic_cast<PanelFightResult*>(panelObj.get());
    // The data is taken over and the members are cleared before any path returns, so the next
    // fight can't show this result or send this guid again.
    const FightResultUiDataPtr data = _resultUIData;
    _msgInstReward.reset();
    _resultUIData.reset();
    auto back = [this] { onUIFightResultReturn(); };
    // Tied to the data as well as the flag, because _hasRewards keeps its last value through a
    // loss or a refused settlement.
    const bool winWithRewards = win && _hasRewards && data;
    // A win with nothing to show skips the panel: the battle is hidden and the return runs at
    // once. A loss goes on to the panel.
    if (win && !winWithRewards) {
        Utility::debug(this, "战斗胜利，但是没有获得任何奖励！");
        fight->onUIFightResultHide();
        onUIFightResultReturn();
        return;
    }
    if (!result) {
        // Without a result screen the fight still ends: the battle is released and the lists come back.
        Utility::error(this, "showFightResultPanel: no result screen");
        fight->onUIFightResultHide();
        onUIFightResultReturn();
        return;
    }
    const auto cur = currInstUIData();
    result->setIsShowChallengeAgain(true);
    result->setIsShowNext(true);
    // A small stage hides the star row; without a current record the row is shown.
    result->setIsShowStar(!(cur && cur->isSmall));
    result->registerBackCallback(back);
    if (!win) {
        Utility::debug(this, "战斗失败！什么都没有获得……");
        // The time-out notice belongs to a loss, so it is asked for only in this branch.
        if (fight->lastFightTimeout()) result->showTimesup();
        result->showWinOrLose(false);
    } else {
        Utility::debug(this, "战斗胜利！拿到了掉落奖励和关卡固定奖励！");
        result->initData(data);
        // Holds the record beyond this method, since _resultUIData has already been cleared.
        _shownResult = data;
        result->showWinOrLose(true);
        if (_isGuideFlag) result->setIsShowBtn(false);
    }
    UIMain::instance()->showPanel(PanelFightResult::ID, true, false);
}

// Also called directly when no result panel can or need be shown, so it must not rely on that
// panel.
void StorylineModule::onUIFightResultReturn() {
    if (_isGuideFlag) {
        // Cleared before handing over, so that one guided fight leads to one return to the guide.
        _isGuideFlag = false;
        StorylineFeatureLink::get().onGuideReturn();
        return;
    }
    User* u = player();
    // Once the chapter is passed the player goes back to the chapter list, which is rebuilt and
    // shows newly opened chapters. Before that, the stage list of the same chapter comes back.
    if (u && _currChapterId && u->passChapter(*_currChapterId)) {
        showChapterList(true, _currTypeElite);
        return;
    }
    if (_currChapterId) showInstanceList(*_currChapterId);
    UIMain::instance()->returnPanel(PANEL_ID);
}

void StorylineModule::onUIFightResultFightAgain(const MessagePtr&) {
    // Takes the same way as the start button, so energy is checked and the formation shown again.
    if (auto r = currInstUIData()) onUIStartFight(r);
}

InstanceDataPtr StorylineModule::readNextPlayableInst(const ChapterData& chapter, const std::string& stageId, const User& user) {
    const auto& list = chapter.instanceList;
    if (list.empty()) return nullptr;
    auto passedSmall = [&](const InstanceData& s) {
        return s.type == InstanceData::INSTANCE_TYPE_SMALL && user.passStorylineInstance(chapter.id, s.id);
    };
    // Follows the predecessor links forward from stageId, stepping over small stages already
    // passed. Say A was won, B is small, passed and needs A, and C needs B: B moves the search on,
    // and C is returned. The list is walked once, so a follower has to stand after its
    // predecessor.
    std::string x = stageId;
    std::optional<size_t> xPos;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& s = list[i];
        if (!s) continue;
        if (s->id == x) xPos = i;
        if (s->preInstId == x && !x.empty()) {
            if (!passedSmall(*s)) return s;
            x = s->id;
            xPos = i;
        }
    }
    // The chain gave no stage, so the next one in list order is taken, again without passed small
    // stages. If stageId was not found, or nothing is left, the answer is null and the caller
    // turns to the next chapter.
    if (xPos && *xPos + 1 < list.size())
        for (size_t i = *xPos + 1; i < list.size(); ++i)
            if (list[i] && !passedSmall(*list[i])) return list[i];
    return nullptr;
}

void StorylineModule::onUIFightResultNext(const MessagePtr&) {
    User* u = player();
    auto table = StorylineContainer::instance();
    auto chapter = _currChapterId ? table->readChapterData(*_currChapterId) : nullptr;
    if (!u || !chapter) return;
    auto next = readNextPlayableInst(*chapter, currInstId().value_or(""), *u);
    if (next) {
        // Comes first because it rebuilds the records that currInstUIIdx searches.
        showInstanceList(chapter->id);
        // Below the stage's level the list is shown but the selection stays on the stage just
        // fought.
        if (u->level >= next->userLv) {
            currInstUIIdx(next->id);
            if (auto* p = panel()) p->quickBattleItemNum(readQuickBattleItemAmount(next.get()));
        }
    } else {
        auto nextChapter = chapter->readNextChapterData();
        // The next chapter's level is tested before anything is switched, so a player below it
        // stays in this chapter and is told the level needed.
        if (nextChapter && u->level >= nextChapter->openLevel()) {
            // Both must be set before showInstanceList, which builds its stage records from the
            // current chapter.
            _currChapterId = nextChapter->id;
            _currChapterIdx = nextChapter->idx;
            if (_chapterUIList && nextChapter->idx >= 1 && static_cast<size_t>(nextChapter->idx) <= _chapterUIList->size())
                (*_chapterUIList)[static_cast<size_t>(nextChapter->idx - 1)]->isOpen = true;
            showInstanceList(nextChapter->id);
        } else if (nextChapter) {
            ConfirmModule::instance()->showPanel(StringTableManager::replaceString2(
                StringTableManager::instance().getValue("STORYLINE_CHAPTER_LOCKED_LEVEL"), "{level}",
                std::to_string(nextChapter->openLevel())));
            showInstanceList(chapter->id);
        } else {
            showInstanceList(chapter->id);
        }
    }
    // Shared by all branches: whichever list was prepared, the screen replaces the result panel
    // here.
    UIMain::instance()->returnPanel(PANEL_ID);
}

// --- sweeps

int32_t StorylineModule::multiSweepTimes(int32_t type, int32_t challengeTimes) {
    // An elite stage without a daily limit sweeps ten times like the others: its -1 is no count.
    if (type == InstanceData::INSTANCE_TYPE_ELITE && challengeTimes >= 0) return challengeTimes;
    // Also the count for elite stages without a limit. A limited elite stage gives what is left,
    // so 3 left means 3 sweeps and 0 left means 0.
    return 10;
}

void StorylineModule::onUIQuickBattleEvent(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<InstanceEvent>(msg);
    if (e && e->instanceData) onUIQuickBattle(e->instanceData);
}

void StorylineModule::onUITenQuickBattleEvent(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<InstanceEvent>(msg);
    if (e && e->instanceData) onUITenQuickBattle(e->instanceData);
}

void StorylineModule::onUIQuickBattle(const InstanceUiDataPtr& stage) {
    User* u = player();
    if (!stage || !u) return;
    // Uses the price of a single sweep; the multi-sweep has its own figure on the record.
    if (u->energy() < stage->oneQuickNeedEnergy) {
        StorylineFeatureLink::get().offerEnergy(true);
        return;
    }
    _instanceId = stage->id;
    _currInstUIIdx = stage->index;
    mopUp(_currChapterId.value_or(""), stage->id, 1);
}

void StorylineModule::onUITenQuickBattle(const InstanceUiDataPtr& stage) {
    User* u = player();
    if (!stage || !u) return;
    // This price and the count sent below both come from multiSweepTimes with the record's
    // challengeTimes, so the energy tested covers the sweeps asked for.
    if (u->energy() < stage->tenQuickNeedEnergy) {
        StorylineFeatureLink::get().offerEnergy(true);
        return;
    }
    _currInstUIIdx = stage->index;
    _instanceId = stage->id;
    mopUp(_currChapterId.value_or(""), stage->id, multiSweepTimes(stage->type, stage->challengeTimes));
}

// Sends the sweep request for a tap or for the guide. A guided call names its stage directly, so
// the chapter, the stage list and the selection are set up here, in that order, because each step
// reads the one before.
void StorylineModule::mopUp(const std::string& chapterId, const std::string& stageId, int32_t times, bool guided) {
    auto req = std::make_shared<CStorylineMopup>();
    req->chapterId = chapterId;
    req->instId = stageId;
    req->times = times;
    NetMessageHelper::sendMsg(req, {SStorylineMopup::MSG_NUM});
    if (guided) {
        _currChapterId = chapterId;
        if (auto c = StorylineContainer::instance()->readChapterData(chapterId)) _currChapterIdx = c->idx;
        initInstUIData();
        currInstUIIdx(stageId);
    }
    // Written in both cases, so a sweep from the list also clears a flag left by a guided one.
    _isGuideFlag = guided;
}

void StorylineModule::onNetMopupResult(const std::shared_ptr<SStorylineMopup>& msg) {
    if (msg->code != SStorylineMopup::CODE_SUCCESS) {
        switch (msg->code) {
            case SStorylineMopup::ERROR_CODE_PASS_SMALL_INSTANCE: showText("STORYLINE_SMALL_INSTANCE_PASSED"); break;
            case SStorylineMopup::ERROR_CODE_NOT_CASH: showText("COMMON_NO_CASH"); break;
            case SStorylineMopup::ERROR_CODE_VIPLEVEL_NOT_ENOUGH: showText("STORYLINE_VIPLEVEL_NOT_ENOUGH"); break;
            case SStorylineMopup::ERROR_CODE_TACTICAL_NOT_FOUND: showText("STORYLINE_TACTICAL_NOT_FOUND"); break;
            case SStorylineMopup::ERROR_CODE_USER_LEVEL_TOO_LOW: showText("STORYLINE_USER_LEVEL_TOO_LOW"); break;
            case SStorylineMopup::ERROR_CODE_QUICK_BATTLE_ITEM_NOT_ENOUGH:
                showText("STORYLINE_QUICK_BATTLE_ITEM_NOT_ENOUGH");
                break;
            case SStorylineMopup::ERROR_CODE_STAR_NOT_ENOUGH: showText("STORYLINE_STAR_TOO_LOW"); break;
            case SStorylineMopup::ERROR_CODE_CHANLLENGE_TIMES_NOT_ENOUGH: showText("STORYLINE_CHANLLENGE_TIMES_RUNOUT"); break;
            case SStorylineMopup::ERROR_CODE_ENERGY_NOT_ENOUGH:
                StorylineFeatureLink::get().offerEnergy(false);
                break;
            case SStorylineMopup::ERROR_CODE_INSTANCE_DATA_NOT_FOUND: showText("STORYLINE_INSTANCE_DATA_NOT_FOUND"); break;
            default: Utility::debug(this, "扫荡，无法识别的网络消息错误码：" + std::to_string(msg->code));
        }
        // A refused sweep returns before anything is booked, so energy, items and progress stay as
        // they were.
        return;
    }
    User* u = player();
    if (!u) return;
    // What is taken off comes from the reply and not from the figures shown before the tap, so the
    // client follows the server's count.
    u->changeEnergy(-int64_t(msg->consumedEnergy));
    if (msg->consumeCash > 0) u->changeCash(-int64_t(msg->consumeCash), std::string(MOPUP_REASON));
    if (msg->consumedItemAmount > 0 && !msg->consumedItemId.empty())
        u->readMaterials(601).addMaterial(msg->consumedItemId, -msg->consumedItemAmount);
    auto s = StorylineContainer::instance()->readInstanceData(msg->chapterId, msg->instId);
    // One call per sweep done, just as a won fight makes one: a mopUpTimes of 10 counts ten
    // passes.
    for (int32_t i = 0; i < msg->mopUpTimes; ++i)
        StorylineFeatureLink::get().passInstance(s && s->type == InstanceData::INSTANCE_TYPE_ELITE);
    // A sweep changes the day's count only; stars and best values are earned in fights.
    auto p = progressOrNew(*u, msg->chapterId, msg->instId, true, false);
    p->dailyTimes = msg->dailyTimes;
    const auto ids = formationHeroIds(*u);
    if (msg->rewardList)
        for (const auto& sweep : *msg->rewardList) {
            if (!sweep) continue;
            if (sweep->instRewards) u->addRewardList(&*sweep->instRewards, std::string(MOPUP_REASON), &ids);
            if (sweep->bonusRewards) u->addRewardList(&*sweep->bonusRewards, std::string(MOPUP_REASON), &ids);
        }
    if (!_isGuideFlag) {
        // The record at the current position is taken to be the swept stage, as the tap that
        // started the sweep selected it.
        if (auto r = currInstUIData(); r && s) refreshInstanceRecord(*r, *s, *p, *u);
        if (auto* panelPtr = panel()) {
            panelPtr->quickBattleItemNum(readQuickBattleItemAmount(s.get()));
            if (_chapterUIList) {
                auto table = StorylineContainer::instance();
                // The rewards booked above may have raised the player's level, which can open
                // further chapters, so each card's lock is worked out again.
                for (const auto& card : *_chapterUIList) {
                    auto c = table->readChapterData(card->id);
                    if (!c) continue;
                    card->isOpen = checkUnlockChapter(*table, *u, *c, _currTypeElite);
                    panelPtr->refreshChapterData(card);
                }
            }
        }
    } else {
        // A guided sweep has no campaign screen to refresh; the guide updates itself by its
        // current type.
        StorylineFeatureLink::get().refreshGuide(InstanceGuideModule::instance()->guideType);
    }
    showMopupPanel(*msg);
}

std::vector<SweepUiDataPtr> StorylineModule::sweepRecords(const SStorylineMopup& msg) {
    std::vector<SweepUiDataPtr> rows;
    if (!msg.rewardList || msg.rewardList->empty()) {
        // A reply without per-fight records still shows one row, numbered 0, so the sweep is seen to be done.
        auto row = std::make_shared<SweepUiData>();
        // The row id joins chapter, stage and number, as in "c1|s3|2" for the second sweep of
        // stage s3.
        row->id = msg.chapterId + "|" + msg.instId + "|0";
        row->index = 0;
        rows.push_back(row);
        return rows;
    }
    int32_t n = 0;
    for (const auto& sweep : *msg.rewardList) {
        // Raised before the entry is looked at, so a null entry still gets its numbered row and
        // the rows keep in step with the sweeps.
        ++n;
        auto row = std::make_shared<SweepUiData>();
        row->id = msg.chapterId + "|" + msg.instId + "|" + std::to_string(n);
        row->index = n;
        if (sweep && sweep->instRewards) {
            // Exp is summed from the records themselves: merged view records carry no type of their own to
            // sort by here, and hero exp is not shown.
            for (const auto& r : *sweep->instRewards)
                if (r && r->type == 1) row->playerExp += static_cast<int64_t>(r->amount);
            std::vector<DRewardInfoPtr> shown;
            for (const auto& r : *sweep->instRewards)
                if (r && r->type != 1 && r->type != 2) shown.push_back(r);
            // Merged within one sweep, so equal items from two sweeps stay in their own rows.
            for (const auto& ui : GameUtil::mergeRewards(shown)) {
                auto line = std::make_shared<SweepRewardUiData>();
                line->bonusData = ui;
                row->bonusAry.push_back(line);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

void StorylineModule::showMopupPanel(const SStorylineMopup& msg) {
    const auto rows = sweepRecords(msg);
    std::optional<std::vector<RewardUiDataPtr>> extra;
    std::vector<DRewardInfoPtr> bonus;
    // Tells a bonus list that is present but empty from none at all: the first gives the screen an
    // empty list, the second leaves extra unset.
    bool anyBonus = false;
    if (msg.rewardList)
        for (const auto& sweep : *msg.rewardList)
            if (sweep && sweep->bonusRewards) {
                anyBonus = true;
                for (const auto& r : *sweep->bonusRewards)
                    if (r) bonus.push_back(r);
            }
    if (anyBonus) extra = GameUtil::mergeRewards(bonus);
    // Shown first, then fetched and filled through its interface.
    UIMain::instance()->showPanel(IPanelSweep::ID, true);
    auto sweepPanel = UIMain::instance()->getPanel(IPanelSweep::ID);
    if (auto* screen = dynamic_cast<IPanelSweep*>(sweepPanel.get())) {
        screen->showSweepBonusList(rows, extra);
        screen->registerBackCallback([this] { cbMopupReturn(); });
    } else {
        Utility::error(this, "showMopupPanel: no sweep screen");
        // No screen means no back button to wait for, so the return runs at once and the guide or
        // the list carries on.
        cbMopupReturn();
    }
}

void StorylineModule::cbMopupReturn() {
    if (_isGuideFlag) {
        // Cleared before the guide takes over, so the next sweep or fight starts unguided unless
        // it says otherwise.
        _isGuideFlag = false;
        StorylineFeatureLink::get().onGuideReturn();
        return;
    }
    UIMain::instance()->returnPanel(PANEL_ID);
    // Follows the return so that the stage info appears on the list screen, with the swept
    // record's new values.
    showCurrentInstanceInfo();
}

void StorylineModule::showCurrentInstanceInfo() {
    auto r = currInstUIData();
    auto* p = panel();
    if (!r || !p) return;
    p->showInstanceInfo(r);
    auto s = _currChapterId ? StorylineContainer::instance()->readInstanceData(*_currChapterId, r->id) : nullptr;
    // Counted again from the player's materials, since a sweep may have used some.
    p->quickBattleItemNum(readQuickBattleItemAmount(s.get()));
}

// --- elite resets

int32_t StorylineModule::resetPrice(int32_t resetTimes) {
    auto vip = VipContainer::instance()->readVipData();
    // The list is indexed by the resets already bought. With prices 50, 100 and 200, the first
    // reset costs 50, one bought before gives 100, and three bought before lies past the end and
    // gives 0.
    if (!vip || !vip->resetEliteCashList || resetTimes < 0 ||
        static_cast<size_t>(resetTimes) >= vip->resetEliteCashList->size())
        return 0;
    return (*vip->resetEliteCashList)[static_cast<size_t>(resetTimes)];
}

void StorylineModule::onUIResetHeroTimesEvent(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<InstanceEvent>(msg);
    if (e && e->instanceData) onUIResetHeroTimes(e->instanceData);
}

void StorylineModule::onUIResetHeroTimes(const InstanceUiDataPtr& stage) {
    if (!stage) return;
    _currInstUIIdx = stage->index;
    reSetHeroTimes(_currChapterId.value_or(""), stage->id, false);
}

// Asks the player to confirm the price of a reset. The confirm callback takes no ids, so chapter,
// stage, guide flag and price are put into members first, and resetConfirm reads them from there.
void StorylineModule::reSetHeroTimes(const std::string& chapterId, const std::string& stageId, bool guided) {
    User* u = player();
    if (!u) return;
    _currChapterId = chapterId;
    if (auto c = StorylineContainer::instance()->readChapterData(chapterId)) _currChapterIdx = c->idx;
    _instanceId = stageId;
    _isGuideFlag = guided;
    auto p = u->readStorylineData(chapterId, stageId);
    // The VIP allowance, not the price list, limits the resets: past the list's end the price is 0 and the
    // server's reply says what was charged.
    const int32_t price = resetPrice(p ? p->resetTimes : 0);
    _consumeReset = price;
    // Made just to show the price in the dialog; what is really taken off is the reply's useCash.
    auto cost = std::make_shared<RewardData>();
    cost->type = 200;
    cost->amountMin = cost->amountMax = price;
    std::vector<RewardUiDataPtr> costs;
    if (auto ui = cost->readUiData()) costs.push_back(ui);
    ConfirmModule::instance()->showConsumeConfirm(
        RESET_CONFIRM_TITLE, nullptr, costs, ConfirmModule::ConfirmFn([this](const amf::Value&) { resetConfirm(); }),
        ConfirmModule::ConfirmFn([](const amf::Value&) {}));
}

void StorylineModule::resetConfirm() {
    User* u = player();
    if (!u) return;
    // Compared on confirming and not on opening, since the cash may have changed while the dialog
    // was up.
    if (u->cash() < _consumeReset) {
        showText("COMMON_NO_CASH");
        return;
    }
    auto req = std::make_shared<CStorylineHeroResetRequest>();
    req->chapterId = _currChapterId.value_or("");
    req->instanceId = _instanceId.value_or("");
    NetMessageHelper::sendMsg(req, {SStorylineHeroReset::MSG_NUM});
}

void StorylineModule::onNetHeroReset(const std::shared_ptr<SStorylineHeroReset>& msg) {
    switch (msg->code) {
        // Success is 0 in this reply, unlike the fight and sweep replies; any other code returns
        // without touching the record.
        case SStorylineHeroReset::SUCCESS: break;
        case SStorylineHeroReset::CHALLENGE_NO_ZERO: showText("STORYLINE_CHALLENGE_NO_ZERO"); return;
        case SStorylineHeroReset::RESET_TIMES_MAX: showText("STORYLINE_RESET_TIMES_MAX"); return;
        case SStorylineHeroReset::NO_CASH: showText("COMMON_NO_CASH"); return;
        default: return;
    }
    User* u = player();
    if (!u) return;
    if (msg->useCash > 0) u->changeCash(-int64_t(msg->useCash), std::string(ELITE_RESET_REASON));
    auto p = progressOrNew(*u, msg->chapterId, msg->instanceId, true, false);
    // Follows the server's reset: the day starts again at 0 used, and the raised count picks the
    // next price and uses up one of the VIP resets.
    p->dailyTimes = 0;
    p->resetTimes += 1;
    if (_isGuideFlag) {
        StorylineFeatureLink::get().refreshGuide(InstanceGuideModule::instance()->guideType);
        // Stops here because the campaign screen need not be open during a guided reset.
        return;
    }
    // Must come before the next call, which hands the screen the same record that this one brings
    // up to date.
    refreshInstancePanel();
    showCurrentInstanceInfo();
}

// --- star rewards

void StorylineModule::onUIClaimStarRewardsEvent(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<InstanceStarBonusEvent>(msg);
    if (e && e->starBonus) onUIClaimStarRewards(e->starBonus);
}

void StorylineModule::onUIClaimStarRewards(const InstanceStarBonusUiDataPtr& bonus) {
    if (!bonus) return;
    // Kept because the reply gives just a chapter and a star count, while the screen needs the
    // very record it was shown to be refreshed.
    _claimingStarBonus = bonus;
    auto req = std::make_shared<CStorylineClaimStarRewards>();
    req->chapterId = _currChapterId.value_or("");
    req->star = bonus->star;
    NetMessageHelper::sendMsg(req, {SStorylineClaimStarRewards::MSG_NUM});
}

void StorylineModule::onNetClaimStarRewards(const std::shared_ptr<SStorylineClaimStarRewards>& msg) {
    switch (msg->code) {
        case SStorylineClaimStarRewards::CODE_SUCCESS: break;
        case SStorylineClaimStarRewards::CODE_ERROR_REWARDS_NOT_FOUND:
        // A missing chapter and a missing reward get the same message, as the player can do
        // nothing about either.
        case SStorylineClaimStarRewards::CODE_ERROR_CHAPTER_DATA_NOT_FOUND: showText("STORYLINE_STAR_REWARDS_NOT_FOUND"); return;
        case SStorylineClaimStarRewards::CODE_ERROR_ALREADY_CLAIMED: showText("STORYLINE_STAR_REWARDS_ALREADY_CLAIMED"); return;
        case SStorylineClaimStarRewards::CODE_ERROR_STAR_NOT_ENOUGH: showText("STORYLINE_STAR_NOT_ENOUGH_FOR_REWARDS"); return;
        default: Utility::debug(this, "领取章节奖励，无法识别的错误码：" + std::to_string(msg->code)); return;
    }
    User* u = player();
    if (!u) return;
    if (msg->rewardList) u->addRewardList(&*msg->rewardList, std::string(REWARD_REASON));
    // Booked before the tip is worked out below; in the other order the reward just claimed would
    // still count as open and keep the tip lit.
    u->addStorylineClaimedStar(msg->chapterId, msg->star);
    auto& root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(GameUtil::createRewardUiDataArrayForDRewardInfo(msg->rewardList.value_or(std::vector<DRewardInfoPtr>{})));
    auto* p = panel();
    // Dropped after use, so a later reply can't mark this record again.
    if (_claimingStarBonus) {
        _claimingStarBonus->state = InstanceStarBonusUiData::INSTANCE_STAR_BONUS_ALREADY_RECEIVE;
        if (p) p->refreshStarBonus(_claimingStarBonus);
        _claimingStarBonus.reset();
    }
    // The card is found through the current chapter's position, and the check covers a list that
    // isn't built or no selection.
    if (_chapterUIList && _currChapterIdx >= 1 && static_cast<size_t>(_currChapterIdx) <= _chapterUIList->size()) {
        auto card = (*_chapterUIList)[static_cast<size_t>(_currChapterIdx - 1)];
        auto chapter = StorylineContainer::instance()->readChapterData(card->id);
        card->curStar = u->readChapterStar(card->id);
        // Cleared and then set again if another reward is open. With 20 stars and rewards at 10,
        // 20 and 30, claiming 10 leaves the tip on for 20; claiming 20 as well turns it off, since
        // 30 isn't reached.
        card->isShowTips = false;
        if (chapter && chapter->rewardList)
            for (const auto& r : *chapter->rewardList)
                if (r && r->hasRewards() && r->star <= card->curStar && !u->isStorylineStarClaimed(card->id, r->star)) {
                    card->isShowTips = true;
                    break;
                }
        if (p) p->refreshChapterData(card);
    }
}

}  // namespace vt
