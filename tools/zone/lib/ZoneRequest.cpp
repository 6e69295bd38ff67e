/*
 * Implements the steps a handler takes on the player's record: charging, granting, refusing and
 * queueing messages. Nothing is sent from here; replies and pushes gather in lists, and flags tell
 * whether the player changed, the request was refused or cash or energy was spent. Charges of cash
 * and energy also feed the daily task counters. The granting methods ignore a missing player or an
 * amount that is not positive, without refusing the request.
 */
#include "ZoneRequest.h"

#include <algorithm>

#include "Growth.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "model/tables/BonusContainer.h"
#include "model/wire/UserMessages.h"

namespace vt::zone {

namespace {
// Callers add in 64 bits first, so a balance of 1,999,999,990 plus 50 arrives here intact and
// comes out as 2,000,000,000.
int64_t clampCap(int64_t v) { return std::clamp<int64_t>(v, 0, ZoneRequest::CAP); }

const char* nameOf(Currency c) {
    switch (c) {
        case Currency::Money: return "money";
        case Currency::Cash: return "cash";
        case Currency::Energy: return "energy";
        case Currency::Exp: return "exp";
    }
    return "?";
}
}  // namespace

ZoneRequest::ZoneRequest(ZoneServer& server, ZoneSession& session, int32_t msgNum, amf::Value value)
    : server_(server), session_(session), msgNum_(msgNum), value_(std::move(value)) {}

void ZoneRequest::reply(const NetMessagePtr& msg) {
    if (msg) replies_.push_back(msg);
}

// Connection 0 is the default of a session without a connection, so a push addressed to it is
// dropped, as is a null message.
void ZoneRequest::pushTo(int connection, const NetMessagePtr& msg) {
    if (msg && connection > 0) pushes_.emplace_back(connection, msg);
}

// Only flags the request and queues the answer; it does not end the handler, which has to return
// by itself.
void ZoneRequest::refuse(int32_t code, const std::string& why) {
    refused_ = true;
    server_.log("#" + std::to_string(session_.connection) + " refused " + std::to_string(msgNum_) + " with " +
                std::to_string(code) + ": " + why);
    // The builder tests false when the request's group has no failure message, and the dialog
    // below is used instead.
    if (RefusalBuilder b = server_.handlers().refusalOf(msgNum_)) {
        reply(b(code));
        return;
    }
    // A group without a failure message of its own: the server's dialog push tells the player, so the request
    // is never met with silence.
    auto m = std::make_shared<SConfirmShowResponse>();
    m->tips = "请求" + std::to_string(msgNum_) + "失败（" + std::to_string(code) + "）";
    reply(m);
}

static int64_t get(const DUserInfo& u, Currency c) {
    switch (c) {
        case Currency::Money: return static_cast<int64_t>(u.money);
        case Currency::Cash: return u.cash;
        case Currency::Energy: return u.energy;
        case Currency::Exp: return static_cast<int64_t>(u.exp);
    }
    // Reached only by a value outside the enum, as the switch names each currency.
    return 0;
}

static void set(DUserInfo& u, Currency c, int64_t v) {
    switch (c) {
        case Currency::Money: u.money = static_cast<double>(v); break;
        case Currency::Cash: u.cash = static_cast<int32_t>(v); break;
        case Currency::Energy: u.energy = static_cast<int32_t>(v); break;
        case Currency::Exp: u.exp = static_cast<double>(v); break;
    }
}

// A false result queues no answer, so the caller must refuse the request itself.
bool ZoneRequest::charge(Currency c, int64_t amount, const std::string& reason) {
    auto u = user();
    // A negative amount would pass the balance test and add to the balance, so it is turned away
    // here. An amount of 0 succeeds.
    if (!u || amount < 0) return false;
    int64_t have = get(*u, c);
    // Spending the exact balance is allowed: 100 out of 100 leaves 0.
    if (have < amount) return false;
    set(*u, c, have - amount);
    if (c == Currency::Cash && session_.account) recordActivityCash(*session_.account, false, amount, server_.nowMs());
    markChanged();
    // Today's cash and energy spent count towards their daily tasks.
    const int32_t spent = static_cast<int32_t>(std::min<int64_t>(amount, CAP));
    if (c == Currency::Cash) raiseTask(*this, BonusContainer::BONUS_TYPE_CASH_CONSUME, spent);
    if (c == Currency::Energy) raiseTask(*this, BonusContainer::BONUS_TYPE_ENERGY_CONSUME, spent);
    // A free action charges 0 and leaves the flag unset, so it causes no consumption push;
    // raiseTask ignores the 0 likewise.
    if ((c == Currency::Cash || c == Currency::Energy) && amount > 0) spent_ = true;
    server_.log("#" + std::to_string(session_.connection) + " charged " + std::to_string(amount) + " " + nameOf(c) +
                " for " + (reason.empty() ? "UNKNOW" : reason));
    return true;
}

void ZoneRequest::grant(Currency c, int64_t amount, const std::string& reason) {
    auto u = user();
    if (!u || amount <= 0) return;
    // Exp goes through addPlayerExp because it can raise the level, which a plain set of the field
    // would not do.
    if (c == Currency::Exp) addPlayerExp(*u, amount);
    else set(*u, c, clampCap(get(*u, c) + amount));
    markChanged();
    server_.log("#" + std::to_string(session_.connection) + " granted " + std::to_string(amount) + " " + nameOf(c) +
                " for " + (reason.empty() ? "UNKNOW" : reason));
}

// The log counts the ids passed in, not the heroes that were found and raised.
void ZoneRequest::grantHeroExp(const std::vector<std::string>& heroIds, int64_t amount, const std::string& reason) {
    auto u = user();
    if (!u || amount <= 0 || heroIds.empty()) return;
    addHeroExpTo(*u, heroIds, amount);
    markChanged();
    server_.log("#" + std::to_string(session_.connection) + " granted " + std::to_string(amount) + " hero exp to " +
                std::to_string(heroIds.size()) + " heroes for " + (reason.empty() ? "UNKNOW" : reason));
}

void ZoneRequest::grantItem(const std::string& kind, const std::string& dataId, int64_t count,
                            const std::string& reason) {
    auto u = user();
    if (!u || count <= 0 || dataId.empty()) return;
    // The lookup creates a missing kind or item, so the checks above must come first or a grant of
    // nothing would leave an empty entry in the record.
    int32_t& n = u->materials[kind][dataId];
    n = static_cast<int32_t>(clampCap(int64_t(n) + count));
    markChanged();
    server_.log("#" + std::to_string(session_.connection) + " granted " + std::to_string(count) + " " + kind + " " +
                dataId + " for " + (reason.empty() ? "UNKNOW" : reason));
}

}  // namespace vt::zone
