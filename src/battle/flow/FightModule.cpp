/*
 * Carries one battle from entry to result, standing between the stage, the HUD, the server and the
 * callers' callbacks. Entering a fight stores its data and raises the loading screen; a few frames
 * after that has shown, the stage and its view are built and wired back to this module. When the
 * fight ends the result goes out for checking, and the exit waits for both the units' closing
 * animation and the win or lose call. Most settings live until resetParams, while the stage itself
 * may outlast them for the result screen.
 */
#include "battle/flow/FightModule.h"

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/loading/PanelProgressLoading.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/main/GameMain.h"
#include "app/main/IPlatformManager.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStageSwitcher.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoReviveAllies.h"
#include "battle/flow/stage/Monster.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/UnitHero.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/BaseState.h"
#include "battle/view/info/FightInfoUiData.h"
#include "battle/view/panel/BattleChat.h"
#include "battle/view/panel/BattleHeroEvent.h"
#include "battle/view/result/FightResultUiData.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "display/panel/GpuDisplayBase.h"
#include "model/tables/SkillContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Allocator.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/IntCut.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

namespace {

// The loading screen's panel (made on first use): the UI root keeps it in its cache and hangs it on the
// progress layer while it shows.
PanelProgressLoading* progressPanel() {
    if (!UIMain::exists()) return nullptr;
    return dynamic_cast<PanelProgressLoading*>(
        UIMain::instance()->createPanel(UiConstant::PANEL_PROGRESS_LOADING, false).get());
}

// The literal stands in when there is no instance data, so analytics calls still get a name.
std::string levelName(const BaseInstanceDataPtr& d) { return d ? d->id : std::string("instanceId"); }

void hideGameBar(bool hide) {
    if (auto pm = GameMain::instance().platformManager()) {
        if (hide) pm->hideGameBar();
        else pm->showGameBar();
    }
}
}  // namespace

FightModule::Sender& FightModule::sender() {
    // One set of functions for the process, returned by reference so that it can be replaced. The
    // first sends without expecting an answer, the second names the message numbers that answer
    // it. Callers test a function for being set before using it.
    static Sender s{[](const NetMessagePtr& m) { GameMain::instance().link().sendMsg(m); },
                    [](const NetMessagePtr& m, const std::vector<int32_t>& expected) {
                        NetMessageHelper::sendMsg(m, expected);
                    }};
    return s;
}

// By default no dialog appears and neither callback runs. onUIQuitFight has already frozen the
// stage at this point; the first callback ends the battle and the second thaws it.
void FightFeatureLink::showForceQuitConfirm(const std::string&, const std::string&, const std::string&,
                                            const std::string&, std::function<void()>, std::function<void()>) {}

BattleStagePtr FightFeatureLink::buildStage(FightModule& fight) {
    return BattleStage::create(fight.allies(), fight.instData(), nullptr, fight.enemies, !fight.bFirstGuideFight);
}

void FightModule::initNetwork() {
    registerFightMessageClasses();
    addGameNetCallback<SFightServerAuth>(&FightModule::onNetServerAuth);
}

void FightModule::initUICallback() {
    bindGameUI(EVENT_AUTO, MessageFn([this](const MessagePtr&) { changeAutoFight(!autoFight()); }));
    bindGameUI(EVENT_CLOSE, MessageFn(this, &FightModule::onUIQuitFight));
    bindGameUI(EVENT_LEADER_SKILL, MessageFn(this, &FightModule::onUILeaderSkill));
    bindGameUI(EVENT_CHANGE_HERO, MessageFn(this, &FightModule::onUIChangeLeader));
    bindGameUI(EVENT_SELECT_HERO, MessageFn(this, &FightModule::onUISelectHero));
    bindGameUI(EVENT_STATISTICS, MessageFn(this, &FightModule::onUIStatistics));
    bindGameUI(EVENT_CHAT_TEXT, MessageFn(this, &FightModule::onUISendChatText));
    bindGameUI(EVENT_CHAT_EMOJI, MessageFn(this, &FightModule::onUISendChatEmoji));
    // The three result screens close through the same handler, which releases the stage kept for
    // them.
    bindGameUI(EVENT_RESULT_HIDE, MessageFn(this, &FightModule::onUIFightResultHide));
    bindGameUI(EVENT_FOREST_RESULT_HIDE, MessageFn(this, &FightModule::onUIFightResultHide));
    bindGameUI(EVENT_ARENA_RESULT_HIDE, MessageFn(this, &FightModule::onUIFightResultHide));
}

IPanelBattle* FightModule::hud() const {
    if (!UIMain::exists()) return nullptr;
    // Made on first use: the HUD keeps what it is given until its art is in, so nothing the battle hands it
    // before it is first shown (the hero cards of the first battle of a run) is lost.
    auto& ui = UIMain::instance();
    // Null when the HUD is neither cached nor known as a panel class, so callers test the result
    // before they use it.
    if (!ui->cachedPanel(PANEL_BATTLE) && !ui->hasPanelClass(PANEL_BATTLE)) return nullptr;
    return dynamic_cast<IPanelBattle*>(ui->getPanel(PANEL_BATTLE).get());
}

// Leaves the stage, the view, the guid, the collected statistics and the result message flags
// alone. exitFight relies on that: the result screen can still open the statistics after this has
// run.
void FightModule::resetParams() {
    allies_.clear();
    enemies.reset();
    instData_.reset();
    currTcId_.clear();
    mapRewards_.reset();
    mapInitHp.reset();
    hpFactor = 1;
    mapMonsterPoints.reset();
    isTeamFight_ = false;
    doStatistics = true;
    currRageSetting = 0;
    currEnemyRageSetting = 0;
    pointTitle.clear();
    pointMax_ = 0;
    pointShowed_ = false;
    bossBars_.clear();
    uiTimerPaused_ = false;
    cbFightFinished_ = nullptr;
    cbTeamFinished_ = nullptr;
    teamRelay_ = nullptr;
    cbFightStarted_ = nullptr;
    cbWinLose_ = nullptr;
    cbArtifactBattleLose_ = nullptr;
    bFightFinished_ = false;
    bUnitAniFinished_ = false;
    bWinLoseCalled_ = false;
    bWin_ = false;
    bFirstGuideFight = false;
}

// Also clears what resetParams leaves standing between battles, including a build that is still
// waiting for its delay.
void FightModule::resetForTests() {
    resetParams();
    disposeStage();
    currGuid_.clear();
    bSendAuthMsg_ = true;
    bAuthMsgSent_ = false;
    buildDelay_.reset();
}

// --- entry

void FightModule::enterInstFight(const std::string& guid, const std::string& tcId, BaseInstanceDataPtr instData,
                                 std::optional<std::map<std::string, amf::Value>> rewards, FinishedFn cbFightFinished,
                                 std::optional<std::vector<HeroPtr>> allies) {
    // Wipes callbacks and settings such as hpFactor and the rage values, so a caller sets those
    // after entering the fight and before delayInitBattleStage reads them.
    resetParams();
    // A result still waiting for its check belongs to the battle before: a re-login must not send it again.
    bAuthMsgSent_ = false;
    // The result screen shows the player's money and experience as they were before this fight.
    FightResultUiData::noteBattleStart();
    if (UIMain::exists()) {
        UIMain::instance()->showLoading();
        randomLoadingBg();
        // The fields below are still unfilled here. That is fine because the callback merely
        // schedules the build some frames later, and delayInitBattleStage is what reads them.
        UIMain::instance()->showProgressLoading(Fn<void()>(this, &FightModule::onUILoadingShowed));
    }
    hideGameBar(true);
    // Passing a list, even an empty one, makes this a team fight. Without one the allies come from
    // the user's formation tcId, with empty slots left out.
    if (allies) {
        allies_ = *allies;
        isTeamFight_ = true;
    } else if (const auto& user = UserManager::instance().user) {
        if (auto tc = user->readTacticalData(tcId))
            for (const auto& h : tc->heroSlots)
                if (h) allies_.push_back(h);
    }
    currGuid_ = guid;
    // resetParams keeps the statistics for the result screen, so they are dropped here, where a
    // new battle begins.
    uiStatisticsArr_.clear();
    statisticsBuilt_ = false;
    cbFightFinished_ = std::move(cbFightFinished);
    instData_ = std::move(instData);
    currTcId_ = tcId;
    mapRewards_ = std::move(rewards);
    bSendAuthMsg_ = true;
    if (auto* h = hud()) {
        h->autoBtnVisible(false);
        // Without a value from the link the close button stays as it was.
        if (auto open = FightFeatureLink::get().battleCloseBtnOpen()) h->closeBtnVisible(*open);
    }
    AnalyticsMangerShell::startLevel(levelName(instData_));
}

void FightModule::randomLoadingBg() {
    const std::string folder = std::string(LOADING_BG_FOLDER) + Constant::CLIENT_CURRENT_LANGUAGE;
    // A stored picture replaces the installed one of its name: each name counts once.
    std::set<std::string> names;
    for (auto root : {runtime::Root::Install, runtime::Root::Storage})
        for (const auto& e : runtime::Files::list(root, folder))
            if (!e.isDirectory) names.insert(e.name);
    // With no picture for the current language the panel keeps the background it has.
    if (names.empty()) return;
    auto* panel = progressPanel();
    if (!panel) return;
    std::vector<std::string> list(names.begin(), names.end());
    // Four names give an index from 0 to 3.
    panel->bg(list[static_cast<size_t>(Utility::randomInt(0, static_cast<int32_t>(list.size()) - 1))]);
}

void FightModule::enterGuideFight(FinishedFn cbFightFinished) {
    resetParams();
    hideGameBar(true);
    if (UIMain::exists()) {
        if (auto* p = progressPanel()) p->bg(GUIDE_LOADING_BG);
        UIMain::instance()->showProgressLoading(Fn<void()>(this, &FightModule::onUILoadingShowed));
    }
    auto guide = FightFeatureLink::get().guideFight();
    BaseInstanceDataPtr inst = guide ? guide->instData : nullptr;
    // The guide fight's instance is marked as not belonging to the story line before the stage is
    // built from it.
    if (inst) inst->bStoryline = false;
    const auto& user = UserManager::instance().user;
    UserTacticalDataPtr tc = user ? user->readTacticalData(TACTICAL_SLOTS_GUIDE) : nullptr;
    // showPanel builds the hero cards from the formation named by currTcId_, so the guide's
    // monsters need one to stand in. exitFight removes it again.
    if (user && !tc) {
        tc = std::make_shared<UserTacticalData>();
        user->setTacticalData(TACTICAL_SLOTS_GUIDE, tc);
    }
    if (guide && inst) {
        for (size_t i = 0; i < guide->allyMonsterIdList.size(); ++i) {
            const std::string& id = guide->allyMonsterIdList[i];
            MonsterDataPtr data = inst->readMonsterData(id);
            // An unknown id costs the fight that one ally; the others are still created.
            if (!data) {
                Utility::debug(this, "找不到怪物数据：" + id);
                continue;
            }
            MonsterPtr m = data->createMonster();
            // An ally without a configured place takes its position in the list: the third one
            // gets 2.
            m->battleIdx = i < guide->allyBattleIdxs.size() ? guide->allyBattleIdxs[i] : static_cast<int32_t>(i);
            m->isGuideFightNpc = true;
            allies_.push_back(m);
            // A slot outside the formation's six is left out of it; the battle still takes the unit.
            if (tc && m->battleIdx >= 0 && m->battleIdx < UserTacticalData::MAX_NUM_HERO_SLOTS) {
                // The list grows just as far as needed: place 4 in an empty formation makes it
                // five long, with the slots before it null.
                if (tc->heroSlots.size() <= static_cast<size_t>(m->battleIdx))
                    tc->heroSlots.resize(static_cast<size_t>(m->battleIdx) + 1);
                tc->heroSlots[static_cast<size_t>(m->battleIdx)] = m;
            }
        }
    }
    cbFightFinished_ = std::move(cbFightFinished);
    instData_ = inst;
    currTcId_ = TACTICAL_SLOTS_GUIDE;
    bFirstGuideFight = true;
    uiStatisticsArr_.clear();
    statisticsBuilt_ = false;
    if (auto* h = hud()) {
        h->autoBtnVisible(false);
        h->closeBtnVisible(false);
    }
    AnalyticsMangerShell::startLevel(levelName(instData_));
}

// pointTitle has to be set before this, because the title is handed to the HUD here. Marking the
// condition as shown makes uiRefreshPoint update the percentage from now on instead of showing it
// anew.
void FightModule::pointMax(int32_t max) {
    pointMax_ = max;
    pointShowed_ = true;
    if (auto* h = hud()) h->showPointCondition(pointTitle, 0);
}

void FightModule::uiShowCloseBtn(bool v) {
    if (auto* h = hud()) h->closeBtnVisible(v);
}

void FightModule::uiShowChat(bool v) {
    if (auto* h = hud()) h->chatVisible(v);
}

// --- the build

FightModule::~FightModule() {
    // Let go in the middle of a battle (the program closing), the module takes its stage and view along: the
    // view installed for the battle would otherwise go with the process's statics, after the singletons its
    // disposal reaches.
    disposeStage();
}

// Can be called repeatedly and with nothing built: the parts are tested before disposal and
// emptied afterwards.
void FightModule::disposeStage() {
    // The units go before the view: their figures hold the art the view releases.
    if (battleStg) battleStg->dispose();
    battleStg.reset();
    if (stageView_) {
        stageView_->dispose();
        // Another module's view, installed since (a module retired at a logout), stays.
        if (IStageView::installed() && &IStageView::get() == stageView_.get()) IStageView::install(nullptr);
        stageView_.reset();
    }
}

void FightModule::onUILoadingShowed() {
    // The previous battle is kept until the loading screen covers it and is dropped here, before
    // the new build is scheduled.
    disposeStage();
    if (UIMain::exists()) {
        UIMain::instance()->hideAllPanel();
        UIMain::instance()->hideLoading();
    }
    FightFeatureLink::get().hideHomeBackground();
    if (auto* p = progressPanel()) p->progress(true);
    // The handle is kept in the module, so the pending build belongs to it and resetForTests can
    // drop it.
    buildDelay_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &FightModule::delayInitBattleStage),
                                                                 STAGE_BUILD_DELAY_FRAMES);
}

void FightModule::delayInitBattleStage() {
    buildDelay_.release();
    // The loading starts within the build, so the presentation is in place before it.
    auto& link = FightFeatureLink::get();
    // If the link makes no view, whichever one is installed stays in use.
    if (auto view = link.makeStageView()) {
        stageView_ = std::move(view);
        IStageView::install(stageView_);
    }
    battleStg = link.buildStage(*this);
    if (!battleStg) return;
    if (stageView_) stageView_->attachStage(battleStg);
    // Loading calls back on later frames at the earliest, so every setting is in place before it is read.
    battleStg->controller(this);
    battleStg->cbStageProgress([](double fraction) {
        if (auto* p = progressPanel()) p->progressPct(fraction);
    });
    battleStg->cbFightStarted([this] { onFightStarted(); });
    // The end of a fight arrives as two separate events, units' animation done and fight finished,
    // and they are handled independently: the first is one condition for leaving, the second sends
    // the result.
    battleStg->cbUnitsAniFinished([this] { onUnitsAniFinished(); });
    battleStg->cbFightFinished([this] { onFightFinished(); });
    battleStg->mapInitHp = mapInitHp;
    battleStg->hpFactor(hpFactor);
    battleStg->setTeamFight(isTeamFight_);
    if (isTeamFight_) battleStg->teamRelay(teamRelay_);
    battleStg->doStatistics = doStatistics;
    // A stage built with its own instance data keeps it; this fills the gap otherwise.
    if (!battleStg->instData()) battleStg->instData(instData_);
    if (BattleArena* arena = battleStg->arena()) {
        if (mapRewards_) arena->mapRewards(*mapRewards_);
        arena->mapMonsterPoints(mapMonsterPoints);
    }
    if (BattleStageSwitcher* sw = battleStg->switcher()) {
        sw->showPanel = [this](bool needInit) { showPanel(needInit); };
        sw->artifactLose = [this] { callArifactBattleCbOnLose(); };
        // Setting stageReady is what makes the switcher hold the first block under the loading
        // screen. Without a relay it stays unset, and the fight starts as soon as that screen has
        // gone. The relay is tested again inside because resetParams may have cleared it.
        if (isTeamFight_ && teamRelay_)
            sw->stageReady = [this] {
                if (teamRelay_) teamRelay_->sendStageReadyMsg();
            };
    }
    // The second argument picks the side: true for the allies, false for the enemies.
    battleStg->changeRage(currRageSetting, true);
    battleStg->changeRage(currEnemyRageSetting, false);
}

// Cards, title and timer are set up on the first showing alone; later calls just bring the panel
// back with what it holds.
void FightModule::showPanel(bool needInit) {
    if (needInit) {
        std::vector<BattleHeroUiData> cards;
        std::string selected;
        const auto& user = UserManager::instance().user;
        UserTacticalDataPtr tc = user ? user->readTacticalData(currTcId_) : nullptr;
        auto slot = [&](size_t i) -> HeroPtr { return tc && i < tc->heroSlots.size() ? tc->heroSlots[i] : nullptr; };
        // A leader skill's cost in whole beans of the HUD's gauge.
        const int32_t perBean = battleStg ? battleStg->maxFury() : BattleStage::MAX_FURY;
        // Gives -1 when there is no hero, no leader skill or no data for it. Otherwise the
        // division drops the rest: a cost of 250 at 100 per bean shows 2.
        auto beans = [perBean](const HeroPtr& h) -> int32_t {
            if (!h || !h->leaderSkill) return -1;
            SkillDataPtr d = SkillContainer::instance()->readSkillOrBuffData(h->leaderSkill->dataId);
            return d ? d->rageConsumed / perBean : -1;
        };
        // The six slots form three pairs of leader and substitute: 0 and 1, 2 and 3, 4 and 5. A
        // pair without a leader gets no card, even if its substitute is set.
        for (size_t team = 0; team < 3; ++team) {
            HeroPtr lead = slot(2 * team), sub = slot(2 * team + 1);
            if (!lead) continue;
            BattleHeroUiData card;
            card.hero = lead->readUiData();
            card.changeHero = sub ? sub->readUiData() : nullptr;
            card.isCaptain = lead->battleIdx == 2;
            card.heroSkillPower = beans(lead);
            card.changeHeroSkillPower = beans(sub);
            cards.push_back(card);
            // A leader also brings its own rage into the allies' gauge, on top of the setting
            // applied during the build.
            if (battleStg) battleStg->changeRage(runtime::cutToInt32(lead->readAttribute(Constant::PROP_RAGE)), true);
            // True for the middle pair, so the hero in slot 2 is the one selected at the start.
            if (2 * team == 2) selected = lead->id;
        }
        // The first showing is what makes the HUD: it must exist before the cards are handed over, or the
        // battle shows no hero cards and no leader skill.
        if (UIMain::exists()) UIMain::instance()->getPanel(PANEL_BATTLE);
        if (auto* h = hud()) {
            // The cards go in before one of them is selected by id.
            h->initHeros(cards);
            if (!selected.empty()) h->selectHero(selected);
            h->setAuto(false);
            if (instData_ && !instData_->winDescription.empty()) h->showWinDescription(instData_->winDescription);
            // A limit of 0 or more is used as it is; a negative one, or missing instance data,
            // shows 999.
            h->setTimer(instData_ && instData_->timeLimit >= 0 ? instData_->timeLimit : 999);
            if (isTeamFight_) h->closeBtnVisible(false);
        }
    }
    uiShowPanel();
}

void FightModule::callArifactBattleCbOnLose() {
    // Marks the fight as finished without sending a result, which is the state reviveAllies asks
    // for.
    bFightFinished_ = true;
    if (cbArtifactBattleLose_) cbArtifactBattleLose_(currGuid_, battleStg && battleStg->bTimeout);
}

// Works in the window after the fight has finished and before playWinLoseAni is called; outside it
// the call is logged and ignored.
void FightModule::reviveAllies() {
    if (!bFightFinished_) {
        Utility::debug(this, "战斗还未结束，不要试图复活己方战斗单位！");
        return;
    }
    if (bWinLoseCalled_) {
        Utility::debug(this, "已经调用过 playWinLoseAni() 方法了，来不及复活己方单位了！");
        return;
    }
    if (!battleStg) return;
    // The four outcome flags go back together, so the resumed fight can finish and leave a second
    // time. An old bUnitAniFinished_ would let the next win or lose call exit before the units
    // were done.
    bFightFinished_ = bUnitAniFinished_ = bWinLoseCalled_ = bWin_ = false;
    // The revival goes through the stage as a result entry stamped with the current round,
    // followed by a new arena start that names the stop of the last block.
    battleStg->interpretFightResultInfo(std::make_shared<ResultInfoReviveAllies>(battleStg->round()));
    battleStg->sendArenaTimestampMsg(ResultInfoArenaTimestamp::TYPE_ARENA_START, false,
                                     battleStg->lastBlockStopPairId());
}

void FightModule::exitArtifactBattle() {
    if (battleStg) battleStg->finalExit(100);
}

// --- outcome

void FightModule::onFightStarted() {
    if (bFirstGuideFight || !battleStg) return;
    auto msg = std::make_shared<CFightStart>();
    msg->guid = currGuid_;
    msg->clientTimestamp = static_cast<int32_t>(runtime::Clock::processMs());
    for (const auto& info : battleStg->attackerInfos()) msg->addAttackerInfo(info);
    // In a team fight the prepared message goes to the callback instead of the server. Otherwise
    // it is sent here without awaiting an answer, and the callback gets null to show there is
    // nothing left to send.
    if (isTeamFight_) {
        if (cbFightStarted_) cbFightStarted_(msg);
        return;
    }
    if (sender().direct) sender().direct(msg);
    if (cbFightStarted_) cbFightStarted_(nullptr);
}

void FightModule::onFightFinished() {
    bFightFinished_ = true;
    if (auto* h = hud()) h->battleFinished();
    // The guide fight has no server check: its callback gets an empty guid and false at once.
    if (bFirstGuideFight) {
        if (cbFightFinished_) cbFightFinished_("", false);
        return;
    }
    sendServerAuthMsg(instData_ ? instData_->id : std::string());
}

// One half of a meeting of two events. exitFight runs from whichever of this and playWinLoseAni
// comes second.
void FightModule::onUnitsAniFinished() {
    bUnitAniFinished_ = true;
    if (bWinLoseCalled_) exitFight();
}

void FightModule::playWinLoseAni(bool bWin, int32_t) {
    bWin_ = bWin;
    bWinLoseCalled_ = true;
    // Copied first because exitFight resets instData_, and the analytics calls below still need
    // the name.
    const std::string level = levelName(instData_);
    if (bUnitAniFinished_) exitFight();
    if (bWin) AnalyticsMangerShell::finishLevel(level);
    else AnalyticsMangerShell::failLevel(level);
}

void FightModule::exitFight() {
    // The guide fight is torn down here together with its formation. Other battles just hide the
    // scene, since the result screen still reads statistics from the stage; onUIFightResultHide
    // disposes it later.
    if (bFirstGuideFight) {
        disposeStage();
        if (const auto& user = UserManager::instance().user) user->removeTacticalData(TACTICAL_SLOTS_GUIDE);
    } else if (stageView_) {
        stageView_->hideScene();
    }
    if (auto* h = hud()) h->clearPanel();
    // Callback and outcome are copied because resetParams clears both. Calling back after the
    // reset also means that settings the callback makes for a following fight are not wiped.
    WinLoseFn cb = cbWinLose_;
    const bool win = bWin_;
    resetParams();
    if (cb) cb(win);
    hideGameBar(false);
}

void FightModule::onUIFightResultHide(const MessagePtr&) {
    // Without a stage there is nothing to release, so a second hide event has no effect.
    if (!battleStg) return;
    disposeStage();
    if (UIMain::exists()) UIMain::instance()->clearProgressLoading();
    // The battle's art and units are gone: their pages go back, or the next fight's land between them.
    runtime::collectFreedMemory();
    Utility::debug(this, "战斗完毕，战斗资源被析构！！！！");
}

void FightModule::onUIQuitFight(const MessagePtr&) {
    // A finished battle needs no quitting. A paused one is refused as well, so a repeated press
    // does not open a second question while the stage is frozen.
    if (!battleStg || battleStg->bFinished() || battleStg->bPaused()) return;
    battleStg->freeze();
    battleStg->freezeBeforeQuit = true;
    const StringTableManager& texts = StringTableManager::instance();
    FightFeatureLink::get().showForceQuitConfirm(texts.COMMON_BATTLE_FORCE_QUIT_TEXT, texts.COMMON_BATTLE_FORCE_QUIT_TITLE,
                                                 texts.COMMON_BATTLE_FORCE_QUIT_CONFIRM,
                                                 texts.COMMON_BATTLE_FORCE_QUIT_CANCEL, [this] { onUIConfirmForceQuit(); },
                                                 [this] { onUICancelForceQuit(); });
}

// Reverses the freeze and the mark set by onUIQuitFight, so both have to be kept in step.
void FightModule::onUICancelForceQuit() {
    if (!battleStg) return;
    battleStg->defreeze();
    battleStg->freezeBeforeQuit = false;
}

// The result is sent while the stage can still supply its sequence, then the fight is broken off.
// exitFight follows directly, without waiting for the animation or the win or lose call, and
// reports a loss because bWin_ was cleared.
void FightModule::onUIConfirmForceQuit() {
    bWin_ = false;
    if (bSendAuthMsg_ && battleStg) sendServerAuthMsg(instData_ ? instData_->id : std::string(), true);
    if (battleStg) battleStg->forceQuitFight();
    exitFight();
}

// --- the result exchange

void FightModule::sendServerAuthMsg(const std::string& instId, bool forceQuit) {
    // The outcome and the fight sequence are read from the stage, so without one there is nothing
    // to send.
    if (!battleStg) return;
    auto msg = std::make_shared<CFightResult>();
    msg->guid = currGuid_;
    msg->instId = instId;
    msg->forceQuit = forceQuit;
    msg->bWin = battleStg->bWin();
    msg->sequence(battleStg->fightSequence());
    // The message takes one of three ways: through the team callback, directly after a forced
    // quit, or as a request that expects SFightServerAuth. The last one alone leaves bAuthMsgSent_
    // set, which allows a repeat after a reconnect.
    if (isTeamFight_) {
        if (cbTeamFinished_) cbTeamFinished_(msg);
        // The team fight's own finish push carries the check; nothing waits here.
        bAuthMsgSent_ = false;
        return;
    }
    if (forceQuit) {
        if (sender().direct) sender().direct(msg);
        // A forced quit's result is never re-sent: its battle is over whatever the check says.
        bAuthMsgSent_ = false;
        return;
    }
    if (sender().request) sender().request(msg, {SFightServerAuth::MSG_NUM});
    bAuthMsgSent_ = true;
}

// The reply can turn the client's win into a loss but not a loss into a win: a true result needs
// clientWin, the same guid and the success code together. Both checks run, so a reply failing both
// is logged for both.
bool FightModule::verdict(bool clientWin, const std::string& currGuid, const SFightServerAuth& reply) {
    bool win = clientWin;
    if (reply.guid != currGuid) {
        Utility::debugStatic("vt::FightModule", "验证回传消息的guid和本地记录不符，msg.guid: " + reply.guid +
                                                    "，本地记录的guid: " + currGuid);
        win = false;
    }
    if (reply.code != SFightServerAuth::CODE_SUCCESS) {
        handleError(reply.code);
        win = false;
    }
    return win;
}

void FightModule::handleError(int32_t code) {
    switch (code) {
        case SFightServerAuth::CODE_ERROR_AUTH_TASK_NOT_FOUND:
        case SFightServerAuth::CODE_ERROR_INTANCE_DATA_NOT_FOUND:
        case SFightServerAuth::CODE_ERROR_WIN_LOSE_MISMATCH:
            Utility::debugStatic("vt::FightModule", "战斗验证失败！code：" + std::to_string(code));
            break;
        default:
            Utility::debugStatic("vt::FightModule", "无法识别的网络消息错误码：" + std::to_string(code));
    }
}

void FightModule::onNetServerAuth(const std::shared_ptr<SFightServerAuth>& reply) {
    // Cleared before the callback runs, so a reconnect from here on does not send the answered
    // result again.
    bAuthMsgSent_ = false;
    // With the stage already gone the fight counts as lost. The callback then receives the reply's
    // guid, not the local one, even when the two differ.
    const bool win = verdict(battleStg && battleStg->bWin(), currGuid_, *reply);
    if (cbFightFinished_) cbFightFinished_(reply->guid, win);
}

// Sends an unanswered result again after a reconnect. It holds back if the flushed messages
// already contained a result, which would send it twice, and if the instance data has been reset,
// which means the battle has been left.
void FightModule::checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs) {
    if (!bAuthMsgSent_) return;
    if (flushedMsgs && flushedMsgs->count(CFightResult::MSG_NUM)) return;
    if (!instData_) return;
    sendServerAuthMsg(instData_->id);
}

// --- HUD events

void FightModule::castUnitLeaderSkill(const std::string& unitId) {
    if (!battleStg || battleStg->bFinished()) return;
    battleStg->castLeaderSkill(unitId);
    // Announced whether or not the stage took it; the relay keeps only casts of units this client owns.
    if (isTeamFight_ && teamRelay_ && battleStg) teamRelay_->sendSyncChooseSkill(battleStg->round(), unitId);
}

void FightModule::startTeamFight() {
    if (!battleStg || !battleStg->switcher()) return;
    battleStg->switcher()->startTeamFight();
}

void FightModule::removeUnit(const std::string& unitId) {
    BattleArena* arena = battleStg ? battleStg->arena() : nullptr;
    BattleUnitPtr unit = arena ? arena->readUnitPtr(unitId) : nullptr;
    // Units already dead or off the stage are ignored, so a repeated request for one that has left
    // does nothing.
    if (!unit || !unit->unitHero || unit->unitHero->isDead() || !unit->unitHero->onStage) return;
    // Put to idle before it starts leaving, so the state it was in does not carry on during the
    // exit.
    if (unit->aiControl) unit->aiControl->changeState(BaseState::AI_STATE_IDLE);
    // Weak pointers, so a leave in progress keeps neither a disposed stage nor the unit alive. The
    // unit is taken out of the arena when the leave completes, not before.
    std::weak_ptr<BattleStage> stage = battleStg;
    std::weak_ptr<BattleUnit> left = unit;
    unit->leaveStage([stage, left] {
        auto s = stage.lock();
        auto u = left.lock();
        if (s && u && s->arena()) s->arena()->removeUnit(u);
    });
}

void FightModule::onUILeaderSkill(const MessagePtr& event) {
    auto e = std::dynamic_pointer_cast<BattleHeroEvent>(event);
    if (e && e->hero) castUnitLeaderSkill(e->hero->id);
}

void FightModule::onUIChangeLeader(const MessagePtr& event) {
    if (!battleStg) return;
    // The request is refused, and the HUD is told to drop the change it has begun.
    if (!battleStg->isFighting() || battleStg->bPaused()) {
        uiClearChangingLeader();
        return;
    }
    auto e = std::dynamic_pointer_cast<BattleChangeHeroEvent>(event);
    if (!e || !e->hero || !e->hero->hero) return;
    // The card's hero on the field leaves for its partner: after a swap that is the card's substitute.
    std::string id = e->hero->hero->id;
    BattleUnit* u = battleStg->readUnit(id);
    // Take a card with hero A and substitute B. While A is on stage the id is A; after a swap A is
    // off stage, so B is the one asked to change.
    if ((!u || !u->unitHero || !u->unitHero->onStage) && e->hero->changeHero) id = e->hero->changeHero->id;
    battleStg->changeLeader(id);
}

void FightModule::onUISelectHero(const MessagePtr& event) {
    auto e = std::dynamic_pointer_cast<BattleHeroEvent>(event);
    if (battleStg && e && e->hero) battleStg->changeManualLeader(e->hero->id);
}

// --- statistics and chat

void FightModule::onUIStatistics(const MessagePtr&) {
    if (!battleStg || !battleStg->statistics()) {
        Utility::debug(this, "没有战斗统计数据，无法显示面板！！！！");
        return;
    }
    // Built on the first opening and reused until a new battle is entered, so opening the panel
    // again shows the same rows.
    if (!statisticsBuilt_) {
        statisticsBuilt_ = true;
        uiStatisticsArr_.clear();
        int64_t maxDamage = 0, maxHealed = 0;
        for (const auto& [id, row] : *battleStg->statistics()) {
            BattleUnit* u = battleStg->readUnit(id);
            if (!u || !u->unitHero) {
                Utility::debug(this, "有战斗单位：" + id + "的统计数据，但是确找不到对象，可能是析构了？");
                continue;
            }
            // Enemies and ghosts get no row and do not count towards the maxima either.
            if (u->group == BattleUnit::UNIT_GROUP_RIGHT || u->unitHero->isGhost) continue;
            auto info = std::make_shared<FightInfoUiData>();
            info->hero = u->unitHero->readHeroUiData();
            info->curDamage = runtime::cutToInt64(row.damage);
            info->curHealed = runtime::cutToInt64(row.healing);
            maxDamage = std::max(maxDamage, info->curDamage);
            maxHealed = std::max(maxHealed, info->curHealed);
            uiStatisticsArr_.push_back(info);
        }
        // A second pass, because the maxima are known only after the last row. With damages of 300
        // and 120, both rows carry 300 as the maximum.
        for (auto& info : uiStatisticsArr_) {
            info->maxDamage = maxDamage;
            info->maxHealed = maxHealed;
        }
    }
    if (!UIMain::exists()) return;
    // Uses the result panel if it is already cached and does not create it; without one the rows
    // wait for the next opening.
    if (auto* panel = dynamic_cast<PanelFightResult*>(UIMain::instance()->cachedPanel(PanelFightResult::ID).get()))
        panel->showFightInfo(uiStatisticsArr_);
}

void FightModule::uiShowChatMsg(const std::string& text, const std::string& unitId) {
    if (!battleStg || battleStg->bFinished()) return;
    battleStg->showChatDialog(text, unitId);
}

void FightModule::uiShowChatEmoji(const std::string& texture, const std::string& atlas, const std::string& unitId) {
    if (!battleStg || battleStg->bFinished()) return;
    battleStg->showChatEmoji(texture, atlas, unitId);
}

void FightModule::onUISendChatText(const MessagePtr& event) {
    auto e = std::dynamic_pointer_cast<BattleChatEvent>(event);
    if (!e || !battleStg || battleStg->bFinished()) return;
    // Read once, so the local bubble and the relayed message name the same speaker.
    const std::string leader = battleStg->manualLeaderId();
    uiShowChatMsg(e->txt, leader);
    if (isTeamFight_ && teamRelay_) teamRelay_->sendChatMsgText(e->txt, leader);
}

void FightModule::onUISendChatEmoji(const MessagePtr& event) {
    auto e = std::dynamic_pointer_cast<BattleChatEvent>(event);
    if (!e || !battleStg || battleStg->bFinished()) return;
    const std::string leader = battleStg->manualLeaderId();
    uiShowChatEmoji(e->emojiID, e->emojiAtlasName, leader);
    if (isTeamFight_ && teamRelay_) teamRelay_->sendChatMsgEmoji(e->emojiID, e->emojiAtlasName, leader);
}

// --- HUD relays

void FightModule::uiTimerPause() {
    if (uiTimerPaused_) return;
    uiTimerPaused_ = true;
    if (auto* h = hud()) h->pauseTimer();
}

void FightModule::uiTimerResume() {
    if (!uiTimerPaused_) return;
    uiTimerPaused_ = false;
    if (auto* h = hud()) h->resumeTimer();
}

void FightModule::uiChangingLeader(bool changing) {
    if (auto* h = hud()) h->changingLeader(changing);
}

void FightModule::uiClearChangingLeader() {
    if (auto* h = hud()) h->clearMove();
}

void FightModule::uiSelectHero(const std::string& unitId) {
    if (auto* h = hud()) h->selectHero(unitId);
}

void FightModule::uiCanChangeHero(bool can) {
    if (auto* h = hud()) h->canChangeHero(can);
}

void FightModule::uiHidePanel() {
    if (UIMain::exists()) UIMain::instance()->hidePanel();
}

void FightModule::uiShowPanel() {
    if (UIMain::exists()) UIMain::instance()->showPanel(PANEL_BATTLE);
}

void FightModule::uiRefreshRage(double fraction, int32_t beads) {
    if (auto* h = hud()) {
        h->skillNum(beads);
        h->powerPct(fraction);
    }
}

void FightModule::uiRefreshPoint(double points) {
    // A maximum of 0 gives 0 instead of a division by zero. With a maximum of 40, 30 points give
    // 0.75 and 50 are held at 1.
    double pct = pointMax_ == 0 ? 0 : points / pointMax_;
    if (pct > 1) pct = 1;
    auto* h = hud();
    // If pointMax was not called, the first refresh puts up the condition with its title and later
    // ones move the percentage.
    if (!pointShowed_) {
        pointShowed_ = true;
        if (h) h->showPointCondition(pointTitle, pct);
    } else if (h) {
        h->refreshPointPct(pct);
    }
}

void FightModule::uiChangeHero(const std::string& unitId) {
    if (auto* h = hud()) h->changeMainHero(unitId);
}

void FightModule::uiRefreshHp(const std::string& unitId, double ratio, bool boss) {
    if (auto* h = hud()) {
        h->refeshHp(unitId, ratio, boss);
        // A ratio of 0 or below also marks the hero as dead on the HUD, after the bar has been
        // updated.
        if (ratio <= 0) h->dead(unitId);
    }
}

void FightModule::uiRefreshPower(const std::string& unitId, double ratio, bool boss) {
    // Energy is passed on for bosses alone; calls for other units end here.
    if (!boss) return;
    if (auto* h = hud()) h->refeshEnergy(unitId, ratio, boss);
}

void FightModule::uiClearBoss() {
    // Forgetting the ids lets the same unit get a bar again in a later block.
    bossBars_.clear();
    if (auto* h = hud()) h->clearBoss();
}

void FightModule::uiAddBuff(const std::string& unitId, const BattleBuffUiData& buff, bool boss) {
    if (auto* h = hud()) h->addBuff(unitId, buff, boss);
}

void FightModule::uiRemoveBuff(const std::string& unitId, const std::string& buffId, bool boss) {
    if (auto* h = hud()) h->removeBuff(unitId, buffId, boss);
}

void FightModule::uiShowBoss(BattleUnit& unit) {
    if (bossBars_.count(unit.uuid)) {
        Utility::debug(this, "boss：" + unit.uuid + "，出现了两次，不添加boss ui条了");
        return;
    }
    // Noted before the HUD is looked up, so a repeated appearance is recognised even if no bar
    // could be made the first time.
    bossBars_.insert(unit.uuid);
    auto* h = hud();
    if (!h || !unit.unitHero || !unit.unitHero->hero()) return;
    std::shared_ptr<HeroUiData> ui = unit.unitHero->hero()->readUiData();
    if (!ui) return;
    // The bar is filed under the unit's uuid, the same id that bossBars_ keeps, instead of the
    // hero's own.
    ui->id = unit.uuid;
    // Once the bar is there, a change of nothing sends the unit's hp to it.
    std::weak_ptr<BattleUnit> weak = std::static_pointer_cast<BattleUnit>(unit.shared());
    h->addBoss(ui, [weak] {
        if (auto u = weak.lock())
            if (u->unitHero) u->unitHero->changeHp(0);
    });
}

void FightModule::uiPanelAlpha(double alpha) {
    if (!UIMain::exists()) return;
    // Touches a HUD that already exists; unlike hud() it does not make one for the sake of its
    // alpha.
    if (auto panel = UIMain::instance()->cachedPanel(PANEL_BATTLE)) panel->setAlpha(alpha);
}

}  // namespace vt
