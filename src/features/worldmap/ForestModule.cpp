/*
 * Runs the world-map forest: it loads the map screen, draws an area's grid of cells, sends the
 * player's moves to the server and applies the replies to the user's forest data and to the
 * screen. Clicks arrive as panel messages and become requests; the replies update the model first
 * and the drawing is then read back from it. A cell that holds a fight leads through the formation
 * screen, the battle, a settlement request and the result screen, and then back to the area. The
 * current area, cell, entrance and enter type are kept in members between these steps, so a step
 * must set them before a later callback reads them.
 */
#include "features/worldmap/ForestModule.h"
// Modules live until the process ends (BaseModule keeps retired ones), so the callbacks handed to the
// formation, the battle, the dialogs and the result screen hold the module by plain pointer.

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/result/FightResultUiData.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "core/res/ResManager.h"
#include "display/panel/SharedBackground.h"
#include "display/texture/TextureManager.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/IPanelForest.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "frame/MainModule.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

// The UserManager keeps ownership. The pointer is null while there is no user, so the callers test
// it before they use it.
User* player() { return UserManager::instance().user.get(); }
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
void say(const std::string& t) { ConfirmModule::instance()->showPanel(t); }

// Either callback may be empty, in which case that button does no more than the dialog itself. The
// value the dialog passes back is dropped.
void ask(const std::string& t, std::function<void()> ok, std::function<void()> cancel = nullptr) {
    ConfirmModule::instance()->showPanel(
        t, ConfirmModule::ConfirmFn([ok](const amf::Value&) { if (ok) ok(); }),
        ConfirmModule::ConfirmFn([cancel](const amf::Value&) { if (cancel) cancel(); }));
}

// Gives null for a message of another type, which the click handlers treat as nothing to do or
// answer with the current area.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

// Names the error reply beside the expected one, because a refused request is answered by
// SForestCodeResponse instead of its own reply.
void send(const NetMessagePtr& req, int32_t reply) {
    NetMessageHelper::sendMsg(req, {reply, SForestCodeResponse::MSG_NUM});
}

// A user without top-up data is read as VIP level 0. The result may be null, so it is tested
// before a privilege is read from it.
std::shared_ptr<VipPrivilegeData> privilege(const User& u) {
    return VipContainer::instance()->readVipPrivilegeData(u.topUpData ? u.topUpData->vipLevel : 0);
}

// Falls back to 0 while the options row is absent, so the display can still be drawn.
int32_t actionPointMax() {
    auto& o = ForestContainer::instance()->options;
    return o ? o->actionPointMax : 0;
}

// The error replies' texts; none for a code that is only logged.
const char* codeKey(int32_t code) {
    switch (code) {
        case SForestCodeResponse::FAIL: return "FOREST_FAIL";
        case SForestCodeResponse::FAIL_DATA_NOT_EXIST:
        case SForestCodeResponse::FAIL_INSTANCE_NOT_EXIST: return "FOREST_FAIL_DATA_NOT_EXIST";
        case SForestCodeResponse::FAIL_INSTANCE_NOT_FINISH: return "FOREST_FAIL_INSTANCE_NOT_FINISH";
        case SForestCodeResponse::FAIL_ACTION_POINT_NOT_ENOUGH: return "FOREST_FAIL_ACTION_POINT_NOT_ENOUGH";
        case SForestCodeResponse::FAIL_CASH_NOT_ENOUGH: return "FOREST_FAIL_CASH_NOT_ENOUGH";
        case SForestCodeResponse::FAIL_BOSS_NOT_EXIST: return "FOREST_FAIL_BOSS_NOT_EXIST";
        case SForestCodeResponse::FAIL_BOSS_FINISH: return "FOREST_FAIL_BOSS_FINISH";
        case SForestCodeResponse::FAIL_MONEY_NOT_ENOUGH: return "FOREST_FAIL_MONEY_NOT_ENOUGH";
        case SForestCodeResponse::FAIL_CAN_NOT_EXPLORE: return "FOREST_FAIL_CAN_NOT_EXPLORE";
        case SForestCodeResponse::FAIL_BOSS_FIGHT_AMOUNT_FULL: return "FOREST_FAIL_BOSS_FIGHT_AMOUNT_FULL";
        case SForestCodeResponse::FAIL_ACTION_POINT_BUY_COUNT_LIMIT: return "FOREST_FAIL_ACTION_POINT_BUY_COUNT_LIMIT";
        case SForestCodeResponse::FAIL_ACTION_POINT_BUY_LIMIT: return "FOREST_FAIL_ACTION_POINT_BUY_LIMIT";
        case SForestCodeResponse::FAIL_SOCIETY_NOT_EXIST: return "FOREST_FAIL_SOCIETY_NOT_EXIST";
        default: return nullptr;
    }
}

}  // namespace

// ------------------------------------------------------------------------------------------------ registration

void ForestModule::initDesignData() { ForestContainer::registerClassAliases(); }

// SForestCodeResponse has a single handler for the refusals of different requests, and that
// handler goes by the code alone.
void ForestModule::initNetwork() {
    registerForestMessageClasses();
    addGameNetCallback<SForestCodeResponse>(&ForestModule::onForestCodeResponse);
    addGameNetCallback<SForestEnterResponse>(&ForestModule::onForestEnterResponse);
    addGameNetCallback<SForestExploreResponse>(&ForestModule::onForestExploreResponse);
    addGameNetCallback<SForestInstanceRewardResponse>(&ForestModule::onForestInstanceRewardResponse);
    addGameNetCallback<SForestInstanceFightFinish>(&ForestModule::onForestInstanceFightFinish);
    addGameNetCallback<SForestResetResponse>(&ForestModule::onForestResetResponse);
    addGameNetCallback<SForestActionPointBuyResponse>(&ForestModule::onForestActionPointBuyResponse);
    addGameNetCallback<SForestShowAllEventResponse>(&ForestModule::onForestShowAllEventResponse);
    addGameNetCallback<SForestBossRewardResponse>(&ForestModule::onForestBossRewardResponse);
    addGameNetCallback<SForestBossFightFinish>(&ForestModule::onForestBossFightFinish);
    addGameNetCallback<SForestGuildHelpBossResponse>(&ForestModule::onForestGuildHelpBossResponse);
    addGameNetCallback<SForestReciveBossBonusResponse>(&ForestModule::onForestBossBonusRecived);
    addGameNetCallback<SForestRefreshBossResponse>(&ForestModule::onRefreshBossInfo);
    addGameNetCallback<SForestRefreshBossMessage>(&ForestModule::onRefreshBossMessage);
    addGameNetCallback<SForestNewBoss>(&ForestModule::onForestNewBoss);
}

void ForestModule::initUICallback() {
    using P = IPanelForest;
    bindGameUI(P::EVENT_TEXTURE_LOAD_COMPLETE, MessageFn(this, &ForestModule::onForestTextureLoadComplete));
    bindGameUI(P::EVENT_SEARCH_ENTRANCE, MessageFn(this, &ForestModule::onClickForestSearchEntrance));
    bindGameUI(P::EVENT_SEARCH_ITEM, MessageFn(this, &ForestModule::onClickForestSearchItem));
    bindGameUI(P::EVENT_SEARCH_REFRESH_ALL_ITEM, MessageFn(this, &ForestModule::onClickRefreshSearchItem));
    bindGameUI(P::EVENT_SEARCH_VIP_SHOW, MessageFn(this, &ForestModule::onClickSearchShowAllForestType));
    bindGameUI(P::EVENT_BUY_ACTION_POINT, MessageFn(this, &ForestModule::onBuyActionPointClick));
    bindGameUI(P::EVENT_SEARCH_BOSS_FIGHT, MessageFn(this, &ForestModule::onClickSearchBossFight));
    bindGameUI(P::EVENT_SEARCH_BOSS_GUILD_HELP, MessageFn(this, &ForestModule::onClickSearchBossGuildHelp));
    bindGameUI(P::EVENT_BOSS_LIST, MessageFn(this, &ForestModule::onClickBossList));
    bindGameUI(P::EVENT_BOSS_FIGHT_BTN, MessageFn(this, &ForestModule::onClickForestBossFight));
    bindGameUI(P::EVENT_BOSS_BONUS_BTN, MessageFn(this, &ForestModule::onClickForestBossBonusList));
    bindGameUI(P::EVENT_BOSS_RECEIVE_BONUS_BTN, MessageFn(this, &ForestModule::onClickForestReceiveBossBonus));
    bindGameUI(P::EVENT_VIEW_DAMAGE, MessageFn(this, &ForestModule::onClickForestViewDamage));
    bindGameUI(P::EVENT_BOSS_VIEW_DAMAGE, MessageFn(this, &ForestModule::onClickForestBossViewDamage));
}

// The screen as it stands: a reply that arrives after the screen was dropped draws nothing and makes none.
IPanelForest* ForestModule::panel() const {
    auto p = UIMain::instance()->cachedPanel(IPanelForest::ID);
    // The returned pointer does not own the screen: the local shared pointer ends here. Use it at
    // once and do not keep it in a member or a callback.
    return dynamic_cast<IPanelForest*>(p.get());
}

// ------------------------------------------------------------------------------------------------ opening

void ForestModule::showPanel(std::function<void()> fn, int32_t enterType) {
    // Stored before loading starts, because the later steps read it. Type 2 keeps
    // onForestTextureLoadComplete from showing the screen; in showSecondPanel, 2 leads to the boss
    // list, 3 to the boss bonus and other values to the area.
    panelEnterType_ = enterType;
    decodeArtAhead();
    // A caller's fn takes the place of onLoadingForest and does not run in addition to it, so such
    // a caller has to start the loading itself and see that the spinner is hidden.
    UIMain::instance()->showLoading(Fn<void()>([this, fn] {
        if (fn) fn();
        else onLoadingForest();
    }));
}

// The screen's sheet, the first page's sheet and its 1280 x 960 picture are decoded on other threads while the
// spinner fades in, not in the frames that load them one after the other. A folder still loaded is not read.
void ForestModule::decodeArtAhead() {
    auto& res = ResManager::instance();
    auto sheets = [&res](const std::string& folder) {
        if (TextureManager::instance().isLoaded(folder)) return;
        for (const auto& [name, ref] : Utility::readAllSubFiles(folder, true))
            if (!ref.directory && TextureManager::isTextureFile(name)) res.decodeAhead(folder + "/" + name);
    };
    sheets(IPanelForest::FOLDER);
    // Null groups are skipped here just as they are when the pages are built, so the first group
    // that is not null is also the first page.
    for (const auto& g : ForestContainer::instance()->groups) {
        if (!g) continue;
        const std::string art = IPanelForest::artFolderOf(g->resId);
        sheets(art);
        // The picture lies beside the sheet folder, not in it: for an art path "a/b" the folder is
        // "a/b" and the picture "a/b.png".
        res.decodeAhead(art + ".png");
        break;  // the first page only: the others load when they are turned to
    }
}

void ForestModule::onLoadingForest() {
    // Uses getPanel and not panel(), since this step needs a screen to load into and cannot go on
    // without one.
    auto screen = UIMain::instance()->getPanel(IPanelForest::ID);
    auto* p = dynamic_cast<IPanelForest*>(screen.get());
    if (!p) {
        Utility::error(this, "onLoadingForest: no world-map screen");
        // The spinner was put up by showPanel and is normally taken down when the textures are
        // complete. That message will not come on this path, so it is hidden here.
        UIMain::instance()->hideLoading();
        return;
    }
    std::vector<std::string> names;
    for (const auto& g : ForestContainer::instance()->groups)
        if (g) names.push_back(g->resId);
    // The page names must be handed over before the load starts, as loadForestTextures takes no
    // list of its own. The work goes on in onForestTextureLoadComplete when the panel reports that
    // it is done.
    p->initRes(names);
    p->loadForestTextures();
}

void ForestModule::onForestTextureLoadComplete(const MessagePtr&) {
    auto& root = UIMain::instance();
    root->hideLoading();
    // With type 2 the screen is not brought up here, but its pages, entrance view and action
    // points are still filled in below.
    if (panelEnterType_ != 2) root->showPanel(IPanelForest::ID, true, false);
    auto* p = panel();
    User* u = player();
    if (!p || !u) return;
    u->forest->check();
    std::vector<ForestMapUiDataPtr> pages;
    // The user's level goes into each page's data, so the pages reflect the level at the time of
    // loading.
    for (const auto& g : ForestContainer::instance()->groups)
        if (g) pages.push_back(g->readUiData(u->level));
    p->showForestMap(pages);
    showBtnTips();
    p->showSubPanel(IPanelForest::FOREST_PANEL_ENTRANCE);
    refreshActionPoint();
}

// Draws what the model holds and takes no figure from a reply. A handler must therefore store the
// new action points before it calls this, or the old number is drawn again.
void ForestModule::refreshActionPoint() {
    User* u = player();
    if (auto* p = panel(); p && u) p->setActionPoint(u->forest->actionPoint(), actionPointMax());
}

// ------------------------------------------------------------------------------------------------ areas

void ForestModule::onForestEnter(const std::string& forestId) {
    auto req = std::make_shared<CForestEnterRequest>();
    req->forestId = forestId;
    send(req, SForestEnterResponse::MSG_NUM);
}

// Remembers the entrance and sets type 1 so that showSecondPanel can later find its way back to
// this area. Without currentEntranceData_, showEntrancePanel returns without drawing.
void ForestModule::onClickForestSearchEntrance(const MessagePtr& msg) {
    auto e = as<ForestEntranceEvent>(msg);
    if (!e || !e->entranceData) return;
    onForestEnter(e->entranceData->forestId);
    panelEnterType_ = 1;
    currentEntranceData_ = e->entranceData;
}

void ForestModule::onForestEnterResponse(const std::shared_ptr<SForestEnterResponse>& msg) {
    User* u = player();
    if (!u) return;
    // The explore data has to be stored before showExplorePanel runs, because that method gives up
    // when the area has none. A reply without exploreInfo leaves the data already held, and the
    // area is drawn from that.
    if (msg->exploreInfo) u->forest->initExplore(msg->forestId, *msg->exploreInfo);
    if (msg->bossInfo) addBossInfo(msg->bossInfo);
    currentForestId_ = msg->forestId;
    showExplorePanel(msg->forestId);
}

// Only a type 1 event carries a prize picture, found in two steps: dataId picks the reward set and
// rewardId the drop within it. If either is not found, the sign is still placed, with a null
// prize.
void ForestModule::showEventSign(int32_t x, int32_t y, const UserEvent& e) {
    auto* p = panel();
    if (!p) return;
    RewardUiDataPtr prize;
    if (e.type == 1)
        if (auto set = ForestContainer::instance()->readForestRewardData(e.dataId))
            if (auto drop = set->readRandomDrop(e.rewardId)) prize = drop->readUiData();
    p->setSearchItemEvent(x, y, e.type, prize);
}

void ForestModule::showExplorePanel(const std::string& forestId) {
    auto* p = panel();
    User* u = player();
    auto area = ForestContainer::instance()->readForestData(forestId);
    auto explore = u ? u->forest->readExplore(forestId) : nullptr;
    // An explore record can only have come from a user, so past this test u is not null either,
    // and it is dereferenced further down without another check.
    if (!p || !area || !explore) return;
    p->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    p->setMap(area->areaWidth, area->areaHeight);
    p->searchNeedActionPoint(area->costActionPoint);
    for (int32_t x = 0; x < area->areaWidth; ++x)
        for (int32_t y = 0; y < area->areaHeight; ++y) {
            auto e = explore->readUserEvent(x, y);
            // The order of the tests matters: an opened cell is drawn as explored before
            // canExplore is asked. An unopened cell that can be reached shows its event sign. One
            // that cannot is locked and shows a sign only after the whole area was revealed. With
            // showAll false, an event on a locked cell thus stays hidden; with showAll true, the
            // same cell is locked but signed. Passed events get no sign in either case.
            if (explore->isOpen(x, y)) {
                p->setSearchItemState(x, y, IPanelForest::FOREST_SEARCH_ITEM_HAVE_EXPLORED, false);
            } else if (explore->canExplore(x, y)) {
                p->setSearchItemState(x, y, IPanelForest::FOREST_SEARCH_ITEM_OPEN, false);
                if (e && !e->pass) showEventSign(x, y, *e);
            } else {
                p->setSearchItemState(x, y, IPanelForest::FOREST_SEARCH_ITEM_LOCK, false);
                if (explore->showAll && e && !e->pass) showEventSign(x, y, *e);
            }
        }
    showExploreEventAmount(forestId, true);
    auto vip = privilege(*u);
    // The reveal is offered only to a VIP level that allows it and only while the area is not yet
    // revealed.
    p->vipShowEnabled(vip && vip->forestShowAllEventEnable && !explore->showAll);
    // The last argument of setBossData is false when the whole area is redrawn and true where a
    // boss has just come up. The null case is passed on as well, so the screen learns that this
    // area has no boss of the player's.
    if (auto boss = ownBossOf(forestId)) {
        p->setBossData(boss->readUiData(u->id), false);
        p->guildHelpBtnIsVisible(!boss->isGuildHelped);
    } else {
        p->setBossData(nullptr, false);
    }
}

// Counts the events still to be passed, with the type used directly as the index, so types outside
// 1 to 3 must be kept out of the four-slot array. The reset tip looks at types 1 and 2 only: with
// counts 0, 0 and 1 it is still shown, since a remaining type 3 does not hold it back.
void ForestModule::showExploreEventAmount(const std::string& forestId, bool resetTip) {
    User* u = player();
    auto explore = u ? u->forest->readExplore(forestId) : nullptr;
    if (!explore) return;
    int32_t n[4] = {0, 0, 0, 0};
    for (const auto& [key, e] : explore->events)
        if (e && !e->pass && e->type >= 1 && e->type <= 3) ++n[e->type];
    if (auto* p = panel()) p->showEventAmount(n[1], n[2], n[3]);
    if (resetTip && n[1] == 0 && n[2] == 0) say(text("FOREST_TIPS_RESET_MAP"));
}

// The boss list can hold bosses of other owners, so the owner is compared as well as the area. A
// boss already won is passed over, and null means the player has no open boss there.
ForestBossPtr ForestModule::ownBossOf(const std::string& forestId) {
    User* u = player();
    if (!u) return nullptr;
    for (const auto& [id, b] : forestBoss())
        if (b && b->ownerId == u->id && b->forestId == forestId && !b->win()) return b;
    return nullptr;
}

// ------------------------------------------------------------------------------------------------ exploring

void ForestModule::onClickForestSearchItem(const MessagePtr& msg) {
    auto e = as<ForestSearchEvent>(msg);
    if (!e) return;
    // A message without area data refers to the area that is on show.
    const std::string id = e->forestData ? e->forestData->forestId : currentForestId_;
    onForestExplore(id, e->xIndex, e->yIndex);
}

// The area and cell are kept for the steps that follow. An area not found in the table costs 0.
// With 3 points and a cost of 5, the request waits in the lambda until the purchase is answered;
// with 5 points it goes out at once.
void ForestModule::onForestExplore(const std::string& forestId, int32_t x, int32_t y) {
    currentForestId_ = forestId;
    currentX_ = x;
    currentY_ = y;
    auto area = ForestContainer::instance()->readForestData(forestId);
    const int32_t cost = area ? area->costActionPoint : 0;
    doActionPointWork(cost, [this, x, y] { sendExplore(x, y); });
}

// A type 3 cell is the exit, so the player is asked before the request is sent. Declining sends
// nothing, because ask gets no cancel callback here. Other cells, and cells without an event, are
// sent straight away.
void ForestModule::sendExplore(int32_t x, int32_t y) {
    User* u = player();
    auto explore = u ? u->forest->readExplore(currentForestId_) : nullptr;
    auto go = [this, x, y] {
        auto req = std::make_shared<CForestExploreRequest>();
        req->forestId = currentForestId_;
        req->x = x;
        req->y = y;
        // The reset reply is named as a third possible answer, which the shared send helper would
        // leave out.
        NetMessageHelper::sendMsg(req, {SForestExploreResponse::MSG_NUM, SForestCodeResponse::MSG_NUM,
                                        SForestResetResponse::MSG_NUM});
    };
    auto e = explore ? explore->readUserEvent(x, y) : nullptr;
    if (!e || e->type != 3) {
        go();
        return;
    }
    // Counts the type 1 events not yet passed, for the warning about rewards left behind. Events
    // of type 1, type 1 already passed, 2 and 3 give 1, so the question with the amount is used.
    int32_t closed = 0;
    for (const auto& [key, ev] : explore->events)
        if (ev && ev->type == 1 && !ev->pass) ++closed;
    if (closed > 0)
        ask(StringTableManager::replaceString2(text("FOREST_TIPS_EXIT_CLICK_HAS_REWARDS"), "{amount}", std::to_string(closed)), go);
    else
        ask(text("FOREST_TIPS_EXIT_CLICK_NOT_REWARDS"), go);
}

// Runs the work at once if the points cover the cost. Otherwise the work becomes the continuation
// of a purchase and runs from onForestActionPointBuyResponse; if the player declines or has no
// purchases left, it does not run.
void ForestModule::doActionPointWork(int32_t cost, std::function<void()> work) {
    User* u = player();
    if (!u) return;
    if (u->forest->actionPoint() >= cost) {
        if (work) work();
        return;
    }
    buyActionPoint(std::move(work), true);
}

// Null rewards and rewards without display data are left out of the list. The panel is shown
// before it is looked up, because cachedPanel only finds one that exists.
void ForestModule::showRewards(const std::vector<DRewardInfoPtr>& rewards) {
    std::vector<RewardUiDataPtr> views;
    for (const auto& r : rewards)
        if (r)
            if (auto v = r->readUiData()) views.push_back(v);
    auto& root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
}

// Types 0 and 1 settle at once with rewards or a tip, while 2 and 3 open the fight for the cell.
// The cell itself is opened only if the reply says so, and for a fight that can come later with
// the settlement.
void ForestModule::onForestExploreResponse(const std::shared_ptr<SForestExploreResponse>& msg) {
    User* u = player();
    if (!u) return;
    if (msg->eventType == 0 || msg->eventType == 1) {
        if (!msg->rewards || msg->rewards->empty()) {
            auto area = ForestContainer::instance()->readForestData(msg->forestId);
            // The bounds are the first and last index: three tips give 0 to 2. The test for an
            // empty list keeps the upper bound from becoming -1.
            if (area && !area->nothingTips.empty())
                say(area->nothingTips[size_t(Utility::randomInt(0, int32_t(area->nothingTips.size()) - 1))]);
        } else {
            u->addRewardList(&*msg->rewards, std::string(REASON_EXPLORE));
            showRewards(*msg->rewards);
        }
    } else if (msg->eventType == 2 || msg->eventType == 3) {
        onClickInstanceStartFight(msg->forestId, msg->x, msg->y);
    }
    // These are the totals stated by the reply, not differences. The cash is written after the
    // rewards were added, so the reply's total is what remains in the end.
    u->forest->setActionPoint(msg->currActionPoint);
    u->forest->actionPointBuyCount = msg->currActionPointBuyCount;
    u->forest->lastResumeTime = msg->lastResumeTime;
    u->setCash(msg->currCash, std::string(REASON_EXPLORE));
    if (msg->opened) {
        openGrid(msg->forestId, msg->x, msg->y);
        // Type 0 passes false, so a cell without an event does not bring up the reset tip each
        // time one is opened in a cleared area.
        showExploreEventAmount(msg->forestId, msg->eventType != 0);
    }
    if (msg->boss) {
        addBossInfo(msg->boss);
        if (auto* p = panel()) {
            if (auto b = readForestBoss(msg->boss->id)) p->setBossData(b->readUiData(u->id), true);
            p->guildHelpBtnIsVisible(true);
        }
    }
    showBtnTips();
    refreshActionPoint();
    auto area = ForestContainer::instance()->readForestData(msg->forestId);
    if (auto* p = panel()) p->reduceActionPoint(area ? area->costActionPoint : 0, msg->x, msg->y);
    u->forest->exploreTotalAmount = msg->exploreTotalTimes;
}

// Opens a cell in the model and redraws only what that changes: the cell and those neighbours that
// become reachable through it. The model is updated even when there is no screen, and the next
// showExplorePanel then draws the result.
void ForestModule::openGrid(const std::string& forestId, int32_t x, int32_t y) {
    User* u = player();
    auto explore = u ? u->forest->readExplore(forestId) : nullptr;
    if (!explore) return;
    const std::pair<int32_t, int32_t> around[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    bool before[4];
    // Must be read before open(), which changes the answers. For cell (2,3) the neighbours are
    // (3,3), (1,3), (2,4) and (2,2); if (1,3) could already be explored, it is skipped below and
    // not drawn as newly opened.
    for (int i = 0; i < 4; ++i) before[i] = explore->canExplore(around[i].first, around[i].second);
    explore->open(x, y);
    auto* p = panel();
    if (!p) return;
    p->setSearchItemState(x, y, IPanelForest::FOREST_SEARCH_ITEM_HAVE_EXPLORED, true);
    for (int i = 0; i < 4; ++i) {
        const auto [nx, ny] = around[i];
        if (before[i] || explore->isOutOfArea(nx, ny) || !explore->canExplore(nx, ny)) continue;
        p->setSearchItemState(nx, ny, IPanelForest::FOREST_SEARCH_ITEM_OPEN, true);
        auto e = explore->readUserEvent(nx, ny);
        // After a reveal the signs are already on the locked cells, so they are not placed a
        // second time.
        if (!explore->showAll && e && !e->pass) showEventSign(nx, ny, *e);
    }
}

// ------------------------------------------------------------------------------------------------ cell fights

void ForestModule::onClickInstanceStartFight(const std::string& forestId, int32_t x, int32_t y) {
    // Kept in members because the formation's confirm callback and the battle's end callback read
    // them later. Type 1 makes a cancelled formation return to the area.
    currentForestId_ = forestId;
    currentX_ = x;
    currentY_ = y;
    panelEnterType_ = 1;
    User* u = player();
    if (!u) return;
    auto explore = u->forest->readExplore(forestId);
    auto e = explore ? explore->readUserEvent(x, y) : nullptr;
    auto vip = privilege(*u);
    // Only type 2 cells can be skipped by privilege; a type 3 fight goes through the formation at
    // every VIP level.
    if (e && e->type == 2 && vip && vip->forestMopupMonster) {
        // The privileged skip settles at once; it is no fight to send again after a re-login.
        auto req = std::make_shared<CForestInstanceFightFinish>();
        req->isVip = true;
        req->forestId = forestId;
        req->x = x;
        req->y = y;
        send(req, SForestInstanceFightFinish::MSG_NUM);
        return;
    }
    // The first callback runs on confirmation and asks for the fight; the second leaves the
    // formation and returns by way of showSecondPanel.
    FormationLink::get().showPanel(
        TACTICAL_SLOTS_FOREST,
        [this](const amf::Value&) {
            auto req = std::make_shared<CForestInstanceRewardRequest>();
            req->forestId = currentForestId_;
            req->x = currentX_;
            req->y = currentY_;
            send(req, SForestInstanceRewardResponse::MSG_NUM);
        },
        [this](const std::optional<TacticalHeroIds>&) { showSecondPanel(); });
}

void ForestModule::onForestInstanceRewardResponse(const std::shared_ptr<SForestInstanceRewardResponse>& msg) {
    // The last fight's outcome is cleared before the new one starts. Otherwise cellWinLose could
    // take the old settlement for this fight's if no new one has come.
    bLastWin_ = false;
    resultUIData_.reset();
    instanceResponseMsg_.reset();
    auto stage = ForestContainer::instance()->readForestInstanceData(msg->instanceId);
    if (!stage) {
        Utility::error(this, "onForestInstanceRewardResponse: no stage " + msg->instanceId);
        return;
    }
    auto fight = FightModule::instance();
    // The end callback ignores the battle's own win flag. It sends the settlement request, and the
    // server's reply decides whether the fight was won.
    fight->enterInstFight(msg->guid, TACTICAL_SLOTS_FOREST, stage, std::optional<std::map<std::string, amf::Value>>(msg->drops),
                          [this](const std::string& guid, bool) {
                              auto req = std::make_shared<CForestInstanceFightFinish>();
                              req->guid = guid;
                              req->forestId = currentForestId_;
                              req->x = currentX_;
                              req->y = currentY_;
                              sendInstanceFightFinish(req);
                          });
    fight->cbWinLose([this](bool) { cellWinLose(); });
    if (User* u = player()) u->forest->setActionPoint(msg->currActionPoint);
    refreshActionPoint();
}

// Shows the result of a cell fight and sets where its back button leads. With no settlement, or a
// loss without rewards, no record is handed over and the way back is showSecondPanel. Otherwise
// the area is reopened and the spent points and a new boss are shown on it.
void ForestModule::cellWinLose() {
    // The settlement decides what the result screen shows.
    auto reply = instanceResponseMsg_;
    const bool hasRewards = reply && reply->instRewards && !reply->instRewards->empty();
    if (!reply || (!bLastWin_ && !hasRewards)) {
        showResult(false, [this] {
            UIMain::instance()->showPanel(IPanelForest::ID, true, false);
            showSecondPanel();
        }, false);
        return;
    }
    // Copied out of the reply because the back callback runs only when the player leaves the
    // result screen, by which time instanceResponseMsg_ may have been cleared or replaced.
    const bool boss = reply->bossInfo != nullptr;
    const int32_t x = reply->x, y = reply->y;
    showResult(bLastWin_, [this, boss, x, y] {
        // The area is redrawn first, so that the cost and the boss appear on the fresh search view
        // and are not overwritten by it.
        showEntrancePanel();
        auto area = ForestContainer::instance()->readForestData(currentForestId_);
        if (auto* p = panel()) {
            p->reduceActionPoint(area ? area->costActionPoint : 0, x, y);
            if (boss)
                if (auto b = ownBossOf(currentForestId_); b && player()) p->setBossData(b->readUiData(player()->id), true);
        }
    }, bLastWin_);
}

// Goes through cellFinish_ and not send(), so the request is held until its reply settles it and
// can be sent again after a reconnect.
void ForestModule::sendInstanceFightFinish(const std::shared_ptr<CForestInstanceFightFinish>& req) {
    cellFinish_.send(req, {SForestInstanceFightFinish::MSG_NUM, SForestCodeResponse::MSG_NUM});
}

// Builds the record for the result screen and, if grant is set, also gives the rewards to the
// user. The two flags are separate, so a list can be shown without being granted. The line-up
// stored for the given slots supplies the heroes; without one, the hero list is empty. Returns
// null when there is no user.
std::shared_ptr<FightResultUiData> ForestModule::buildWinRecord(const std::string& slots,
                                                                const std::vector<DRewardInfoPtr>* rewards,
                                                                bool grant, bool listRewards, const char* reason,
                                                                bool battled) {
    User* u = player();
    if (!u) return nullptr;
    auto tactical = u->readTacticalData(slots);
    std::vector<HeroPtr> heroes;
    if (tactical)
        for (const auto& h : tactical->heroSlots)
            if (h) heroes.push_back(h);
    auto r = FightResultUiData::forWin(0, heroes, battled);
    // The world map's record holds the values as they stand before its rewards, targets included; the granted
    // amounts show only as the record's added figures.
    r->readTargets();
    const auto ids = tactical ? tactical->readHeroIds() : std::vector<std::string>{};
    if (rewards)
        for (const auto& reward : *rewards) {
            if (!reward) continue;
            if (grant) u->addReward(*reward, std::string(reason), &ids);
            if (listRewards) r->recordResultUIData(reward);
        }
    return r;
}

void ForestModule::onForestInstanceFightFinish(const std::shared_ptr<SForestInstanceFightFinish>& msg) {
    // The reply has arrived, so the held request is released first. The reply and the win flag are
    // then stored before the animation or cellWinLose is reached, since cellWinLose reads both.
    cellFinish_.settle();
    instanceResponseMsg_ = msg;
    bLastWin_ = msg->bWin;
    User* u = player();
    if (u) u->forest->exploreTotalAmount = msg->exploreTotalTimes;
    const std::vector<DRewardInfoPtr>* rewards = msg->instRewards ? &*msg->instRewards : nullptr;
    // Only a win is rewarded; a lost fight's list is shown on the result screen but not granted.
    const bool battled = !msg->isVip || msg->isExit;
    // A reply to a settlement sent again has reSent set: its rewards are listed in the record but
    // not added to the user a second time.
    if (msg->bWin)
        resultUIData_ = buildWinRecord(TACTICAL_SLOTS_FOREST, rewards, !msg->reSent, true, REASON_EXPLORE, battled);
    if (msg->bossInfo) {
        addBossInfo(msg->bossInfo);
        auto b = readForestBoss(msg->bossInfo->id);
        if (b && b->readMonsterBosses().empty()) Utility::error(this, "monsterBoss is null! ID:" + msg->bossInfo->id);
        if (auto* p = panel(); p && b && u) {
            p->setBossData(b->readUiData(u->id), true);
            p->guildHelpBtnIsVisible(true);
        }
        showBtnTips();
    }
    // Only a reply with isVip set and isExit not set counts as fought without a battle. After a
    // battle, cellWinLose is reached through the callback given to cbWinLose.
    if (battled) {
        FightModule::instance()->playWinLoseAni(msg->bWin, 0);
    } else {
        // The privileged skip had no battle: its result follows at once.
        cellWinLose();
    }
    // The area id is optional in this reply, so it is tested before it is dereferenced. The
    // amounts are refreshed without the reset tip.
    if (msg->opened && msg->forestId) {
        openGrid(*msg->forestId, msg->x, msg->y);
        showExploreEventAmount(*msg->forestId, false);
    }
    if (u) u->forest->setActionPoint(msg->currActionPoint);
    refreshActionPoint();
}

// Shared end of a fight: it prepares the result panel and only then shows it. With handOver false,
// initData is not called and the panel gets just the outcome.
void ForestModule::showResult(bool win, std::function<void()> back, bool handOver) {
    if (auto* bg = SharedBackground::current()) bg->show();
    auto fight = FightModule::instance();
    auto obj = UIMain::instance()->getPanel(PanelFightResult::ID);
    auto* result = dynamic_cast<PanelFightResult*>(obj.get());
    if (!result) {
        Utility::error(this, "showResult: no result screen");
        // Without a result screen there is no back button to press, so the way back is taken at
        // once; otherwise the player would be left with no next screen.
        if (back) back();
        return;
    }
    result->setIsShowStar(false);
    result->registerBackCallback([back] { if (back) back(); });
    if (fight->lastFightTimeout()) result->showTimesup();
    // A handed-over record may be none (a lost boss fight): the screen then holds no record from before.
    if (handOver) result->initData(resultUIData_);
    result->showWinOrLose(win);
    UIMain::instance()->showPanel(PanelFightResult::ID, true, false);
}

// ------------------------------------------------------------------------------------------------ return step

void ForestModule::showSecondPanel() {
    // The common way back after a cancelled formation, an unrewarded loss or a boss that is gone.
    // The boss views ask the server for new data first, while the area is drawn from what is held.
    UIMain::instance()->showPanel(IPanelForest::ID, true, false);
    switch (panelEnterType_) {
        case 2: refreshBoss(CForestRefreshBossRequest::MARK_BOSS_LIST); break;
        case 3: refreshBoss(CForestRefreshBossRequest::MARK_BOSS_BONUS); break;
        default: showEntrancePanel(); break;
    }
}

// Reopens the area of the last chosen entrance if the user's level allows it. With a limit of 30
// and a level of 28, the message names 30 and the method ends there. An area not found in the
// table counts as limit 0.
void ForestModule::showEntrancePanel() {
    User* u = player();
    if (!u || !currentEntranceData_) return;
    auto area = ForestContainer::instance()->readForestData(currentEntranceData_->forestId);
    const int32_t limit = area ? area->limitUserLevel : 0;
    if (u->level < limit) {
        say(StringTableManager::replaceString2(text("FOREST_FAIL_LEVEL_NOT_ENOUGH"), "{level}", std::to_string(limit)));
        return;
    }
    panelEnterType_ = 1;
    UIMain::instance()->showPanel(IPanelForest::ID, true, false);
    if (auto* p = panel()) p->showSubPanel(IPanelForest::FOREST_PANEL_SEARCH);
    showExplorePanel(currentEntranceData_->forestId);
}

// ------------------------------------------------------------------------------------------------ purchases

void ForestModule::onBuyActionPointClick(const MessagePtr&) { buyActionPoint(nullptr, false); }

// Offers a purchase and keeps next until it is answered. The purchase limit is checked before the
// cash, so a player with none left is not sent to top up for nothing. The flag notEnough only
// chooses the wording.
void ForestModule::buyActionPoint(std::function<void()> next, bool notEnough) {
    User* u = player();
    if (!u) return;
    auto table = ForestContainer::instance();
    // The price depends on how many purchases were already made, so it is read anew for each
    // offer.
    const int32_t price = table->readActionPointBuyCash(u->forest->actionPointBuyCount);
    const int32_t left = u->forest->remainActionPoingBuy();
    if (left <= 0) {
        say(text("FOREST_FAIL_ACTION_POINT_BUY_COUNT_LIMIT"));
        return;
    }
    if (u->cash() >= price) {
        // Stored only when the purchase can be paid. A purchase from the button stores an empty
        // function, which also removes a continuation left from before.
        actionPointBuyNextFunction_ = std::move(next);
        const std::string t = StringTableManager::replaceString2(
            text(notEnough ? "FOREST_TIPS_ACTION_POINT_NOT_ENOUGH" : "FOREST_TIPS_BUY_ACTION_POINT"), "{actionpoint}",
            std::to_string(table->options ? table->options->actionPointBuyAmount : 0), "{cash}", std::to_string(price),
            "{count}", std::to_string(left));
        ask(t, [this] { sendForestActionPointBuyRequest(); }, [this] { actionPointBuyCancel(); });
        return;
    }
    // The waiting continuation is cancelled before the top-up screen opens, as no purchase request
    // goes out on this path.
    ask(text("FOREST_TIPS_CASH_NOT_ENOUGH"), [this] { actionPointBuyCancel(); TopBarFeatureLink::get().showTopUp(); },
        [this] { actionPointBuyCancel(); });
}

void ForestModule::sendForestActionPointBuyRequest() {
    send(std::make_shared<CForestActionPointBuyRequest>(), SForestActionPointBuyResponse::MSG_NUM);
}

void ForestModule::onForestActionPointBuyResponse(const std::shared_ptr<SForestActionPointBuyResponse>& msg) {
    User* u = player();
    if (!u) return;
    u->forest->setActionPoint(msg->actionPoint);
    u->forest->actionPointBuyCount = msg->actionPointBuyCount;
    u->setCash(msg->currCash, std::string(REASON_BUY));
    refreshActionPoint();
    // Taken out of the member and cleared before it runs. The continuation may itself start
    // another purchase and store a new function; clearing afterwards would wipe that one. The
    // explicit null is needed because a moved-from std::function may hold anything.
    auto next = std::move(actionPointBuyNextFunction_);
    actionPointBuyNextFunction_ = nullptr;
    if (next) next();
}

// ------------------------------------------------------------------------------------------------ reveal, reset

void ForestModule::onClickSearchShowAllForestType(const MessagePtr&) {
    User* u = player();
    auto explore = u ? u->forest->readExplore(currentForestId_) : nullptr;
    if (!explore) return;
    const int32_t price = explore->readShowAllEventCostCash();
    // A price of zero or less means that no reveal is on offer, so nothing is asked.
    if (price <= 0) return;
    const std::string cash = std::to_string(price);
    // Both outcomes open a dialog: with enough cash a yes sends the request, and otherwise a yes
    // leads to the top-up screen. The cash itself changes only with the reply.
    if (u->cash() >= price) {
        ask(StringTableManager::replaceString2(text("FOREST_TIPS_SHOW_ALL_EVENT"), "{cash}", cash), [this] {
            auto req = std::make_shared<CForestShowAllEventRequest>();
            req->forestId = currentForestId_;
            send(req, SForestShowAllEventResponse::MSG_NUM);
        });
    } else {
        ask(StringTableManager::replaceString2(text("FOREST_TIPS_SHOW_ALL_EVENT_TOPUP"), "{cash}", cash),
            [] { TopBarFeatureLink::get().showTopUp(); });
    }
}

void ForestModule::onForestShowAllEventResponse(const std::shared_ptr<SForestShowAllEventResponse>& msg) {
    User* u = player();
    auto explore = u ? u->forest->readExplore(msg->forestId) : nullptr;
    if (msg->success && explore) {
        explore->showAll = true;
        explore->showAllAmount += 1;
        u->setCash(msg->cash, std::string(REASON_EXPLORE));
        // The signs are added to the grid as it stands, without redrawing it. The events are
        // stored under a key that forestCellOf turns back into x and y; a key that gives no cell
        // is skipped.
        for (const auto& [key, e] : explore->events) {
            auto cell = forestCellOf(key);
            if (e && !e->pass && cell) showEventSign(cell->first, cell->second, *e);
        }
    }
    if (auto* p = panel()) p->vipShowEnabled(false);
}

void ForestModule::onClickRefreshSearchItem(const MessagePtr& msg) {
    auto e = as<ForestSearchEvent>(msg);
    auto req = std::make_shared<CForestResetRequest>();
    // As with a cell click, a message without area data falls back to the area on show.
    req->forestId = e && e->forestData ? e->forestData->forestId : currentForestId_;
    send(req, SForestResetResponse::MSG_NUM);
}

void ForestModule::onForestResetResponse(const std::shared_ptr<SForestResetResponse>& msg) {
    User* u = player();
    if (!u) return;
    if (msg->code != SForestResetResponse::SUCCESS) {
        say(text("FOREST_TIPS_RESET_FAIL"));
        return;
    }
    // The new explore data goes in before showExplorePanel, which redraws the entire grid from it.
    // This reply can also answer an explore request, so the area is taken from the reply and not
    // from the click.
    if (msg->exploreInfo) u->forest->initExplore(msg->forestId, *msg->exploreInfo);
    u->forest->setActionPoint(msg->currActionPoint);
    u->forest->actionPointBuyCount = msg->currActionPointBuyCount;
    u->forest->lastResumeTime = msg->lastResumeTime;
    u->forest->exploreTotalAmount = msg->exploreTotalTimes;
    u->setCash(msg->currCash, std::string(REASON_EXPLORE));
    refreshActionPoint();
    showExplorePanel(msg->forestId);
}

// ------------------------------------------------------------------------------------------------ errors

void ForestModule::onForestCodeResponse(const std::shared_ptr<SForestCodeResponse>& msg) {
    // A refused request never runs the purchase's continuation; a held settlement stays for the next re-login.
    actionPointBuyNextFunction_ = nullptr;
    lastErrorCode_ = msg->code;
    const char* key = codeKey(msg->code);
    if (!key) {
        Utility::debug(this, "onForestCodeResponse, unknown code:" + std::to_string(msg->code));
        return;
    }
    // For these two codes the boss on show is out of date, so after the message the view is opened
    // again by its enter type, which asks for fresh data in the boss views.
    if (msg->code == SForestCodeResponse::FAIL_BOSS_NOT_EXIST || msg->code == SForestCodeResponse::FAIL_BOSS_FINISH) {
        ConfirmModule::instance()->showPanel(text(key));
        showSecondPanel();
        return;
    }
    say(text(key));
}

// ------------------------------------------------------------------------------------------------ reconnect

void ForestModule::checkReconnected(const HeldRequest::Flushed& flushedMsgs) {
    // Cell and boss fights keep their settlements in separate holders, so both must be given the
    // chance to send again. A cell settlement answered as a repeat is not rewarded twice, as
    // onForestInstanceFightFinish checks reSent.
    cellFinish_.resend(flushedMsgs);
    bossFinish_.resend(flushedMsgs);
}

}  // namespace vt
