/*
 * Merges each feature's handlers, refusal builder and hooks into one table, which is then queried
 * by message number. Handlers are found by exact number, refusals by the number's group, so a
 * message with no handler can still have a refusal builder.
 */
#include "HandlerTable.h"

namespace vt::zone {

// One line per feature: its handlers file defines the table.
HandlerTable HandlerTable::all() {
    // Order matters: on a shared message number or group the later feature wins, and tick and
    // closed hooks are stored in this order.
    HandlerTable t;
    t.add(loginHandlers());
    t.add(userHandlers());
    t.add(fightHandlers());
    t.add(formationHandlers());
    t.add(roziviHandlers());
    t.add(heroHandlers());
    t.add(storylineHandlers());
    t.add(towerHandlers());
    t.add(teamFightHandlers());
    t.add(activityHandlers());
    t.add(astrolabeHandlers());
    t.add(favourHandlers());
    t.add(equipHandlers());
    t.add(itemHandlers());
    t.add(storeHandlers());
    t.add(lotteryHandlers());
    t.add(purchaseHandlers());
    t.add(worldMapHandlers());
    t.add(arenaHandlers());
    t.add(resourceWarHandlers());
    t.add(rankHandlers());
    t.add(systemHandlers());
    t.add(friendHandlers());
    t.add(mailHandlers());
    t.add(artifactHandlers());
    t.add(guildHandlers());
    t.add(topUpHandlers());
    t.add(mysteryShopHandlers());
    t.add(moneyTreeHandlers());
    t.add(operatingActivityHandlers());
    t.add(taskHandlers());
    t.add(carnivalHandlers());
    t.add(artifactBattleHandlers());
    t.add(guideHandlers());
    t.add(schoolHandlers());
    return t;
}

void HandlerTable::add(const FeatureHandlers& feature) {
    if (feature.registerClasses) feature.registerClasses();
    for (const auto& h : feature.handlers) handlers_[h.msgNum] = h;
    // A negative group means the feature gets no refusal entry, even if it supplies a builder.
    if (feature.refusal && feature.group >= 0) refusals_[feature.group] = feature.refusal;
    if (feature.tick) ticks_.push_back(feature.tick);
    if (feature.closed) closers_.push_back(feature.closed);
}

const HandlerEntry* HandlerTable::find(int32_t msgNum) const {
    auto it = handlers_.find(msgNum);
    // The pointer refers to the table's own entry, so it must not outlive the table; null means no
    // handler.
    return it == handlers_.end() ? nullptr : &it->second;
}

RefusalBuilder HandlerTable::refusalOf(int32_t msgNum) const {
    auto it = refusals_.find(groupOf(msgNum));
    // Null when no feature registered a builder for that group.
    return it == refusals_.end() ? nullptr : it->second;
}

}  // namespace vt::zone
