// The money tree (group 1028): its state (1028001) and one play (1028003), which takes the play's cash price
// (the design's cost list by plays made today, its last price from there on) and gives paramsA + paramsB x the
// player's level in money, within the design's plays a day and from its open level. Today's plays are kept in
// the store by the player and this server's calendar day, so they reset at midnight and outlive a restart.
#include <algorithm>

#include "HandlerTable.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "features/moneytree/MoneyTreeModule.h"
#include "model/tables/BonusContainer.h"
#include "platform/runtime/Clock.h"

namespace vt::zone {

namespace {

constexpr const char* PLAYS = "moneytree.plays";  // player id -> "<yyyymmdd> <plays that day>"

std::string dayOf(int64_t ms) {
    const auto t = runtime::Calendar::local(ms);
    return std::to_string(t.year * 10000 + (t.month + 1) * 100 + t.day);
}

int32_t playsToday(ZoneRequest& req, const std::string& playerId) {
    const auto* bytes = req.server().store().state(PLAYS, playerId);
    if (!bytes) return 0;
    const std::string s(bytes->begin(), bytes->end());
    const auto blank = s.find(' ');
    if (blank == std::string::npos || s.substr(0, blank) != dayOf(req.server().nowMs())) return 0;
    return std::max(0, std::atoi(s.c_str() + blank + 1));
}

void onInit(ZoneRequest& req) {
    auto u = req.user();
    auto answer = std::make_shared<SMoneyTreeInitResponse>();
    if (!u || !MoneyTreeContainer::instance()->rule()) {
        answer->status = SMoneyTreeInitResponse::DATA_IS_NULL;
    } else {
        answer->lastTimes = playsToday(req, u->id);
    }
    req.reply(answer);
}

void onPlay(ZoneRequest& req) {
    auto u = req.user();
    auto answer = std::make_shared<SMoneyTreeClickResponse>();
    auto rule = MoneyTreeContainer::instance()->rule();
    auto refuse = [&](int32_t status, const char* why) {
        req.server().log("#" + std::to_string(req.session().connection) + " refused 1028003 with " +
                         std::to_string(status) + ": " + why);
        if (u) {
            answer->userCash = u->cash;
            answer->userMoney = u->money;
        }
        answer->status = status;
        req.markRefused();
        req.reply(answer);
    };
    if (!u || !rule) return refuse(SMoneyTreeClickResponse::DATA_IS_NULL, "no money-tree table");
    if (u->level < rule->openLevel) return refuse(SMoneyTreeClickResponse::LEVEL_NOT_ENOUGH, "level");
    const int32_t plays = playsToday(req, u->id);
    answer->lastTimes = plays;
    if (plays >= rule->playTimes) return refuse(SMoneyTreeClickResponse::TIME_NOT_ENOUGH, "plays of the day");
    const int32_t price = rule->consumeList.empty() ? 0
                          : static_cast<size_t>(plays) < rule->consumeList.size() ? rule->consumeList[static_cast<size_t>(plays)]
                                                                                   : rule->consumeList.back();
    if (!req.charge(Currency::Cash, price, "MONEY_TREE")) return refuse(SMoneyTreeClickResponse::CACH_NOT_ENOUGH, "cash");
    const int64_t money = int64_t{rule->paramsA} + int64_t{rule->paramsB} * u->level;
    if (money <= 0) return refuse(SMoneyTreeClickResponse::ADD_MONEY_ERROR, "no money to give");
    req.grant(Currency::Money, money, "MONEY_TREE");
    const std::string mark = dayOf(req.server().nowMs()) + " " + std::to_string(plays + 1);
    req.server().store().putState(PLAYS, u->id, std::vector<uint8_t>(mark.begin(), mark.end()));
    raiseTask(req, BonusContainer::BONUS_TYPE_USE_CASHCOW);
    req.markChanged();
    answer->lastTimes = plays + 1;
    answer->userCash = u->cash;
    answer->userMoney = u->money;
    req.reply(answer);
}

void registerClasses() {
    registerMoneyTreeMessages();
    MoneyTreeContainer::registerTypes();
}

}  // namespace

const FeatureHandlers& moneyTreeHandlers() {
    static const FeatureHandlers f{
        .name = "moneytree",
        .handlers = {{CMoneyTreeInitRequest::MSG_NUM, &onInit}, {CMoneyTreeClickRequest::MSG_NUM, &onPlay}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
