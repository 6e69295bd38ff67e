// The guild (group 1020): guilds shared by every account of the server. A guild lives in the store's state
// (space "guild", one record per guild id, with its members, applications, event records and chat lines);
// "guild.of" maps a player to the guild, "guild.apply" to the guilds applied to, "guild.exit" to the last
// leaving. Every request is judged against the sender's own stored position and the design table's rights:
// the client's check is a convenience. A change reaches the other members online as a board push sent once it
// is on disk; offline members read it with their next open request or login.
#include <algorithm>
#include <set>

#include "HandlerTable.h"
#include "NameRules.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "features/guild/SocietyContainer.h"
#include "features/guild/SocietyMessages.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/ActionType.h"
#include "platform/amf/Codec.h"
#include "platform/amf/FieldList.h"
#include "screens/input/InputContent.h"

namespace vt::zone {

namespace {

// Names of the store spaces. Membership is kept twice, in the MEMBER_OF entry of the player and in
// the guild's member list, and an application is kept twice too, in APPLIED and in the guild's
// application list. A change to one side needs the matching change to the other, or the handlers
// below judge the player by two different answers. META holds the counter that numbers new guilds.
constexpr const char* GUILDS = "guild";
constexpr const char* MEMBER_OF = "guild.of";
constexpr const char* APPLIED = "guild.apply";
constexpr const char* EXITS = "guild.exit";
constexpr const char* META = "guild.meta";
// A lower number is a higher rank. The handlers compare positions with < and <=, and promote or
// demote by a step of one, so the four values have to stay consecutive and in this order. They are
// also stored in the member records.
constexpr int32_t LEADER = 0, VICE = 1, ELDER = 2, MEMBER = 3;
// Numbers of the rights that holds() looks up for a position in the design table; which position
// has which right is decided there, not here.
constexpr int32_t RIGHT_MANAGE_MEMBERS = 2, RIGHT_APPLICATIONS = 3, RIGHT_NOTICE = 4;
// What a guild keeps of its board, and the lengths the client's inputs allow.
constexpr size_t RECORDS_KEPT = 100, CHAT_KEPT = 200, OFFERED = 20;
// Both limits are compared with what InputContent::count returns for the text, not with its length
// in bytes.
constexpr int32_t CHAT_LIMIT = 100, NOTICE_LIMIT = 200;
// Guilds one player may have applied to at once, and a guild's waiting applications, when the table says none.
constexpr size_t DEFAULT_APPLY_CAP = 5, DEFAULT_GUILD_APPLY_CAP = 50;
// Dividing a time in milliseconds by this gives a day number; the leave cooldown and the patrol
// and bounty days compare such numbers instead of elapsed hours.
constexpr int64_t DAY_MS = 86'400'000;

// One member as stored inside the guild record. Name, level and icon are not kept here: memberInfo
// reads them from the account at each view, so they follow the player's later changes.
class ZoneGuildMember : public amf::Typed {
public:
    std::string userId;
    int32_t position = MEMBER;
    // Server time in milliseconds of the admission. It decides who succeeds a leader among equal
    // ranks and how long the member counts as new for the bounty help.
    double joined = 0;
    // Both contribution numbers grow by the same amount in contribute(), and nothing in these
    // handlers lowers either of them.
    int32_t contributionValue = 0;
    int32_t totalContribution = 0;
    VT_FIELDS_OF(amf::Typed, userId, position, joined, contributionValue, totalContribution)
};
using MemberPtr = std::shared_ptr<ZoneGuildMember>;

class ZoneGuildApply : public amf::Typed {
public:
    std::string userId;
    double at = 0;
    VT_FIELDS_OF(amf::Typed, userId, at)
};

// The whole state of one guild, encoded as a single record. Handlers load it, change the decoded
// copy and write it back with saveGuild; a change that is not followed by that save is lost when
// the request ends.
class ZoneGuild : public amf::Typed {
public:
    // The id is the store key ("g1"), the tag the number players search by ("100001"). Both come
    // from the same counter in onCreate and are not changed afterwards.
    std::string id, tag, name, notice, iconId;
    int32_t level = 1;
    int32_t contribute = 0;
    // The lowest player level onApply accepts. The initial 0 turns nobody away, and onLimitLevel
    // replaces it with a value from 1 to 999.
    int32_t limitLevel = 0;
    double created = 0;
    std::vector<MemberPtr> members;
    std::vector<std::shared_ptr<ZoneGuildApply>> applications;
    // Event records and chat lines are held oldest first. addRecord and onChat append at the end
    // and drop the front entry once the list exceeds its limit.
    std::vector<DUserSocietyMessageInfoPtr> records;
    std::vector<DSocietyChatInfoPtr> chat;
    VT_FIELDS_OF(amf::Typed, id, tag, name, notice, iconId, level, contribute, limitLevel, created, members,
                 applications, records, chat)

    MemberPtr member(const std::string& userId) const {
        // The null test matters because the list comes from decoded data; the other walks over
        // members and applications skip empty entries as well.
        for (const auto& m : members)
            if (m && m->userId == userId) return m;
        return nullptr;
    }
    bool hasApplication(const std::string& userId) const {
        return std::any_of(applications.begin(), applications.end(), [&](const auto& a) { return a && a->userId == userId; });
    }
    // Changes the guild's side alone and sweeps out null entries on the way. Callers pair it with
    // unapply or dropEveryApplication for the player's side and then save the guild. Calling it
    // for a player without an application does nothing harmful, which onApprove uses.
    void dropApplication(const std::string& userId) {
        std::erase_if(applications, [&](const auto& a) { return !a || a->userId == userId; });
    }
    // Counts the holders of one position, for the limits on elders and vice captains.
    size_t count(int32_t position) const {
        return size_t(std::count_if(members.begin(), members.end(), [&](const auto& m) { return m && m->position == position; }));
    }
};
using GuildPtr = std::shared_ptr<ZoneGuild>;

// The ids a player has applied to.
class ZoneAppliedList : public amf::Typed {
public:
    // Guild ids, in the order of applying. onApply uses the length of this list for the limit on
    // open applications.
    std::vector<std::string> ids;
    VT_FIELDS_OF(amf::Typed, ids)
};

// --- the store

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
// A missing entry and an empty one both give an empty string, so callers test empty() to learn
// that there is no guild, no exit time or no counter yet.
std::string textOf(const std::vector<uint8_t>* b) { return b ? std::string(b->begin(), b->end()) : std::string(); }

// Decodes a stored record into T. A missing key, bytes that fail to decode and a record of another
// class all end as nullptr, so a caller has one case to handle and no exception to catch, but
// can't tell the three apart.
template <class T>
std::shared_ptr<T> readRecord(PlayerStore& store, const char* space, const std::string& key) {
    const auto* bytes = store.state(space, key);
    if (!bytes) return nullptr;
    try {
        auto v = amf::decode(std::span(*bytes));
        return v.isTyped() ? std::dynamic_pointer_cast<T>(v.asTyped()) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Decodes afresh on each call, so two loads of the same guild are separate copies and the later
// save overwrites the earlier one. Code that calls a helper which loads and saves a guild itself
// has to reload its own copy afterwards, as onApprove does.
GuildPtr loadGuild(PlayerStore& store, const std::string& id) {
    return id.empty() ? nullptr : readRecord<ZoneGuild>(store, GUILDS, id);
}

void saveGuild(PlayerStore& store, const GuildPtr& g) {
    // A guild ends with its last member: saving it with an empty member list removes the record
    // instead of writing it. leave() has by then withdrawn the waiting applications from the
    // applicants' lists.
    if (g->members.empty()) {
        store.putState(GUILDS, g->id, std::nullopt);
        return;
    }
    store.putState(GUILDS, g->id, amf::encodeAs(g));
}

// Gives the id as it stands in the mapping, empty when there is none, without checking that the
// guild exists or lists the player. Handlers that act for a member also ask for g->member(userId).
std::string guildIdOf(PlayerStore& store, const std::string& userId) { return textOf(store.state(MEMBER_OF, userId)); }

GuildPtr guildOf(PlayerStore& store, const std::string& userId) { return loadGuild(store, guildIdOf(store, userId)); }

std::vector<std::string> appliedOf(PlayerStore& store, const std::string& userId) {
    auto r = readRecord<ZoneAppliedList>(store, APPLIED, userId);
    return r ? r->ids : std::vector<std::string>{};
}

// Writes the player's list in full. An empty list deletes the key, and appliedOf reads a missing
// key as an empty list again.
void setApplied(PlayerStore& store, const std::string& userId, const std::vector<std::string>& ids) {
    if (ids.empty()) return store.putState(APPLIED, userId, std::nullopt);
    auto r = std::make_shared<ZoneAppliedList>();
    r->ids = ids;
    store.putState(APPLIED, userId, amf::encodeAs(r));
}

// The player's half of withdrawing an application; an id that is not in the list changes nothing.
// The guild's half is dropApplication followed by saveGuild.
void unapply(PlayerStore& store, const std::string& userId, const std::string& guildId) {
    auto ids = appliedOf(store, userId);
    std::erase(ids, guildId);
    setApplied(store, userId, ids);
}

// Every application of the player goes when it joins a guild.
void dropEveryApplication(PlayerStore& store, const std::string& userId) {
    // Loads and saves its own copy of each guild applied to. A GuildPtr the caller already holds
    // for one of them is out of date after this, and saving it would bring the application back.
    // Guilds that no longer load are skipped, and the player's list is cleared in the end
    // regardless.
    for (const auto& id : appliedOf(store, userId))
        if (auto g = loadGuild(store, id)) {
            g->dropApplication(userId);
            saveGuild(store, g);
        }
    setApplied(store, userId, {});
}

// Time in milliseconds of the last leaving, 0 for a player who has no entry. leave() writes the
// entry as plain digits, which is what std::stod relies on here, since it throws on text that is
// no number.
double exitTimeOf(PlayerStore& store, const std::string& userId) {
    const std::string t = textOf(store.state(EXITS, userId));
    return t.empty() ? 0 : std::stod(t);
}

// The design table's guild rules. The callers allow for a null result and then fall back to a
// default or skip the limit concerned.
std::shared_ptr<SocietyBasicData> basic() { return SocietyContainer::instance()->readSocietyBasicData(); }

// The waiting time after leaving runs to the end of that server day.
bool cooling(ZoneServer& server, const std::string& userId) {
    // Compares day numbers, not 24 hours. Leaving at 86,399,999 ms is day 0, so at 86,400,000 ms,
    // one millisecond later, the wait is over; leaving at the first millisecond of a day waits for
    // nearly the whole of it. A time of 0 means the player has not left a guild, and so does not
    // wait.
    const double left = exitTimeOf(server.store(), userId);
    return left > 0 && int64_t(left) / DAY_MS == server.nowMs() / DAY_MS;
}

// --- views of the stored guild

DUserInfoPtr userOf(ZoneServer& server, const std::string& userId) {
    auto a = server.store().findByUserId(userId);
    return a ? a->user : nullptr;
}

// A player counts as online when the account is found and has a connection; connection number 0
// stands for none.
bool online(ZoneServer& server, const std::string& userId) {
    auto a = server.store().findByUserId(userId);
    return a && server.connectionOf(a) != 0;
}

// Joins the stored member with the account's current data. If the account can't be found, name,
// level and icon keep their initial values and the member is still listed with its rank and
// contribution.
DUserSocietyInfoPtr memberInfo(ZoneServer& server, const ZoneGuildMember& m) {
    auto v = std::make_shared<DUserSocietyInfo>();
    v->userId = m.userId;
    v->position = m.position;
    v->contributionValue = m.contributionValue;
    v->totalContribution = m.totalContribution;
    v->agreeAddTime = m.joined;
    if (auto u = userOf(server, m.userId)) {
        v->userName = u->name;
        v->userLevel = u->level;
        v->userIcon = u->userIcon;
    }
    v->isOnLine = online(server, m.userId);
    return v;
}

std::vector<DUserSocietyInfoPtr> memberInfos(ZoneServer& server, const ZoneGuild& g) {
    std::vector<DUserSocietyInfoPtr> out;
    for (const auto& m : g.members)
        if (m) out.push_back(memberInfo(server, *m));
    return out;
}

// Looks up the connections at the moment of the call, so handlers call it after their change to
// the member list has been made.
int32_t onlineCount(ZoneServer& server, const ZoneGuild& g) {
    return int32_t(std::count_if(g.members.begin(), g.members.end(), [&](const auto& m) { return m && online(server, m->userId); }));
}

// The applicant as the client shows it, read from the account at the time of the view; the guild
// stores no more than the id and the time of applying.
DAppliedToJoinDataPtr applicationInfo(ZoneServer& server, const std::string& userId) {
    auto v = std::make_shared<DAppliedToJoinData>();
    v->userId = userId;
    if (auto u = userOf(server, userId)) {
        v->userName = u->name;
        v->userLevel = u->level;
        v->userIcon = u->userIcon;
    }
    return v;
}

std::vector<DAppliedToJoinDataPtr> applicationInfos(ZoneServer& server, const ZoneGuild& g) {
    std::vector<DAppliedToJoinDataPtr> out;
    for (const auto& a : g.applications)
        if (a) out.push_back(applicationInfo(server, a->userId));
    return out;
}

// Builds the client's view of a guild. The viewer matters for one field, whether that player has
// an application waiting here; an empty viewer id gives false unless an application has an empty
// id. The full member list goes along, so the work grows with the size of the guild.
DSocietyInfoPtr guildInfo(ZoneServer& server, const ZoneGuild& g, const std::string& viewer, bool withApplications) {
    auto v = std::make_shared<DSocietyInfo>();
    v->id = g.id;
    v->iconId = g.iconId;
    v->societyTag = g.tag;
    v->name = g.name;
    v->memberNum = int32_t(g.members.size());
    v->societyLevel = g.level;
    v->contribute = g.contribute;
    v->notice = g.notice;
    for (const auto& m : g.members)
        if (m && m->position == LEADER)
            if (auto u = userOf(server, m->userId)) v->societyLeaderName = u->name;
    v->isAppliedtoJoin = g.hasApplication(viewer);
    v->memberInfos = memberInfos(server, g);
    v->limitLevel = g.limitLevel;
    v->createSocietyTime = g.created;
    // Set for the login record of a member who holds the right to applications. The other callers
    // pass false and leave applyList as it is.
    if (withApplications) {
        // The login record carries them as the generic list the data model hands on.
        v->applyList = amf::decode(amf::encodeAs(applicationInfos(server, g)));
    }
    return v;
}

// Decodes each stored guild, in the order the store gives its keys, and leaves out records that
// don't load. onCreate uses the result to find a name already taken, the list handlers to choose
// what they offer.
std::vector<GuildPtr> allGuilds(PlayerStore& store) {
    std::vector<GuildPtr> out;
    for (const auto& id : store.stateKeys(GUILDS))
        if (auto g = loadGuild(store, id)) out.push_back(g);
    return out;
}

// --- pushes to the members online

void pushToMembers(ZoneRequest& req, const ZoneGuild& g, const NetMessagePtr& msg, const std::string& except = "") {
    // Goes by the member list of the copy passed in, saved or not. Whoever should receive the
    // message has to be in that list at the time of the call, so the order of a push and a change
    // to the members decides who hears of it. Members without a connection are skipped.
    for (const auto& m : g.members) {
        if (!m || m->userId == except) continue;
        auto a = req.server().store().findByUserId(m->userId);
        if (int c = a ? req.server().connectionOf(a) : 0) req.pushTo(c, msg);
    }
}

// Appends an event to the guild's board and pushes it to the members online. It doesn't save: the
// caller has to call saveGuild afterwards, or the event is seen by those online and missing from
// the board later.
void addRecord(ZoneRequest& req, ZoneGuild& g, int32_t kind, const std::string& words, const std::string& para = "") {
    auto r = std::make_shared<DUserSocietyMessageInfo>();
    r->sendTime = double(req.server().nowMs());
    r->words = words;
    r->contentPara = para;
    r->constantType = kind;
    g.records.push_back(r);
    // One entry is added per call, so removing one is enough to hold the limit: the 101st record
    // pushes out the first.
    if (g.records.size() > RECORDS_KEPT) g.records.erase(g.records.begin());
    auto push = std::make_shared<SSocietyMessageBoardReceive>();
    push->systemMessageInfo = r;
    pushToMembers(req, g, push);
}

// The applications of a guild reach its members online, so their red dots follow.
void pushApplications(ZoneRequest& req, const ZoneGuild& g) {
    auto push = std::make_shared<SSocietyMessageBoardReceive>();
    // Sends the complete list as it is now, not the difference, so a withdrawn application
    // disappears from it as well. Call it after the change to the guild's applications.
    push->appliedToJoinDataList = applicationInfos(req.server(), g);
    pushToMembers(req, g, push);
}

// Name for a board record; empty when the account can't be found, in which case the record is
// still written.
std::string nameOf(ZoneServer& server, const std::string& userId) {
    auto u = userOf(server, userId);
    return u ? u->name : std::string();
}

bool holds(int32_t position, int32_t right) { return SocietyContainer::instance()->holds(position, right); }

// Grants each reward's largest amount to the sender; what was granted, in table order.
std::vector<DRewardInfoPtr> grantRewards(ZoneRequest& req, const std::vector<std::shared_ptr<RewardData>>& rewards) {
    // The types 100 and 200 are paid as money and cash, and any other type goes to the item store
    // under its number. The returned entries repeat what was granted so that the handler can put
    // them in its reply; a null reward yields neither a grant nor an entry.
    std::vector<DRewardInfoPtr> out;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        auto info = std::make_shared<DRewardInfo>();
        info->type = reward->type;
        info->rewardDataID = reward->rewardDataID;
        info->amount = reward->amountMax;
        if (reward->type == 100) req.grant(Currency::Money, reward->amountMax, ActionType::SOCIETY);
        else if (reward->type == 200) req.grant(Currency::Cash, reward->amountMax, ActionType::SOCIETY);
        else req.grantItem(std::to_string(reward->type), reward->rewardDataID, reward->amountMax, ActionType::SOCIETY);
        out.push_back(info);
    }
    return out;
}

// A member's contribution raises the guild's; the guild rises while its contribution passes the next level's
// total.
void contribute(ZoneGuild& g, const std::string& userId, int32_t amount) {
    // Adds the amount to the guild and, if the player is still listed, to both of the member's own
    // counters. The caller saves the guild.
    g.contribute += amount;
    if (auto self = g.member(userId)) {
        self->contributionValue += amount;
        self->totalContribution += amount;
    }
    // A loop, because one gain can cross more than one level. The size of expList bounds it: once
    // the level exceeds the number of entries the guild stops rising, though its contribution
    // still grows. Without the rules the contribution counts and the level stays.
    if (auto rules = basic())
        while (size_t(g.level) <= rules->expList.size() && g.contribute >= rules->readTotalExp(g.level + 1)) g.level += 1;
}

// The sender's guild and own member record, or the common error "no longer in the guild".
struct Standing {
    GuildPtr guild;
    MemberPtr self;
};
// When this returns nothing the request is finished: a player outside any guild has already got
// the common error as the reply, and a request without a player gets none. A caller just returns
// then; a reply of its own would be a second one.
std::optional<Standing> standing(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return std::nullopt;
    auto g = guildOf(req.server().store(), u->id);
    auto self = g ? g->member(u->id) : nullptr;
    if (!self) {
        req.reply(std::make_shared<SSocietyErrorResponse>(SSocietyErrorResponse::SOCIETY_IS_NOT_IN));
        return std::nullopt;
    }
    return Standing{g, self};
}

// The bounties the guild's members have running now (defined with the bounty help below).
std::vector<DUserHelpTaskInfoPtr> runningBounties(ZoneServer& server, const ZoneGuild& g);

// --- open, list, search

void onOpen(ZoneRequest& req) {
    // Two answers in one message: a member gets its own guild with board, chat and running
    // bounties, anyone else a choice of guilds to join. The exit time goes into both, for the
    // client's wait after leaving.
    auto u = req.user();
    auto answer = std::make_shared<SInitSocietyListResponse>();
    if (!u) {
        answer->status = SInitSocietyListResponse::USER_IS_NULL;
        return req.reply(answer);
    }
    auto& store = req.server().store();
    answer->userExitTime = exitTimeOf(store, u->id);
    // Needs the mapping and the guild's member list to agree. A player with a mapping to a guild
    // that is gone or doesn't list them gets the list of guilds like a player without one.
    if (auto g = guildOf(store, u->id); g && g->member(u->id)) {
        answer->isJoinedSociety = true;
        auto info = guildInfo(req.server(), *g, u->id, false);
        answer->societyList = {info};
        answer->members = info->memberInfos;
        answer->sysMessagelist = g->records;
        answer->chatList = g->chat;
        answer->taskInfo = runningBounties(req.server(), *g);
        answer->forestBossList = guildBossCalls(req.server(), g->id);
        return req.reply(answer);
    }
    // Sorted before any view is built, since guildInfo walks all members and is then needed for at
    // most 20 guilds.
    auto guilds = allGuilds(store);
    // Guilds with room first, then the newer; the client orders what it is offered.
    const size_t cap = basic() ? size_t(std::max(basic()->maxMemberNum, 0)) : 0;
    // With a limit of 30, a guild of 29 comes before one of 30 even if the full one is newer. A
    // limit of 0 counts as no limit, so then age alone decides. The stable sort keeps guilds with
    // equal keys in the store's order.
    std::stable_sort(guilds.begin(), guilds.end(), [&](const auto& a, const auto& b) {
        const bool ra = cap == 0 || a->members.size() < cap, rb = cap == 0 || b->members.size() < cap;
        if (ra != rb) return ra;
        return a->created > b->created;
    });
    for (size_t i = 0; i < guilds.size() && i < OFFERED; ++i)
        answer->societyList.push_back(guildInfo(req.server(), *guilds[i], u->id, false));
    req.reply(answer);
}

void onSearch(ZoneRequest& req) {
    auto msg = req.as<CSocietySearchRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SSocietySearchResponse>();
    // The list is an optional field, and creating it here makes a search without a match answer
    // with an empty list instead of no list at all.
    answer->msgSocietyList.emplace();
    const std::string text = msg ? msg->searchTxt : "";
    for (const auto& g : allGuilds(req.server().store())) {
        // Stops at 20 matches in the store's order, so a short text can leave guilds out. The name
        // test looks for the text anywhere in the name and respects upper and lower case; the tag
        // has to match entirely, so "100001" finds that guild while "1000" can match by name
        // alone.
        if (answer->msgSocietyList->size() >= OFFERED) break;
        // A name part or the exact public ID; an empty text finds every guild.
        if (text.empty() || g->name.find(text) != std::string::npos || g->tag == text)
            answer->msgSocietyList->push_back(guildInfo(req.server(), *g, u ? u->id : "", false));
    }
    req.reply(answer);
}

void onOtherGuilds(ZoneRequest& req) {
    auto u = req.user();
    auto answer = std::make_shared<SShowOtherSocietyListResponse>();
    if (!u) {
        answer->status = SShowOtherSocietyListResponse::FAIL;
        return req.reply(answer);
    }
    // Empty for a player without a guild. As no guild has an empty id, none is skipped for such a
    // player.
    const std::string own = guildIdOf(req.server().store(), u->id);
    for (const auto& g : allGuilds(req.server().store())) {
        if (g->id == own) continue;
        if (answer->societyList.size() >= OFFERED) break;
        answer->societyList.push_back(guildInfo(req.server(), *g, u->id, false));
    }
    req.reply(answer);
}

// --- create, apply, cancel

bool guildNameAcceptable(const std::string& name) {
    // NameRules decides on the length; this adds the refusal of an empty name and of control
    // characters, which are the code points below 0x20 and 0x7F. A space, 0x20, passes here.
    if (name.empty() || !NameRules::fits(name)) return false;
    for (char32_t c : utf8::decode(name))
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

void onCreate(ZoneRequest& req) {
    auto msg = req.as<CUserCreateSocietyRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SUserCreateSocietyResponse>();
    auto rules = basic();
    if (!u || !msg) {
        answer->status = SUserCreateSocietyResponse::USER_IS_NULL;
        return req.reply(answer);
    }
    auto& store = req.server().store();
    // Read once for the name check below. The comparison is exact, so two names that differ in a
    // single letter's case count as different.
    auto guilds = allGuilds(store);
    // Tests in a fixed order and answers with the first that fails. The charge comes last because
    // it takes the cash: a test placed after it could refuse a player who has already paid.
    auto status = [&]() -> int32_t {
        if (!guildIdOf(store, u->id).empty()) return SUserCreateSocietyResponse::ALREADY_CREATED;
        if (cooling(req.server(), u->id)) return SUserCreateSocietyResponse::COOLING;
        if (rules && u->level < rules->needUserLevel) return SUserCreateSocietyResponse::LEVEL_NOT_ENOUGH;
        if (!guildNameAcceptable(msg->sName) ||
            std::any_of(guilds.begin(), guilds.end(), [&](const auto& g) { return g->name == msg->sName; }))
            return SUserCreateSocietyResponse::NAME_ERROR;
        if (!req.charge(Currency::Cash, rules ? rules->createCash() : 0, ActionType::SOCIETY_CREATE))
            return SUserCreateSocietyResponse::CASH_NOT_ENOUGH;
        return SUserCreateSocietyResponse::SUCCESS;
    }();
    answer->status = status;
    if (status != SUserCreateSocietyResponse::SUCCESS) return req.reply(answer);
    // The counter holds the number for the next guild and is moved on before the guild is written.
    // It only counts up, so the id of a dissolved guild is not given out again. The first guild
    // gets n = 1, id "g1" and tag "100001", and leaves "2" in the counter.
    const std::string next = textOf(store.state(META, "next"));
    const int64_t n = next.empty() ? 1 : std::stoll(next);
    store.putState(META, "next", bytesOf(std::to_string(n + 1)));
    auto g = std::make_shared<ZoneGuild>();
    g->id = "g" + std::to_string(n);
    g->tag = std::to_string(100000 + n);
    g->name = msg->sName;
    g->created = double(req.server().nowMs());
    auto self = std::make_shared<ZoneGuildMember>();
    self->userId = u->id;
    self->position = LEADER;
    self->joined = g->created;
    g->members.push_back(self);
    // Done while the new guild is not in the store yet, so the copies this loads and saves can't
    // collide with the one being built here.
    dropEveryApplication(store, u->id);
    store.putState(MEMBER_OF, u->id, bytesOf(g->id));
    addRecord(req, *g, SocietyMessageContants::CREATE_SOCIETY, g->name);
    // After addRecord, so that the founding record is part of the first saved state. The founder
    // is the one member by now and receives the push of that record too.
    saveGuild(store, g);
    req.markChanged();
    answer->societyId = g->id;
    answer->societyName = g->name;
    req.reply(answer);
}

void onApply(ZoneRequest& req) {
    auto msg = req.as<CApplyToJoinSocietyRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SApplyToJoinSocietyResponse>();
    if (!u || !msg) {
        answer->status = SApplyToJoinSocietyResponse::USER_NOT_EXIST;
        return req.reply(answer);
    }
    answer->societyID = msg->societyId;
    auto& store = req.server().store();
    auto g = loadGuild(store, msg->societyId);
    auto rules = basic();
    auto applied = appliedOf(store, u->id);
    // The table's limit for the guild's waiting list, if it has a positive one, otherwise 50.
    const size_t guildCap = rules && rules->maxNumOfApply > 0 ? size_t(rules->maxNumOfApply) : DEFAULT_GUILD_APPLY_CAP;
    // The order decides which reason the player sees when several apply: a full guild answers
    // SOCIETY_FULL even to a player whose application is already waiting there.
    auto status = [&]() -> int32_t {
        if (!g) return SApplyToJoinSocietyResponse::SOCIETY_NOT_EXIST;
        if (!guildIdOf(store, u->id).empty()) return SApplyToJoinSocietyResponse::ALREADY_JOIN;
        if (rules && rules->maxMemberNum > 0 && g->members.size() >= size_t(rules->maxMemberNum))
            return SApplyToJoinSocietyResponse::SOCIETY_FULL;
        if (g->hasApplication(u->id)) return SApplyToJoinSocietyResponse::USER_ALREADY_SEND_JOIN_MSG;
        if (cooling(req.server(), u->id)) return SApplyToJoinSocietyResponse::EXIT_TIME_ERROR;
        if (u->level < g->limitLevel) return SApplyToJoinSocietyResponse::USER_LEVEL_NOT_ENOUGH;
        if (g->applications.size() >= guildCap) return SApplyToJoinSocietyResponse::SOCIETY_LIST_FULL;
        // Uses the constant 5 in any case, unlike the guild's limit above. With four guilds
        // applied to the fifth is accepted, and the sixth is refused until one of them is
        // withdrawn, refused or dropped.
        if (applied.size() >= DEFAULT_APPLY_CAP) return SApplyToJoinSocietyResponse::USER_APPLY_LIST_FULL;
        return SApplyToJoinSocietyResponse::SUCCESS;
    }();
    answer->status = status;
    if (status != SApplyToJoinSocietyResponse::SUCCESS) return req.reply(answer);
    auto a = std::make_shared<ZoneGuildApply>();
    a->userId = u->id;
    a->at = double(req.server().nowMs());
    g->applications.push_back(a);
    // Both sides are written, the player's list here and the guild's record after it; approving,
    // refusing and cancelling later rely on finding the application in both.
    applied.push_back(g->id);
    setApplied(store, u->id, applied);
    saveGuild(store, g);
    pushApplications(req, *g);
    req.reply(answer);
}

void onCancel(ZoneRequest& req) {
    auto msg = req.as<CCancelJoinRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SCancelJoinResponse>();
    if (!u || !msg) {
        answer->status = SCancelJoinResponse::USER_NOT_EXIST;
        return req.reply(answer);
    }
    answer->societyID = msg->societyId;
    auto& store = req.server().store();
    auto g = loadGuild(store, msg->societyId);
    // The chain writes the status for refusals alone and relies on a new answer starting as
    // SUCCESS, which the test after it reads. Several handlers below work the same way.
    if (!g) answer->status = SCancelJoinResponse::SOCIETY_IS_NULL;
    else if (!guildIdOf(store, u->id).empty()) answer->status = SCancelJoinResponse::ALREADY_IN_SOCITY;
    else if (!g->hasApplication(u->id)) answer->status = SCancelJoinResponse::FAIL;
    if (answer->status != SCancelJoinResponse::SUCCESS) return req.reply(answer);
    g->dropApplication(u->id);
    unapply(store, u->id, g->id);
    saveGuild(store, g);
    pushApplications(req, *g);
    req.reply(answer);
}

// --- members and applications

void onMemberList(ZoneRequest& req) {
    auto s = standing(req);
    if (!s) return;
    auto answer = std::make_shared<SInitMemberListResponse>();
    answer->societyId = s->guild->id;
    answer->userSocietyInfos = memberInfos(req.server(), *s->guild);
    answer->onLineCount = onlineCount(req.server(), *s->guild);
    req.reply(answer);
}

void onAuditList(ZoneRequest& req) {
    // Answers with its own status codes, so it looks up the guild itself and doesn't go through
    // standing(), which would send the common error.
    auto answer = std::make_shared<SShowAuditListResponse>();
    auto u = req.user();
    auto g = u ? guildOf(req.server().store(), u->id) : nullptr;
    auto self = g ? g->member(u->id) : nullptr;
    if (!u) answer->status = SShowAuditListResponse::USER_IS_NULL;
    else if (!self) answer->status = SShowAuditListResponse::SOCIETY_IS_NULL;
    else if (!holds(self->position, RIGHT_APPLICATIONS)) answer->status = SShowAuditListResponse::NO_PERMISSION;
    else answer->result = applicationInfos(req.server(), *g);
    req.reply(answer);
}

void onApprove(ZoneRequest& req) {
    auto msg = req.as<CAuditAddedMembersRequest>();
    auto answer = std::make_shared<SAuditAddedMembersResponse>();
    auto u = req.user();
    auto& store = req.server().store();
    auto g = u ? guildOf(store, u->id) : nullptr;
    auto self = g ? g->member(u->id) : nullptr;
    // Without a message or a membership there is no guild to name in the answer, so this leaves
    // before the fields below are filled.
    if (!msg || !self) {
        answer->status = SAuditAddedMembersResponse::NO_PERMISSION;
        return req.reply(answer);
    }
    answer->agreeUserId = msg->memberId;
    answer->uSocietyId = g->id;
    auto rules = basic();
    auto status = [&]() -> int32_t {
        if (!holds(self->position, RIGHT_APPLICATIONS)) return SAuditAddedMembersResponse::NO_PERMISSION;
        // The applicant's own mapping is checked first, because the player may have joined
        // elsewhere since applying. If it points to this guild the answer is USER_ALREADY_IN, to
        // another one USER_ALREADY_JOIN.
        const std::string theirs = guildIdOf(store, msg->memberId);
        if (theirs == g->id) return SAuditAddedMembersResponse::USER_ALREADY_IN;
        if (!theirs.empty()) return SAuditAddedMembersResponse::USER_ALREADY_JOIN;
        if (!g->hasApplication(msg->memberId) || !userOf(req.server(), msg->memberId))
            return SAuditAddedMembersResponse::USER_IS_NULL;
        // Checked again at approval, because the guild may have filled up since the application.
        // The guild's level limit is not: raising it doesn't affect applications that already
        // wait.
        if (rules && rules->maxMemberNum > 0 && g->members.size() >= size_t(rules->maxMemberNum))
            return SAuditAddedMembersResponse::SOCIETY_FULL;
        return SAuditAddedMembersResponse::SUCCESS;
    }();
    answer->status = status;
    if (status == SAuditAddedMembersResponse::SUCCESS) {
        auto m = std::make_shared<ZoneGuildMember>();
        m->userId = msg->memberId;
        m->joined = double(req.server().nowMs());
        dropEveryApplication(store, msg->memberId);
        g = loadGuild(store, g->id);  // the drop above rewrote this guild's applications too
        g->members.push_back(m);
        // The drop above follows the player's own list, this one the guild's. It removes an
        // application that stands in the guild's record without being in the player's list.
        g->dropApplication(msg->memberId);
        store.putState(MEMBER_OF, msg->memberId, bytesOf(g->id));
        // The new member is already in the list, so this push reaches the applicant as well as the
        // older members.
        addRecord(req, *g, SocietyMessageContants::WELCOME_JOIN_SOCIETY, nameOf(req.server(), msg->memberId));
        saveGuild(store, g);
        pushApplications(req, *g);
        answer->members = memberInfos(req.server(), *g);
        answer->memberNum = int32_t(g->members.size());
        // The new member, if online, learns of it at once.
        auto push = std::make_shared<SSocietyMessageBoardReceive>();
        auto r = std::make_shared<DUserSocietyMessageInfo>();
        r->sendTime = double(req.server().nowMs());
        r->words = u->name;
        r->constantType = SocietyMessageContants::APPROVE_JOIN_SOCIETY;
        push->systemMessageInfo = r;
        // A message for the applicant alone, carrying the name of the one who approved. It is not
        // added to the guild's records.
        if (auto a = store.findByUserId(msg->memberId))
            if (int c = req.server().connectionOf(a)) req.pushTo(c, push);
        req.markChanged();
    } else if (status != SAuditAddedMembersResponse::NO_PERMISSION && status != SAuditAddedMembersResponse::SOCIETY_FULL) {
        // An application that can no longer be granted leaves the list.
        g->dropApplication(msg->memberId);
        // Reached when the applicant is already in this guild, has joined another, has no
        // application here or has no account. A missing permission leaves the application alone
        // because the sender has no say in it, and a full guild does so because a place may come
        // free.
        unapply(store, msg->memberId, g->id);
        saveGuild(store, g);
    }
    req.reply(answer);
}

void onRefuse(ZoneRequest& req) {
    auto msg = req.as<CRefuseAddMemberRequest>();
    auto s = standing(req);
    if (!s || !msg) return;
    auto answer = std::make_shared<SRefuseAddMemberResponse>();
    answer->societyId = s->guild->id;
    if (!holds(s->self->position, RIGHT_APPLICATIONS)) {
        answer->status = SRefuseAddMemberResponse::NO_JURISDICTION;
        return req.reply(answer);
    }
    auto& store = req.server().store();
    // Refuses several applicants in one request. An id without an application is passed over, and
    // so is an id that appears twice, since its application is gone after the first time. The
    // answer therefore lists just those refused now.
    for (const auto& id : msg->memberIds) {
        if (!s->guild->hasApplication(id)) continue;
        s->guild->dropApplication(id);
        unapply(store, id, s->guild->id);
        answer->refuseMemberId.push_back(id);
        auto push = std::make_shared<SSocietyMessageBoardReceive>();
        auto r = std::make_shared<DUserSocietyMessageInfo>();
        r->sendTime = double(req.server().nowMs());
        r->words = s->guild->name;
        r->constantType = SocietyMessageContants::REFUSE_JOIN_SOCIETY;
        push->systemMessageInfo = r;
        // The applicant is not in the member list, so the refusal has to be sent to the connection
        // directly; an applicant who is offline gets no message.
        if (auto a = store.findByUserId(id))
            if (int c = req.server().connectionOf(a)) req.pushTo(c, push);
    }
    // Saved once after the loop, with the applications removed in it. The players' own lists were
    // written one by one inside the loop.
    saveGuild(store, s->guild);
    pushApplications(req, *s->guild);
    req.reply(answer);
}

void onLimitLevel(ZoneRequest& req) {
    auto msg = req.as<CSocietyEditorLimitLevelRequest>();
    auto answer = std::make_shared<SSocietyEditorLimitLevelResponse>();
    auto u = req.user();
    auto g = u ? guildOf(req.server().store(), u->id) : nullptr;
    auto self = g ? g->member(u->id) : nullptr;
    if (!msg || !self || !holds(self->position, RIGHT_APPLICATIONS)) answer->status = SSocietyEditorLimitLevelResponse::FAIL;
    else if (msg->limitLevel < 1 || msg->limitLevel > 999)
        answer->status = SSocietyEditorLimitLevelResponse::SOCIETY_LIMIT_LEVEL_ERROR;
    if (answer->status != SSocietyEditorLimitLevelResponse::SUCCESS) return req.reply(answer);
    // Applies to later applications. Those already waiting stay in the list and can still be
    // approved.
    g->limitLevel = msg->limitLevel;
    saveGuild(req.server().store(), g);
    answer->level = g->limitLevel;
    req.reply(answer);
}

void onNotice(ZoneRequest& req) {
    auto msg = req.as<CUpdateProclamationRequest>();
    auto s = standing(req);
    if (!s || !msg) return;
    auto answer = std::make_shared<SUpdateProclamationResponse>();
    // An empty text is not refused here, so a notice can be cleared this way. The new text is
    // returned to the sender and not pushed to the others, who read it when they next open the
    // guild.
    if (!holds(s->self->position, RIGHT_NOTICE)) answer->status = SUpdateProclamationResponse::NO_POTENCE;
    else if (InputContent::count(msg->proStr) > NOTICE_LIMIT) answer->status = SUpdateProclamationResponse::SIZE_ERROR;
    if (answer->status != SUpdateProclamationResponse::SUCCESS) return req.reply(answer);
    s->guild->notice = msg->proStr;
    saveGuild(req.server().store(), s->guild);
    answer->noticeStr = s->guild->notice;
    req.reply(answer);
}

// Common part of leaving and being removed: takes the player off the list, deletes the mapping,
// starts the cooldown and settles the succession. A removed member therefore waits like one who
// left. It changes the guild in memory, so the caller has to call saveGuild afterwards.
void leave(ZoneRequest& req, ZoneGuild& g, const std::string& userId) {
    auto& store = req.server().store();
    // Read before the member is erased, since the position can't be found afterwards.
    const bool wasLeader = g.member(userId) && g.member(userId)->position == LEADER;
    // Erases null entries as well, which lets the search for a successor below use the pointers
    // without testing them.
    std::erase_if(g.members, [&](const auto& m) { return !m || m->userId == userId; });
    store.putState(MEMBER_OF, userId, std::nullopt);
    store.putState(EXITS, userId, bytesOf(std::to_string(req.server().nowMs())));
    if (wasLeader && !g.members.empty()) {
        // The highest-ranked member, the earliest admitted among equals, leads from now on.
        auto next = std::min_element(g.members.begin(), g.members.end(), [](const auto& a, const auto& b) {
            return a->position != b->position ? a->position < b->position : a->joined < b->joined;
        });
        (*next)->position = LEADER;
        addRecord(req, g, SocietyMessageContants::PROMOTION_SOCIETY_CAPTAIN, nameOf(req.server(), (*next)->userId));
    }
    if (g.members.empty())
        for (const auto& a : g.applications)
            if (a) unapply(store, a->userId, g.id);
}

void onExit(ZoneRequest& req) {
    auto s = standing(req);
    if (!s) return;
    const std::string me = s->self->userId;
    leave(req, *s->guild, me);
    // Written after the member has left the list, so the others hear of it and the leaver doesn't;
    // onKick uses the opposite order. For the last member nobody is left to push to, and the save
    // that follows deletes the guild.
    addRecord(req, *s->guild, SocietyMessageContants::LEAVE_SOCIETY, nameOf(req.server(), me));
    saveGuild(req.server().store(), s->guild);
    auto answer = std::make_shared<SExitSocietyResponse>();
    answer->exitTime = double(req.server().nowMs());
    req.reply(answer);
}

// The sender may act on the target: the right to manage members and a higher rank (a lower number).
int32_t judge(const ZoneGuildMember& self, const ZoneGuildMember* target) {
    // Equal rank is refused too, so members can't act on themselves, vice captains can't act on
    // each other, and the leader, at position 0, is out of everyone's reach.
    if (!holds(self.position, RIGHT_MANAGE_MEMBERS) || !target || target->position <= self.position) return 1;
    return 0;
}

void onPromote(ZoneRequest& req) {
    auto msg = req.as<CPromotionsRequest>();
    auto s = standing(req);
    if (!s || !msg) return;
    auto answer = std::make_shared<SPromotionResponse>();
    auto target = s->guild->member(msg->memberId);
    if (!target) {
        answer->status = SPromotionResponse::MEMBER_IS_NULL;
        return req.reply(answer);
    }
    // Comes before the check of rank, so a request that would change nothing gets the common error
    // whoever sends it.
    if (msg->toPostion == target->position)
        return req.reply(std::make_shared<SSocietyErrorResponse>(SSocietyErrorResponse::SOCIETY_ALREADY_POSTION));
    auto rules = basic();
    // The one case in which the target may reach the sender's own rank.
    const bool handOver = msg->toPostion == LEADER && s->self->position == LEADER;
    // Promotion goes up one step at a time and, apart from the handover, ends below the sender's
    // rank. A vice captain (1) can make a member (3) an elder (2), but can't make an elder a vice
    // captain, because 1 is not below the sender's own 1. A handover needs a target who is vice
    // captain already, because 0 has to be the target's position minus one.
    if (judge(*s->self, target.get()) != 0 || s->self->position > VICE || msg->toPostion != target->position - 1 ||
        (msg->toPostion <= s->self->position && !handOver)) {
        answer->status = SPromotionResponse::IS_NOT_LEADER;
        return req.reply(answer);
    }
    // A limit of 0 or less in the table counts as no limit, here and for the vice captains below.
    if (msg->toPostion == ELDER && rules && rules->maxElderCount > 0 &&
        s->guild->count(ELDER) >= size_t(rules->maxElderCount)) {
        answer->status = SPromotionResponse::ELDER_COUNT_NOT_ENOUGH;
        return req.reply(answer);
    }
    // A handover skips both limits as its new position is LEADER, and it leaves the number of vice
    // captains the same: one goes up and the old leader takes the place.
    if (msg->toPostion == VICE && rules && rules->maxViceCaptainCount > 0 &&
        s->guild->count(VICE) >= size_t(rules->maxViceCaptainCount)) {
        answer->status = SPromotionResponse::ISVICELEADER_COUNT_NOT_ENOUGH;
        return req.reply(answer);
    }
    target->position = msg->toPostion;
    // The client gets the new position of each member changed, which makes two entries for a
    // handover.
    answer->changedMembers[target->userId] = target->position;
    if (handOver) {
        // The leader hands over and takes the new leader's former place.
        s->self->position = VICE;
        answer->changedMembers[s->self->userId] = VICE;
    }
    static const std::map<int32_t, int32_t> kinds = {{LEADER, SocietyMessageContants::PROMOTION_SOCIETY_CAPTAIN},
                                                     {VICE, SocietyMessageContants::PROMOTION_SOCIETY_VICE_CAPTAIN},
                                                     {ELDER, SocietyMessageContants::PROMOTION_SOCIETY_ELDER}};
    // The lookup with at() throws on an unknown key. It finds its entry because the new position
    // is one above a target ranked 1 to 3, so it lies between 0 and 2.
    addRecord(req, *s->guild, kinds.at(target->position), nameOf(req.server(), target->userId));
    saveGuild(req.server().store(), s->guild);
    answer->onLineNum = onlineCount(req.server(), *s->guild);
    req.reply(answer);
}

void onDemote(ZoneRequest& req) {
    auto msg = req.as<CDemotionRequest>();
    auto s = standing(req);
    if (!s || !msg) return;
    auto answer = std::make_shared<SDemotionResponse>();
    auto target = s->guild->member(msg->memberId);
    if (!target) {
        answer->status = SDemotionResponse::MEMBER_IS_NULL;
        return req.reply(answer);
    }
    if (msg->toPostion == target->position)
        return req.reply(std::make_shared<SSocietyErrorResponse>(SSocietyErrorResponse::SOCIETY_ALREADY_POSTION));
    // One step down at a time and not below MEMBER. The leader can demote a vice captain to elder
    // or an elder to member; a vice captain can do the second but not the first, as judge refuses
    // equal ranks.
    if (judge(*s->self, target.get()) != 0 || s->self->position > VICE || msg->toPostion != target->position + 1 ||
        msg->toPostion > MEMBER) {
        answer->status = SDemotionResponse::NO_POTENCE;
        return req.reply(answer);
    }
    auto rules = basic();
    // Demoting a vice captain adds an elder, so the elders' limit holds in this direction as well.
    // With no place free the vice captain keeps the rank.
    if (msg->toPostion == ELDER && rules && rules->maxElderCount > 0 &&
        s->guild->count(ELDER) >= size_t(rules->maxElderCount)) {
        answer->status = SDemotionResponse::ELDER_NOT_ENOUGH;
        return req.reply(answer);
    }
    target->position = msg->toPostion;
    answer->changedMembers[target->userId] = target->position;
    addRecord(req, *s->guild,
              target->position == ELDER ? SocietyMessageContants::DEMOTION_SOCIETY_ELDER
                                        : SocietyMessageContants::DEMOTION_SOCIETY_MEMBER,
              nameOf(req.server(), target->userId));
    saveGuild(req.server().store(), s->guild);
    answer->onLineCount = onlineCount(req.server(), *s->guild);
    req.reply(answer);
}

void onKick(ZoneRequest& req) {
    auto msg = req.as<CKickOutOfSocietyRequest>();
    auto s = standing(req);
    if (!s || !msg) return;
    auto answer = std::make_shared<SKickOutOfSocietyResponse>();
    answer->memberId = msg->memberId;
    auto target = s->guild->member(msg->memberId);
    if (!target) answer->status = SKickOutOfSocietyResponse::FAIL;
    else if (judge(*s->self, target.get()) != 0) answer->status = SKickOutOfSocietyResponse::NO_POTENCE;
    if (answer->status != SKickOutOfSocietyResponse::SUCCESS) {
        // A refusal also reports the current number of members, so the client can correct its
        // display.
        answer->memberNum = int32_t(s->guild->members.size());
        return req.reply(answer);
    }
    // The member removed hears it too (the record goes out before the member leaves the list).
    addRecord(req, *s->guild, SocietyMessageContants::KICK_OUT_SOCIETY, nameOf(req.server(), msg->memberId),
              nameOf(req.server(), s->self->userId));
    // If the record above were written after this, the removed member would no longer be in the
    // list and would miss the push.
    leave(req, *s->guild, msg->memberId);
    saveGuild(req.server().store(), s->guild);
    answer->memberNum = int32_t(s->guild->members.size());
    answer->onLineCount = onlineCount(req.server(), *s->guild);
    req.reply(answer);
}

// --- chat

void onChat(ZoneRequest& req) {
    auto msg = req.as<CSocietySendMessageRequest>();
    auto answer = std::make_shared<SSocietySendMessageResponse>();
    auto u = req.user();
    auto g = u ? guildOf(req.server().store(), u->id) : nullptr;
    // The first reason that applies is answered. A text over the limit and a sender outside any
    // guild share the status FAIL.
    if (!u) answer->status = SSocietySendMessageResponse::USER_IS_NULL;
    else if (!g || !g->member(u->id) || !msg) answer->status = SSocietySendMessageResponse::FAIL;
    else if (msg->content.empty()) answer->status = SSocietySendMessageResponse::CONTENT_IS_NULL;
    else if (InputContent::count(msg->content) > CHAT_LIMIT) answer->status = SSocietySendMessageResponse::FAIL;
    if (answer->status != SSocietySendMessageResponse::SUCCESS) return req.reply(answer);
    auto line = std::make_shared<DSocietyChatInfo>();
    // The name is stored with the line, so old lines keep the name the sender had when writing,
    // unlike the member list, which reads it from the account.
    line->senderId = u->id;
    line->senderName = u->name;
    line->content = msg->content;
    line->sendTime = double(req.server().nowMs());
    g->chat.push_back(line);
    // The 201st line pushes out the oldest one. The chat is part of the guild record, so its
    // length adds to the work of each load and save.
    if (g->chat.size() > CHAT_KEPT) g->chat.erase(g->chat.begin());
    saveGuild(req.server().store(), g);
    auto push = std::make_shared<SSocietyMessageBoardReceive>();
    push->chatInfo = line;
    // The sender adds its own line from the reply.
    pushToMembers(req, *g, push, u->id);
    answer->messageInfo = line;
    req.reply(answer);
}

// --- patrol: each player's heroes with a task drawn for each, two slots, durations shortened by VIP

constexpr const char* PATROLS = "guild.patrol";
// Valid slot numbers are 0 and 1.
constexpr int32_t SLOTS = 2;
constexpr int32_t PATROL_CONTRIBUTION = 10;

// One player's patrol day, with a record per hero. A record with beginTime 0 is a task on offer;
// above 0 the patrol has been started; canGetReward marks it as collectable and isGetReward as
// paid. A paid record keeps its beginTime, so that hero can't start again until a new day replaces
// the record.
class ZonePatrols : public amf::Typed {
public:
    int64_t day = 0;
    std::vector<DSocietyPatrolInitMsgInfoPtr> heroes;
    VT_FIELDS_OF(amf::Typed, day, heroes)
};

// The share by which VIP shortens a patrol, then the cash price per unit for finishing at once. A
// player without VIP data is read as level 0, and a level missing from the table gives no
// reduction and a price of 0.
std::pair<double, int32_t> vipPatrolOf(const DUserInfo& u) {
    auto vip = VipContainer::instance()->readVipPrivilegeData(u.vipInfo ? u.vipInfo->vipLevel : 0);
    return {vip ? vip->sPatrolReduceParam : 0, vip ? vip->patrolCostCash : 0};
}

double patrolEndOf(const DSocietyPatrolInitMsgInfo& r, const DUserInfo& u) {
    auto task = SocietyContainer::instance()->readTaskById(r.taskId);
    const double minutes = (task ? task->patrolDuration : 0) * (1 - vipPatrolOf(u).first);
    return r.beginTime + minutes * 60'000;
}

// Draws one task id from the table's random box. A missing box, an empty draw and an entry of
// another type all give an empty id, which the caller takes as no task.
std::string drawTask() {
    auto box = SocietyContainer::instance()->patrolTaskList;
    if (!box) return "";
    auto picked = box->random(1);
    if (!picked || picked->empty() || !picked->front().isTyped()) return "";
    auto task = std::dynamic_pointer_cast<SocietyPatrolTask>(picked->front().asTyped());
    return task ? task->id : "";
}

// The player's patrol records: a new server day draws every hero's task afresh; a hero new since then gets one.
std::shared_ptr<ZonePatrols> patrolsOf(ZoneRequest& req, const DUserInfo& u) {
    auto& store = req.server().store();
    auto p = readRecord<ZonePatrols>(store, PATROLS, u.id);
    const int64_t today = req.server().nowMs() / DAY_MS;
    if (!p || p->day != today) {
        auto fresh = std::make_shared<ZonePatrols>();
        fresh->day = today;
        // A patrol still under way or unpaid outlives the day's change.
        if (p)
            for (const auto& r : p->heroes)
                if (r && r->beginTime > 0 && !r->isGetReward) fresh->heroes.push_back(r);
        p = fresh;
    }
    // Heroes carried over from the day before are found here and keep their old task. A hero for
    // whom no task could be drawn is left out and tried again at the next call.
    for (const auto& h : u.allHeroes) {
        if (!h || std::any_of(p->heroes.begin(), p->heroes.end(), [&](const auto& r) { return r && r->heroId == h->id; }))
            continue;
        auto r = std::make_shared<DSocietyPatrolInitMsgInfo>();
        r->heroId = h->id;
        r->taskId = drawTask();
        if (!r->taskId.empty()) p->heroes.push_back(r);
    }
    return p;
}

void savePatrols(ZoneRequest& req, const std::string& userId, const std::shared_ptr<ZonePatrols>& p) {
    req.server().store().putState(PATROLS, userId, amf::encodeAs(p));
}

DSocietyPatrolInitMsgInfoPtr patrolOf(const ZonePatrols& p, const std::string& heroId) {
    for (const auto& r : p.heroes)
        if (r && r->heroId == heroId) return r;
    return nullptr;
}

// Whether the slot holds a patrol not yet collected.
bool slotBusy(const ZonePatrols& p, int32_t slot) {
    return std::any_of(p.heroes.begin(), p.heroes.end(),
                       [&](const auto& r) { return r && r->beginTime > 0 && !r->isGetReward && r->index == slot; });
}

// Patrol requests need the sender in a guild; the common error says otherwise.
DUserInfoPtr patroller(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return nullptr;
    auto g = guildOf(req.server().store(), u->id);
    if (!g || !g->member(u->id)) {
        req.reply(std::make_shared<SSocietyErrorResponse>(SSocietyErrorResponse::SOCIETY_IS_NOT_IN));
        return nullptr;
    }
    return u;
}

void onPatrolInit(ZoneRequest& req) {
    auto u = patroller(req);
    if (!u) return;
    auto p = patrolsOf(req, *u);
    const double now = double(req.server().nowMs());
    // Turns the passing of time into the stored flag the client shows. onPatrolReward checks the
    // time itself, so a reward doesn't depend on this having run.
    for (const auto& r : p->heroes)
        if (r->beginTime > 0 && !r->isGetReward && now >= patrolEndOf(*r, *u)) r->canGetReward = true;
    // Fixes the tasks drawn today. Without this save the player could draw new ones by opening the
    // screen again.
    savePatrols(req, u->id, p);
    auto answer = std::make_shared<SSocietyPatrolInitResponse>();
    answer->patrolStatus = p->heroes;
    req.reply(answer);
}

void onPatrolStart(ZoneRequest& req) {
    auto msg = req.as<CSocietyPatrolLogicRequest>();
    auto u = patroller(req);
    if (!u || !msg) return;
    auto p = patrolsOf(req, *u);
    auto answer = std::make_shared<SSocietyPatrolLogicResponse>();
    auto r = patrolOf(*p, msg->newHeroId);
    answer->heroId = msg->newHeroId;
    answer->heroIndex = msg->index;
    // A beginTime above 0 refuses a hero who is out, waiting to be collected or already paid
    // today. The slot number comes from the client, so it is checked against the range before
    // anything is done with it.
    if (!r || r->beginTime > 0 || msg->index < 0 || msg->index >= SLOTS) answer->status = SSocietyPatrolLogicResponse::FAIL;
    else if (slotBusy(*p, msg->index)) answer->status = SSocietyPatrolLogicResponse::PATROLING_MAX;
    if (answer->status != SSocietyPatrolLogicResponse::SUCCESS) return req.reply(answer);
    r->beginTime = double(req.server().nowMs());
    r->index = msg->index;
    savePatrols(req, u->id, p);
    answer->beginTime = r->beginTime;
    req.reply(answer);
}

void onPatrolQuick(ZoneRequest& req) {
    auto msg = req.as<CSocietyQuickPatrolRequest>();
    auto u = patroller(req);
    if (!u || !msg) return;
    auto p = patrolsOf(req, *u);
    auto answer = std::make_shared<SSocietyQuickPatrolResponse>();
    answer->heroindex = msg->heroIndex;
    auto r = patrolOf(*p, msg->heroId);
    const double now = double(req.server().nowMs());
    // There is something to buy only while a patrol is running. One that is finished, paid or
    // already bought out is refused, so no cash is taken for it.
    if (!r || r->beginTime <= 0 || r->isGetReward || r->canGetReward || now >= patrolEndOf(*r, *u)) {
        answer->status = SSocietyQuickPatrolResponse::FAIL;
        answer->uCash = u->cash;
        return req.reply(answer);
    }
    const int32_t unit = vipPatrolOf(*u).second;
    // Charges for each ten minutes left plus one more unit, and drops the fraction. At a price of
    // 10 with 25 minutes left this is 10 * (2.5 + 1) = 35; with one minute left it is 10 * 1.1 =
    // 11.
    const int64_t cost = std::max<int64_t>(0, int64_t(unit * ((patrolEndOf(*r, *u) - now) / 600'000.0 + 1)));
    if (!req.charge(Currency::Cash, cost, ActionType::SOCIETY)) {
        answer->status = SSocietyQuickPatrolResponse::CASH_NOT_ENOUGH;
        answer->uCash = u->cash;
        return req.reply(answer);
    }
    // The start time stays as it is; the flag alone makes onPatrolReward accept the patrol before
    // its end. The reward itself is collected with a separate request.
    r->canGetReward = true;
    savePatrols(req, u->id, p);
    answer->uCash = u->cash;
    req.reply(answer);
}

void onPatrolReward(ZoneRequest& req) {
    auto msg = req.as<CSocietyPatrolRewardRequest>();
    auto u = patroller(req);
    if (!u || !msg) return;
    auto p = patrolsOf(req, *u);
    auto answer = std::make_shared<SSocietyPatrolRewardResponse>();
    auto r = patrolOf(*p, msg->heroId);
    auto task = r ? SocietyContainer::instance()->readTaskById(r->taskId) : nullptr;
    const double now = double(req.server().nowMs());
    // Told apart in this order: not started, already paid, still running and not bought out, then
    // a task the table no longer has. The last test is needed because the rewards are read from
    // that task below.
    if (!r || r->beginTime <= 0) answer->status = SSocietyPatrolRewardResponse::FAIL;
    else if (r->isGetReward) answer->status = SSocietyPatrolRewardResponse::REWARD_ALREADY_GET;
    else if (!r->canGetReward && now < patrolEndOf(*r, *u)) answer->status = SSocietyPatrolRewardResponse::NOT_FINISHED;
    else if (!task) answer->status = SSocietyPatrolRewardResponse::PATROL_TASK_ERROR;
    if (answer->status != SSocietyPatrolRewardResponse::SUCCESS) return req.reply(answer);
    answer->rewardInfo = grantRewards(req, task->rewards);
    // Marks the patrol as paid, which frees the slot and makes a second request answer
    // REWARD_ALREADY_GET.
    r->canGetReward = r->isGetReward = true;
    raiseCarnival(req, SevenDayCrazyData::GUILD_PATROL);
    savePatrols(req, u->id, p);
    auto& store = req.server().store();
    // Loaded here for the contribution. The pointer is used without a test because patroller() has
    // already found the guild with this player in it.
    auto g = guildOf(store, u->id);
    contribute(*g, u->id, PATROL_CONTRIBUTION);
    saveGuild(store, g);
    req.markChanged();
    answer->userMoney = u->money;
    answer->societyContribution = g->contribute;
    answer->societyLevel = g->level;
    req.reply(answer);
}

// --- bounty help: one bounty a poster (space "guild.bounty", keyed by the poster, with the guild it was posted
// in), and each player's day (space "guild.help": the heroes offered with their tasks, posts and helps). A
// member hands one item per help and helps a bounty once; the items collected and the poster's fixed rewards
// reach the poster by mail when the last one comes.

constexpr const char* BOUNTIES = "guild.bounty";
constexpr const char* HELP_DAYS = "guild.help";
// Thirty minutes in milliseconds, counted from the member's joining time.
constexpr int64_t NEW_MEMBER_MS = 30 * 60'000;
constexpr int32_t POSTS_A_DAY = 1, HELPS_A_DAY = 5, HELP_CONTRIBUTION = 5;
constexpr size_t HEROES_OFFERED = 4;
constexpr int64_t BOUNTY_MAIL_DAYS = 7;

// The last bounty a player posted, stored under the poster's id. A new post overwrites it, which
// onHelpRelease allows only after the period of the old one has ended.
class ZoneBounty : public amf::Typed {
public:
    // The guild it was posted in. A poster who changes guild keeps the record, and comparing this
    // id stops the old bounty from showing in the new guild.
    std::string guildId;
    DUserHelpTaskInfoPtr info;
    double finishedAt = 0;  // 0 while items are still missing
    VT_FIELDS_OF(amf::Typed, guildId, info, finishedAt)

    // The bounty's period, from its post: it runs until then unless finished before, and the next post waits
    // for it either way (the client counts down to the same end).
    double endsAt() const { return SocietyContainer::instance()->bountyEndTime(info ? info->beginTime : 0); }
    // A finished bounty stops running at once, while its cooldown goes on to the same end.
    // coolDownLeft turns zero or negative once the period is over.
    bool running(double now) const { return finishedAt <= 0 && now < endsAt(); }
    double coolDownLeft(double now) const { return endsAt() - now; }
};
using BountyPtr = std::shared_ptr<ZoneBounty>;

// What was offered to a player on one help day and how much of it was used. The initial day of -1
// is replaced as soon as helpDayOf builds a new record.
class ZoneHelpDay : public amf::Typed {
public:
    int64_t day = -1;
    std::map<std::string, std::string> offered;  // hero design id to help task id
    int32_t posts = 0;
    int32_t helps = 0;
    VT_FIELDS_OF(amf::Typed, day, offered, posts, helps)
};

BountyPtr bountyOf(PlayerStore& store, const std::string& posterId) {
    auto b = readRecord<ZoneBounty>(store, BOUNTIES, posterId);
    // A record without its task info counts as no bounty, so the callers can use b->info without
    // testing it.
    return b && b->info ? b : nullptr;
}

void saveBounty(PlayerStore& store, const std::string& posterId, const BountyPtr& b) {
    store.putState(BOUNTIES, posterId, amf::encodeAs(b));
}

std::vector<DUserHelpTaskInfoPtr> runningBounties(ZoneServer& server, const ZoneGuild& g) {
    std::vector<DUserHelpTaskInfoPtr> out;
    const double now = double(server.nowMs());
    for (const auto& m : g.members)
        if (m)
            if (auto b = bountyOf(server.store(), m->userId); b && b->guildId == g.id && b->running(now))
                out.push_back(b->info);
    return out;
}

// A help task for a hero: from the box named by the hero's stars, else from the first box.
std::string drawHelpTask(int32_t star) {
    const auto& boxes = SocietyContainer::instance()->taskRandomList;
    auto it = boxes.find(std::to_string(star));
    // The second test catches a box that is named but empty of data; the first box then stands in.
    // If that is missing too, the hero gets no task.
    if (it == boxes.end() || !it->second) it = boxes.begin();
    if (it == boxes.end() || !it->second) return "";
    auto picked = it->second->random(1);
    if (!picked || picked->empty() || !picked->front().isTyped()) return "";
    auto task = std::dynamic_pointer_cast<SocietyHelpOtherData>(picked->front().asTyped());
    // A task without a reward to collect would give helpers nothing to hand over, so it counts as
    // no task.
    return task && task->taskReward ? task->id : "";
}

// The player's day of bounty help; a new day (from the table's reset hour) offers heroes afresh.
std::shared_ptr<ZoneHelpDay> helpDayOf(ZoneRequest& req, const DUserInfo& u) {
    auto help = SocietyContainer::instance()->helpData;
    const int64_t resetMs = int64_t(help ? help->resetHelpTime : 0) * 3'600'000;
    // Subtracting the reset hour moves the change of day. With a reset hour of 5, or 18,000,000
    // ms, a time of 4:59 still has the number of the day before and 5:00 starts the new one.
    // Without the table the day changes at 0:00.
    const int64_t today = (req.server().nowMs() - resetMs) / DAY_MS;
    auto d = readRecord<ZoneHelpDay>(req.server().store(), HELP_DAYS, u.id);
    if (d && d->day == today) return d;
    d = std::make_shared<ZoneHelpDay>();
    d->day = today;
    // Offers at most four hero designs, in the order of the player's heroes. Two heroes of the
    // same design count once, because the offers are keyed by dataId. The result is not saved
    // here: onHelpShow, and a successful post or help, do that.
    for (const auto& h : u.allHeroes) {
        if (d->offered.size() >= HEROES_OFFERED) break;
        if (!h || h->dataId.empty() || d->offered.count(h->dataId)) continue;
        if (auto task = drawHelpTask(h->star); !task.empty()) d->offered[h->dataId] = task;
    }
    return d;
}

void saveHelpDay(ZoneRequest& req, const std::string& userId, const std::shared_ptr<ZoneHelpDay>& d) {
    req.server().store().putState(HELP_DAYS, userId, amf::encodeAs(d));
}

// Who joined lately may neither post nor help; the leader never counts as new.
bool newMember(const ZoneGuildMember& m, double now) {
    // Strictly less than, so a member who joined exactly 30 minutes ago may already post and help.
    return m.position != LEADER && now - m.joined < double(NEW_MEMBER_MS);
}

std::map<std::string, amf::Value> offeredOf(const ZoneHelpDay& d) {
    std::map<std::string, amf::Value> out;
    for (const auto& [hero, task] : d.offered) out[hero] = amf::Value(task);
    return out;
}

void pushBounty(ZoneRequest& req, const ZoneGuild& g, const DUserHelpTaskInfoPtr& info, const std::string& except) {
    auto push = std::make_shared<SSocietyMessageBoardReceive>();
    push->helpTaskInfo = info;
    pushToMembers(req, g, push, except);
}

void onHelpShow(ZoneRequest& req) {
    auto s = standing(req);
    if (!s) return;
    auto u = req.user();
    auto day = helpDayOf(req, *u);
    // Saved even though nothing was used, so that the tasks drawn for today stay the same when the
    // player opens the screen again.
    saveHelpDay(req, u->id, day);
    auto answer = std::make_shared<SSocietyShowHelpResponse>();
    answer->showTask = offeredOf(*day);
    answer->userHelpRequestTimes = day->posts;
    answer->userHelpOtherTimes = day->helps;
    // The own bounty shows until its period ends, finished or not: the wait for the next post is that period.
    const double now = double(req.server().nowMs());
    if (auto b = bountyOf(req.server().store(), u->id); b && b->guildId == s->guild->id && b->coolDownLeft(now) > 0)
        answer->taskInfo = b->info;
    req.reply(answer);
}

void onHelpRelease(ZoneRequest& req) {
    auto s = standing(req);
    if (!s) return;
    auto msg = req.as<CSocietyReleaseHelpRequest>();
    auto u = req.user();
    auto& store = req.server().store();
    auto day = helpDayOf(req, *u);
    auto answer = std::make_shared<SSocietyReleaseHelpResponse>();
    answer->showTask = offeredOf(*day);
    const double now = double(req.server().nowMs());
    auto held = bountyOf(store, u->id);
    auto offered = msg ? day->offered.find(msg->taskHeroId) : day->offered.end();
    // A request without a message and a hero that is not on offer both end at offered.end(), so
    // task stays null and the status below becomes FAIL.
    auto task = offered != day->offered.end() ? SocietyContainer::instance()->readHelpRewardById(offered->second) : nullptr;
    // The offers were drawn earlier in the day, so the hero must still be among the player's own
    // now.
    const bool owned = msg && std::any_of(u->allHeroes.begin(), u->allHeroes.end(),
                                          [&](const auto& h) { return h && h->dataId == msg->taskHeroId; });
    answer->status = [&]() -> int32_t {
        if (newMember(*s->self, now)) return SSocietyReleaseHelpResponse::IS_NEW_MEMBER;
        // A bounty still running in this guild is answered differently from one that is finished
        // or was posted in a former guild. The latter two fall to the next test, which tells the
        // client how many milliseconds are left to wait.
        if (held && held->guildId == s->guild->id && held->running(now)) return SSocietyReleaseHelpResponse::TASK_NOT_OVER;
        if (held && held->coolDownLeft(now) > 0) {
            answer->cDReleaseTime = held->coolDownLeft(now);
            return SSocietyReleaseHelpResponse::TIME_NOT_ENOUGH;
        }
        if (day->posts >= POSTS_A_DAY) return SSocietyReleaseHelpResponse::COUNT_MAX;
        if (!owned || !task || !task->taskReward) return SSocietyReleaseHelpResponse::FAIL;
        return SSocietyReleaseHelpResponse::SUCCESS;
    }();
    if (answer->status != SSocietyReleaseHelpResponse::SUCCESS) return req.reply(answer);
    auto info = std::make_shared<DUserHelpTaskInfo>();
    info->taskId = task->id;
    info->rData = task->taskReward;
    info->beginTime = now;
    info->userId = u->id;
    info->userName = u->name;
    auto b = std::make_shared<ZoneBounty>();
    b->guildId = s->guild->id;
    b->info = info;
    // Replaces the poster's earlier bounty, whose period is over by the tests above. The post is
    // counted and saved with the day right after it.
    saveBounty(store, u->id, b);
    day->posts += 1;
    saveHelpDay(req, u->id, day);
    // The poster's own board comes with the guild home it asks for next.
    pushBounty(req, *s->guild, info, u->id);
    answer->userTask = info;
    req.reply(answer);
}

void onHelpOther(ZoneRequest& req) {
    auto msg = req.as<CSoicetyHelpOtherRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SSocietyHelpOtherResponse>();
    auto& store = req.server().store();
    // Looks up the guild itself instead of calling standing(), because this request has its own
    // status for a player outside a guild.
    auto g = u ? guildOf(store, u->id) : nullptr;
    auto self = g ? g->member(u->id) : nullptr;
    const std::string poster = msg ? msg->releaseHelpUserId : "";
    answer->requestUserId = poster;
    if (!self) {
        answer->status = SSocietyHelpOtherResponse::NOT_IN_SOCIETY;
        return req.reply(answer);
    }
    const double now = double(req.server().nowMs());
    auto day = helpDayOf(req, *u);
    auto b = bountyOf(store, poster);
    auto task = b ? SocietyContainer::instance()->readHelpRewardById(b->info->taskId) : nullptr;
    const auto& item = b ? b->info->rData : nullptr;
    // How many items the bounty asks for in all. Each help adds one, so this is also the number of
    // different members needed to finish it.
    const int32_t needed = item ? int32_t(item->amountMax) : 0;
    // How many of the wanted item the helper owns. Materials are grouped by type and then by item
    // id, and find() is used at both levels so that looking doesn't create empty entries.
    const int32_t have = [&] {
        auto kind = item ? u->materials.find(std::to_string(item->type)) : u->materials.end();
        if (kind == u->materials.end()) return 0;
        auto it = kind->second.find(item->rewardDataID);
        return it == kind->second.end() ? 0 : it->second;
    }();
    answer->status = [&]() -> int32_t {
        if (newMember(*self, now)) return SSocietyHelpOtherResponse::IS_NEW_MEMBER;
        if (poster == u->id) return SSocietyHelpOtherResponse::CAN_NOT_HELP_MYSELF;
        if (!b) return SSocietyHelpOtherResponse::TASK_IS_NULL;
        // The poster must still be in the same guild as the helper; a bounty left behind by
        // someone who has gone can't be helped.
        if (b->guildId != g->id || !g->member(poster)) return SSocietyHelpOtherResponse::HELPER_NOT_IN_SOCIETY;
        // Tested before the time limit, so a completed bounty is reported as finished even after
        // its period has ended.
        if (b->finishedAt > 0 || b->info->ownCount >= needed) return SSocietyHelpOtherResponse::TASK_FINISH_ALREADY;
        if (!b->running(now)) return SSocietyHelpOtherResponse::TASK_OVERTIME;
        // A member helps a bounty once, and only so often a day.
        if (day->helps >= HELPS_A_DAY || b->info->helpRecord.count(u->id))
            return SSocietyHelpOtherResponse::HELP_OTHER_TIMES_NOT_ENOUGH;
        if (!item || have < 1) return SSocietyHelpOtherResponse::PROP_NOT_ENOUGH;
        if (!task) return SSocietyHelpOtherResponse::ADD_REWARD_ERROR;
        return SSocietyHelpOtherResponse::SUCCESS;
    }();
    if (answer->status != SSocietyHelpOtherResponse::SUCCESS) return req.reply(answer);
    auto& kind = u->materials[std::to_string(item->type)];
    // Takes one item and removes the entry when none are left, so no item with a count of 0 stays
    // in the player's data. The test have >= 1 above makes sure the entry exists.
    if (--kind[item->rewardDataID] <= 0) kind.erase(item->rewardDataID);
    req.markChanged();
    answer->consumeRewardInfo = std::make_shared<DRewardInfo>();
    answer->consumeRewardInfo->type = item->type;
    answer->consumeRewardInfo->rewardDataID = item->rewardDataID;
    answer->consumeRewardInfo->amount = 1;
    answer->helpReward = grantRewards(req, task->helpOtherReward);
    auto& info = *b->info;
    info.ownCount += 1;
    // This entry is what refuses a second help from the same member. The map also goes back to the
    // helper in the answer.
    info.helpRecord[u->id] = amf::Value(1);
    day->helps += 1;
    saveHelpDay(req, u->id, day);
    contribute(*g, u->id, HELP_CONTRIBUTION);
    // With three items needed, the first two helps just raise the count. The third sets the
    // finishing time and mails the poster the three items together with the fixed rewards of the
    // task.
    if (info.ownCount >= needed) {
        // The last item: the poster collects them all with the task's own rewards.
        b->finishedAt = now;
        answer->isFinished = true;
        std::vector<DRewardInfoPtr> mail;
        auto items = std::make_shared<DRewardInfo>();
        items->type = item->type;
        items->rewardDataID = item->rewardDataID;
        items->amount = info.ownCount;
        mail.push_back(items);
        for (const auto& r : task->staidRewards)
            if (r) {
                auto a = std::make_shared<DRewardInfo>();
                a->type = r->type;
                a->rewardDataID = r->rewardDataID;
                a->amount = r->amountMax;
                mail.push_back(a);
            }
        sendMail(req, poster, task->mailTitle, task->mailContent, std::move(mail), BOUNTY_MAIL_DAYS);
    }
    // The bounty is stored under the poster's id, not the helper's. The guild is saved as well,
    // since contribute() changed the helper's counters and perhaps the level.
    saveBounty(store, poster, b);
    saveGuild(store, g);
    // The helper is left out because the answer below already tells them the result; the poster
    // and the others online get the new state of the bounty.
    pushBounty(req, *g, b->info, u->id);
    answer->helpRecord = info.helpRecord;
    answer->societyContribution = g->contribute;
    answer->societyLevel = g->level;
    req.reply(answer);
}

void registerClasses() {
    registerSocietyMessages();
    SocietyContainer::registerTypes();
    // The stored records carry these aliases, and readRecord needs them to get its own classes
    // back from the bytes. Records already written depend on the strings staying as they are, and
    // a new stored class needs its own line here.
    Utility::registerClassAlias<ZoneGuild>("vt.zone.ZoneGuild");
    Utility::registerClassAlias<ZoneGuildMember>("vt.zone.ZoneGuildMember");
    Utility::registerClassAlias<ZoneGuildApply>("vt.zone.ZoneGuildApply");
    Utility::registerClassAlias<ZoneAppliedList>("vt.zone.ZoneAppliedList");
    Utility::registerClassAlias<ZonePatrols>("vt.zone.ZonePatrols");
    Utility::registerClassAlias<ZoneBounty>("vt.zone.ZoneBounty");
    Utility::registerClassAlias<ZoneHelpDay>("vt.zone.ZoneHelpDay");
}

}  // namespace

// Sets the guild part of the login record, or clears it for a player who is in no guild. The
// waiting applications are added just for members whose position has the right to handle them.
void fillLoginGuild(ZoneServer& server, DUserInfo& user) {
    auto g = guildOf(server.store(), user.id);
    auto self = g ? g->member(user.id) : nullptr;
    user.societyInfo = self ? guildInfo(server, *g, user.id, holds(self->position, RIGHT_APPLICATIONS)) : nullptr;
}

// Empty unless the mapping leads to a guild that also lists the player, so the result can be used
// as proof of membership where guildIdOf can't.
std::string guildIdOfMember(ZoneServer& server, const std::string& userId) {
    auto g = guildOf(server.store(), userId);
    return g && g->member(userId) ? g->id : std::string();
}

std::string guildNameOfMember(ZoneServer& server, const std::string& userId) {
    auto g = guildOf(server.store(), userId);
    return g && g->member(userId) ? g->name : std::string();
}

// Lets other handlers reach a guild by its id alone. An id with no guild behind it sends nothing.
void pushToGuild(ZoneRequest& req, const std::string& guildId, const NetMessagePtr& msg, const std::string& except) {
    if (auto g = loadGuild(req.server().store(), guildId)) pushToMembers(req, *g, msg, except);
}

const FeatureHandlers& guildHandlers() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. A request is answered by the function paired with its message number here.
    static const FeatureHandlers f{
        .name = "guild",
        .handlers = {{CInitSocietyListRequest::MSG_NUM, &onOpen},
                     {CSocietySearchRequest::MSG_NUM, &onSearch},
                     {CShowOtherSocietyListRequest::MSG_NUM, &onOtherGuilds},
                     {CUserCreateSocietyRequest::MSG_NUM, &onCreate},
                     {CApplyToJoinSocietyRequest::MSG_NUM, &onApply},
                     {CCancelJoinRequest::MSG_NUM, &onCancel},
                     {CInitMemberListRequest::MSG_NUM, &onMemberList},
                     {CShowAuditListRequest::MSG_NUM, &onAuditList},
                     {CAuditAddedMembersRequest::MSG_NUM, &onApprove},
                     {CRefuseAddMemberRequest::MSG_NUM, &onRefuse},
                     {CSocietyEditorLimitLevelRequest::MSG_NUM, &onLimitLevel},
                     {CUpdateProclamationRequest::MSG_NUM, &onNotice},
                     {CExitSocietyRequest::MSG_NUM, &onExit},
                     {CPromotionsRequest::MSG_NUM, &onPromote},
                     {CDemotionRequest::MSG_NUM, &onDemote},
                     {CKickOutOfSocietyRequest::MSG_NUM, &onKick},
                     {CSocietySendMessageRequest::MSG_NUM, &onChat},
                     {CSocietyPatrolInitRequest::MSG_NUM, &onPatrolInit},
                     {CSocietyPatrolLogicRequest::MSG_NUM, &onPatrolStart},
                     {CSocietyQuickPatrolRequest::MSG_NUM, &onPatrolQuick},
                     {CSocietyPatrolRewardRequest::MSG_NUM, &onPatrolReward},
                     {CSocietyShowHelpRequest::MSG_NUM, &onHelpShow},
                     {CSocietyReleaseHelpRequest::MSG_NUM, &onHelpRelease},
                     {CSoicetyHelpOtherRequest::MSG_NUM, &onHelpOther}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
