/*
 * Defines the data that client and zone server exchange about guilds, as plain field holders with
 * almost no logic. Msg<N> fixes each message's number, and the records are embedded in messages
 * through shared pointers, which are null until filled. Where a reply has a status, it starts at
 * 0, which means success, so a refusal has to be set explicitly. Other status values are numbered
 * per class: USER_IS_NULL is 1 when creating a guild, 3 when accepting a member and 2 when kicking
 * one, so compare a status only with the constants of its own class.
 */
#pragma once
// The guild's messages (group 1020) and the records they carry (2020003 to 2020009). Up to 1020044 a request
// has an odd number and its reply the next even one; from 1020046 a request is even and its reply odd. The
// server decides every outcome: a reply's status names what it refused.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/tables/RewardData.h"
#include "model/wire/DHeroInfo.h"
#include "model/wire/DRewardInfo.h"
#include "model/wire/DSocietyInfo.h"
#include "model/wire/DUserSocietyInfo.h"

namespace vt {

// --- records

// One guild event of the board; constantType is one of the kinds of SocietyMessageContants.
class DUserSocietyMessageInfo : public Msg<2020003> {
public:
    double sendTime = 0;
    std::string words;
    std::string contentPara;
    int32_t constantType = 0;
    VT_FIELDS(sendTime, words, contentPara, constantType)
};
using DUserSocietyMessageInfoPtr = std::shared_ptr<DUserSocietyMessageInfo>;

// Holds two separate series that both start at 1, so a bare value means nothing until the series
// is known: 5 is LEAVE_SOCIETY in the first and AUDIT_LIMITLEVEL in the second.
struct SocietyMessageContants {
    // The values are not grouped by topic: the elder kinds are 12 and 13, away from the other
    // promotions and demotions at 6 to 8. Test for single kinds, not for a range.
    static constexpr int32_t CREATE_SOCIETY = 1, APPROVE_JOIN_SOCIETY = 2, REFUSE_JOIN_SOCIETY = 3,
                             WELCOME_JOIN_SOCIETY = 4, LEAVE_SOCIETY = 5, PROMOTION_SOCIETY_VICE_CAPTAIN = 6,
                             PROMOTION_SOCIETY_CAPTAIN = 7, DEMOTION_SOCIETY_MEMBER = 8, KICK_OUT_SOCIETY = 9,
                             DISSOLVE_SOCIETY = 10, FOREST_FIND_BOSS = 11, PROMOTION_SOCIETY_ELDER = 12,
                             DEMOTION_SOCIETY_ELDER = 13;
    static constexpr int32_t CHANGE_ICON = 1, MEMBER_LIST = 2, AUDIT_LIST = 3, AUDIT_NOTICE = 4,
                             AUDIT_LIMITLEVEL = 5;
};

// One application to join.
class DAppliedToJoinData : public Msg<2020005> {
public:
    std::string userId;
    std::string userName;
    int32_t userLevel = 0;
    int32_t fightingNum = 0;
    // Starts at -1, so a record whose rank was not filled in does not pass for index 0.
    int32_t rankIndex = -1;
    // Null until filled, so check it before reading the applicant's hero.
    DHeroInfoPtr heroInfo;
    std::string userIcon;
    int32_t userVipLevel = 0;
    VT_FIELDS(userId, userName, userLevel, fightingNum, rankIndex, heroInfo, userIcon, userVipLevel)
};
using DAppliedToJoinDataPtr = std::shared_ptr<DAppliedToJoinData>;

// One hero's patrol state.
class DSocietyPatrolInitMsgInfo : public Msg<2020006> {
public:
    std::string taskId;
    int32_t index = 0;
    double beginTime = 0;
    bool isGetReward = false;
    bool canGetReward = false;
    bool isSpecial = false;
    std::string heroId;
    int32_t money = 0;
    int32_t amethyst = 0;
    int32_t vipNeedCash = 0;
    VT_FIELDS(taskId, index, beginTime, isGetReward, canGetReward, isSpecial, heroId, money, amethyst, vipNeedCash)
};
using DSocietyPatrolInitMsgInfoPtr = std::shared_ptr<DSocietyPatrolInitMsgInfo>;

// A member's bounty-help request: a plain record, not a message.
class DUserHelpTaskInfo : public amf::Typed {
public:
    // Takes the place of the MSG_NUM that a Msg base would bring; registerSocietyMessages passes
    // it by this name.
    static constexpr int32_t NUMBER = 2020007;
    std::string taskId;
    std::shared_ptr<RewardData> rData;
    int32_t ownCount = 0;
    // Bounty end times are derived from a post time in milliseconds:
    // SocietyContainer::bountyEndTime adds the table's hours to it, 8 by default.
    double beginTime = 0;
    std::string userId;
    std::string userName;
    // Keyed by the helper's user id. readHelpTimes looks only at whether the key exists, so an
    // entry counts as help whatever its value. The parameter of that method hides the userId field
    // above: the lookup uses the member asked about, not the one who posted the request.
    std::map<std::string, amf::Value> helpRecord;
    VT_FIELDS_OF(amf::Typed, taskId, rData, ownCount, beginTime, userId, userName, helpRecord)
    // 1 when that member has helped this request, else 0.
    int32_t readHelpTimes(const std::string& userId) const { return helpRecord.count(userId) ? 1 : 0; }
};
using DUserHelpTaskInfoPtr = std::shared_ptr<DUserHelpTaskInfo>;

// One chat line. The same record comes in three ways: in the open reply's chatList, in a board
// push, and as messageInfo in the reply to the sender's own line.
class DSocietyChatInfo : public Msg<2020008> {
public:
    std::string senderName;
    std::string senderId;
    std::string content;
    double sendTime = 0;
    VT_FIELDS(senderName, senderId, content, sendTime)
};
using DSocietyChatInfoPtr = std::shared_ptr<DSocietyChatInfo>;

// One boss call. It reaches the client in the open reply's forestBossList and singly in
// SSendSocietyForestBossMessage, so both paths can share their handling.
class DSocietyForestBossInfo : public Msg<2020009> {
public:
    double sendTime = 0;
    std::string senderId;
    std::string senderName;
    std::string bossId;
    std::string bossDataId;
    int32_t bossLevel = 0;
    // Starts at 1 where the other numbers start at 0, so an unfilled record still has one star.
    int32_t bossStar = 1;
    int32_t bossStrenghten = 0;
    // Health is held in doubles, which go beyond the int32 range and stay exact for whole numbers
    // up to 2^53.
    double curHp = 0;
    double maxHp = 0;
    VT_FIELDS(sendTime, senderId, senderName, bossId, bossDataId, bossLevel, bossStar, bossStrenghten, curHp, maxHp)
};
using DSocietyForestBossInfoPtr = std::shared_ptr<DSocietyForestBossInfo>;

using DSocietyInfoPtr = std::shared_ptr<DSocietyInfo>;

// --- joining: create, apply, cancel

class CUserCreateSocietyRequest : public Msg<1020001> {
public:
    std::string sName;
    VT_FIELDS(sName)
};

// Carries the id and name of the guild beside the status, so a client that was accepted need not
// keep the name it asked for.
class SUserCreateSocietyResponse : public Msg<1020002> {
public:
    static constexpr int32_t SUCCESS = 0, USER_IS_NULL = 1, NAME_ERROR = 2, CASH_NOT_ENOUGH = 3,
                             LEVEL_NOT_ENOUGH = 4, ALREADY_CREATED = 5, COOLING = 6;
    std::string societyId;
    std::string societyName;
    int32_t status = 0;
    VT_FIELDS(societyId, societyName, status)
};

class CApplyToJoinSocietyRequest : public Msg<1020003> {
public:
    std::string societyId;
    VT_FIELDS(societyId)
};

// Nine separate refusals let the client say exactly why an application failed. The limits on the
// guild's side and on the player's side have their own values, such as SOCIETY_FULL = 3 and
// USER_APPLY_LIST_FULL = 6.
class SApplyToJoinSocietyResponse : public Msg<1020004> {
public:
    static constexpr int32_t SUCCESS = 0, USER_NOT_EXIST = 1, SOCIETY_NOT_EXIST = 2, SOCIETY_FULL = 3,
                             ALREADY_JOIN = 4, SOCIETY_LIST_FULL = 5, USER_APPLY_LIST_FULL = 6, EXIT_TIME_ERROR = 7,
                             USER_LEVEL_NOT_ENOUGH = 8, USER_ALREADY_SEND_JOIN_MSG = 9;
    int32_t status = 0;
    std::string societyID;
    std::string agreeUserID;
    VT_FIELDS(status, societyID, agreeUserID)
};

class CCancelJoinRequest : public Msg<1020005> {
public:
    std::string societyId;
    VT_FIELDS(societyId)
};

// Has two guild ids, societyID and deniedSocietyId; they are separate fields, and a reader must
// not take one for the other.
class SCancelJoinResponse : public Msg<1020006> {
public:
    static constexpr int32_t SUCCESS = 0, USER_NOT_EXIST = 1, SOCIETY_IS_NULL = 2, FAIL = 3, ALREADY_IN_SOCITY = 4;
    std::string societyID;
    std::string deniedSocietyId;
    int32_t status = 0;
    VT_FIELDS(societyID, deniedSocietyId, status)
};

// --- members and applications

class CAuditAddedMembersRequest : public Msg<1020007> {
public:
    std::string memberId;
    VT_FIELDS(memberId)
};

// Brings the member count and a list of members along with the status, so the view can be updated
// without asking for the member list again.
class SAuditAddedMembersResponse : public Msg<1020008> {
public:
    static constexpr int32_t SUCCESS = 0, SOCIETY_FULL = 1, USER_ALREADY_JOIN = 2, USER_IS_NULL = 3,
                             NO_PERMISSION = 4, USER_ALREADY_IN = 5;
    std::string uSocietyId;
    int32_t memberNum = 0;
    std::vector<DUserSocietyInfoPtr> members;
    int32_t status = 0;
    std::string agreeUserId;
    VT_FIELDS(uSocietyId, memberNum, members, status, agreeUserId)
};

// Takes a list, so one request can refuse several applicants, while CAuditAddedMembersRequest
// accepts one member at a time.
class CRefuseAddMemberRequest : public Msg<1020009> {
public:
    std::vector<std::string> memberIds;
    VT_FIELDS(memberIds)
};

// refuseMemberId is a list in spite of its singular name, matching the request. Remove the
// applications of all ids in it, not just the first.
class SRefuseAddMemberResponse : public Msg<1020010> {
public:
    static constexpr int32_t SUCCESS = 0, NO_JURISDICTION = 1, USER_ALREADY_JOIN = 2, USER_IS_NULL = 3;
    std::vector<std::string> refuseMemberId;
    int32_t status = 0;
    std::string societyId;
    VT_FIELDS(refuseMemberId, status, societyId)
};

class CUpdateProclamationRequest : public Msg<1020011> {
public:
    std::string proStr;
    VT_FIELDS(proStr)
};

// Returns the notice text with the status, so the text to show can be taken from the reply and not
// from what the player typed.
class SUpdateProclamationResponse : public Msg<1020012> {
public:
    static constexpr int32_t SUCCESS = 0, USER_IS_NULL = 1, SOCIETY_IS_NULL = 2, NO_POTENCE = 3, SIZE_ERROR = 4;
    int32_t status = 0;
    std::string noticeStr;
    VT_FIELDS(status, noticeStr)
};

class CInitMemberListRequest : public Msg<1020013> {
public:
    std::string societyId;
    VT_FIELDS(societyId)
};

// The three constants are not results: this reply has no status field, and a value such as
// EXIT_SOCIETY = 2 says nothing about whether the request succeeded.
class SInitMemberListResponse : public Msg<1020014> {
public:
    static constexpr int32_t ADD_FRIEND = 0, FRIEND = 1, EXIT_SOCIETY = 2;
    std::string societyId;
    std::vector<DUserSocietyInfoPtr> userSocietyInfos;
    int32_t onLineCount = 0;
    VT_FIELDS(societyId, userSocietyInfos, onLineCount)
};

// Has no fields; the number alone is the request, and nothing in the body names the guild or the
// member who leaves.
class CExitSocietyRequest : public Msg<1020015> {};

class SExitSocietyResponse : public Msg<1020016> {
public:
    static constexpr int32_t SUCCESS = 0, USER_IS_NULL = 1, MEMBER_IS_NULL = 2;
    int32_t status = 0;
    // A leaving time comes in four messages: here, in SDissolveResponse, in SKickOutMessage and as
    // userExitTime in the open reply. A change to its unit or meaning has to cover all four.
    double exitTime = 0;
    VT_FIELDS(status, exitTime)
};

class CGetSocietySystemMessage : public Msg<1020017> {
public:
    std::string societyId;
    VT_FIELDS(societyId)
};

class SSendSocietySystemMessage : public Msg<1020018> {
public:
    static constexpr int32_t SUCCESS = 0, USER_IS_NULL = 1, MEMBER_IS_NULL = 2;
    int32_t status = 0;
    std::vector<DUserSocietyMessageInfoPtr> msgInfo;
    VT_FIELDS(status, msgInfo)
};

class CDissolveRequest : public Msg<1020019> {
public:
    std::string societyId;
    VT_FIELDS(societyId)
};

class SDissolveResponse : public Msg<1020020> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, NO_POTENCE = 2, USER_IS_NULL = 3;
    int32_t status = 0;
    double exitTime = 0;
    VT_FIELDS(status, exitTime)
};

// Names the target position outright and not a step up, so the sender works out the new position
// first. CDemotionRequest has the same two fields; only the number tells the two apart.
class CPromotionsRequest : public Msg<1020021> {
public:
    std::string memberId;
    int32_t toPostion = 0;
    VT_FIELDS(memberId, toPostion)
};

// changedMembers is a map, so one reply can report more than one member. Go through all its
// entries instead of updating only the member named in the request.
class SPromotionResponse : public Msg<1020022> {
public:
    static constexpr int32_t SUCCESS = 0, IS_NOT_LEADER = 1, ELDER_COUNT_NOT_ENOUGH = 2,
                             ISVICELEADER_COUNT_NOT_ENOUGH = 3, MEMBER_IS_NULL = 4;
    int32_t status = 0;
    std::map<std::string, int32_t> changedMembers;
    int32_t onLineNum = 0;
    VT_FIELDS(status, changedMembers, onLineNum)
};

class CDemotionRequest : public Msg<1020023> {
public:
    std::string memberId;
    int32_t toPostion = 0;
    VT_FIELDS(memberId, toPostion)
};

// Mirrors the promotion reply, but the online count is called onLineCount here and onLineNum
// there, and the status values differ: MEMBER_IS_NULL is 5 here and 4 there.
class SDemotionResponse : public Msg<1020024> {
public:
    static constexpr int32_t SUCCESS = 0, USER_IS_NULL = 1, NO_POTENCE = 2, FAIL = 3, ELDER_NOT_ENOUGH = 4,
                             MEMBER_IS_NULL = 5;
    std::map<std::string, int32_t> changedMembers;
    int32_t status = 0;
    int32_t onLineCount = 0;
    VT_FIELDS(changedMembers, status, onLineCount)
};

class CKickOutOfSocietyRequest : public Msg<1020025> {
public:
    std::string memberId;
    VT_FIELDS(memberId)
};

// Gives both counts that IGuildInfo::setMembersNum takes. That call wants the online count first
// and the total second, the reverse of the order of the fields here.
class SKickOutOfSocietyResponse : public Msg<1020026> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, USER_IS_NULL = 2, NO_POTENCE = 3;
    std::string memberId;
    int32_t memberNum = 0;
    int32_t status = 0;
    int32_t onLineCount = 0;
    VT_FIELDS(memberId, memberNum, status, onLineCount)
};

class CGetSocietyRewardRequest : public Msg<1020027> {
public:
    static constexpr int32_t CLICK_REWARD_ICON = 1, GET_REWARD_DATA = 2;
    // Starts at 1, which is CLICK_REWARD_ICON. A request that is only to fetch the reward data
    // must set GET_REWARD_DATA first, or it goes out as a click.
    int32_t buttonIndex = 1;
    VT_FIELDS(buttonIndex)
};

// Both reward lists hold untyped values, so a reader has to check what each entry is before using
// it, unlike the DRewardInfo lists of the help and patrol replies.
class SGetSocietyRewardResponse : public Msg<1020028> {
public:
    static constexpr int32_t USER_GET_SUCCESS = 0, USER_GET_FAIL = 1, SOCIETY_IS_NULL = 2, MEMBER_IS_NULL = 3;
    int32_t status = 0;
    std::vector<amf::Value> basicReward;
    std::vector<amf::Value> randomReward;
    bool userStatus = false;
    int32_t iconIndex = 0;
    int32_t societyLevel = 0;
    int32_t userContribute = 0;
    VT_FIELDS(status, basicReward, randomReward, userStatus, iconIndex, societyLevel, userContribute)
};

// --- the open request: the offered guilds, or the player's guild with its board

class CInitSocietyListRequest : public Msg<1020029> {};

// Serves two cases in one reply, and isJoinedSociety tells which: societyList then holds either
// the guilds on offer or the player's own guild. Read the flag before the list, since the list
// looks the same in both cases.
class SInitSocietyListResponse : public Msg<1020030> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, USER_IS_NULL = 1;
    int32_t status = 0;
    bool isJoinedSociety = false;
    std::vector<DSocietyInfoPtr> societyList;
    std::vector<DUserSocietyMessageInfoPtr> sysMessagelist;
    // Optional, so a list that was not sent can be told from one that is empty; members below
    // works the same way. Check for a value before going through either.
    std::optional<std::vector<DUserHelpTaskInfoPtr>> taskInfo;
    std::vector<DSocietyChatInfoPtr> chatList;
    std::vector<DSocietyForestBossInfoPtr> forestBossList;
    std::optional<std::vector<DUserSocietyInfoPtr>> members;
    double userExitTime = 0;
    VT_FIELDS(status, isJoinedSociety, societyList, sysMessagelist, taskInfo, chatList, forestBossList, members,
              userExitTime)
};

class CSocietyChangeIconRequest : public Msg<1020031> {
public:
    std::string societyId;
    std::string iconId;
    VT_FIELDS(societyId, iconId)
};

// Returns neither the guild nor the icon, so on success the client has to know from its own
// request which icon was set.
class SSocietyChangeIconResponse : public Msg<1020032> {
public:
    static constexpr int32_t SUCCESS = 0, USER_IS_NULL = 1, DATA_IS_NULL = 2, SOCIETY_INFO_IS_NULL = 3,
                             NO_PERMISSION = 4;
    int32_t status = SUCCESS;
    VT_FIELDS(status)
};

class CShowAuditListRequest : public Msg<1020033> {
public:
    std::string societyId;
    VT_FIELDS(societyId)
};

class SShowAuditListResponse : public Msg<1020034> {
public:
    static constexpr int32_t SUCCESS = 0, USER_IS_NULL = 1, SOCIETY_IS_NULL = 2, SOCIETY_INFO_IS_NULL = 3,
                             NO_PERMISSION = 4;
    int32_t status = 0;
    // Has no value until a list is set, which keeps a refusal apart from a guild with no
    // applications. IGuildInfo::showGuildApplyList takes the same optional type, so the difference
    // can be passed on to the view.
    std::optional<std::vector<DAppliedToJoinDataPtr>> result;
    VT_FIELDS(status, result)
};

class CShowOtherSocietyListRequest : public Msg<1020035> {
public:
    std::string societyId;
    VT_FIELDS(societyId)
};

class SShowOtherSocietyListResponse : public Msg<1020036> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1;
    int32_t status = 0;
    std::vector<DSocietyInfoPtr> societyList;
    VT_FIELDS(status, societyList)
};

// Tells a player of having been removed, without a request from that player. It carries only the
// time, so the client has to clear its guild state from what it already holds.
class SKickOutMessage : public Msg<1020037> {
public:
    double exitTime = 0;
    VT_FIELDS(exitTime)
};

// --- the board

// A board push: at most one of its parts is shown (chat line, help request, record, contribution).
class SSocietyMessageBoardReceive : public Msg<1020038> {
public:
    // This and the next two pointers are null when their part is not in the push, so each has to
    // be tested before use.
    DUserSocietyMessageInfoPtr systemMessageInfo;
    DSocietyChatInfoPtr chatInfo;
    DUserHelpTaskInfoPtr helpTaskInfo;
    // Starts at -1 so that a push without a contribution differs from one that reports 0. Test for
    // a negative value before taking over this number or the level below.
    int32_t societyContribution = -1;
    int32_t societyLevel = 0;
    // An absent list means the push says nothing about applications, while an empty one means
    // there are none; treating both alike would clear a list that is still valid.
    std::optional<std::vector<DAppliedToJoinDataPtr>> appliedToJoinDataList;
    VT_FIELDS(systemMessageInfo, chatInfo, helpTaskInfo, societyContribution, societyLevel, appliedToJoinDataList)
};

class CInitSocietyMessageListRequest : public Msg<1020039> {
public:
    std::string societyId;
    VT_FIELDS(societyId)
};

class SInitSocietyMessageListResponse : public Msg<1020040> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1;
    int32_t status = 0;
    // Entries are untyped here, while the open reply carries chat and events in typed lists; check
    // each entry's type before reading it.
    std::vector<amf::Value> messages;
    VT_FIELDS(status, messages)
};

class CSocietySendMessageRequest : public Msg<1020041> {
public:
    std::string societyId;
    std::string content;
    VT_FIELDS(societyId, content)
};

// messageInfo is the line as the server returns it, with sender and time. It is null until filled,
// so look at both the status and the pointer before adding it to the board.
class SSocietySendMessageResponse : public Msg<1020042> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, USER_IS_NULL = 2, CONTENT_IS_NULL = 3;
    int32_t status = 0;
    DSocietyChatInfoPtr messageInfo;
    VT_FIELDS(status, messageInfo)
};

class CClearMessageRequest : public Msg<1020043> {
public:
    std::string societyId;
    VT_FIELDS(societyId)
};

class SClearMessageResponse : public Msg<1020044> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, USER_IS_NULL = 2;
    double clearMessageTiem = 0;
    int32_t status = 0;
    VT_FIELDS(clearMessageTiem, status)
};

// --- bounty help

class CSocietyReleaseHelpRequest : public Msg<1020046> {
public:
    std::string taskHeroId;
    VT_FIELDS(taskHeroId)
};

// userTask is the bounty just posted, in the same record type the board's help requests use, and
// is null until filled. TIME_NOT_ENOUGH and TASK_NOT_OVER are separate refusals and need separate
// handling.
class SSocietyReleaseHelpResponse : public Msg<1020047> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, IS_NEW_MEMBER = 2, TIME_NOT_ENOUGH = 3, TASK_NOT_OVER = 4,
                             COUNT_MAX = 5;
    // A plain map, unlike the optional one in SSocietyShowHelpResponse: here a map that was not
    // sent looks the same as an empty one.
    std::map<std::string, amf::Value> showTask;
    double cDReleaseTime = 0;
    int32_t status = 0;
    DUserHelpTaskInfoPtr userTask;
    VT_FIELDS(showTask, cDReleaseTime, status, userTask)
};

class CSocietyShowHelpRequest : public Msg<1020048> {};

class SSocietyShowHelpResponse : public Msg<1020049> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1;
    // Hero design id to help task id; absent when the server sends no list.
    std::optional<std::map<std::string, amf::Value>> showTask;
    int32_t userHelpRequestTimes = 0;
    int32_t userHelpOtherTimes = 0;
    int32_t status = 0;
    int32_t levelRange = 0;
    // Null until filled, so a caller must be ready for a reply that names no bounty.
    DUserHelpTaskInfoPtr taskInfo;
    VT_FIELDS(showTask, userHelpRequestTimes, userHelpOtherTimes, status, levelRange, taskInfo)
};

// Names the request to help by its poster's user id and not by a task id. The reply gives that id
// back as requestUserId, which is how it is matched to a row on the board.
class CSoicetyHelpOtherRequest : public Msg<1020050> {
public:
    std::string releaseHelpUserId;
    VT_FIELDS(releaseHelpUserId)
};

// Combines what the helper gave, what the helper got and the new state of the request. The numeric
// fields start at 0, not at -1 as in the board push, so read contribution and level only after
// checking for SUCCESS.
class SSocietyHelpOtherResponse : public Msg<1020051> {
public:
    static constexpr int32_t SUCCESS = 0, NOT_IN_SOCIETY = 1, IS_NEW_MEMBER = 2, CAN_NOT_HELP_MYSELF = 3,
                             HELP_OTHER_TIMES_NOT_ENOUGH = 4, TASK_IS_NULL = 5, TASK_OVERTIME = 6,
                             PROP_NOT_ENOUGH = 7, ADD_REWARD_ERROR = 8, HELPER_NOT_IN_SOCIETY = 9,
                             TASK_FINISH_ALREADY = 10;
    int32_t status = 0;
    DRewardInfoPtr consumeRewardInfo;
    bool isFinished = false;
    std::string requestUserId;
    std::vector<DRewardInfoPtr> helpReward;
    // Has the same type as DUserHelpTaskInfo::helpRecord. Until it is copied into the client's
    // record, readHelpTimes there goes on giving the old answer.
    std::map<std::string, amf::Value> helpRecord;
    int32_t societyContribution = 0;
    int32_t societyLevel = 0;
    VT_FIELDS(status, consumeRewardInfo, isFinished, requestUserId, helpReward, helpRecord, societyContribution,
              societyLevel)
};

// --- patrol

class CSocietyPatrolInitRequest : public Msg<1020052> {};

// The two lists differ in kind: heroList holds untyped values, while patrolStatus holds typed
// records that can be used directly once checked for null.
class SSocietyPatrolInitResponse : public Msg<1020053> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1;
    std::vector<amf::Value> heroList;
    std::vector<DSocietyPatrolInitMsgInfoPtr> patrolStatus;
    int32_t usedPatTime = 0;
    int32_t status = 0;
    VT_FIELDS(heroList, patrolStatus, usedPatTime, status)
};

class CSocietyQuickPatrolRequest : public Msg<1020054> {
public:
    std::string heroId;
    int32_t heroIndex = 0;
    VT_FIELDS(heroId, heroIndex)
};

// CASH_NOT_ENOUGH is kept apart from the general FAIL, so the client can answer a lack of cash in
// its own way. heroindex gives back the index that was asked for as heroIndex.
class SSocietyQuickPatrolResponse : public Msg<1020055> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, CASH_NOT_ENOUGH = 2;
    int32_t status = 0;
    int32_t heroindex = 0;
    int32_t uCash = 0;
    VT_FIELDS(status, heroindex, uCash)
};

// Gives the index with the new hero's id. The three patrol requests name these two values
// differently: heroIndex and heroId when finishing quickly, index and newHeroId here, index and
// heroId for the reward.
class CSocietyPatrolLogicRequest : public Msg<1020056> {
public:
    int32_t index = 0;
    std::string newHeroId;
    VT_FIELDS(index, newHeroId)
};

// beginTime comes from the reply, so a countdown started from it runs from the server's moment and
// not from when the player pressed the button.
class SSocietyPatrolLogicResponse : public Msg<1020057> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, PATROLING_MAX = 2;
    int32_t status = 0;
    std::string heroId;
    double beginTime = 0;
    int32_t heroIndex = 0;
    VT_FIELDS(status, heroId, beginTime, heroIndex)
};

class CSocietyPatrolRewardRequest : public Msg<1020058> {
public:
    int32_t index = 0;
    std::string heroId;
    VT_FIELDS(index, heroId)
};

// Names neither hero nor index, unlike the two patrol replies above, so the client must remember
// which patrol it asked the reward for. Two such requests under way at once could not be told
// apart by their replies.
class SSocietyPatrolRewardResponse : public Msg<1020059> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, NOT_FINISHED = 2, PATROL_TASK_ERROR = 3,
                             REWARD_ALREADY_GET = 4, REWARD_GET_ERROR = 5;
    int32_t status = 0;
    std::vector<DRewardInfoPtr> rewardInfo;
    // A double, while contribution and level are int32, so this total may go past 2,147,483,647;
    // narrowing it to int32 could lose that.
    double userMoney = 0;
    int32_t societyContribution = 0;
    int32_t societyLevel = 0;
    VT_FIELDS(status, rewardInfo, userMoney, societyContribution, societyLevel)
};

// --- applicant level, search, boss calls, the common error

class CSocietyEditorLimitLevelRequest : public Msg<1020060> {
public:
    int32_t limitLevel = 0;
    VT_FIELDS(limitLevel)
};

// Returns the level as the field level, where the request calls it limitLevel. It starts at 0, so
// take it over only on SUCCESS.
class SSocietyEditorLimitLevelResponse : public Msg<1020061> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL = 1, SOCIETY_LIMIT_LEVEL_ERROR = 2;
    int32_t status = 0;
    int32_t level = 0;
    VT_FIELDS(status, level)
};

class CSocietySearchRequest : public Msg<1020064> {
public:
    std::string searchTxt;
    VT_FIELDS(searchTxt)
};

// Has no status, so the optional list is the whole answer: no value means no list was sent, and an
// empty list means a search without matches.
class SSocietySearchResponse : public Msg<1020065> {
public:
    std::optional<std::vector<DSocietyInfoPtr>> msgSocietyList;
    VT_FIELDS(msgSocietyList)
};

// Pushed by the server for a single boss call; bossInfo is null until filled and has to be checked
// first.
class SSendSocietyForestBossMessage : public Msg<1020066> {
public:
    DSocietyForestBossInfoPtr bossInfo;
    VT_FIELDS(bossInfo)
};

// Carries a code in place of a status, and 0 is not among its named codes. The body does not say
// which request failed, so a handler can react only to the code itself.
class SSocietyErrorResponse : public Msg<1020099> {
public:
    static constexpr int32_t SOCIETY_IS_NOT_IN = 1, SOCIETY_MEMBER_IS_NOT_IN = 2, SOCIETY_ALREADY_POSTION = 3,
                             SOCIETY_IS_NEW_MEMBER = 4;
    // Has to be declared because the constructor below would otherwise suppress it, and the class
    // could no longer be made without a code.
    SSocietyErrorResponse() = default;
    // The field's initializer runs first and the body then overwrites it: SSocietyErrorResponse(3)
    // goes from 0 to 3, SOCIETY_ALREADY_POSTION. Being explicit, it keeps a plain number from
    // turning into a message by accident.
    explicit SSocietyErrorResponse(int32_t c) { code = c; }
    int32_t code = 0;
    VT_FIELDS(code)
};

// Registers every class above under its number (the client's module and the zone server).
void registerSocietyMessages();

}  // namespace vt
