// The rankings (group 30): one page of a list across accounts, from the store's ranking table, with the asking
// player's own row. The fighting-power list takes the asking player's current power (the six strongest heroes)
// before it is read, so a player finds himself after a change; the arena list is the ladder's real players
// (its robots hold places but are not listed); the trial and resource-war lists hold whatever those features
// record.
#include <algorithm>

#include "HandlerTable.h"
#include "ZoneServer.h"
#include "features/arena/RankMessages.h"
#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"

namespace vt::zone {

namespace {

constexpr int64_t PAGE = 50;

struct Board {
    const char* type;
    const char* board;
};
constexpr Board BOARDS[] = {{"fightint_rank_list", "fighting"},
                            {"arena_rank_list", "arena"},
                            {"artifact_rank_list", "artifact"},
                            {"resourcewar_rank_list", "resourcewar"}};

int32_t heroFighting(const DHeroInfo& d) {
    if (!HeroContainer::instance()->readHeroData(d.dataId)) return 0;
    Hero h;
    h.initByMsg(d, nullptr);
    return h.fightingNumber();
}

// The sum of the six strongest heroes, as the client's top bar shows it.
int32_t fightingOf(const DUserInfo& u) {
    std::vector<int64_t> all;
    for (const auto& h : u.allHeroes)
        if (h) all.push_back(heroFighting(*h));
    std::sort(all.rbegin(), all.rend());
    int64_t sum = 0;
    for (size_t i = 0; i < all.size() && i < 6; ++i) sum += all[i];
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, 2'000'000'000));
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
    r->fightingNum = board == std::string("fighting") ? static_cast<int32_t>(score) : fightingOf(u);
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
    PlayerStore& store = server.store();
    std::optional<int64_t> ownScore;
    if (b->board == std::string("fighting")) {
        ownScore = fightingOf(*u);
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

}  // namespace

const FeatureHandlers& rankHandlers() {
    static const FeatureHandlers h{
        .name = "rank",
        .handlers = {{CRankInitRequest::MSG_NUM, &onList}},
        .registerClasses = &registerRankMessageClasses,
    };
    return h;
}

}  // namespace vt::zone
