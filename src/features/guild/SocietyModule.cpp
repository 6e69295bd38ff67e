/*
 * Turns clicks on the guild screens into server requests, and turns the replies into updated
 * records and redrawn sub-screens. A click event is bound in initUICallback to a handler that
 * sends a request; the reply arrives at a handler bound in initNetwork, which changes the held
 * records first and then draws, if the screen is still there. The reply to clickShowSocietyList is
 * the hub: it decides between the search page and the guild home and fills mySocietyInfoData,
 * which the member, notice and level handlers then edit in place. Server records don't reach the
 * views directly; the read... methods copy them into view records, passing text written by players
 * through fromPlayer.
 */
#include "features/guild/SocietyModule.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/base/LocaleText.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "display/text/TextEscape.h"
#include "features/guild/IPanelGuild.h"
#include "features/guild/SocietyContainer.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/hero/Hero.h"
#include "model/hero/HeroManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/VipContainer.h"
#include "model/user/ActionType.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"
#include "screens/getbonus/PanelCommonGetBonus.h"
#include "screens/input/InputContent.h"

namespace vt {

namespace {

// The sub-screens, reached through the screen's cache also while another one shows.
template <class T>
T* subPanel(IPanelGuild* p, int32_t key) {
    // Null passes through: a closed screen and a sub-screen of another type both end as nullptr.
    // That is why callers can write infoOf(panel()) and test the result once.
    return p ? dynamic_cast<T*>(p->getPanel(key).get()) : nullptr;
}
IGuildSearch* searchOf(IPanelGuild* p) { return subPanel<IGuildSearch>(p, IPanelGuild::GUILD_PANEL_SEARCH); }
IGuildCreat* creatOf(IPanelGuild* p) { return subPanel<IGuildCreat>(p, IPanelGuild::GUILD_PANEL_CREAT); }
IGuildIndex* indexOf(IPanelGuild* p) { return subPanel<IGuildIndex>(p, IPanelGuild::GUILD_PANEL_INDEX); }
IGuildInfo* infoOf(IPanelGuild* p) { return subPanel<IGuildInfo>(p, IPanelGuild::GUILD_PANEL_INFO); }
IGuildPatrol* patrolOf(IPanelGuild* p) { return subPanel<IGuildPatrol>(p, IPanelGuild::GUILD_PANEL_PATROL); }
IGuildBounty* bountyOf(IPanelGuild* p) { return subPanel<IGuildBounty>(p, IPanelGuild::GUILD_PANEL_BOUNTY); }

// A borrowed pointer that may be null. Handlers fetch it again each time instead of keeping it, so
// a callback that runs later should do the same and not capture it.
User* player() { return UserManager::instance().user.get(); }
std::string playerId() { return player() ? player()->id : std::string(); }

// Gives null when the message is null or of another type, so a handler tests the result before it
// reads event fields.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }
// Takes a string-table key and not finished text. Messages with filled tokens or an added time are
// passed to ConfirmModule directly.
void dialog(std::string_view key) { ConfirmModule::instance()->showPanel(text(key)); }

// The cancel of a question that only closes it: the dialog shows a cancel button only for a cancel callback.
ConfirmModule::ConfirmFn closeOnly() {
    return ConfirmModule::ConfirmFn([](const amf::Value&) {});
}

// Text that came from another player: inert in markup and token fills, and no longer than the server allows.
std::string fromPlayer(const std::string& s, int32_t maxCount) {
    // The cut comes before the escaping. The other way round, the limit would also count the
    // characters that escaping adds, and the cut could split an escape in two.
    return TextEscape::escape(InputContent::cutToCount(s, maxCount));
}
// Guild names and player names share the first limit and chat lines use the second. Guild notices
// have a limit of their own, NOTICE_MAX_CHAR.
constexpr int32_t NAME_LIMIT = 24, CHAT_LIMIT = 100;

// The shared get-bonus screen on the top layer, with the rewards in the order they came.
void showGetBonus(const std::vector<DRewardInfoPtr>& rewards) {
    std::vector<RewardUiDataPtr> views;
    // Every reward type has its view here (money, cash and heroes as well as items): the item table alone
    // would drop a patrol's money and report it missing.
    for (const auto& r : rewards)
        if (r)
            if (auto v = r->readUiData()) views.push_back(v);
    auto& root = UIMain::instance();
    // The screen is shown before it is looked up in the cache, so that the first use has one to
    // find. If the lookup gives nothing, the rewards are not displayed, but they were already
    // booked by the caller.
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
}

// Takes milliseconds since the epoch and fills in local calendar time, so the hour on a chat line
// follows the device's time zone.
void dateOf(double ms, std::tm& tm) {
    // The division and cast drop the fraction of a second: 1,999 ms becomes second 1.
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    // The re-entrant form writes into the caller's tm, so there is no shared static buffer that
    // another call could overwrite.
    localtime_r(&t, &tm);
}

// Implements the SocietyLink interface by forwarding to the module's instance. Code elsewhere can
// hand over guild data or ask for the guild's name through the link, without depending on
// SocietyModule itself.
struct ProgramSocietyLink : SocietyLink {
    void setSocietyInfoData(const std::shared_ptr<DSocietyInfo>& info) override {
        SocietyModule::instance()->setSocietyInfoData(info);
    }
    void setApplyList(const amf::Value& list) override { SocietyModule::instance()->setApplyList(list); }
    std::optional<std::string> mySocietyName() override {
        // Asked before instance() so that a mere question about the name does not touch a module
        // that isn't there. Having no module and having no guild give the same answer, nullopt.
        if (!BaseModule::hasModule<SocietyModule>()) return std::nullopt;
        const auto& g = SocietyModule::instance()->mySocietyInfoData;
        return g ? std::optional<std::string>(g->name) : std::nullopt;
    }
};

}  // namespace

void SocietyModule::installLinks() { SocietyLink::install(std::make_shared<ProgramSocietyLink>()); }

void SocietyModule::initDesignData() { SocietyContainer::registerTypes(); }

// Registers the message types first and then binds one handler to each reply type. A new reply
// needs a line here, or nothing in this module reacts to it.
void SocietyModule::initNetwork() {
    registerSocietyMessages();
    addGameNetCallback<SUserCreateSocietyResponse>(&SocietyModule::createSocietyResponse);
    addGameNetCallback<SApplyToJoinSocietyResponse>(&SocietyModule::reponseApplyToJoinSociety);
    addGameNetCallback<SCancelJoinResponse>(&SocietyModule::responseCancelApplyToJoinSociety);
    addGameNetCallback<SAuditAddedMembersResponse>(&SocietyModule::responseAddMember);
    addGameNetCallback<SRefuseAddMemberResponse>(&SocietyModule::responseRefuseMember);
    addGameNetCallback<SUpdateProclamationResponse>(&SocietyModule::responseChangeSocietyNotice);
    addGameNetCallback<SInitMemberListResponse>(&SocietyModule::responseShowCheckSocietyMemberList);
    addGameNetCallback<SExitSocietyResponse>(&SocietyModule::responseExitSociety);
    addGameNetCallback<SPromotionResponse>(&SocietyModule::responseMemberPositionUp);
    addGameNetCallback<SDemotionResponse>(&SocietyModule::responseMemberPostionDown);
    addGameNetCallback<SKickOutOfSocietyResponse>(&SocietyModule::responseFireMember);
    addGameNetCallback<SInitSocietyListResponse>(&SocietyModule::showSocietyPanelResponse);
    addGameNetCallback<SShowAuditListResponse>(&SocietyModule::responseShowSocietyAudit);
    addGameNetCallback<SShowOtherSocietyListResponse>(&SocietyModule::responseShowOtherAuditList);
    addGameNetCallback<SSocietyMessageBoardReceive>(&SocietyModule::boardResponse);
    addGameNetCallback<SSocietySendMessageResponse>(&SocietyModule::responseSendMsg);
    addGameNetCallback<SSocietyEditorLimitLevelResponse>(&SocietyModule::changeApplyLevelResponse);
    addGameNetCallback<SSocietySearchResponse>(&SocietyModule::searchResponse);
    addGameNetCallback<SSendSocietyForestBossMessage>(&SocietyModule::onForestBossResponse);
    addGameNetCallback<SSocietyErrorResponse>(&SocietyModule::errorResponse);
    addGameNetCallback<SSocietyPatrolInitResponse>(&SocietyModule::initPatrolListResponse);
    addGameNetCallback<SSocietyQuickPatrolResponse>(&SocietyModule::cashPatrolResponse);
    addGameNetCallback<SSocietyPatrolLogicResponse>(&SocietyModule::patrolResponse);
    addGameNetCallback<SSocietyPatrolRewardResponse>(&SocietyModule::patrolGetRewardResponse);
    addGameNetCallback<SSocietyShowHelpResponse>(&SocietyModule::initHelpHeroResponse);
    // Despite its name this handler runs on a server reply, the one that follows
    // onClickHelpRequestBtn, and not on a click.
    addGameNetCallback<SSocietyReleaseHelpResponse>(&SocietyModule::onClickHelpResponse);
    addGameNetCallback<SSocietyHelpOtherResponse>(&SocietyModule::helpOtherResponse);
}

// Binds the events of the sub-screens. Several events share one event class, which the handler
// must cast to: apply and cancel use GuildApplyEvent, promote, demote and kick out use
// GuildMemberEvent, pass and refuse use GuildMembersApplyEvent, and the three patrol actions use
// GuildPatorlEvent. A screen that sends another class gets no reaction from most of these
// handlers, or an empty value in the request.
void SocietyModule::initUICallback() {
    bindGameUI(EVENT_TEXTURE_LOAD_COMPLETE, MessageFn(this, &SocietyModule::onGuildTextureLoadComplete));
    bindGameUI(EVENT_SEARCH_TAB, MessageFn(this, &SocietyModule::onClickSearchGuildTab));
    bindGameUI(EVENT_CREAT_TAB, MessageFn(this, &SocietyModule::onClickCreatGuildTab));
    bindGameUI(EVENT_SEARCH, MessageFn(this, &SocietyModule::onClickSearchGuild));
    bindGameUI(EVENT_APPLY, MessageFn(this, &SocietyModule::onClickApplyGuild));
    bindGameUI(EVENT_CANCEL_APPLY, MessageFn(this, &SocietyModule::onClickCancelApplyGuild));
    bindGameUI(EVENT_CREAT, MessageFn(this, &SocietyModule::onClickCreatGuild));
    bindGameUI(EVENT_SHOP, MessageFn(this, &SocietyModule::onClickGuildShop));
    bindGameUI(EVENT_INFO, MessageFn(this, &SocietyModule::onClickGuildInfo));
    bindGameUI(EVENT_LEAVE, MessageFn(this, &SocietyModule::onClickLeaveGuild));
    bindGameUI(EVENT_VIEW_OTHER, MessageFn(this, &SocietyModule::onClickViewOtherGuild));
    bindGameUI(EVENT_INFO_DETAIL_TAB, MessageFn(this, &SocietyModule::onClickInfoDetailTab));
    bindGameUI(EVENT_INFO_MEMBERS_TAB, MessageFn(this, &SocietyModule::onClickInfoMembersTab));
    bindGameUI(EVENT_INFO_APPLY_LIST_TAB, MessageFn(this, &SocietyModule::onClickInfoApplyListTab));
    bindGameUI(EVENT_PROMOTE, MessageFn(this, &SocietyModule::onClickElevationOfPrivilege));
    bindGameUI(EVENT_DEMOTE, MessageFn(this, &SocietyModule::onClickReducePrivilege));
    bindGameUI(EVENT_KICK_OUT, MessageFn(this, &SocietyModule::onClickKickOutGuild));
    bindGameUI(EVENT_ALL_REFUSE_APPLY, MessageFn(this, &SocietyModule::onClickAllRefuseApply));
    bindGameUI(EVENT_PASS_APPLY, MessageFn(this, &SocietyModule::onClickPassApply));
    bindGameUI(EVENT_REFUSE_APPLY, MessageFn(this, &SocietyModule::onClickRefuseApply));
    bindGameUI(EVENT_MODIFY_APPLY_LEVEL, MessageFn(this, &SocietyModule::onClickConfirmModifyApplyLevel));
    bindGameUI(EVENT_SEND_CHAT, MessageFn(this, &SocietyModule::onClickConfirmSendChat));
    bindGameUI(EVENT_FOREST_BOSS_HELP, MessageFn(this, &SocietyModule::onClickHelpForestBoss));
    bindGameUI(EVENT_SUBMIT_NOTICE, MessageFn(this, &SocietyModule::onClickSubmitModifyNotice));
    bindGameUI(EVENT_PATROL, MessageFn(this, &SocietyModule::onClickGuildPatrol));
    bindGameUI(EVENT_PATROL_READY_TASK, MessageFn(this, &SocietyModule::onClickGuildPatrolReadyTask));
    bindGameUI(EVENT_PATROL_CASH_TASK, MessageFn(this, &SocietyModule::onClickGuildPatrolCashTask));
    bindGameUI(EVENT_PATROL_RECEIVE_BONUS, MessageFn(this, &SocietyModule::onClickGuildPatrolReceiveBonus));
    bindGameUI(EVENT_BOUNTY, MessageFn(this, &SocietyModule::onClickGuildBounty));
    bindGameUI(EVENT_BOUNTY_REQUEST, MessageFn(this, &SocietyModule::onClickGuildBountyRequest));
    bindGameUI(EVENT_BOUNTY_HELP, MessageFn(this, &SocietyModule::onClickHelpBounty));
}

// With create set, getPanel is asked even if no guild screen exists yet; handlers pass true where
// a click or reply is itself meant to bring up a page. The result can be null in both modes, so it
// is tested before use.
IPanelGuild* SocietyModule::panel(bool create) const {
    // A reply after the screen closed updates the records and makes no screen.
    if (!create && !UIMain::instance()->hasPanel(IPanelGuild::ID)) return nullptr;
    // The pointer doesn't own the screen. It is good within the current handler, while the UI
    // holds the panel, and must not be stored.
    return dynamic_cast<IPanelGuild*>(UIMain::instance()->getPanel(IPanelGuild::ID).get());
}

// Takes the applications as a raw AMF value, as the link delivers them. Entries that are not
// DAppliedToJoinData are skipped, so no null gets into the list. Nothing is redrawn here; the red
// dots follow when one of the refresh methods runs.
void SocietyModule::setApplyList(const amf::Value& list) {
    // Cleared before the type check, so a value that is not an array means no applications and
    // does not keep the old ones.
    applyList.clear();
    if (!list.isArray()) return;
    for (const auto& v : list.asArray()->dense)
        if (v.isTyped())
            if (auto a = std::dynamic_pointer_cast<DAppliedToJoinData>(v.asTyped())) applyList.push_back(a);
}

// --- open flow

void SocietyModule::showPanel() { UIMain::instance()->showPanel(IPanelGuild::ID, true); }

// Asks for the player's guild or, without one, for the guilds open to join. It also serves as the
// full reload after creating or leaving a guild and after posting a bounty, since its reply
// rebuilds the whole state. The second argument names the reply that answers the request; other
// requests also list SSocietyErrorResponse.
void SocietyModule::clickShowSocietyList() {
    NetMessageHelper::sendMsg(std::make_shared<CInitSocietyListRequest>(), {SInitSocietyListResponse::MSG_NUM});
}

// showPanel opens the screen without data. The request waits for this event, so the path is
// showPanel, texture load event, request, showSocietyPanelResponse.
void SocietyModule::onGuildTextureLoadComplete(const MessagePtr&) { clickShowSocietyList(); }

// Chooses the page. A player without a guild gets the search page with the sorted list; a member
// gets the guild home, where the first list entry is the player's own guild.
void SocietyModule::showSocietyPanelResponse(const std::shared_ptr<SInitSocietyListResponse>& msg) {
    if (auto* u = player()) u->exitTime = msg->userExitTime;
    auto* p = panel(true);
    // A reply that says joined but brings no guild record is handled like not joined, because the
    // code after this block dereferences the first entry.
    if (!msg->isJoinedSociety || msg->societyList.empty() || !msg->societyList.front()) {
        // Forgetting the held guild here is what completes leaving: responseExitSociety only asks
        // for the list again and relies on this branch.
        mySocietyInfoData.reset();
        mySocietyId.reset();
        // Works on a copy, so the message keeps its own list and order.
        auto list = msg->societyList;
        // Nulls must go before the sort, since the comparison dereferences both sides. It also
        // means that no view built below is null.
        std::erase(list, nullptr);
        std::stable_sort(list.begin(), list.end(), &SocietyModule::societyListCompareFunction);
        std::vector<GuildUiDataPtr> views;
        for (const auto& g : list) views.push_back(readSoicetyUiData(g));
        if (p) {
            p->showPanel(IPanelGuild::GUILD_PANEL_SEARCH);
            if (auto* s = searchOf(p)) s->setSearchList(views);
        }
        // Copying the vector copies shared pointers, so the held list and the list given to the
        // screen name the same view records. A later apply or cancel reply can thus find the
        // record by id and change its isApply flag.
        uiSocietyList = views;
        return;
    }
    // From here on the handlers edit this record in place. It is the message's own object, shared
    // and not copied.
    mySocietyInfoData = msg->societyList.front();
    mySocietyId = mySocietyInfoData->id;
    // Shares the bounty records with the message. helpOtherResponse and boardResponse look up a
    // poster in this list later, so it has to be stored even when the home page can't be drawn.
    activityHelpList = msg->taskInfo;
    // Members come as a separate optional part of the reply. Without it the record keeps the
    // members it arrived with.
    if (msg->members) mySocietyInfoData->memberInfos = *msg->members;
    // The board mixes four kinds of entry under one base type: system messages, chat lines, forest
    // bosses and bounties. Each kind has its own reader, and an entry whose reader gives null is
    // left out.
    std::vector<GuildNoticeUiDataPtr> board;
    for (const auto& r : msg->sysMessagelist)
        if (r) board.push_back(readSystemMsgList(r));
    for (const auto& c : msg->chatList)
        if (auto v = readChatUiData(c)) board.push_back(v);
    for (const auto& b : msg->forestBossList)
        if (auto v = readForestBossUiData(b)) board.push_back(v);
    if (msg->taskInfo)
        for (const auto& t : *msg->taskInfo)
            if (auto v = readActivityHelpData(t)) board.push_back(v);
    // Oldest entries first. The sort is stable, so entries with the same time stay in the order
    // they were added above: system, chat, boss, bounty.
    std::stable_sort(board.begin(), board.end(), &SocietyModule::noticeListSortFunction);
    if (p) {
        p->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        if (auto* s = indexOf(p)) {
            s->setNoticeAry(board);
            s->guildData(readSoicetyUiData(mySocietyInfoData));
        }
    }
    // Runs last because applyTipsShown reads the guild record and its member list, which were set
    // above.
    refreshIndexPanelTips();
}

// Handles the general error reply that many guild requests name next to their own reply. It
// touches no records, so the screen stays as it was before the click.
void SocietyModule::errorResponse(const std::shared_ptr<SSocietyErrorResponse>& msg) {
    static const std::map<int32_t, const char*> keys = {
        {SSocietyErrorResponse::SOCIETY_IS_NOT_IN, "SOCIETY_NOT_IN_SOCIETY"},
        {SSocietyErrorResponse::SOCIETY_MEMBER_IS_NOT_IN, "SOCIETY_MEMBER_IS_NOT_IN"},
        {SSocietyErrorResponse::SOCIETY_ALREADY_POSTION, "SOCIETY_ALREADY_POSTION"},
        {SSocietyErrorResponse::SOCIETY_IS_NEW_MEMBER, "SOCIETY_IS_NEW_MEMBER"},
    };
    auto it = keys.find(msg->code);
    // A code without an entry in the map passes silently.
    if (it != keys.end()) dialog(it->second);
}

// --- permission and red dots

bool SocietyModule::checkPermission(int32_t position, int32_t type) const {
    return SocietyContainer::instance()->holds(position, type);
}

// Tells if the red dot for waiting applications should show. Three things must hold: there is a
// guild with at least one application, the player is found in the held member list, and the
// player's position may manage joining. An empty member list therefore hides the dot, even for a
// leader.
bool SocietyModule::applyTipsShown() const {
    if (!mySocietyInfoData || applyList.empty()) return false;
    auto self = readMyselfInfoFromMember(&mySocietyInfoData->memberInfos, playerId());
    return self && checkPermission(self->position, JOINT_SOCIETY_MANAGE);
}

void SocietyModule::refreshHomeBtnTips() {
    // Without a guild the home button is not touched at all. The two screen dots below are set in
    // any case, then to off.
    if (!mySocietyInfoData) return;
    GuildFeatureLink::get().setHomeGuildTips(applyTipsShown());
}

void SocietyModule::refreshIndexPanelTips() {
    if (auto* s = indexOf(panel())) s->infoTipsVisible(applyTipsShown());
}

void SocietyModule::refreshInfoPanelTips() {
    if (auto* s = infoOf(panel())) s->applyListTipsVisible(applyTipsShown());
}

// --- view records and orders

GuildUiDataPtr SocietyModule::readSoicetyUiData(const DSocietyInfoPtr& info) {
    // Builds the view of a guild from its server record, for the lists as well as for the home
    // page. A null record gives null, and callers that have not filtered their list must check for
    // it.
    if (!info) return nullptr;
    auto basic = SocietyContainer::instance()->readSocietyBasicData();
    auto v = std::make_shared<GuildUiData>();
    v->id = info->id;
    v->tagId = info->societyTag;
    v->name = fromPlayer(info->name, NAME_LIMIT);
    v->level = info->societyLevel;
    // contribute is a running total, while the screen shows progress within the current level. If
    // the total is 620 and readTotalExp gives 500 for the level, the view shows 120.
    const int64_t reached = basic ? basic->readTotalExp(info->societyLevel) : 0;
    // Widened to 64 bits before the subtraction, so that two 32-bit values can't overflow.
    v->guildCurContribution = std::to_string(int64_t{info->contribute} - reached);
    // Zero entries stand in for absent design data. Every level then fails the range test below,
    // so the last branch can use basic without testing it.
    const size_t entries = basic ? basic->expList.size() : 0;
    // Levels count from 1 and the table from 0. With five entries, level 5 reads index 4 and level
    // 6 shows a dash. The test for less than 1 comes first, because a negative level cast to
    // size_t would become a huge number.
    if (info->societyLevel < 1 || static_cast<size_t>(info->societyLevel) > entries)
        v->guildMaxContribution = "—";
    else
        v->guildMaxContribution = std::to_string(basic->expList[static_cast<size_t>(info->societyLevel - 1)]);
    v->guildMembersCurNum = info->memberNum;
    v->guildMembersMaxNum = basic ? basic->maxMemberNum : 0;
    v->guildMasterName = fromPlayer(info->societyLeaderName, NAME_LIMIT);
    v->guildApplyLevel = info->limitLevel;
    v->isApply = info->isAppliedtoJoin;
    v->createSocietyTime = info->createSocietyTime;
    return v;
}

// Makes the row for one guild member, and also the player's own record for the information page. A
// null member gives null. The position goes over as its raw number, from which sendPositionChange
// later works out the next rank.
GuildMembersUiDataPtr SocietyModule::readMemberUiData(const DUserSocietyInfoPtr& m) {
    if (!m) return nullptr;
    auto v = std::make_shared<GuildMembersUiData>();
    v->userData = std::make_shared<UserInfoUiData>();
    v->userData->id = m->userId;
    v->userData->nickName = fromPlayer(m->userName, NAME_LIMIT);
    v->userData->userLevel = m->userLevel;
    // The member's picture comes from the hero table: the icons of quality 1, key 1 for the small
    // picture and key 2 for the common one. If the hero, the quality or a key is absent, that
    // field keeps its default.
    if (auto hero = HeroContainer::instance()->readHeroData(m->userIcon))
        if (auto q = hero->readQualityData(1); q && q->icons) {
            if (auto it = q->icons->find("1"); it != q->icons->end()) v->userData->smallResID = it->second;
            if (auto it = q->icons->find("2"); it != q->icons->end()) v->userData->commonResID = it->second;
        }
    v->guildSumContribution = m->totalContribution;
    v->guildWeekContribution = m->contributionValue;
    v->guildPost = m->position;
    v->isOnLine = m->isOnLine;
    return v;
}

// Keeps the order it is given and drops nulls, so callers sort the server records before the
// conversion.
std::vector<GuildMembersUiDataPtr> SocietyModule::readMemberUiDatArray(const std::vector<DUserSocietyInfoPtr>& members) {
    std::vector<GuildMembersUiDataPtr> out;
    for (const auto& m : members)
        if (auto v = readMemberUiData(m)) out.push_back(v);
    return out;
}

// Gives null for a null application, which is why applyRows needs a list without nulls.
GuildApplyUiDataPtr SocietyModule::readApplyUiData(const DAppliedToJoinDataPtr& a) {
    if (!a) return nullptr;
    auto v = std::make_shared<GuildApplyUiData>();
    v->id = a->userId;
    v->name = fromPlayer(a->userName, NAME_LIMIT);
    v->level = a->userLevel;
    v->pvpLevel = a->rankIndex;
    // Set before the lookup as a fallback picture, which remains when the hero, its quality or its
    // icon is not in the table.
    v->smallResID = "hero001s";
    if (auto hero = HeroContainer::instance()->readHeroData(a->userIcon))
        if (auto q = hero->readQualityData(1); q && q->icons)
            if (auto it = q->icons->find("1"); it != q->icons->end()) v->smallResID = it->second;
    return v;
}

// Finds any member by id, not just the player. It returns the shared record itself, so writing to
// the result, as the promotion and demotion replies do with position, changes the held member
// list. A null list or an unknown id gives null.
DUserSocietyInfoPtr SocietyModule::readMyselfInfoFromMember(const std::vector<DUserSocietyInfoPtr>* members,
                                                            const std::string& userId) {
    if (!members) return nullptr;
    for (const auto& m : *members)
        if (m && m->userId == userId) return m;
    return nullptr;
}

// Summed in 64 bits and only over the member records that came along, which need not be as many as
// memberNum says.
int64_t SocietyModule::sumMemberLevel(const DSocietyInfo& info) {
    int64_t sum = 0;
    for (const auto& m : info.memberInfos)
        if (m) sum += m->userLevel;
    return sum;
}

// Order of the guild lists as they come from the server: guilds already applied to first, then the
// lower level, the lower sum of member levels, the larger member count and the later founding
// time. Both arguments must be non-null, so callers erase nulls first. Equal records give false
// both ways, as std::stable_sort requires.
bool SocietyModule::societyListCompareFunction(const DSocietyInfoPtr& a, const DSocietyInfoPtr& b) {
    if (a->isAppliedtoJoin != b->isAppliedtoJoin) return a->isAppliedtoJoin;
    if (a->societyLevel != b->societyLevel) return a->societyLevel < b->societyLevel;
    // The sums walk through all members on each comparison, so they are left until the flag and
    // the level are both equal.
    const int64_t sa = sumMemberLevel(*a), sb = sumMemberLevel(*b);
    if (sa != sb) return sa < sb;
    if (a->memberNum != b->memberNum) return a->memberNum > b->memberNum;
    return a->createSocietyTime > b->createSocietyTime;
}

// The designed rule never answers "equal" (on equal creation times the first record comes first); as a strict
// order with a stable sort, equal records keep the order they came in, which is the same outcome.
bool SocietyModule::societyUiCompareFunction(const GuildUiDataPtr& a, const GuildUiDataPtr& b) {
    // In search results the guilds already applied to go last, the reverse of
    // societyListCompareFunction. The two rules belong to different lists and can't stand in for
    // each other.
    if (a->isApply != b->isApply) return !a->isApply;
    if (a->level != b->level) return a->level < b->level;
    if (a->guildCurContribution != b->guildCurContribution) return a->guildCurContribution < b->guildCurContribution;
    // Compares free places, and the fuller guild comes first: 28 of 30 members leaves 2 places and
    // goes before 20 of 30, which leaves 10.
    const int64_t fa = int64_t{a->guildMembersMaxNum} - a->guildMembersCurNum;
    const int64_t fb = int64_t{b->guildMembersMaxNum} - b->guildMembersCurNum;
    if (fa != fb) return fa < fb;
    return a->createSocietyTime > b->createSocietyTime;
}

// Members whose isOnLine is false come first, then lower position numbers, then higher user
// levels, then those added later. Lower numbers are the higher ranks, as sendPositionChange shows
// by subtracting one for a promotion.
bool SocietyModule::societyMemberCompareFunction(const DUserSocietyInfoPtr& a, const DUserSocietyInfoPtr& b) {
    if (a->isOnLine != b->isOnLine) return !a->isOnLine;
    if (a->position != b->position) return a->position < b->position;
    if (a->userLevel != b->userLevel) return a->userLevel > b->userLevel;
    return a->agreeAddTime > b->agreeAddTime;
}

// Sorts in place and also removes nulls, because the comparison dereferences its arguments. The
// size of the list may therefore shrink, so take a count for display afterwards if it should match
// the rows.
void SocietyModule::sortMembers(std::vector<DUserSocietyInfoPtr>& members) {
    std::erase(members, nullptr);
    std::stable_sort(members.begin(), members.end(), &SocietyModule::societyMemberCompareFunction);
}

bool SocietyModule::noticeListSortFunction(const GuildNoticeUiDataPtr& a, const GuildNoticeUiDataPtr& b) {
    return a->sendTime() < b->sendTime();
}

// --- joining: list, search, apply, cancel, create

GuildUiDataPtr SocietyModule::readSocietyInfoById(const std::string& id) const {
    // The list is unset until a first list or search reply has come. The result is the view record
    // shared with the screen, so the caller's change to isApply is still there at the next lookup.
    if (!uiSocietyList) return nullptr;
    for (const auto& g : *uiSocietyList)
        if (g && g->id == id) return g;
    return nullptr;
}

// Going back to the search tab asks the server for the full list again, which replaces the results
// of an earlier search.
void SocietyModule::onClickSearchGuildTab(const MessagePtr&) { clickShowSocietyList(); }

// Opens the creation page without any request, as the price comes from the design tables. The page
// must be shown before it is filled.
void SocietyModule::onClickCreatGuildTab(const MessagePtr&) {
    auto* p = panel(true);
    if (!p) return;
    p->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
    auto basic = SocietyContainer::instance()->readSocietyBasicData();
    if (auto* s = creatOf(p)) s->needCash(basic ? basic->createCash() : 0);
}

void SocietyModule::onClickSearchGuild(const MessagePtr& msg) {
    auto e = as<GuildSearchEvent>(msg);
    auto req = std::make_shared<CSocietySearchRequest>();
    // A message of another class leads to a search for empty text; the request is sent either way.
    req->searchTxt = e ? e->searchTxt : "";
    NetMessageHelper::sendMsg(req, {SSocietySearchResponse::MSG_NUM});
}

void SocietyModule::searchResponse(const std::shared_ptr<SSocietySearchResponse>& msg) {
    // No list in the reply leaves the rows on screen as they are. An empty list is different: it
    // goes on and clears them.
    if (!msg->msgSocietyList) return;
    std::vector<GuildUiDataPtr> views;
    for (const auto& g : *msg->msgSocietyList)
        if (auto v = readSoicetyUiData(g)) views.push_back(v);
    std::stable_sort(views.begin(), views.end(), &SocietyModule::societyUiCompareFunction);
    if (auto* s = searchOf(panel())) s->setSearchList(views);
    // Replaces the held list even when the screen is closed. Apply and cancel replies look guilds
    // up here, so it has to match the results last received.
    uiSocietyList = views;
}

void SocietyModule::onClickApplyGuild(const MessagePtr& msg) {
    if (auto e = as<GuildApplyEvent>(msg); e && e->guildData) onClickCheckSocietyItemAudit(e->guildData->id);
}

void SocietyModule::onClickCheckSocietyItemAudit(const std::string& societyId) {
    auto req = std::make_shared<CApplyToJoinSocietyRequest>();
    req->societyId = societyId;
    NetMessageHelper::sendMsg(req, {SApplyToJoinSocietyResponse::MSG_NUM});
}

// Marks the guild as applied to on success, or explains the refusal. Only the one row is redrawn,
// so the list keeps its order until it is loaded again.
void SocietyModule::reponseApplyToJoinSociety(const std::shared_ptr<SApplyToJoinSocietyResponse>& msg) {
    static const std::map<int32_t, const char*> keys = {
        {2, "SOCIETY_SOCIETY_IS_NULL"},         {3, "SOCIETY_ADD_MEMBER_SOCEITY_FULL"},
        {4, "SOCIETY_ADD_MEMBER_USER_ALREADY_JOIN"}, {5, "SOCIETY_APPLYLIST_IS_NULL"},
        {6, "SOCIETY_YOU_APPLYLIST_IS_NULL"},   {7, "SOCIETY_APPLYTIME_IS_NOT_ENOUGH"},
        {8, "SOCIETY_APPLY_LIMITLEVEL_NOT_ENOUGH"}, {9, "SOCIETY_APPLY_REPEAT"},
    };
    if (msg->status == SApplyToJoinSocietyResponse::SUCCESS) {
        // The reply names the guild by id, since the list may have been replaced while the request
        // was on its way. If the guild is no longer in it, there is no row to update.
        if (auto g = readSocietyInfoById(msg->societyID)) {
            g->isApply = true;
            if (auto* s = searchOf(panel())) s->refreshGuildData(g);
        }
        return;
    }
    if (auto it = keys.find(msg->status); it != keys.end()) dialog(it->second);
}

void SocietyModule::onClickCancelApplyGuild(const MessagePtr& msg) {
    if (auto e = as<GuildApplyEvent>(msg); e && e->guildData) onClickCheckSocietyItemCancelAudit(e->guildData->id);
}

void SocietyModule::onClickCheckSocietyItemCancelAudit(const std::string& societyId) {
    auto req = std::make_shared<CCancelJoinRequest>();
    req->societyId = societyId;
    NetMessageHelper::sendMsg(req, {SCancelJoinResponse::MSG_NUM});
}

// The counterpart of the apply reply, with its own status codes: 3 means here that there was no
// application, and in the apply reply that the guild is full. The two maps therefore can't be
// merged.
void SocietyModule::responseCancelApplyToJoinSociety(const std::shared_ptr<SCancelJoinResponse>& msg) {
    static const std::map<int32_t, const char*> keys = {
        {2, "SOCIETY_SOCIETY_IS_NULL"}, {3, "SOCIETY_NO_APPLY_JOIN"}, {4, "SOCIETY_ALREADY_IN_SOCITY"}};
    if (msg->status == SCancelJoinResponse::SUCCESS) {
        if (auto g = readSocietyInfoById(msg->societyID)) {
            g->isApply = false;
            if (auto* s = searchOf(panel())) s->refreshGuildData(g);
        }
        return;
    }
    if (auto it = keys.find(msg->status); it != keys.end()) dialog(it->second);
}

void SocietyModule::onClickCreatGuild(const MessagePtr& msg) {
    auto e = as<GuildCreatEvent>(msg);
    onClickConfirmSocietyName(e ? e->guildName : "");
}

// Checks the level, then asks the player to confirm the price before sendCreateMsg sends anything.
// The cash is not compared here; the server answers a short balance with a status that
// createSocietyResponse turns into a dialog.
void SocietyModule::onClickConfirmSocietyName(const std::string& name) {
    auto basic = SocietyContainer::instance()->readSocietyBasicData();
    auto* u = player();
    if (!u) return;
    // The required level itself is enough: with 20 required, level 19 is refused and level 20
    // passes. Without design data the requirement is 0.
    if (u->level < (basic ? basic->needUserLevel : 0)) {
        dialog("SOCIETY_CREATE_LEVEL_NOT_ENOUGH");
        return;
    }
    std::vector<std::shared_ptr<RewardUiData>> costs;
    if (basic && basic->createCost)
        if (auto v = basic->createCost->readUiData()) costs.push_back(v);
    // The dialog is answered at some later time, so its callbacks hold the module weakly. They do
    // nothing if it is gone by then, and they don't keep it alive.
    auto weak = std::weak_ptr<SocietyModule>(instance());
    ConfirmModule::instance()->showConsumeConfirm(
        text("SOCIETY_CREATE_AFFIRM"), nullptr, costs,
        ConfirmModule::ConfirmFn([weak, name](const amf::Value&) {
            if (auto self = weak.lock()) self->sendCreateMsg(name);
        }),
        ConfirmModule::ConfirmFn([weak](const amf::Value&) {
            // Cancelling returns to the creation page, but only if the guild screen still exists;
            // a closed screen is not opened again.
            if (auto self = weak.lock())
                if (auto* p = self->panel()) p->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
        }),
        amf::Value(name));
}

void SocietyModule::sendCreateMsg(const std::string& name) {
    auto req = std::make_shared<CUserCreateSocietyRequest>();
    req->sName = name;
    NetMessageHelper::sendMsg(req, {SUserCreateSocietyResponse::MSG_NUM});
}

// On success it draws a provisional guild home at once and then asks for the real data. On failure
// it explains the reason and leaves the cash and the held records alone.
void SocietyModule::createSocietyResponse(const std::shared_ptr<SUserCreateSocietyResponse>& msg) {
    static const std::map<int32_t, const char*> keys = {
        {1, "SOCIETY_USER_INFO_ERROR"},         {2, "SOCIETY_CREATE_NAME_ERROR"},
        {3, "SOCIETY_CREATE_CASH_NOT_ENOUGH"},  {4, "SOCIETY_CREATE_LEVEL_NOT_ENOUGH"},
        {5, "SOCIETY_CREATE_ALREADY_CREATE"},   {6, "SOCIETY_CREATE_COOLING"},
    };
    if (msg->status != SUserCreateSocietyResponse::SUCCESS) {
        auto it = keys.find(msg->status);
        // A status without a text ends here, before any page change.
        if (it == keys.end()) return;
        dialog(it->second);
        // Of all the failures, only a level that is too low also puts the creation page back up.
        if (msg->status == SUserCreateSocietyResponse::LEVEL_NOT_ENOUGH)
            if (auto* p = panel()) p->showPanel(IPanelGuild::GUILD_PANEL_CREAT);
        return;
    }
    auto basic = SocietyContainer::instance()->readSocietyBasicData();
    auto* p = panel(true);
    if (p) p->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    auto* u = player();
    // The reply handler takes the designed price off the held cash itself. The price is widened to
    // 64 bits before it is negated.
    if (u && basic) u->changeCash(-int64_t{basic->createCash()}, std::string(ActionType::SOCIETY_CREATE));
    auto first = std::make_shared<GuildUiData>();
    first->id = msg->societyId;
    first->name = fromPlayer(msg->societyName, NAME_LIMIT);
    first->level = 1;
    first->guildMembersCurNum = 1;
    first->guildMembersMaxNum = basic ? basic->maxMemberNum : 0;
    first->guildMasterName = u && u->name ? fromPlayer(*u->name, NAME_LIMIT) : "";
    if (auto* s = indexOf(p)) s->guildData(first);
    clickShowSocietyList();
}

void SocietyModule::onClickViewOtherGuild(const MessagePtr&) { onClickShowOtherSocietyList(); }

void SocietyModule::onClickShowOtherSocietyList() {
    NetMessageHelper::sendMsg(std::make_shared<CShowOtherSocietyListRequest>(), {SShowOtherSocietyListResponse::MSG_NUM});
}

// Lists the other guilds inside the information page of a member. The views are not stored in
// uiSocietyList, so readSocietyInfoById does not find them.
void SocietyModule::responseShowOtherAuditList(const std::shared_ptr<SShowOtherSocietyListResponse>& msg) {
    if (msg->status != SShowOtherSocietyListResponse::SUCCESS) return;
    auto list = msg->societyList;
    // Required before the sort, which dereferences each record.
    std::erase(list, nullptr);
    std::stable_sort(list.begin(), list.end(), &SocietyModule::societyListCompareFunction);
    std::vector<GuildUiDataPtr> views;
    for (const auto& g : list) views.push_back(readSoicetyUiData(g));
    if (auto* s = infoOf(panel())) s->showOtherGuildList(views);
}

void SocietyModule::onClickGuildShop(const MessagePtr&) {
    auto basic = SocietyContainer::instance()->readSocietyBasicData();
    TopBarFeatureLink::get().showStore(basic ? basic->shopId : "");
}

// --- information view, members

void SocietyModule::onClickGuildInfo(const MessagePtr&) {
    auto* p = panel(true);
    // The page is drawn from the held record without a request, so there is nothing to show until
    // the list reply has delivered a guild.
    if (!p || !mySocietyInfoData) return;
    p->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    auto self = readMyselfInfoFromMember(&mySocietyInfoData->memberInfos, playerId());
    // If the player isn't in the member list, readMemberUiData gets null and returns null, and the
    // page is not told of an own record.
    if (auto v = readMemberUiData(self))
        if (auto* s = infoOf(p)) s->mySelfData(v);
    if (auto* s = infoOf(p))
        s->showGuildDetail(readSoicetyUiData(mySocietyInfoData), fromPlayer(mySocietyInfoData->notice, NOTICE_MAX_CHAR));
    refreshInfoPanelTips();
}

// Returning to the details draws the held record again without a request, so changes made by
// replies in the meantime, such as a new notice, show up. The player's own record and the red dot
// were set by onClickGuildInfo and are not repeated.
void SocietyModule::onClickInfoDetailTab(const MessagePtr&) {
    auto* p = panel(true);
    if (!p || !mySocietyInfoData) return;
    p->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    if (auto* s = infoOf(p))
        s->showGuildDetail(readSoicetyUiData(mySocietyInfoData), fromPlayer(mySocietyInfoData->notice, NOTICE_MAX_CHAR));
}

void SocietyModule::onClickInfoMembersTab(const MessagePtr&) { onClickCheckSocietyItem(); }

// Always fetches the members anew, since their online state is not kept up to date by the other
// handlers.
void SocietyModule::onClickCheckSocietyItem() {
    auto req = std::make_shared<CInitMemberListRequest>();
    req->societyId = mySocietyId.value_or("");
    NetMessageHelper::sendMsg(req, {SInitMemberListResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

// Opens the member page and replaces the held member list, also when the page itself can't be
// drawn.
void SocietyModule::responseShowCheckSocietyMemberList(const std::shared_ptr<SInitMemberListResponse>& msg) {
    auto* p = panel(true);
    if (p) p->showPanel(IPanelGuild::GUILD_PANEL_INFO);
    auto members = msg->userSocietyInfos;
    sortMembers(members);
    // The held list takes the sorted copy, which shares its records with the message. Later rank
    // changes, kicks and the test for the red dot all read this list, so drawing the rows without
    // storing them would leave those on old data.
    if (mySocietyInfoData) mySocietyInfoData->memberInfos = members;
    if (p) {
        if (auto* s = infoOf(p)) {
            s->showGuildMembers(readMemberUiDatArray(members));
            s->setMembersNum(msg->onLineCount, static_cast<int32_t>(msg->userSocietyInfos.size()));
        }
    }
}

// Redraws the members from the held list after a promotion, a demotion or a kick, without a new
// request. The online count must come from the reply, as it is not counted from the records here.
void SocietyModule::showMembersAgain(int32_t onLine) {
    if (!mySocietyInfoData) return;
    // Sorted again because position is one of the sort keys, so a promoted member may move to
    // another row.
    sortMembers(mySocietyInfoData->memberInfos);
    if (auto* p = panel()) {
        if (auto* s = infoOf(p)) {
            s->showGuildMembers(readMemberUiDatArray(mySocietyInfoData->memberInfos));
            s->setMembersNum(onLine, static_cast<int32_t>(mySocietyInfoData->memberInfos.size()));
        }
    }
}

std::string SocietyModule::positionName(int32_t position) const {
    switch (position) {
        case ISLEADER: return text("SOCIETY_ISLEADER");
        case ISVICELEADER: return text("SOCIETY_ISVICELEADER");
        case Elder: return text("SOCIETY_ELDER");
        case ISGENERAL: return text("SOCIETY_ISGENERAL");
        default: return "";
    }
}

// Shared by promotion and demotion: works out the new rank, asks for confirmation and sends the
// matching request. The held records change only when the reply arrives.
void SocietyModule::sendPositionChange(const GuildMembersUiDataPtr& member, bool up) {
    if (!member || !member->userData) return;
    // Ranks are numbered downward, with the smaller number ranking higher. A member at position 3
    // goes to 2 when promoted and to 4 when demoted.
    const int32_t to = member->guildPost + (up ? -1 : 1);
    // The name was already cut and escaped in readMemberUiData, so it goes into the text as it is.
    // Escaping it once more would make the escape marks themselves visible.
    const std::string body = StringTableManager::replaceString2(
        text(up ? "SOCIETY_PROMOTION_INFO" : "SOCIETY_DEMOTION_INFO"), "{userName}", member->userData->nickName,
        "{position}", positionName(to));
    // The id, the target rank and the direction are captured by value. The member list may be
    // redrawn while the question is open, and the request must still concern the member the player
    // picked.
    const std::string memberId = member->userData->id;
    ConfirmModule::instance()->showPanel(
        body, ConfirmModule::ConfirmFn([memberId, to, up](const amf::Value&) {
            if (up) {
                auto r = std::make_shared<CPromotionsRequest>();
                r->memberId = memberId;
                r->toPostion = to;
                NetMessageHelper::sendMsg(r, {SPromotionResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
            } else {
                auto r = std::make_shared<CDemotionRequest>();
                r->memberId = memberId;
                r->toPostion = to;
                NetMessageHelper::sendMsg(r, {SDemotionResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
            }
        }),
        closeOnly(), up ? text("SOCIETY_PROMOTION_TITLE") : "");
}

void SocietyModule::onClickElevationOfPrivilege(const MessagePtr& msg) {
    if (auto e = as<GuildMemberEvent>(msg)) sendPositionChange(e->memberData, true);
}

void SocietyModule::onClickReducePrivilege(const MessagePtr& msg) {
    if (auto e = as<GuildMemberEvent>(msg)) sendPositionChange(e->memberData, false);
}

// Applies the new ranks to the held members on success, or shows the reason for a refusal.
void SocietyModule::responseMemberPositionUp(const std::shared_ptr<SPromotionResponse>& msg) {
    static const std::map<int32_t, const char*> keys = {{1, "SOCIETY_IS_NOT_LEADER"},
                                                        {2, "SOCIETY_ELDER_COUNT_NOT_ENOUGH"},
                                                        {3, "SOCIETY_ISVICELEADER_COUNT_NOT_ENOUGH"},
                                                        {4, "SOCIETY_MEMBER_IS_NULL"}};
    if (msg->status != SPromotionResponse::SUCCESS) {
        if (auto it = keys.find(msg->status); it != keys.end()) dialog(it->second);
        return;
    }
    if (!mySocietyInfoData) return;
    // One promotion can change several members, so each id in the reply gets its new position. Ids
    // not in the held list are passed over.
    for (const auto& [id, position] : msg->changedMembers)
        if (auto m = readMyselfInfoFromMember(&mySocietyInfoData->memberInfos, id)) m->position = position;
    showMembersAgain(msg->onLineNum);
}

void SocietyModule::responseMemberPostionDown(const std::shared_ptr<SDemotionResponse>& msg) {
    // These codes are not those of the promotion reply: 4 is the elder limit here and an unknown
    // member there. Each reply therefore has its own map.
    static const std::map<int32_t, const char*> keys = {{1, "SOCIETY_USER_INFO_ERROR"},
                                                        {2, "SOCIETY_IS_NOT_LEADER"},
                                                        {3, "SOCIETY_IS_NOT_LEADER"},
                                                        {4, "SOCIETY_ELDER_COUNT_NOT_ENOUGH"},
                                                        {5, "SOCIETY_MEMBER_IS_NULL"}};
    if (msg->status != SDemotionResponse::SUCCESS) {
        if (auto it = keys.find(msg->status); it != keys.end()) dialog(it->second);
        return;
    }
    if (!mySocietyInfoData) return;
    for (const auto& [id, position] : msg->changedMembers)
        if (auto m = readMyselfInfoFromMember(&mySocietyInfoData->memberInfos, id)) m->position = position;
    showMembersAgain(msg->onLineCount);
}

void SocietyModule::onClickKickOutGuild(const MessagePtr& msg) {
    auto e = as<GuildMemberEvent>(msg);
    if (!e || !e->memberData || !e->memberData->userData) return;
    const std::string body = StringTableManager::replaceString2(text("SOCIETY_KICKOUT_INFO"), "{userName}",
                                                                e->memberData->userData->nickName);
    // Here the member's id travels as the dialog's data argument and comes back as the callback's
    // parameter, instead of being captured as in sendPositionChange.
    ConfirmModule::instance()->showPanel(
        body, ConfirmModule::ConfirmFn([](const amf::Value& id) {
            auto r = std::make_shared<CKickOutOfSocietyRequest>();
            r->memberId = id.isString() ? id.asString() : "";
            NetMessageHelper::sendMsg(r, {SKickOutOfSocietyResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
        }),
        closeOnly(), text("SOCIETY_KICK_OUT_TITLE"), amf::Value(e->memberData->userData->id));
}

void SocietyModule::responseFireMember(const std::shared_ptr<SKickOutOfSocietyResponse>& msg) {
    if (msg->status == SKickOutOfSocietyResponse::FAIL) dialog("SOCIETY_MEMBER_IS_NULL");
    if (msg->status == SKickOutOfSocietyResponse::NO_POTENCE) dialog("SOCIETY_IS_NOT_LEADER");
    // Both failures above have shown their dialog by now; they and any other status stop here
    // before the member list is changed.
    if (msg->status != SKickOutOfSocietyResponse::SUCCESS || !mySocietyInfoData) return;
    auto& members = mySocietyInfoData->memberInfos;
    // The lambda tests for null first, since a member list straight from the guild reply has not
    // been through sortMembers yet.
    auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m && m->userId == msg->memberId; });
    if (it != members.end()) members.erase(it);
    mySocietyInfoData->memberNum = msg->memberNum;
    showMembersAgain(msg->onLineCount);
}

// --- applications

void SocietyModule::onClickInfoApplyListTab(const MessagePtr&) {
    auto req = std::make_shared<CShowAuditListRequest>();
    req->societyId = mySocietyId.value_or("");
    NetMessageHelper::sendMsg(req, {SShowAuditListResponse::MSG_NUM});
}

// Fills the page of applications. A failure shows its reason and leaves both the page and the held
// list alone.
void SocietyModule::responseShowSocietyAudit(const std::shared_ptr<SShowAuditListResponse>& msg) {
    static const std::map<int32_t, const char*> keys = {{1, "SOCIETY_USER_INFO_ERROR"},
                                                        {2, "SOCIETY_SHOW_SOCIETY_AUDIT_SOCIETY_IS_NULL"},
                                                        {3, "SOCIETY_SHOW_SOCIETY_AUDIT_SOCIETY_IS_NULL"},
                                                        {4, "SOCIETY_IS_NOT_LEADER"}};
    if (msg->status != SShowAuditListResponse::SUCCESS) {
        if (auto it = keys.find(msg->status); it != keys.end()) dialog(it->second);
        return;
    }
    std::vector<GuildApplyUiDataPtr> rows;
    // Without a result the page shows no rows, while the held list stays as it was.
    if (msg->result) {
        applyList = *msg->result;
        // Must come before applyRows, which can't cope with a null entry.
        std::erase(applyList, nullptr);
        rows = applyRows();
    }
    if (auto* p = panel()) {
        if (auto* s = infoOf(p)) {
            s->showGuildApplyList(rows);
            s->guildApplyLevel(mySocietyInfoData ? mySocietyInfoData->limitLevel : 0);
        }
    }
    // Both dots depend on the list that was just replaced: the one on the information page and the
    // one on the guild home.
    refreshInfoPanelTips();
    refreshIndexPanelTips();
}

// Builds the rows with the highest user level first; equal levels stay in the order of arrival.
// The held list must contain no nulls, because the sort dereferences each row. The places that
// fill the list, setApplyList and the audit and board handlers, drop them for this reason.
std::vector<GuildApplyUiDataPtr> SocietyModule::applyRows() const {
    std::vector<GuildApplyUiDataPtr> rows;
    for (const auto& a : applyList) rows.push_back(readApplyUiData(a));
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level > b->level; });
    return rows;
}

// Takes one application off the held list and off the page together, so that the two can't drift
// apart. Callers refresh the dots afterwards, once for a whole batch.
void SocietyModule::removeApplication(const std::string& userId) {
    auto it = std::find_if(applyList.begin(), applyList.end(), [&](const auto& a) { return a && a->userId == userId; });
    if (it != applyList.end()) applyList.erase(it);
    if (auto* s = infoOf(panel())) s->removeApplyItem(userId);
}

void SocietyModule::onClickPassApply(const MessagePtr& msg) {
    auto e = as<GuildMembersApplyEvent>(msg);
    if (!e || !e->userData) return;
    auto req = std::make_shared<CAuditAddedMembersRequest>();
    req->memberId = e->userData->id;
    NetMessageHelper::sendMsg(req, {SAuditAddedMembersResponse::MSG_NUM});
}

// Handles the answer to accepting an applicant. The status decides whether the application is
// settled and can go, or has to stay.
void SocietyModule::responseAddMember(const std::shared_ptr<SAuditAddedMembersResponse>& msg) {
    static const std::map<int32_t, const char*> keys = {{1, "SOCIETY_ADD_MEMBER_SOCEITY_FULL"},
                                                        {2, "SOCIETY_ADD_MEMBER_USER_ALREADY_JOIN"},
                                                        {4, "SOCIETY_POSTION_DOWN_NO_POTENCE"},
                                                        {5, "SOCIETY_USER_ALREADY_IN"}};
    if (auto it = keys.find(msg->status); it != keys.end()) dialog(it->second);
    // When the guild is full or the player lacks the right, the application is still open and
    // stays in the list. In the other cases, such as an applicant who already joined a guild,
    // nothing is left to decide and the row is removed below.
    if (msg->status == SAuditAddedMembersResponse::SOCIETY_FULL ||
        msg->status == SAuditAddedMembersResponse::NO_PERMISSION)
        return;
    // The reply carries the whole new member list, which replaces the held one. Nothing is
    // appended, so a member can't end up in it twice through this handler.
    if (msg->status == SAuditAddedMembersResponse::SUCCESS && mySocietyInfoData) {
        mySocietyInfoData->memberInfos = msg->members;
        mySocietyInfoData->memberNum = msg->memberNum;
    }
    removeApplication(msg->agreeUserId);
    refreshInfoPanelTips();
    refreshIndexPanelTips();
}

void SocietyModule::onClickRefuseApply(const MessagePtr& msg) {
    auto e = as<GuildMembersApplyEvent>(msg);
    if (!e || !e->userData) return;
    auto req = std::make_shared<CRefuseAddMemberRequest>();
    // A single refusal uses the same request as refuse-all, with a list of one id.
    req->memberIds = {e->userData->id};
    NetMessageHelper::sendMsg(req, {SRefuseAddMemberResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

void SocietyModule::onClickAllRefuseApply(const MessagePtr&) {
    // Clears the page straight away, before the server has answered. The held list stays until
    // responseRefuseMember removes the ids that the reply names.
    if (auto* s = infoOf(panel())) s->showGuildApplyList(std::nullopt);
    // With nothing to refuse, no request is sent.
    if (applyList.empty()) return;
    auto req = std::make_shared<CRefuseAddMemberRequest>();
    for (const auto& a : applyList)
        if (a) req->memberIds.push_back(a->userId);
    NetMessageHelper::sendMsg(req, {SRefuseAddMemberResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

void SocietyModule::responseRefuseMember(const std::shared_ptr<SRefuseAddMemberResponse>& msg) {
    static const std::map<int32_t, const char*> keys = {{0, "SOCIETY_REFUSE_MEMBER_SUCCESS"},
                                                        {2, "SOCIETY_ADD_MEMBER_USER_ALREADY_JOIN"},
                                                        {3, "SOCIETY_USER_INFO_ERROR"}};
    // Success has an entry here too, so refusing is confirmed with a dialog and not only by the
    // row going away.
    if (auto it = keys.find(msg->status); it != keys.end()) dialog(it->second);
    // The ids in the reply decide what is removed, whatever the status. For a partial refusal the
    // rest stays in the list.
    for (const auto& id : msg->refuseMemberId) removeApplication(id);
    refreshInfoPanelTips();
    refreshIndexPanelTips();
}

void SocietyModule::onClickConfirmModifyApplyLevel(const MessagePtr& msg) {
    auto e = as<GuildModifyApplyLevelEvent>(msg);
    const int32_t level = e ? e->applyLevel : 0;
    // Both limits are allowed values. The check runs before the request is built, so a level
    // outside the range is never sent from here.
    if (level < APPLY_LEVEL_MIN || level > APPLY_LEVEL_MAX) {
        dialog("SOCIETY_LIMIT_LEVEL_ERROR");
        return;
    }
    auto req = std::make_shared<CSocietyEditorLimitLevelRequest>();
    req->limitLevel = level;
    NetMessageHelper::sendMsg(req, {SSocietyEditorLimitLevelResponse::MSG_NUM});
}

// Any status other than success shows the same message about missing rights. On success the level
// from the reply is stored, not the one that was typed.
void SocietyModule::changeApplyLevelResponse(const std::shared_ptr<SSocietyEditorLimitLevelResponse>& msg) {
    if (msg->status != SSocietyEditorLimitLevelResponse::SUCCESS) {
        dialog("SOCIETY_IS_NOT_LEADER");
        return;
    }
    // Stored even with the screen closed, because responseShowSocietyAudit reads the limit from
    // this record when the page is next filled.
    if (mySocietyInfoData) mySocietyInfoData->limitLevel = msg->level;
    if (auto* p = panel()) {
        if (auto* s = infoOf(p)) {
            s->guildApplyLevel(msg->level);
            s->returnGuildApplyList();
        }
    }
}

// --- leaving, notice

void SocietyModule::onClickLeaveGuild(const MessagePtr&) {
    // Chooses the wording only; the request is the same in both cases. With one member or none on
    // record the text speaks of dissolving the guild, with two or more it speaks of leaving.
    const bool alone = !mySocietyInfoData || mySocietyInfoData->memberInfos.size() <= 1;
    ConfirmModule::instance()->showPanel(
        text(alone ? "SOCIETY_LEAVE_AFFIRM_DISSOLVE" : "SOCIETY_LEAVE_AFFIRM"),
        ConfirmModule::ConfirmFn([](const amf::Value&) {
            NetMessageHelper::sendMsg(std::make_shared<CExitSocietyRequest>(),
                                      {SExitSocietyResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
        }),
        closeOnly(), text("SOCIETY_LEAVE_TITLE"));
}

// Records the time of leaving and loads the list again. The held guild is not cleared here; the
// list reply does that once it reports that the player is in no guild.
void SocietyModule::responseExitSociety(const std::shared_ptr<SExitSocietyResponse>& msg) {
    if (msg->status != SExitSocietyResponse::SUCCESS) return;
    if (auto* u = player()) u->exitTime = msg->exitTime;
    clickShowSocietyList();
}

void SocietyModule::onClickSubmitModifyNotice(const MessagePtr& msg) {
    auto e = as<GuildModifyNoticeEvent>(msg);
    auto req = std::make_shared<CUpdateProclamationRequest>();
    // No text in the event means an empty notice, so clearing the field and confirming sends a
    // request too.
    req->proStr = e && e->noticeStr ? *e->noticeStr : "";
    NetMessageHelper::sendMsg(req, {SUpdateProclamationResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

void SocietyModule::responseChangeSocietyNotice(const std::shared_ptr<SUpdateProclamationResponse>& msg) {
    if (msg->status == SUpdateProclamationResponse::NO_POTENCE) dialog("SOCIETY_IS_NOT_LEADER");
    if (msg->status == SUpdateProclamationResponse::SIZE_ERROR) dialog("SOCIETY_NOTICE_SIZE_ERROR");
    if (msg->status != SUpdateProclamationResponse::SUCCESS) return;
    // The record keeps the raw text, and the view gets a cut and escaped copy. Storing the escaped
    // text would make onClickGuildInfo escape it a second time.
    if (mySocietyInfoData) mySocietyInfoData->notice = msg->noticeStr;
    if (auto* s = infoOf(panel())) s->guildNotice(fromPlayer(msg->noticeStr, NOTICE_MAX_CHAR));
}

// --- the board

std::string SocietyModule::readSystemContent(const DUserSocietyMessageInfo& info) const {
    auto* u = player();
    const std::string words = fromPlayer(info.words, NAME_LIMIT);
    // Compares the raw words with the player's raw name, because the cut and escaped form can
    // differ from it. On a match the text for the player's own person takes the place of the name.
    const std::string nameOrYou =
        u && u->name && info.words == *u->name ? text("SOCIETY_SYSTEM_INFO_MYSELF") : words;
    auto fill = [&](std::string_view key, const char* token, const std::string& value) {
        return StringTableManager::replaceString2(text(key), token, value);
    };
    // What words contains depends on the kind of message: the name of a guild, of a leader or of a
    // member. The token has to match the kind, or it would stay unfilled in the text. Rank changes
    // and kicks use nameOrYou, since they may concern the player.
    switch (info.constantType) {
        case SocietyMessageContants::CREATE_SOCIETY: return fill("SOCIETY_SYSTEM_INFO_CREATE", "{societyName}", words);
        case SocietyMessageContants::APPROVE_JOIN_SOCIETY: return fill("SOCIETY_SYSTEM_INFO_JOIN", "{leaderName}", words);
        case SocietyMessageContants::REFUSE_JOIN_SOCIETY: return fill("SOCIETY_SYSTEM_INFO_REFUSE", "{societyName}", words);
        case SocietyMessageContants::WELCOME_JOIN_SOCIETY: return fill("SOCIETY_SYSTEM_JOIN_MANY", "{userName}", words);
        case SocietyMessageContants::LEAVE_SOCIETY: return fill("SOCIETY_SYSTEM_INFO_LEAVE", "{userName}", words);
        case SocietyMessageContants::PROMOTION_SOCIETY_VICE_CAPTAIN:
            return fill("SOCIETY_SYSTEM_PROMOTION_VICE_CAPTAIN", "{userName}", nameOrYou);
        case SocietyMessageContants::PROMOTION_SOCIETY_CAPTAIN:
            return fill("SOCIETY_SYSTEM_PROMOTION_CAPTAIN", "{userName}", nameOrYou);
        case SocietyMessageContants::DEMOTION_SOCIETY_MEMBER:
            return fill("SOCIETY_SYSTEM_DEMOTION_MEMBER", "{userName}", nameOrYou);
        case SocietyMessageContants::KICK_OUT_SOCIETY:
            // The one kind that fills two names. The second comes from contentPara, and since a
            // player chose it as well, it goes through fromPlayer too.
            return StringTableManager::replaceString2(text("SOCIETY_SYSTEM_KICK_OUT"), "{userName}", nameOrYou,
                                                      "{leaderName}", fromPlayer(info.contentPara, NAME_LIMIT));
        case SocietyMessageContants::DISSOLVE_SOCIETY: return fill("SOCIETY_SYSTEM_DISSOLVE", "{societyName}", words);
        case SocietyMessageContants::PROMOTION_SOCIETY_ELDER:
            return fill("SOCIETY_SYSTEM_PROMOTION_SOCIETY_ELDER", "{userName}", nameOrYou);
        case SocietyMessageContants::DEMOTION_SOCIETY_ELDER:
            return fill("SOCIETY_SYSTEM_DEMOTION_ELDER", "{userName}", nameOrYou);
        // A kind without a text gives an empty line; the board still gets an entry for it.
        default: return "";
    }
}

// Unlike the other readers it never returns null: a null message gives an empty record.
// showSocietyPanelResponse therefore checks the message itself before calling.
std::shared_ptr<GuildRecordsUiData> SocietyModule::readSystemMsgList(const DUserSocietyMessageInfoPtr& info) const {
    auto v = std::make_shared<GuildRecordsUiData>();
    if (!info) return v;
    v->str = readSystemContent(*info);
    v->setSendTime(info->sendTime);
    return v;
}

// Serves the board's first load, lines pushed by the server and the player's own line after
// sending, so all three look the same. A null message gives null.
std::shared_ptr<GuildChatUiData> SocietyModule::readChatUiData(const DSocietyChatInfoPtr& info) const {
    if (!info) return nullptr;
    auto v = std::make_shared<GuildChatUiData>();
    v->userName = fromPlayer(info->senderName, NAME_LIMIT);
    v->chatStr = fromPlayer(info->content, CHAT_LIMIT);
    v->setSendTime(info->sendTime);
    std::tm tm{};
    dateOf(info->sendTime, tm);
    // Minutes are padded to two digits and hours are not: five past nine in the morning reads
    // 9:05.
    v->timeStr = std::to_string(tm.tm_hour) + ":" + (tm.tm_min < 10 ? "0" : "") + std::to_string(tm.tm_min);
    v->isYourself = info->senderId == playerId();
    return v;
}

std::shared_ptr<GuildActivityForestBossUiData> SocietyModule::readForestBossUiData(
    const DSocietyForestBossInfoPtr& info) const {
    if (!info) return nullptr;
    auto v = std::make_shared<GuildActivityForestBossUiData>();
    v->userId = info->senderId;
    v->userName = fromPlayer(info->senderName, NAME_LIMIT);
    v->curHp = info->curHp;
    v->maxHp = info->maxHp;
    v->setSendTime(info->sendTime);
    v->isYourself = info->senderId == playerId();
    // Builds a hero from the boss values just to obtain its view. If that fails, bossData stays
    // unset and a click to help does nothing, since onClickHelpForestBoss tests for it.
    if (auto hero = HeroManager::instance().createHero(info->bossDataId, info->bossId, info->bossLevel,
                                                       info->bossStar, info->bossStrenghten, nullptr))
        v->bossData = hero->readUiData();
    return v;
}

// Makes the board entry of a bounty from the poster's record and the player's own stock. Since it
// reads that stock at the time of the call, an entry has to be rebuilt after items are gained or
// spent.
std::shared_ptr<GuildActivityBountyUiData> SocietyModule::readActivityHelpData(const DUserHelpTaskInfoPtr& info) const {
    if (!info) return nullptr;
    auto v = std::make_shared<GuildActivityBountyUiData>();
    if (info->rData) {
        v->requestData = info->rData->readUiData();
        // The current amount is what the poster has received so far, so the entry shows the
        // progress of the bounty and not the reader's own stock.
        if (v->requestData) v->requestData->curAmount = info->ownCount;
    }
    v->userId = info->userId;
    v->userName = fromPlayer(info->userName, NAME_LIMIT);
    auto* u = player();
    v->ownHaveNum = u && info->rData ? static_cast<int32_t>(u->readMaterialAmount(info->rData.get())) : 0;
    const std::string me = playerId();
    v->btnIsEanbled = v->ownHaveNum > 0 || 1 - info->readHelpTimes(me) > 0;
    // Set after the general rule so that it wins: the button stays off on the player's own bounty,
    // however many of the items the player owns.
    if (info->userId == me) {
        v->isYourself = true;
        v->btnIsEanbled = false;
    }
    v->setSendTime(info->beginTime);
    return v;
}

// Handles the pushed guild updates. Each optional part of the message is its own kind of news.
// Applications are taken first and may come along with another part; after them the first part
// present, in the order chat, bounty, system message, contribution, is handled and ends the call.
void SocietyModule::boardResponse(const std::shared_ptr<SSocietyMessageBoardReceive>& msg) {
    if (msg->appliedToJoinDataList) {
        // Stored before the test for the current screen, so that new applications are kept even
        // while the guild screen is closed.
        applyList = *msg->appliedToJoinDataList;
        std::erase(applyList, nullptr);
    }
    // Everything below is dropped unless the guild screen is the current one. Opening the screen
    // loads the guild anew, which makes up for what was skipped.
    if (UIMain::instance()->curPanel() != std::optional<std::string>(IPanelGuild::ID)) return;
    auto* p = panel();
    if (msg->appliedToJoinDataList) {
        // The shown applications follow the held ones: refuse-all sends every held id, so a list that lagged
        // behind would refuse applicants the player never saw. The dots follow too.
        if (auto* s = infoOf(p); s && s->applyListShown()) s->showGuildApplyList(applyRows());
        refreshInfoPanelTips();
        refreshIndexPanelTips();
    }
    if (msg->chatInfo) {
        if (auto* s = indexOf(p)) s->addNotice(readChatUiData(msg->chatInfo));
        return;
    }
    if (msg->helpTaskInfo) {
        // The list is absent if the guild reply brought no bounties, so it is created for the
        // first one.
        if (!activityHelpList) activityHelpList.emplace();
        auto& list = *activityHelpList;
        // A poster has one entry in the list. A second message from the same user is an update
        // that replaces the record and redraws its board entry, while a new poster is appended and
        // added to the board.
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& t) { return t && t->userId == msg->helpTaskInfo->userId; });
        auto entry = readActivityHelpData(msg->helpTaskInfo);
        if (it != list.end()) {
            *it = msg->helpTaskInfo;
            if (auto* s = indexOf(p)) s->refreshBountyData(entry);
        } else {
            list.push_back(msg->helpTaskInfo);
            if (auto* s = indexOf(p)) s->addNotice(entry);
        }
        return;
    }
    if (msg->systemMessageInfo) {
        if (auto* s = indexOf(p)) s->addNotice(readSystemMsgList(msg->systemMessageInfo));
        // Among the system messages, only leaving and being kicked out change the held member
        // count. The other kinds just add their line to the board.
        const int32_t kind = msg->systemMessageInfo->constantType;
        if (mySocietyInfoData && (kind == SocietyMessageContants::LEAVE_SOCIETY ||
                                  kind == SocietyMessageContants::KICK_OUT_SOCIETY))
            mySocietyInfoData->memberNum -= 1;
        return;
    }
    // A negative contribution leaves the held values alone, while 0 is taken as a real value. The
    // level belongs to the contribution, as readSoicetyUiData needs both for the progress shown,
    // so they change together.
    if (msg->societyContribution >= 0 && mySocietyInfoData) {
        mySocietyInfoData->contribute = msg->societyContribution;
        mySocietyInfoData->societyLevel = msg->societyLevel;
    }
}

void SocietyModule::onForestBossResponse(const std::shared_ptr<SSendSocietyForestBossMessage>& msg) {
    // A boss notice that arrives while another screen is current is not stored anywhere here. The
    // list reply brings the bosses again when the screen is opened.
    if (UIMain::instance()->curPanel() != std::optional<std::string>(IPanelGuild::ID)) return;
    auto entry = readForestBossUiData(msg->bossInfo);
    if (!entry) return;
    if (auto* s = indexOf(panel())) s->addNotice(entry);
}

void SocietyModule::onClickConfirmSendChat(const MessagePtr& msg) {
    auto e = as<GuildChatEvent>(msg);
    onClickSubmitLeavemsg(e && e->chatStr ? *e->chatStr : "");
}

// The line is sent as typed. Cutting and escaping happen in readChatUiData when it comes back for
// display.
void SocietyModule::onClickSubmitLeavemsg(const std::string& line) {
    auto req = std::make_shared<CSocietySendMessageRequest>();
    req->societyId = mySocietyId.value_or("");
    req->content = line;
    NetMessageHelper::sendMsg(req, {SSocietySendMessageResponse::MSG_NUM});
}

// The player's own line appears on the board only now, built from the server's copy, so a rejected
// line never shows.
void SocietyModule::responseSendMsg(const std::shared_ptr<SSocietySendMessageResponse>& msg) {
    if (msg->status != SSocietySendMessageResponse::SUCCESS) return;
    auto entry = readChatUiData(msg->messageInfo);
    if (!entry) return;
    if (auto* s = indexOf(panel())) s->addNotice(entry);
}

void SocietyModule::onClickHelpForestBoss(const MessagePtr& msg) {
    auto e = as<GuildNoticeForestEvent>(msg);
    if (e && e->forestBossData && e->forestBossData->bossData)
        GuildFeatureLink::get().startBossFight(e->forestBossData->bossData->id);
}

// --- patrol

int32_t SocietyModule::quickTaskCost(int32_t unit, double remainingMs) {
    // One unit for each ten minutes left plus one more, in proportion and not in whole steps. With
    // a unit of 10 and 25 minutes left that is 10 * (2.5 + 1) = 35; with no time left it is 10.
    const double cost = unit * (remainingMs / 600'000.0 + 1);
    // The fraction is dropped, so 4.5 costs 4. The clamp comes before the cast because converting
    // a double outside the range of int is undefined, and 2e9 still fits into 32 bits.
    return static_cast<int32_t>(std::clamp(std::trunc(cost), -2e9, 2e9));
}

// Works out what a patrol row shows from the server's two reward flags and the time. The clock
// alone never makes a reward collectable: canGetReward has to be set for that. With both flags set
// the patrol is done, and one that has not begun counts as empty.
int32_t SocietyModule::patrolState(const DSocietyPatrolInitMsgInfo& r, double endMs, double nowMs) {
    if (r.beginTime > 0 && nowMs < endMs && !r.isGetReward && !r.canGetReward)
        return GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK;
    if (r.beginTime > 0 && r.canGetReward && !r.isGetReward) return GuildTaskHeroUiData::GUILD_PANEL_PATROL_RECEIVE_BONUS;
    if (r.beginTime > 0 && r.isGetReward && r.canGetReward) return GuildTaskHeroUiData::GUILD_PANEL_PATROL_COMPLETED_TASK;
    return GuildTaskHeroUiData::GUILD_PANEL_PATROL_EMPTY;
}

bool SocietyModule::sortPatrolList(const GuildTaskHeroUiDataPtr& a, const GuildTaskHeroUiDataPtr& b) {
    // Rows are grouped by state number, then by the larger sum of money. The hero's table id
    // settles ties, so the order doesn't depend on the order of the reply.
    if (a->state != b->state) return a->state < b->state;
    if (a->totalMoney != b->totalMoney) return a->totalMoney > b->totalMoney;
    const std::string da = a->hero ? a->hero->dataId : "", db = b->hero ? b->hero->dataId : "";
    return LocaleText::compare(da, db) < 0;
}

std::vector<RewardUiDataPtr> SocietyModule::getRewardUiLists(const std::vector<std::shared_ptr<RewardData>>& list) {
    std::vector<RewardUiDataPtr> out;
    for (const auto& r : list)
        if (r)
            if (auto v = r->readUiData()) {
                // The preview of a task's rewards carries the designed amount as the current one
                // too.
                v->curAmount = v->designAmount;
                out.push_back(v);
            }
    return out;
}

// Returns the reduction of the patrol time first and the unit price in cash second; callers unpack
// the pair in that order. A player without top-up data counts as level 0, and a level without a
// table row gives zero for both.
std::pair<double, int32_t> SocietyModule::vipPatrol() const {
    auto* u = player();
    const int32_t level = u && u->topUpData ? u->topUpData->vipLevel : 0;
    auto vip = VipContainer::instance()->readVipPrivilegeData(level);
    return {vip ? vip->sPatrolReduceParam : 0, vip ? vip->patrolCostCash : 0};
}

// Returns the shared record, which patrolResponse then updates in place. Null entries are skipped,
// as initPatrolListResponse stores the reply's list unfiltered.
DSocietyPatrolInitMsgInfoPtr SocietyModule::patrolRecordOf(const std::string& heroId) const {
    if (!patrolUiList) return nullptr;
    for (const auto& r : *patrolUiList)
        if (r && r->heroId == heroId) return r;
    return nullptr;
}

// The views carry the hero's table id, but the patrol requests need the id of the hero the player
// owns. This translates one into the other and gives an empty string if the player has no such
// hero.
std::string SocietyModule::heroIdOf(const GuildTaskHeroUiDataPtr& entry) const {
    auto* u = player();
    if (!u || !entry || !entry->hero) return "";
    auto hero = u->readHeroByDataId(entry->hero->dataId);
    return hero ? hero->id : "";
}

void SocietyModule::onClickGuildPatrol(const MessagePtr&) { onClickGuildPatrolOpen(); }

void SocietyModule::onClickGuildPatrolOpen() {
    NetMessageHelper::sendMsg(std::make_shared<CSocietyPatrolInitRequest>(),
                              {SSocietyPatrolInitResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

// Rebuilds the patrol page from the reply. For each record it joins the player's hero, the task
// from the design tables and the VIP reduction into one row, and works out the row's state and
// speed-up price.
void SocietyModule::initPatrolListResponse(const std::shared_ptr<SSocietyPatrolInitResponse>& msg) {
    auto* p = panel(true);
    if (p) p->showPanel(IPanelGuild::GUILD_PANEL_PATROL);
    // A failure that still brings records is drawn like a success. Only a failure without any
    // records leaves the page as it was.
    if (msg->patrolStatus.empty() && msg->status != SSocietyPatrolInitResponse::SUCCESS) return;
    const auto [reduce, unit] = vipPatrol();
    // Read once for the whole reply, so that all rows are judged at the same moment.
    const double now = double(runtime::Clock::deviceMs());
    auto* u = player();
    std::vector<GuildTaskHeroUiDataPtr> list;
    std::map<int32_t, GuildTaskHeroUiDataPtr> slots;
    for (const auto& r : msg->patrolStatus) {
        if (!r) continue;
        auto task = SocietyContainer::instance()->readTaskById(r->taskId);
        const int32_t duration = task ? task->patrolDuration : 0;
        auto e = std::make_shared<GuildTaskHeroUiData>();
        e->taskName = task ? task->taskName : "";
        if (u)
            if (auto hero = u->readHero(r->heroId)) e->hero = hero->readUiData();
        e->isSpecial = r->isSpecial;
        // The duration shown already includes the VIP reduction.
        e->patrolTime = static_cast<int32_t>(std::trunc(reducedDuration(duration, reduce)));
        e->starTime = r->beginTime;
        if (task) e->totalPropAry = getRewardUiLists(task->rewards);
        // Given the full duration together with the reduction. Passing e->patrolTime instead would
        // apply the reduction twice.
        const double end = patrolEnd(r->beginTime, duration, reduce);
        e->state = patrolState(*r, end, now);
        if (e->state == GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK) e->quickTaskCash = quickTaskCost(unit, end - now);
        // Only a patrol that is running or waiting for its reward takes up a slot. The map and the
        // list share the row, so a change through one is seen through the other.
        if (e->state == GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK ||
            e->state == GuildTaskHeroUiData::GUILD_PANEL_PATROL_RECEIVE_BONUS)
            slots[r->index] = e;
        list.push_back(e);
    }
    std::stable_sort(list.begin(), list.end(), &SocietyModule::sortPatrolList);
    // The raw records are kept for later replies and clicks, which need the task id and begin time
    // that the rows don't offer in that form.
    patrolUiList = msg->patrolStatus;
    if (p) {
        if (auto* s = patrolOf(p)) {
            s->setVipLevel(u && u->topUpData ? u->topUpData->vipLevel : 0, reduce);
            s->showHeroList(list, slots);
        }
    }
}

void SocietyModule::onClickGuildPatrolReadyTask(const MessagePtr& msg) {
    auto e = as<GuildPatorlEvent>(msg);
    if (!e) return;
    auto req = std::make_shared<CSocietyPatrolLogicRequest>();
    req->index = e->index;
    req->newHeroId = heroIdOf(e->heroData);
    NetMessageHelper::sendMsg(req, {SSocietyPatrolLogicResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

// Enters the start of a patrol into the held record and tells the page to begin the countdown.
// Each refusal shows its own dialog and changes nothing.
void SocietyModule::patrolResponse(const std::shared_ptr<SSocietyPatrolLogicResponse>& msg) {
    if (msg->status == SSocietyPatrolLogicResponse::FAIL) return dialog("SOCIETY_PATROL_TIME_ERROR");
    if (msg->status == SSocietyPatrolLogicResponse::PATROLING_MAX) return dialog("SOCIETY_PATROLING_MAX_ERROR");
    if (msg->status != SSocietyPatrolLogicResponse::SUCCESS) return;
    auto r = patrolRecordOf(msg->heroId);
    if (!r) return;
    // Written back so that onClickGuildPatrolCashTask can work out the remaining time without
    // loading the patrol list again.
    r->beginTime = msg->beginTime;
    r->index = msg->heroIndex;
    const auto [reduce, unit] = vipPatrol();
    auto task = SocietyContainer::instance()->readTaskById(r->taskId);
    const double end = patrolEnd(r->beginTime, task ? task->patrolDuration : 0, reduce);
    const int32_t cost = quickTaskCost(unit, end - double(runtime::Clock::deviceMs()));
    if (auto* s = patrolOf(panel())) s->starTask(msg->beginTime, msg->heroIndex, cost);
}

void SocietyModule::onClickGuildPatrolCashTask(const MessagePtr& msg) {
    auto e = as<GuildPatorlEvent>(msg);
    if (!e) return;
    const std::string heroId = heroIdOf(e->heroData);
    auto r = patrolRecordOf(heroId);
    const auto [reduce, unit] = vipPatrol();
    auto task = r ? SocietyContainer::instance()->readTaskById(r->taskId) : nullptr;
    const double end = r ? patrolEnd(r->beginTime, task ? task->patrolDuration : 0, reduce) : 0;
    auto cost = std::make_shared<RewardData>();
    cost->type = 200;
    cost->rewardDataID = "cash";
    // Worked out anew at the click, since the price falls as time passes. With a unit of 10, a
    // patrol drawn with 30 minutes left showed 40; clicked with 10 minutes left it asks for 20.
    cost->amountMax = quickTaskCost(unit, end - double(runtime::Clock::deviceMs()));
    std::vector<RewardUiDataPtr> costs;
    if (auto v = cost->readUiData()) costs.push_back(v);
    // Copied out of the event together with the hero id, so that the confirm callback does not
    // depend on an event that may be gone when the player answers.
    const int32_t slot = e->index;
    ConfirmModule::instance()->showConsumeConfirm(
        text("SOCIETY_PATROL_USE_CASH_AFFIRM"), nullptr, costs, ConfirmModule::ConfirmFn([heroId, slot](const amf::Value&) {
            auto req = std::make_shared<CSocietyQuickPatrolRequest>();
            req->heroId = heroId;
            req->heroIndex = slot;
            NetMessageHelper::sendMsg(req, {SSocietyQuickPatrolResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
        }));
}

void SocietyModule::cashPatrolResponse(const std::shared_ptr<SSocietyQuickPatrolResponse>& msg) {
    if (msg->status == SSocietyQuickPatrolResponse::CASH_NOT_ENOUGH) return dialog("SOCIETY_PATROL_USE_CASH_FAIL");
    if (msg->status != SSocietyQuickPatrolResponse::SUCCESS) return;
    // The reply brings the new balance, which is set as it is. Nothing is deducted here, so a
    // difference between the price shown and the price charged does not stay in the held cash.
    if (auto* u = player()) u->setCash(msg->uCash, std::string(ActionType::SOCIETY));
    if (auto* s = patrolOf(panel())) s->endTask(msg->heroindex);
}

void SocietyModule::onClickGuildPatrolReceiveBonus(const MessagePtr& msg) {
    auto e = as<GuildPatorlEvent>(msg);
    if (!e) return;
    auto req = std::make_shared<CSocietyPatrolRewardRequest>();
    req->index = e->index;
    req->heroId = heroIdOf(e->heroData);
    NetMessageHelper::sendMsg(req, {SSocietyPatrolRewardResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

// Books the rewards and the guild's new contribution, loads the patrol page again and shows what
// was won. The refusals return before anything is booked.
void SocietyModule::patrolGetRewardResponse(const std::shared_ptr<SSocietyPatrolRewardResponse>& msg) {
    if (msg->status == SSocietyPatrolRewardResponse::NOT_FINISHED) return dialog("SOCIETY_PATROL_NOT_FINISHED");
    if (msg->status == SSocietyPatrolRewardResponse::REWARD_ALREADY_GET) return dialog("SOCIETY_PATROL_REWARD_ALREADY_GET");
    if (msg->status != SSocietyPatrolRewardResponse::SUCCESS) return;
    auto* u = player();
    if (u) {
        // The money is set after the rewards are added, so the server's balance has the last word
        // and money among the rewards is not counted on top of it.
        u->addRewardList(&msg->rewardInfo, std::string(ActionType::SOCIETY));
        u->setMoney(msg->userMoney);
    }
    if (mySocietyInfoData) {
        mySocietyInfoData->contribute = msg->societyContribution;
        mySocietyInfoData->societyLevel = msg->societyLevel;
    }
    // The fresh list is what moves the collected patrol to its new state; the held patrol record
    // is not edited here.
    onClickGuildPatrolOpen();
    showGetBonus(msg->rewardInfo);
}

// --- bounty help

std::string SocietyModule::getCDTime(double ms) {
    // The reply's milliseconds are read as a 32-bit count, wrapping as such a count does.
    const int64_t whole = std::isfinite(ms) ? static_cast<int64_t>(std::clamp(std::trunc(ms), -9e18, 9e18)) : 0;
    // The step through uint32_t keeps the low 32 bits, and the signed cast then reads them as a
    // 32-bit number. A value of 4,294,972,296, which is 2^32 plus 5,000, thus counts as 5,000 ms.
    const int64_t t = static_cast<int32_t>(static_cast<uint32_t>(whole));
    // m is the total number of minutes, so the branch with hours takes it modulo 60. For 3,725,000
    // ms, h is 1 and m is 62, which gives 1 hour, 2 minutes and 5 seconds.
    const int64_t h = t / 3'600'000, m = t / 60'000;
    std::string out;
    if (h > 0)
        out = std::to_string(h) + text("COMMON_HOUR") + std::to_string(m % 60) + text("COMMON_MINUTE") +
              std::to_string((t % 60'000) / 1000) + text("COMMON_SECOND");
    else if (m > 0)
        out = std::to_string(m) + text("COMMON_MINUTE") + std::to_string((t / 1000) % 60) + text("COMMON_SECOND");
    else if (t >= 1000)
        out = std::to_string((t / 1000) % 60) + text("COMMON_SECOND");
    // Less than a second, and a negative count after the wrap, match none of the branches and read
    // as 0 seconds.
    return out.empty() ? "0" + text("COMMON_SECOND") : out;
}

void SocietyModule::onClickGuildBounty(const MessagePtr&) { onClickGuildBountyOpen(); }

void SocietyModule::onClickGuildBountyOpen() {
    NetMessageHelper::sendMsg(std::make_shared<CSocietyShowHelpRequest>(),
                              {SSocietyShowHelpResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

// Never returns null. A hero the player lacks or an unknown task leaves its part of the row empty,
// which initHelpHeroResponse uses to show a running bounty whose hero it can't name.
GuildBountyUiDataPtr SocietyModule::readBountyUiData(const std::string& heroDataId, const std::string& taskId) const {
    auto row = std::make_shared<GuildBountyUiData>();
    if (auto* u = player())
        if (auto hero = u->readHeroByDataId(heroDataId)) row->hero = hero->readUiData();
    if (auto task = SocietyContainer::instance()->readHelpRewardById(taskId)) {
        if (task->taskReward) row->needPropData = task->taskReward->readUiData();
        row->bonusAry = getRewardUiLists(task->staidRewards);
    }
    return row;
}

// Fills the bounty page: the heroes to choose from, the request that is left and, if a bounty is
// already running, its progress and end. The page is opened even when the reply reports a failure.
void SocietyModule::initHelpHeroResponse(const std::shared_ptr<SSocietyShowHelpResponse>& msg) {
    auto* p = panel(true);
    if (p) p->showPanel(IPanelGuild::GUILD_PANEL_BOUNTY);
    if (msg->status != SSocietyShowHelpResponse::SUCCESS) return;
    // The reply's keys come in no defined order; the empty key names no hero.
    std::map<std::string, std::string> heroOfTask;
    if (msg->showTask) {
        std::vector<GuildBountyUiDataPtr> rows;
        for (const auto& [heroDataId, taskId] : *msg->showTask) {
            if (heroDataId.empty()) continue;
            const std::string task = taskId.toString("");
            rows.push_back(readBountyUiData(heroDataId, task));
            // Remembers which hero belongs to a task, because the running bounty below names only
            // its task. emplace keeps the first entry if two heroes share a task.
            heroOfTask.emplace(task, heroDataId);
        }
        // Replaced only when the reply brings a list; otherwise the earlier rows are shown again.
        // The rows are stored before the test for the screen, so they are kept without one.
        bountyUiList = rows;
    }
    if (!p) return;
    if (auto* s = bountyOf(p)) {
        s->showHeroList(bountyUiList);
        // Works from an allowance of one request: 0 used gives 1 left, and 1 used gives 0.
        s->lastTime(1 - msg->userHelpRequestTimes);
        s->inBounty(msg->taskInfo != nullptr);
    }
    // A bounty already running shows what the post would have shown, with its hero when this reply names it.
    if (const auto& t = msg->taskInfo) {
        auto it = heroOfTask.find(t->taskId);
        if (auto* s = bountyOf(p)) s->setHeroData(it != heroOfTask.end() ? readBountyUiData(it->second, t->taskId)
                                              : readBountyUiData("", t->taskId));
        // Shows received against wanted. The wanted number is the reward record's amountMax, or 0
        // without such a record.
        if (auto* s = bountyOf(p)) s->setTaskPropNum(t->ownCount, t->rData ? t->rData->amountMax : 0);
        // The record dates the post; the countdown runs to the bounty's end.
        if (auto* s = bountyOf(p)) s->endTime(SocietyContainer::instance()->bountyEndTime(t->beginTime));
    }
}

void SocietyModule::onClickGuildBountyRequest(const MessagePtr& msg) {
    auto e = as<GuildBountyEvent>(msg);
    if (e && e->hero) onClickHelpRequestBtn(e->hero);
}

void SocietyModule::onClickHelpRequestBtn(const GuildBountyUiDataPtr& row) {
    auto req = std::make_shared<CSocietyReleaseHelpRequest>();
    // This request takes the hero's table id, unlike the patrol requests, which send the id of the
    // owned hero from heroIdOf.
    req->taskHeroId = row && row->hero ? row->hero->dataId : "";
    NetMessageHelper::sendMsg(req, {SSocietyReleaseHelpResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

// Handles the answer to posting a bounty. The known refusals show a reason and return inside the
// switch, so the code after it runs for a success alone.
void SocietyModule::onClickHelpResponse(const std::shared_ptr<SSocietyReleaseHelpResponse>& msg) {
    switch (msg->status) {
        case SSocietyReleaseHelpResponse::SUCCESS: break;
        case SSocietyReleaseHelpResponse::IS_NEW_MEMBER: return dialog("SOCIETY_RELEASE_HELP_IS_NEW_MEMBER");
        case SSocietyReleaseHelpResponse::TIME_NOT_ENOUGH:
            // The one refusal whose text isn't fixed: the remaining waiting time from the reply is
            // added to it.
            ConfirmModule::instance()->showPanel(text("SOCIETY_RELEASE_HELP_TIME_NOT_ENOUGH") + getCDTime(msg->cDReleaseTime));
            return;
        case SSocietyReleaseHelpResponse::TASK_NOT_OVER: return dialog("SOCIETY_RELEASE_HELP_TASK_NOT_OVER");
        case SSocietyReleaseHelpResponse::COUNT_MAX: return dialog("SOCIETY_RELEASE_HELP_COUNT_MAX");
        default: return;
    }
    if (auto* p = panel()) {
        if (auto* s = bountyOf(p)) {
            s->inBounty(true);
            s->setHeroData(std::make_shared<GuildBountyUiData>());
        }
        if (const auto& t = msg->userTask) {
            if (auto* s = bountyOf(p)) {
                // The same progress and end as initHelpHeroResponse sets for a running bounty, so
                // the page looks alike whether the bounty was just posted or found running.
                s->setTaskPropNum(t->ownCount, t->rData ? t->rData->amountMax : 0);
                s->endTime(SocietyContainer::instance()->bountyEndTime(t->beginTime));
            }
        }
    }
    // The guild home with the new bounty on its board takes the screen's place.
    clickShowSocietyList();
}

void SocietyModule::onClickHelpBounty(const MessagePtr& msg) {
    auto e = as<GuildNoticeBountyEvent>(msg);
    if (e && e->bountyData) onClickHelpOtherBtn(e->bountyData->userId);
}

void SocietyModule::onClickHelpOtherBtn(const std::string& posterId) {
    auto req = std::make_shared<CSoicetyHelpOtherRequest>();
    req->releaseHelpUserId = posterId;
    NetMessageHelper::sendMsg(req, {SSocietyHelpOtherResponse::MSG_NUM, SSocietyErrorResponse::MSG_NUM});
}

// Returns the record shared with activityHelpList, or null if the poster has no bounty there.
// helpOtherResponse writes its progress into it.
DUserHelpTaskInfoPtr SocietyModule::readActivityHelpInfo(const std::string& posterId) const {
    if (!activityHelpList) return nullptr;
    for (const auto& t : *activityHelpList)
        if (t && t->userId == posterId) return t;
    return nullptr;
}

// Completes a help given to another member: updates the guild's level and contribution, takes the
// items handed over, raises the bounty's progress, books the reward and redraws the entry. A
// refusal changes nothing.
void SocietyModule::helpOtherResponse(const std::shared_ptr<SSocietyHelpOtherResponse>& msg) {
    static const std::map<int32_t, const char*> keys = {
        {SSocietyHelpOtherResponse::NOT_IN_SOCIETY, "SOCIETY_NOT_IN_SOCIETY"},
        {SSocietyHelpOtherResponse::IS_NEW_MEMBER, "SOCIETY_HELP_OTHER_IS_NEW_MEMBER"},
        {SSocietyHelpOtherResponse::CAN_NOT_HELP_MYSELF, "SOCIETY_HELP_OTHER_CAN_NOT_HELP_MYSELF"},
        {SSocietyHelpOtherResponse::HELP_OTHER_TIMES_NOT_ENOUGH, "SOCIETY_HELP_OTHER_TIME_NOT_ENOUGH"},
        {SSocietyHelpOtherResponse::TASK_IS_NULL, "SOCIETY_HELPER_NOT_EXIST"},
        {SSocietyHelpOtherResponse::TASK_OVERTIME, "SOCIETY_HELP_OTHER_TASK_OVERTIME"},
        {SSocietyHelpOtherResponse::PROP_NOT_ENOUGH, "SOCIETY_HELP_OTHER_PROP_NOT_ENOUGH"},
        {SSocietyHelpOtherResponse::ADD_REWARD_ERROR, "SOCIETY_HELP_OTHER_ADD_REWARD_ERROR"},
        {SSocietyHelpOtherResponse::HELPER_NOT_IN_SOCIETY, "SOCIETY_HELPER_NOT_IN_SOCIETY"},
        {SSocietyHelpOtherResponse::TASK_FINISH_ALREADY, "SOCIETY_TASK_FINISH_ALREADY"},
    };
    if (msg->status != SSocietyHelpOtherResponse::SUCCESS) {
        if (auto it = keys.find(msg->status); it != keys.end()) dialog(it->second);
        return;
    }
    if (mySocietyInfoData) {
        mySocietyInfoData->societyLevel = msg->societyLevel;
        mySocietyInfoData->contribute = msg->societyContribution;
    }
    auto* u = player();
    // Items are spent and rewards added before the board entry is rebuilt at the end, because
    // readActivityHelpData reads the player's remaining stock for it.
    if (u && msg->consumeRewardInfo) u->consume(*msg->consumeRewardInfo, std::string(ActionType::SOCIETY));
    // One help is one item received, whatever amount the reply names.
    auto task = readActivityHelpInfo(msg->requestUserId);
    // The bounty may be absent from the held list. The reward is booked and shown all the same,
    // and just the update of the board entry is left out.
    if (task) {
        task->ownCount += 1;
        // The new record of helpers goes in before the redraw, since the entry's button depends on
        // how often the player has helped.
        task->helpRecord = msg->helpRecord;
    }
    if (u) u->addRewardList(&msg->helpReward, std::string(ActionType::SOCIETY));
    showGetBonus(msg->helpReward);
    if (task)
        if (auto* s = indexOf(panel())) s->refreshBountyData(readActivityHelpData(task));
}

}  // namespace vt
