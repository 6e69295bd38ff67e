/*
 * Connects the money tree to the server and to the player record. Two empty requests go out
 * through NetMessageHelper, each naming the reply number it expects, and the two reply handlers
 * copy the server's figures onto the user. Handlers run only for replies whose callbacks
 * initNetwork has added. No balance or count is worked out locally, so a failed status leaves the
 * user as it was.
 */
#include "features/moneytree/MoneyTreeModule.h"

#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "model/user/User.h"

namespace vt {

void MoneyTreeContainer::registerTypes() {
    Utility::registerClassAlias<MoneyTreeContainer>("vt.moneytree.MoneyTreeContainer");
    Utility::registerClassAlias<MoneyTreeDesiData>("vt.moneytree.MoneyTreeDesiData");
}

// Takes the first record, in the container's own order, that really is a MoneyTreeDesiData;
// records of another type are passed over. A null map and a map without such a record both give
// null, so callers must test the result.
std::shared_ptr<MoneyTreeDesiData> MoneyTreeContainer::rule() const {
    if (!mapDesignData) return nullptr;
    for (const auto& [id, d] : *mapDesignData)
        if (auto r = std::dynamic_pointer_cast<MoneyTreeDesiData>(d)) return r;
    return nullptr;
}

// SUCCESS has no case of its own and falls to the default, so null means "nothing to trace", not
// "all went well".
const char* SMoneyTreeClickResponse::traceOf(int32_t status) {
    switch (status) {
        case CACH_NOT_ENOUGH: return "黄金不足";
        case TIME_NOT_ENOUGH: return "次数没有了";
        case LEVEL_NOT_ENOUGH: return "等级不足";
        case DATA_IS_NULL: return "静态数据为空";
        case ADD_MONEY_ERROR: return "铜钱出错";
        default: return nullptr;
    }
}

void registerMoneyTreeMessages() {
    Module::registerMessageClass<CMoneyTreeInitRequest>(CMoneyTreeInitRequest::MSG_NUM);
    Module::registerMessageClass<SMoneyTreeInitResponse>(SMoneyTreeInitResponse::MSG_NUM);
    Module::registerMessageClass<CMoneyTreeClickRequest>(CMoneyTreeClickRequest::MSG_NUM);
    Module::registerMessageClass<SMoneyTreeClickResponse>(SMoneyTreeClickResponse::MSG_NUM);
}

void MoneyTreeModule::initDesignData() { MoneyTreeContainer::registerTypes(); }

// The message classes are registered first, then the handlers that take them as typed pointers.
void MoneyTreeModule::initNetwork() {
    registerMoneyTreeMessages();
    addGameNetCallback<SMoneyTreeInitResponse>(&MoneyTreeModule::initTreeResponse);
    addGameNetCallback<SMoneyTreeClickResponse>(&MoneyTreeModule::clickTreeResponse);
}

void MoneyTreeModule::initMoneyTreeRequest() {
    NetMessageHelper::sendMsg(std::make_shared<CMoneyTreeInitRequest>(), {SMoneyTreeInitResponse::MSG_NUM});
}

void MoneyTreeModule::clickMoneyTree() {
    NetMessageHelper::sendMsg(std::make_shared<CMoneyTreeClickRequest>(), {SMoneyTreeClickResponse::MSG_NUM});
}

void MoneyTreeModule::initTreeResponse(const std::shared_ptr<SMoneyTreeInitResponse>& msg) {
    if (!msg) return;
    if (msg->status == SMoneyTreeInitResponse::SUCCESS) {
        // With no user loaded the count is dropped; nothing keeps it for later.
        if (auto& u = user()) u->usedMoneyTreeTimes = msg->lastTimes;
    } else if (msg->status == SMoneyTreeInitResponse::DATA_IS_NULL) {
        Utility::debug(this, "数据为空");
    }
}

void MoneyTreeModule::clickTreeResponse(const std::shared_ptr<SMoneyTreeClickResponse>& msg) {
    if (!msg) return;
    if (msg->status == SMoneyTreeClickResponse::SUCCESS) {
        auto& u = user();
        if (!u) return;
        u->usedMoneyTreeTimes = msg->lastTimes;
        // Cash and money are overwritten with the server's totals, not adjusted by a difference,
        // so applying the same reply twice gives the same balances.
        u->setCash(msg->userCash, std::string(REASON));
        u->setMoney(msg->userMoney);
        return;
    }
    // Null from traceOf covers unknown codes, which pass without a line.
    if (const char* trace = SMoneyTreeClickResponse::traceOf(msg->status)) Utility::debug(this, trace);
}

std::shared_ptr<PremiumMoudule> PremiumMoudule::instance() {
    // Built on the first call and kept until the program ends; each caller shares this one object.
    static const auto kept = std::make_shared<PremiumMoudule>();
    return kept;
}

void PremiumMoudule::initDesignData() {
    Utility::registerClassAlias<PremiumContainer>("vt.premium.PremiumContainer");
    Utility::registerClassAlias<PremiumData>("vt.premium.PremiumData");
    Utility::registerClassAlias<PremiumCondition>("vt.premium.PremiumCondition");
}

}  // namespace vt
