/*
 * Requests the ranking lists from the server and turns each reply into rows for the ranking
 * screen. A tab tap or an opening call sends a request with the list's type string, and nothing is
 * drawn from it until the reply reaches initResponse. There the type string becomes a kind number,
 * the raw list is stored under that number, and fillRankList builds the rows, finds the player's
 * own row, records the player's place and hands the result to the screen if it exists. A tap on a
 * row goes back to the stored raw list for the line-up, because the row itself does not carry it.
 */
#include "features/arena/RankModule.h"

#include <algorithm>

#include "app/ui/UIMain.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "display/texture/TextureManager.h"
#include "features/arena/ResourceWarContainer.h"
#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {
// The position in this array is the kind number used throughout: it indexes lists_, picks the
// member in placeOf, and kind 3 switches on the score badge. A reordered entry must be changed in
// all those places.
const char* const TYPES[] = {RankModule::FIGHTINT_RANK_LIST, RankModule::ARENA_RANK_LIST, RankModule::ARTIFACT_RANK_LIST,
                             RankModule::RESOURCEWAR_RANK_LIST};
// Paired with TYPES by position: the tab event at index 2 requests the type at index 2.
const char* const TAB_EVENTS[] = {"event_panel_rank_fighting_tab", "event_panel_rank_arena_tab",
                                  "event_panel_rank_artifactinst_tab", "event_panel_rank_resrob_tab"};

}  // namespace

// Both outputs stay as they were when the icon names no hero or the hero has no quality 1 data, so
// a caller's unset optional remains unset.
void RankModule::headsOf(const std::string& icon, std::optional<std::string>& small, std::optional<std::string>& common) {
    auto hero = HeroContainer::instance()->readHeroData(icon);
    auto q = hero ? hero->readQualityData(1) : nullptr;
    if (!q) return;
    common = q->icon("2");
    small = q->icon("1");
}

void registerRankMessageClasses() {
    Module::registerMessageClass<CRankInitRequest>(CRankInitRequest::MSG_NUM);
    Module::registerMessageClass<SRankInitResponse>(SRankInitResponse::MSG_NUM);
    Module::registerMessageClass<DRankListInfo>(2030001);
}

void RankModule::initNetwork() {
    registerRankMessageClasses();
    addGameNetCallback<SRankInitResponse>(&RankModule::initResponse);
}

void RankModule::initUICallback() {
    for (int32_t k = 0; k < 4; ++k) {
        const std::string type = TYPES[k];
        bindGameUI(TAB_EVENTS[k], MessageFn([this, type](const MessagePtr&) { initPanel(type); }));
    }
    bindGameUI(EVENT_USER_DETAIL, MessageFn([this](const MessagePtr& m) {
                   if (auto e = std::dynamic_pointer_cast<RankUserEvent>(m)) onClickShowUserDetail(e->userData);
               }));
}

IPanelRank* RankModule::panel() const {
    auto& ui = UIMain::instance();
    if (!ui->hasPanel(IPanelRank::ID)) return nullptr;
    return dynamic_cast<IPanelRank*>(ui->getPanel(IPanelRank::ID).get());
}

// Holds one callback at a time: a second call before the load ends replaces the first one's
// callback.
void RankModule::onInitRankPanelTexure(std::function<void()> fn) {
    cbRankPanelResFinished_ = std::move(fn);
    UIMain::instance()->showLoading(Fn<void()>([weak = weak_from_this()] {
        TextureManager::instance().loadTextures(RankModule::FOLDER, TextureLoadedFn([weak](const TextureMapPtr& map) {
            // The load may end after the module is gone, so the lambda holds only a weak reference
            // and then does nothing.
            auto self = weak.lock();
            if (!self) return;
            auto& ui = UIMain::instance();
            ui->hideLoading();
            if (auto* p = dynamic_cast<IPanelRank*>(ui->getPanel(IPanelRank::ID).get())) p->setAtlas(map);
            // Moved out and cleared before the call, so that a callback which starts another load
            // does not have its new callback wiped. The atlas is already on the panel by then, if
            // the panel exists.
            auto cb = std::move(self->cbRankPanelResFinished_);
            self->cbRankPanelResFinished_ = nullptr;
            if (cb) cb();
        }), true);
    }));
}

void RankModule::showPanel() {
    UIMain::instance()->showPanel(IPanelRank::ID, true);
    initPanel(FIGHTINT_RANK_LIST);
}

void RankModule::readRankListPanel(const std::string& type) {
    initPanel(type);
    UIMain::instance()->showPanel(IPanelRank::ID, true);
}

void RankModule::initPanel(const std::string& type) {
    auto req = std::make_shared<CRankInitRequest>();
    req->typeId = type;
    NetMessageHelper::sendMsg(req, {SRankInitResponse::MSG_NUM});
}

int32_t RankModule::kindOf(const std::string& type) {
    for (int32_t k = 0; k < 4; ++k)
        if (type == TYPES[k]) return k;
    return -1;
}

const std::optional<std::vector<DRankListInfoPtr>>* RankModule::readRankType(int32_t kind) const {
    return kind >= 0 && kind <= 2 ? &lists_[kind] : nullptr;
}

// Returns the member itself so that the caller can write the place; null for a number outside 0 to
// 3.
int32_t* RankModule::placeOf(int32_t kind) {
    switch (kind) {
        case 0: return &fightRank;
        case 1: return &arenaRank;
        case 2: return &artifactBattleRank;
        case 3: return &resourceWarRank;
        default: return nullptr;
    }
}

RankUiDataPtr RankModule::createRankUiData(const DRankListInfo& info, int32_t kind) {
    auto r = std::make_shared<RankUiData>();
    r->id = info.userId;
    // The server counts from 0 and sends a negative number for no place: 0 becomes 1, 4 becomes 5,
    // -1 becomes 0.
    r->rank = info.ranking < 0 ? 0 : info.ranking + 1;
    r->userName = info.userName;
    r->level = info.userLevel;
    r->guildName = info.societyName;
    r->fighting = info.fightingNum;
    r->artifactInstLayer = info.recordDifficulty;
    r->artifactInstTime = info.costTime / 1000;
    r->rankChange = info.rankRise;
    r->type = kind;
    headsOf(info.userIcon, r->smallResID, r->commonResID);
    for (const auto& h : info.heroSlots) {
        // The head is the line-up hero whose dataId equals the player's icon. The first match
        // wins, and without one only the two pictures from headsOf are set.
        if (!h || info.userIcon.empty() || h->dataId != info.userIcon) continue;
        auto hero = std::make_shared<Hero>();
        hero->initByMsg(*h, nullptr);
        r->head = hero->readUiData();
        r->head->smallResID = r->smallResID.value_or("");  // the chosen head's picture, as without the hero
        break;
    }
    if (kind == 3) {
        r->robScore = info.integration;
        // A score beyond every band keeps both at 0: the row draws no badge.
        const auto war = ResourceWarContainer::instance()->resourceWarData;
        if (auto band = war ? war->readIntegralData(info.integration) : nullptr) {
            r->pointType = band->type;
            r->pointTypeLevel = band->star;
        }
    }
    return r;
}

// Tries three sources in order: the own record from the reply, the player's row within the list,
// then a row built from the local user. The last one leaves rank and fighting at their defaults.
// The second returns the same object that stands in the list, so a change to one shows in the
// other.
RankUiDataPtr RankModule::readMySelfData(const DRankListInfoPtr& own, const std::vector<RankUiDataPtr>& rows, int32_t kind) {
    if (own) return createRankUiData(*own, kind);
    const auto& user = UserManager::instance().user;
    if (user)
        for (const auto& r : rows)
            if (r && r->id == user->id) return r;
    auto r = std::make_shared<RankUiData>();
    r->type = kind;
    if (!user) return r;
    headsOf(user->userIcon.value_or(""), r->smallResID, r->commonResID);
    r->guildName = user->societyName.value_or("");
    r->level = user->level;
    r->userName = user->name.value_or("");
    return r;
}

void RankModule::initResponse(const std::shared_ptr<SRankInitResponse>& msg) {
    // A reply without a list is dropped whole, and the earlier list and own record stay. An empty
    // list is not dropped: it replaces the stored one.
    if (!msg->rankList) return;
    // Must be set before fillRankList, which reads it to find the own row.
    ownInfo_ = msg->ownRankInfo;
    const int32_t kind = kindOf(msg->type);
    if (kind < 0) {
        Utility::debug(this, "无法识别的排行榜：" + msg->type);
        return;
    }
    lists_[kind] = msg->rankList;
    fillRankList(*msg->rankList, kind);
}

void RankModule::fillRankList(const std::vector<DRankListInfoPtr>& list, int32_t kind) {
    std::vector<RankUiDataPtr> rows;
    for (const auto& info : list)
        if (info) rows.push_back(createRankUiData(*info, kind));
    auto own = readMySelfData(ownInfo_, rows, kind);
    if (int32_t* place = placeOf(kind)) *place = own->rank;
    // Rows of equal rank keep the server's order. A row without a place has rank 0 and so sorts
    // ahead of rank 1.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->rank < b->rank; });
    // Kept even when the screen is not there to draw them.
    shownRows_ = rows;
    shownOwn_ = own;
    if (auto* p = panel()) p->showRankList(rows, own, kind);
}

// Empty slots between heroes stay as null so that positions hold, while those at the end are cut:
// hero, null, hero, null gives hero, null, hero. A null record gives an empty list, not an unset
// one.
std::optional<std::vector<std::shared_ptr<HeroUiData>>> RankModule::lineUpOf(const DRankListInfo* record) {
    std::vector<std::shared_ptr<HeroUiData>> out;
    if (!record) return out;
    for (const auto& d : record->heroSlots) {
        if (!d) {
            out.push_back(nullptr);
            continue;
        }
        auto h = std::make_shared<Hero>();
        h->initByMsg(*d, nullptr);
        out.push_back(h->readUiData());
    }
    while (!out.empty() && !out.back()) out.pop_back();
    return out;
}

void RankModule::onClickShowUserDetail(const RankUiDataPtr& row) {
    if (!row) return;
    // Points into the stored list, which nothing in this method replaces, so it stays valid until
    // the line-up is built.
    const DRankListInfo* found = nullptr;
    if (const auto* list = readRankType(row->type); list && *list)
        for (const auto& r : **list)
            if (r && r->userId == row->id) found = r.get();
    auto d = std::make_shared<RankUserUiData>();
    d->userId = row->id;
    d->userName = row->userName;
    d->societyName = row->guildName;
    d->rank = row->rank;
    d->fighting = row->fighting;
    d->heroSlots = lineUpOf(found);
    d->smallResID = row->smallResID.value_or("");
    d->userLevel = row->level;
    if (auto* p = panel()) p->showUserDetail(d);
}

}  // namespace vt
