// The rankings (group 30): one page of a list across accounts, from the store's ranking table, with the asking
// player's own row. The fighting-power list takes the asking player's current power (the six strongest heroes)
// before it is read, so a player finds himself after a change; the arena list is the ladder as it stands, its
// robots included, with the asking player's own place; the trial and resource-war lists hold whatever those
// features record.
// The fighting-power ranking activity (group 32) ranks on the same fighting-power list while its schedule runs:
// its rows count places from 1 (0: not placed), as its screen shows them. A threshold is granted once, when the
// player's power as the server computes it has reached it; after the end every request is refused with the
// code that says the place rewards come by mail.
#include <algorithm>
#include <map>

#include "EncodedReply.h"
#include "HandlerTable.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "features/activity/FightingRankMessages.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/arena/RankMessages.h"

namespace vt::zone {

namespace {

constexpr int32_t PAGE = 50;

struct Board {
    const char* type;
    const char* board;
};
constexpr Board BOARDS[] = {{"fightint_rank_list", "fighting"},
                            {"arena_rank_list", "arena"},
                            {"artifact_rank_list", "artifact"},
                            {"resourcewar_rank_list", "resourcewar"}};

// The arena list's replies as last encoded, by reader: while the page and the reader's own row stand, his reply
// is the same bytes, and encoding its 25 KB was most of what a read cost. All go when the page changes; a
// bounded number is kept, so a crowd of readers costs a fresh encoding each now and then, not unbounded memory.
struct ArenaReplies {
    static constexpr size_t MAX = 2048;
    struct Kept {
        std::shared_ptr<DRankListInfo> own;  // held, so that its address stands for it
        std::string type;
        std::shared_ptr<EncodedReply> reply;
    };
    uint64_t page = 0;
    std::map<std::string, Kept> byUser;
};

ArenaReplies& arenaReplies(ZoneServer& server) {
    auto& slot = server.featureState("rank.arena.replies");
    if (!slot) slot = std::make_shared<ArenaReplies>();
    return *std::static_pointer_cast<ArenaReplies>(slot);
}

std::vector<DHeroInfoPtr> lineUpOf(const DUserInfo& u) {
    std::vector<DHeroInfoPtr> out;
    if (!u.tacticalList) return out;
    for (const auto& t : *u.tacticalList) {
        if (!t || t->id != "slots_default" || !t->heroIdSlots) continue;
        for (const auto& id : *t->heroIdSlots) {
            DHeroInfoPtr hero;
            if (id)
                for (const auto& h : u.allHeroes)
                    if (h && h->id == *id) hero = h;
            out.push_back(hero);
        }
    }
    return out;
}

DRankListInfoPtr rowOf(const DUserInfo& u, int64_t rank, int64_t score, const std::string& board) {
    auto r = std::make_shared<DRankListInfo>();
    r->userId = u.id;
    r->userName = u.name;
    r->userLevel = u.level;
    r->userIcon = u.userIcon;
    r->heroSlots = lineUpOf(u);
    r->fightingNum = board == std::string("fighting") ? static_cast<int32_t>(score) : fightingPowerOf(u);
    r->ranking = rank > 0 ? static_cast<int32_t>(rank - 1) : -1;
    if (board == std::string("resourcewar")) r->integration = static_cast<int32_t>(std::clamp<int64_t>(score, 0, 2'000'000'000));
    return r;
}

void onList(ZoneRequest& req) {
    auto msg = req.as<CRankInitRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SRankInitResponse>();
    if (!msg || !u) {
        req.reply(answer);  // no list: the client changes nothing
        return;
    }
    answer->type = msg->typeId;
    const Board* b = nullptr;
    for (const auto& x : BOARDS)
        if (msg->typeId == x.type) b = &x;
    if (!b) {
        req.reply(answer);
        return;
    }
    ZoneServer& server = req.server();
    if (b->board == std::string("arena")) {
        auto ranking = arenaRanking(server, *u, PAGE);
        ArenaReplies& kept = arenaReplies(server);
        if (ranking.page != kept.page || kept.byUser.size() >= ArenaReplies::MAX) {
            kept.byUser.clear();
            kept.page = ranking.page;
        }
        ArenaReplies::Kept& k = kept.byUser[u->id];
        if (!k.reply || k.own != ranking.own || k.type != answer->type) {
            k.own = ranking.own;
            k.type = answer->type;
            answer->rankList = std::move(ranking.rows);
            answer->ownRankInfo = std::move(ranking.own);
            k.reply = std::make_shared<EncodedReply>(answer);
        }
        req.reply(k.reply);
        return;
    }
    PlayerStore& store = server.store();
    std::optional<int64_t> ownScore;
    if (b->board == std::string("fighting")) {
        ownScore = fightingPowerOf(*u);
        store.setScore(b->board, u->id, *ownScore, server.nowMs());
    }
    answer->rankList.emplace();
    for (const auto& row : store.rankingPage(b->board, 0, PAGE)) {
        if (row.userId == u->id) {
            answer->rankList->push_back(rowOf(*u, row.rank, ownScore.value_or(row.score), b->board));
            continue;
        }
        auto account = store.findByUserId(row.userId);
        if (account && account->user) answer->rankList->push_back(rowOf(*account->user, row.rank, row.score, b->board));
    }
    // The store's reads see what is committed: the asking player's own new score is placed by that rule.
    const int64_t own = store.rankOf(b->board, u->id);
    answer->ownRankInfo = rowOf(*u, own, ownScore.value_or(0), b->board);
    req.reply(answer);
}

// --- the fighting-power ranking activity

constexpr int64_t TOP = 3;
constexpr const char* ACTIVITY_REASON = "OPERATING_ACTIVITY";

struct OpenRanking {
    OperatingActivityConfigurePtr configure;
    ActivityBattleRankDataPtr design;
};

// The running schedule of a fighting-rank record of the design; none once it has ended.
OpenRanking openRanking(ZoneRequest& req) {
    auto table = OperatingActivityContainer::instance();
    if (!table->battleRankDataMap) return {};
    const double now = static_cast<double>(req.server().nowMs());
    for (const auto& [id, c] : table->configure) {
        if (!c || !c->isOpen(req.server().options().zoneId, now)) continue;
        auto it = table->battleRankDataMap->find(c->activityId);
        if (it != table->battleRankDataMap->end() && it->second) return {c, it->second};
    }
    return {};
}

// A row of the activity: its place counted from 1, 0 when not placed.
DRankListInfoPtr activityRowOf(const DUserInfo& u, int64_t rank, int64_t score) {
    auto r = rowOf(u, rank, score, "fighting");
    r->ranking = rank > 0 ? static_cast<int32_t>(rank) : 0;
    return r;
}

void onFightingClaim(ZoneRequest& req) {
    using E = SActivityErrorResponse;
    auto msg = req.as<CActivityStandardFightingGetRewardsRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(E::DATA_NOT_EXIST, "no player or no request");
    const OpenRanking open = openRanking(req);
    if (!open.design) return req.refuse(E::OPERATING_GETFIGHTINGPOWER_OVERDUE, "the fighting-power ranking is over");
    ActivityStandardFightingPowerPtr tier;
    for (const auto& t : open.design->standardFightingPowerRewards)
        if (t && t->needFightingPower == msg->StandardFighting) tier = t;
    if (!tier) return req.refuse(E::FIGHTING_STANDARD_NO, "no such threshold");
    if (!u->operatingActivity) u->operatingActivity = std::make_shared<DUserOperatingActivity>();
    auto& claimed = u->operatingActivity->fightingPowerGetRewards;
    if (std::find(claimed.begin(), claimed.end(), tier->needFightingPower) != claimed.end())
        return req.refuse(E::FIGHTING_ALREADY, "claimed");
    if (fightingPowerOf(*u) < tier->needFightingPower) return req.refuse(E::FIGHTING_STANDARD_NO_ENOUGH, "fighting power too low");
    claimed.push_back(tier->needFightingPower);
    auto answer = std::make_shared<SActivityStandardFightingGetRewardsResponse>();
    if (tier->rewardsMail && tier->rewardsMail->attachments)
        for (const auto& r : *tier->rewardsMail->attachments)
            if (r)
                if (auto g = grantDesignReward(req, *r, ACTIVITY_REASON)) answer->rewards.push_back(g);
    answer->fightingPowerGetRewards = claimed;
    req.markChanged();
    req.reply(answer);
}

void registerClasses() {
    registerRankMessageClasses();
    registerFightingRankMessageClasses();
}

}  // namespace

void fightingRankRefresh(ZoneRequest& req, DUserInfo& u) {
    const OpenRanking open = openRanking(req);
    if (!open.design)
        return req.refuse(SActivityErrorResponse::OPERATING_GETFIGHTINGPOWER_OVERDUE, "the fighting-power ranking is over");
    ZoneServer& server = req.server();
    PlayerStore& store = server.store();
    const int64_t power = fightingPowerOf(u);
    store.setScore("fighting", u.id, power, server.nowMs());
    auto answer = std::make_shared<SActivityStandardFightingRefreshResponse>();
    for (const auto& row : store.rankingPage("fighting", 0, TOP)) {
        if (row.userId == u.id) {
            answer->topFightingList.push_back(activityRowOf(u, row.rank, power));
            continue;
        }
        auto account = store.findByUserId(row.userId);
        if (account && account->user) answer->topFightingList.push_back(activityRowOf(*account->user, row.rank, row.score));
    }
    answer->ownRankInfo = activityRowOf(u, store.rankOf("fighting", u.id), power);
    answer->configureId = open.configure->id;
    req.reply(answer);
}

const FeatureHandlers& rankHandlers() {
    static const FeatureHandlers h{
        .name = "rank",
        .handlers = {{CRankInitRequest::MSG_NUM, &onList},
                     {CActivityStandardFightingGetRewardsRequest::MSG_NUM, &onFightingClaim}},
        .registerClasses = &registerClasses,
    };
    return h;
}

}  // namespace vt::zone
