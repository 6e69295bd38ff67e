/*
 * Defines the data that passes between the guild module and its views. List rows are ListItemData
 * records, board entries share a separate dated base, and each event pairs a type string with one
 * payload, plus a slot index for patrols. Record payloads travel as shared pointers, so a handler
 * gets the same object the view passed in, while text and numbers are held by value. Every payload
 * has a default, so an event can be raised by its type alone and a handler must allow for a null,
 * empty or absent one.
 */
#pragma once
// The guild's view records (plain records the module fills and the views only read) and the UI events its
// views raise, each carrying the record of the row or card whose control was tapped.
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "model/view/UserInfoUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

// One guild as every guild screen shows it.
class GuildUiData : public ListItemData {
public:
    std::string id;
    std::string tagId;
    std::string name;
    int32_t level = 0;
    // Both contribution figures are text, unlike the member counts below, so comparing them as
    // numbers needs a parse first.
    std::string guildCurContribution;
    std::string guildMaxContribution;
    int32_t guildMembersCurNum = 0;
    int32_t guildMembersMaxNum = 0;
    std::string guildMasterName;
    int32_t guildApplyLevel = 0;
    bool isApply = false;
    double createSocietyTime = 0;
};
using GuildUiDataPtr = std::shared_ptr<GuildUiData>;

// One member row. The person's own data hangs off userData, which is null until it is filled; the
// other fields describe the membership.
class GuildMembersUiData : public ListItemData {
public:
    // A lower number is a higher post, from master 0 to plain member 3, and a new record starts at
    // the lowest.
    static constexpr int32_t GUILD_MASTER = 0, GUILD_VICE_MASTER = 1, GUILD_ELDERS = 2, GUILD_MEMBERS = 3;
    std::shared_ptr<UserInfoUiData> userData;
    int32_t guildSumContribution = 0;
    int32_t guildWeekContribution = 0;
    int32_t guildPost = GUILD_MEMBERS;
    bool isOnLine = false;
};
using GuildMembersUiDataPtr = std::shared_ptr<GuildMembersUiData>;

// One applicant's row, with the few face fields held directly and no UserInfoUiData behind them.
class GuildApplyUiData : public ListItemData {
public:
    std::string id;
    std::string name;
    int32_t level = 0;
    int32_t pvpLevel = 0;
    std::string smallResID;
};
using GuildApplyUiDataPtr = std::shared_ptr<GuildApplyUiData>;

// --- the board's entries

// Every entry is dated by its send time in the device's local time zone.
class GuildNoticeUiData {
public:
    // Entries of different kinds are held through the base pointer; the virtual destructor also
    // lets a dynamic cast tell them apart.
    virtual ~GuildNoticeUiData() = default;
    // Filled by setSendTime and 0 until then. Writing them directly would put them out of step
    // with the send time.
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    double sendTime() const { return sendTime_; }
    void setSendTime(double ms) {
        sendTime_ = ms;
        // Milliseconds become whole seconds, the fraction being cut: 1500 gives 1.
        std::time_t t = static_cast<std::time_t>(ms / 1000);
        std::tm tm{};
        // The reentrant form writes into the local tm, not a buffer shared with other callers.
        localtime_r(&t, &tm);
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1. The day
        // already starts at 1.
        year = tm.tm_year + 1900;
        month = tm.tm_mon + 1;
        day = tm.tm_mday;
    }

private:
    double sendTime_ = 0;
};
using GuildNoticeUiDataPtr = std::shared_ptr<GuildNoticeUiData>;

class GuildRecordsUiData : public GuildNoticeUiData {
public:
    std::string str;
    bool isRed = false;
};

class GuildChatUiData : public GuildNoticeUiData {
public:
    std::string userName;
    std::string chatStr;
    std::string timeStr;
    bool isYourself = false;
};

// A board entry asking for an item: requestData is what is wanted, null until set, and the button
// starts enabled.
class GuildActivityBountyUiData : public GuildNoticeUiData {
public:
    std::string userId;
    std::string userName;
    RewardUiDataPtr requestData;
    int32_t ownHaveNum = 0;
    bool btnIsEanbled = true;
    bool isYourself = false;
};

class GuildActivityForestBossUiData : public GuildNoticeUiData {
public:
    std::string userId;
    std::string userName;
    // Both values start at 0, so a health ratio needs a check for a zero maximum before dividing.
    double curHp = 0;
    double maxHp = 0;
    std::shared_ptr<HeroUiData> bossData;
    bool isYourself = false;
};

// --- patrol

// One hero of the patrol list, or the hero of a patrol slot.
class GuildTaskHeroUiData : public ListItemData {
public:
    // The numbers do not follow the course of a patrol (empty is 2, in task 1, completed 3), so
    // compare states by name and not by size.
    static constexpr int32_t GUILD_PANEL_PATROL_RECEIVE_BONUS = 0, GUILD_PANEL_PATROL_IN_TASK = 1,
                             GUILD_PANEL_PATROL_EMPTY = 2, GUILD_PANEL_PATROL_COMPLETED_TASK = 3,
                             GUILD_PANEL_PATROL_TASK_READY = 4;
    std::string taskName;
    std::string taskDes;
    std::shared_ptr<HeroUiData> hero;
    bool isSpecial = false;
    int32_t patrolTime = 0;  // whole minutes
    double starTime = 0;
    std::vector<RewardUiDataPtr> totalPropAry;
    int32_t quickTaskCash = 0;
    int32_t totalMoney = 0;
    // A new record counts as an empty slot, which matches its null hero.
    int32_t state = GUILD_PANEL_PATROL_EMPTY;
};
using GuildTaskHeroUiDataPtr = std::shared_ptr<GuildTaskHeroUiData>;

class GuildPatorlEvent : public DisplayEvent {
public:
    explicit GuildPatorlEvent(const std::string& type, GuildTaskHeroUiDataPtr data = nullptr, int32_t slot = 0)
        : DisplayEvent(type), heroData(std::move(data)), index(slot) {}
    GuildTaskHeroUiDataPtr heroData;
    // Slot 0 is also the default, so a 0 here does not prove that the sender named a slot.
    int32_t index = 0;
};

// --- bounty help

// One hero row of the bounty screen: the hero, the poster's fixed rewards of its task and the item it asks for.
class GuildBountyUiData : public ListItemData {
public:
    std::shared_ptr<HeroUiData> hero;
    // An absent list can be told from an empty one, so test the optional before reading it.
    std::optional<std::vector<RewardUiDataPtr>> bonusAry;
    RewardUiDataPtr needPropData;
};
using GuildBountyUiDataPtr = std::shared_ptr<GuildBountyUiData>;

class GuildBountyEvent : public DisplayEvent {
public:
    explicit GuildBountyEvent(const std::string& type, GuildBountyUiDataPtr data = nullptr)
        : DisplayEvent(type), hero(std::move(data)) {}
    // This is the whole row record, not the hero itself, which is one step further at hero->hero.
    GuildBountyUiDataPtr hero;
};

// --- UI events

class GuildSearchEvent : public DisplayEvent {
public:
    // No text given and an empty search both arrive as an empty string.
    explicit GuildSearchEvent(const std::string& type, std::string text = "") : DisplayEvent(type), searchTxt(std::move(text)) {}
    std::string searchTxt;
};

class GuildApplyEvent : public DisplayEvent {
public:
    explicit GuildApplyEvent(const std::string& type, GuildUiDataPtr data = nullptr)
        : DisplayEvent(type), guildData(std::move(data)) {}
    GuildUiDataPtr guildData;
};

class GuildCreatEvent : public DisplayEvent {
public:
    explicit GuildCreatEvent(const std::string& type, std::string name = "") : DisplayEvent(type), guildName(std::move(name)) {}
    std::string guildName;
};

class GuildMemberEvent : public DisplayEvent {
public:
    explicit GuildMemberEvent(const std::string& type, GuildMembersUiDataPtr data = nullptr)
        : DisplayEvent(type), memberData(std::move(data)) {}
    GuildMembersUiDataPtr memberData;
};

class GuildMembersApplyEvent : public DisplayEvent {
public:
    explicit GuildMembersApplyEvent(const std::string& type, GuildApplyUiDataPtr data = nullptr)
        : DisplayEvent(type), userData(std::move(data)) {}
    // Despite sharing a name with the member record's field, this is the applicant's row record
    // and not a UserInfoUiData.
    GuildApplyUiDataPtr userData;
};

class GuildModifyNoticeEvent : public DisplayEvent {
public:
    // The optional keeps a notice cleared to an empty string apart from an event that carries no
    // text.
    explicit GuildModifyNoticeEvent(const std::string& type, std::optional<std::string> text = std::nullopt)
        : DisplayEvent(type), noticeStr(std::move(text)) {}
    std::optional<std::string> noticeStr;
};

class GuildModifyApplyLevelEvent : public DisplayEvent {
public:
    // The default of 0 equals the starting guildApplyLevel of a guild record, so it cannot stand
    // for "not given".
    explicit GuildModifyApplyLevelEvent(const std::string& type, int32_t level = 0) : DisplayEvent(type), applyLevel(level) {}
    int32_t applyLevel = 0;
};

class GuildChatEvent : public DisplayEvent {
public:
    explicit GuildChatEvent(const std::string& type, std::optional<std::string> text = std::nullopt)
        : DisplayEvent(type), chatStr(std::move(text)) {}
    // Absent when the event carries no message; an empty string is still a value.
    std::optional<std::string> chatStr;
};

// Carries the entry under its own type and not the dated base, so a handler reads the bounty
// fields without a cast.
class GuildNoticeBountyEvent : public DisplayEvent {
public:
    explicit GuildNoticeBountyEvent(const std::string& type, std::shared_ptr<GuildActivityBountyUiData> data = nullptr)
        : DisplayEvent(type), bountyData(std::move(data)) {}
    std::shared_ptr<GuildActivityBountyUiData> bountyData;
};

// The forest boss counterpart; the entry's bossData may be null even when the entry itself is set.
class GuildNoticeForestEvent : public DisplayEvent {
public:
    explicit GuildNoticeForestEvent(const std::string& type, std::shared_ptr<GuildActivityForestBossUiData> data = nullptr)
        : DisplayEvent(type), forestBossData(std::move(data)) {}
    std::shared_ptr<GuildActivityForestBossUiData> forestBossData;
};

}  // namespace vt
