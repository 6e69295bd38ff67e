#pragma once
// The guild's controller: keeps the client's copy of the player's guild and of the applications waiting for
// it, opens the guild screen on the guild list (no guild) or the guild home (a guild), and turns every guild
// reply and push into the guild views. The server decides every outcome and guards every right: the one
// permission the client tests (handling applications) only decides the three red dots. One instance through
// readModule, replaced at logout; the zone login fills it through the data model's SocietyLink.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "features/guild/GuildViews.h"
#include "features/guild/SocietyMessages.h"
#include "model/tables/RewardData.h"

namespace vt {

class IPanelGuild;

class SocietyModule : public BaseModule {
public:
    // Positions: a lower number ranks higher.
    static constexpr int32_t ISLEADER = 0, ISVICELEADER = 1, Elder = 2, ISGENERAL = 3;
    // Permission types of the design table.
    static constexpr int32_t CHANGE_SOCIETY_ICON = 1, SOCIETY_MEMBER_MANAGE = 2, JOINT_SOCIETY_MANAGE = 3,
                             CHANGE_SOCIETY_NOTICE = 4;
    // The notice editor's limit and the applicant levels accepted.
    static constexpr int32_t NOTICE_MAX_CHAR = 200, APPLY_LEVEL_MIN = 1, APPLY_LEVEL_MAX = 999;

    static constexpr const char* EVENT_TEXTURE_LOAD_COMPLETE = "event_panel_guild_texture_load_complete_click";
    static constexpr const char* EVENT_SEARCH_TAB = "event_panel_guild_search_tab_click";
    static constexpr const char* EVENT_CREAT_TAB = "event_panel_guild_creat_tab_click";
    static constexpr const char* EVENT_SEARCH = "event_panel_guild_search_click";
    static constexpr const char* EVENT_APPLY = "event_panel_guild_apply_click";
    static constexpr const char* EVENT_CANCEL_APPLY = "event_panel_guild_cancel_apply_click";
    static constexpr const char* EVENT_CREAT = "event_panel_guild_creat_click";
    static constexpr const char* EVENT_SHOP = "event_panel_guild_shop_click";
    static constexpr const char* EVENT_INFO = "event_panel_guild_info_click";
    static constexpr const char* EVENT_LEAVE = "event_panel_guild_leave_click";
    static constexpr const char* EVENT_VIEW_OTHER = "event_panel_guild_view_other_click";
    static constexpr const char* EVENT_INFO_DETAIL_TAB = "event_panel_guild_info_detail_tab_click";
    static constexpr const char* EVENT_INFO_MEMBERS_TAB = "event_panel_guild_info_members_tab_click";
    static constexpr const char* EVENT_INFO_APPLY_LIST_TAB = "event_panel_guild_info_apply_list_tab_click";
    static constexpr const char* EVENT_PROMOTE = "event_panel_guild_elevation_of_privilege_click";
    static constexpr const char* EVENT_DEMOTE = "event_panel_guild_reduce_privilege_click";
    static constexpr const char* EVENT_KICK_OUT = "event_panel_guild_kick_out_click";
    static constexpr const char* EVENT_ALL_REFUSE_APPLY = "event_panel_guild_all_refuse_apply_click";
    static constexpr const char* EVENT_PASS_APPLY = "event_panel_guild_pass_apply_click";
    static constexpr const char* EVENT_REFUSE_APPLY = "event_panel_guild_refuse_apply_click";
    static constexpr const char* EVENT_MODIFY_APPLY_LEVEL = "event_panel_guild_confirm_modify_apply_level_click";
    static constexpr const char* EVENT_BOUNTY = "event_panel_guild_bounty_click";
    static constexpr const char* EVENT_BOUNTY_REQUEST = "event_panel_guild_bounty_request_click";
    static constexpr const char* EVENT_PATROL = "event_panel_guild_patrol_click";
    static constexpr const char* EVENT_PATROL_READY_TASK = "event_panel_guild_patrol_ready_task_click";
    static constexpr const char* EVENT_PATROL_CASH_TASK = "event_panel_guild_patrol_cash_task_click";
    static constexpr const char* EVENT_PATROL_RECEIVE_BONUS = "event_panel_guild_patrol_receive_bonus_click";
    static constexpr const char* EVENT_SEND_CHAT = "event_panel_guild_confirm_send_chat_click";
    static constexpr const char* EVENT_FOREST_BOSS_HELP = "event_panel_guild_notice_forest_boss_help_click";
    static constexpr const char* EVENT_BOUNTY_HELP = "event_panel_guild_notice_bounty_help_click";
    static constexpr const char* EVENT_SUBMIT_NOTICE = "event_panel_guild_confirm_submit_notice_click";

    static std::shared_ptr<SocietyModule> instance() { return readModule<SocietyModule>(); }
    // The data model's calls into the guild (the login record's guild, the guild name of other screens).
    static void installLinks();

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    void clickShowSocietyList();
    void refreshHomeBtnTips();
    void refreshIndexPanelTips();
    void refreshInfoPanelTips();
    bool checkPermission(int32_t position, int32_t type) const;
    void setSocietyInfoData(const DSocietyInfoPtr& info) { mySocietyInfoData = info; }
    void setApplyList(const amf::Value& list);

    // --- view records and orders
    static GuildUiDataPtr readSoicetyUiData(const DSocietyInfoPtr& info);
    static GuildMembersUiDataPtr readMemberUiData(const DUserSocietyInfoPtr& member);
    static std::vector<GuildMembersUiDataPtr> readMemberUiDatArray(const std::vector<DUserSocietyInfoPtr>& members);
    static GuildApplyUiDataPtr readApplyUiData(const DAppliedToJoinDataPtr& apply);
    static DUserSocietyInfoPtr readMyselfInfoFromMember(const std::vector<DUserSocietyInfoPtr>* members,
                                                        const std::string& userId);
    static int64_t sumMemberLevel(const DSocietyInfo& info);
    // Strict "a before b" forms of the guild-list, search-result and member orders.
    static bool societyListCompareFunction(const DSocietyInfoPtr& a, const DSocietyInfoPtr& b);
    static bool societyUiCompareFunction(const GuildUiDataPtr& a, const GuildUiDataPtr& b);
    static bool societyMemberCompareFunction(const DUserSocietyInfoPtr& a, const DUserSocietyInfoPtr& b);
    static void sortMembers(std::vector<DUserSocietyInfoPtr>& members);
    // The board's order: oldest first.
    static bool noticeListSortFunction(const GuildNoticeUiDataPtr& a, const GuildNoticeUiDataPtr& b);

    // --- board entries
    std::shared_ptr<GuildRecordsUiData> readSystemMsgList(const DUserSocietyMessageInfoPtr& info) const;
    std::string readSystemContent(const DUserSocietyMessageInfo& info) const;
    std::shared_ptr<GuildChatUiData> readChatUiData(const DSocietyChatInfoPtr& info) const;
    std::shared_ptr<GuildActivityForestBossUiData> readForestBossUiData(const DSocietyForestBossInfoPtr& info) const;
    std::shared_ptr<GuildActivityBountyUiData> readActivityHelpData(const DUserHelpTaskInfoPtr& info) const;

    // --- handlers (public for the tests that drive them)
    void showSocietyPanelResponse(const std::shared_ptr<SInitSocietyListResponse>& msg);
    void errorResponse(const std::shared_ptr<SSocietyErrorResponse>& msg);
    void createSocietyResponse(const std::shared_ptr<SUserCreateSocietyResponse>& msg);
    void reponseApplyToJoinSociety(const std::shared_ptr<SApplyToJoinSocietyResponse>& msg);
    void responseCancelApplyToJoinSociety(const std::shared_ptr<SCancelJoinResponse>& msg);
    void searchResponse(const std::shared_ptr<SSocietySearchResponse>& msg);
    void responseShowOtherAuditList(const std::shared_ptr<SShowOtherSocietyListResponse>& msg);
    void responseShowCheckSocietyMemberList(const std::shared_ptr<SInitMemberListResponse>& msg);
    void responseAddMember(const std::shared_ptr<SAuditAddedMembersResponse>& msg);
    void responseRefuseMember(const std::shared_ptr<SRefuseAddMemberResponse>& msg);
    void responseChangeSocietyNotice(const std::shared_ptr<SUpdateProclamationResponse>& msg);
    void responseExitSociety(const std::shared_ptr<SExitSocietyResponse>& msg);
    void responseMemberPositionUp(const std::shared_ptr<SPromotionResponse>& msg);
    void responseMemberPostionDown(const std::shared_ptr<SDemotionResponse>& msg);
    void responseFireMember(const std::shared_ptr<SKickOutOfSocietyResponse>& msg);
    void responseShowSocietyAudit(const std::shared_ptr<SShowAuditListResponse>& msg);
    void changeApplyLevelResponse(const std::shared_ptr<SSocietyEditorLimitLevelResponse>& msg);
    void boardResponse(const std::shared_ptr<SSocietyMessageBoardReceive>& msg);
    void onForestBossResponse(const std::shared_ptr<SSendSocietyForestBossMessage>& msg);
    void responseSendMsg(const std::shared_ptr<SSocietySendMessageResponse>& msg);

    // --- operations the UI events reach
    void onClickCheckSocietyItemAudit(const std::string& societyId);
    void onClickCheckSocietyItemCancelAudit(const std::string& societyId);
    void onClickConfirmSocietyName(const std::string& name);
    void sendCreateMsg(const std::string& name);
    void onClickShowOtherSocietyList();
    void onClickCheckSocietyItem();
    void onClickSubmitLeavemsg(const std::string& text);
    GuildUiDataPtr readSocietyInfoById(const std::string& id) const;

    // --- patrol: durations in minutes, times in ms
    static double reducedDuration(int32_t patrolDuration, double reduce) { return patrolDuration * (1 - reduce); }
    static double patrolEnd(double beginTime, int32_t patrolDuration, double reduce) {
        return beginTime + reducedDuration(patrolDuration, reduce) * 60 * 1000;
    }
    // Every 10 minutes left add one price unit, pro rata, on top of one unit.
    static int32_t quickTaskCost(int32_t unit, double remainingMs);
    // The state of a hero's patrol record at that moment (device clock).
    static int32_t patrolState(const DSocietyPatrolInitMsgInfo& r, double endMs, double nowMs);
    static bool sortPatrolList(const GuildTaskHeroUiDataPtr& a, const GuildTaskHeroUiDataPtr& b);
    static std::vector<RewardUiDataPtr> getRewardUiLists(const std::vector<std::shared_ptr<RewardData>>& list);
    void onClickGuildPatrolOpen();
    void initPatrolListResponse(const std::shared_ptr<SSocietyPatrolInitResponse>& msg);
    void patrolResponse(const std::shared_ptr<SSocietyPatrolLogicResponse>& msg);
    void cashPatrolResponse(const std::shared_ptr<SSocietyQuickPatrolResponse>& msg);
    void patrolGetRewardResponse(const std::shared_ptr<SSocietyPatrolRewardResponse>& msg);
    std::optional<std::vector<DSocietyPatrolInitMsgInfoPtr>> patrolUiList;

    // --- bounty help
    // The cool-down left before the next post, from whole milliseconds: "1时2分3秒", "2分5秒", "45秒", "0秒".
    static std::string getCDTime(double ms);
    void onClickGuildBountyOpen();
    void onClickHelpRequestBtn(const GuildBountyUiDataPtr& row);
    void onClickHelpOtherBtn(const std::string& posterId);
    void initHelpHeroResponse(const std::shared_ptr<SSocietyShowHelpResponse>& msg);
    void onClickHelpResponse(const std::shared_ptr<SSocietyReleaseHelpResponse>& msg);
    void helpOtherResponse(const std::shared_ptr<SSocietyHelpOtherResponse>& msg);
    // The first held running bounty of that poster; null when none is held.
    DUserHelpTaskInfoPtr readActivityHelpInfo(const std::string& posterId) const;
    // The hero rows of the last show reply that carried them.
    std::optional<std::vector<GuildBountyUiDataPtr>> bountyUiList;

    // --- state
    DSocietyInfoPtr mySocietyInfoData;
    std::optional<std::string> mySocietyId;
    std::vector<DAppliedToJoinDataPtr> applyList;
    std::optional<std::vector<GuildUiDataPtr>> uiSocietyList;
    std::optional<std::vector<DUserHelpTaskInfoPtr>> activityHelpList;

private:
    IPanelGuild* panel(bool create = false) const;
    bool applyTipsShown() const;
    void showMembersAgain(int32_t onLine);
    void removeApplication(const std::string& userId);
    // The held applications as rows, in applicant order.
    std::vector<GuildApplyUiDataPtr> applyRows() const;
    std::string positionName(int32_t position) const;
    void sendPositionChange(const GuildMembersUiDataPtr& member, bool up);

    void onGuildTextureLoadComplete(const MessagePtr& msg);
    void onClickSearchGuildTab(const MessagePtr& msg);
    void onClickCreatGuildTab(const MessagePtr& msg);
    void onClickSearchGuild(const MessagePtr& msg);
    void onClickApplyGuild(const MessagePtr& msg);
    void onClickCancelApplyGuild(const MessagePtr& msg);
    void onClickCreatGuild(const MessagePtr& msg);
    void onClickGuildShop(const MessagePtr& msg);
    void onClickGuildInfo(const MessagePtr& msg);
    void onClickLeaveGuild(const MessagePtr& msg);
    void onClickViewOtherGuild(const MessagePtr& msg);
    void onClickInfoDetailTab(const MessagePtr& msg);
    void onClickInfoMembersTab(const MessagePtr& msg);
    void onClickInfoApplyListTab(const MessagePtr& msg);
    void onClickElevationOfPrivilege(const MessagePtr& msg);
    void onClickReducePrivilege(const MessagePtr& msg);
    void onClickKickOutGuild(const MessagePtr& msg);
    void onClickAllRefuseApply(const MessagePtr& msg);
    void onClickPassApply(const MessagePtr& msg);
    void onClickRefuseApply(const MessagePtr& msg);
    void onClickConfirmModifyApplyLevel(const MessagePtr& msg);
    void onClickConfirmSendChat(const MessagePtr& msg);
    void onClickHelpForestBoss(const MessagePtr& msg);
    void onClickSubmitModifyNotice(const MessagePtr& msg);
    // The VIP record's saved fraction and price unit of the player now.
    std::pair<double, int32_t> vipPatrol() const;
    DSocietyPatrolInitMsgInfoPtr patrolRecordOf(const std::string& heroId) const;
    std::string heroIdOf(const GuildTaskHeroUiDataPtr& entry) const;
    void onClickGuildPatrol(const MessagePtr& msg);
    void onClickGuildPatrolReadyTask(const MessagePtr& msg);
    void onClickGuildPatrolCashTask(const MessagePtr& msg);
    void onClickGuildPatrolReceiveBonus(const MessagePtr& msg);
    void onClickGuildBounty(const MessagePtr& msg);
    void onClickGuildBountyRequest(const MessagePtr& msg);
    void onClickHelpBounty(const MessagePtr& msg);
    GuildBountyUiDataPtr readBountyUiData(const std::string& heroDataId, const std::string& taskId) const;
};

}  // namespace vt
