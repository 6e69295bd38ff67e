// The favour gift (group 1042): items of a gift the player owns given to a hero the player owns, each adding
// the gift's points; the hero levels by the hero options' points per favour level up to the top level. A
// refusal is the server's dialog push (the group has no failure message) and changes nothing.
#include <algorithm>

#include "HandlerTable.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "features/hero/favour/FavourMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"

namespace vt::zone {

namespace {

constexpr int32_t CODE_FAIL = -1;
constexpr const char* GIFTS = "608";

// The client's top-level rule: no points entry for this level or the next, or the options' top level reached.
bool levelMax(int32_t level) {
    auto table = HeroContainer::instance();
    const int32_t top = table->readMaxFavourLevel();
    if (level >= top) return true;
    return table->readFavourPoint(level) == 0 || table->readFavourPoint(level + 1) == 0;
}

void onGiveGift(ZoneRequest& req) {
    auto msg = req.as<CFavourSoldiersDevelopRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(CODE_FAIL, "no request");
    auto it = std::find_if(u->allHeroes.begin(), u->allHeroes.end(), [&](const auto& h) { return h && h->id == msg->heroId; });
    if (it == u->allHeroes.end()) return req.refuse(CODE_FAIL, "hero " + msg->heroId + " not owned");
    auto& hero = **it;
    auto gift = ItemContainer::instance()->favours.find(msg->itemDataId);
    if (gift == ItemContainer::instance()->favours.end() || !gift->second)
        return req.refuse(CODE_FAIL, "no gift " + msg->itemDataId);
    if (msg->itemAmount <= 0) return req.refuse(CODE_FAIL, "amount " + std::to_string(msg->itemAmount));
    auto& owned = u->materials[GIFTS];
    auto have = owned.find(msg->itemDataId);
    // A hold asks for more each second than may be left: what is owned is given.
    if (have == owned.end() || have->second <= 0) return req.refuse(CODE_FAIL, "gift " + msg->itemDataId + " not owned");
    const int32_t given = std::min(have->second, msg->itemAmount);
    if (hero.favourLevel < 1) hero.favourLevel = 1;
    if (levelMax(hero.favourLevel)) return req.refuse(CODE_FAIL, "favour level full");

    auto table = HeroContainer::instance();
    int64_t points = int64_t{std::max(hero.favourPoint, 0)} + int64_t{gift->second->addPoint} * given;
    while (!levelMax(hero.favourLevel)) {
        const int32_t need = table->readFavourPoint(hero.favourLevel);
        if (need <= 0 || points < need) break;
        points -= need;
        hero.favourLevel += 1;
    }
    hero.favourPoint = static_cast<int32_t>(std::min<int64_t>(points, ZoneRequest::CAP));
    have->second -= given;
    const int32_t left = have->second;
    if (left <= 0) owned.erase(have);
    req.markChanged();

    auto answer = std::make_shared<SFavourSoldiersDevelopResponse>();
    answer->heroId = hero.id;
    answer->favourPoint = hero.favourPoint;
    answer->favourLevel = hero.favourLevel;
    answer->itemDataId = msg->itemDataId;
    answer->itemAmount = std::max(left, 0);
    req.reply(answer);
}

void registerClasses() {
    Module::registerMessageClass<CFavourSoldiersDevelopRequest>(CFavourSoldiersDevelopRequest::MSG_NUM);
    Module::registerMessageClass<SFavourSoldiersDevelopResponse>(SFavourSoldiersDevelopResponse::MSG_NUM);
}

}  // namespace

const FeatureHandlers& favourHandlers() {
    static const FeatureHandlers f{
        .name = "favour",
        .handlers = {{CFavourSoldiersDevelopRequest::MSG_NUM, &onGiveGift}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
