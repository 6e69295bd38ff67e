#pragma once
// The money tree: cash exchanged for money a limited number of times, reached only from the GM console. The
// module sends its two requests and applies the replies to the player record; a refused play changes nothing
// and tells the player nothing (a trace line says why). The premium tables ride along: their classes are
// registered so that their design file reads, and nothing in the client reads them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "core/net/Msg.h"
#include "platform/amf/Value.h"

namespace vt {

class MoneyTreeDesiData : public DesignData {
public:
    int32_t openLevel = 0;
    int32_t playTimes = 0;
    int32_t paramsA = 0;
    int32_t paramsB = 0;
    std::vector<int32_t> consumeList;
    VT_FIELDS_OF(DesignData, openLevel, playTimes, paramsA, paramsB, consumeList)
};

class MoneyTreeContainer : public DesignDataContainer, public ISingletonManager {
public:
    static std::shared_ptr<MoneyTreeContainer> instance() { return DesignInstance<MoneyTreeContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<MoneyTreeContainer>::take(inst); }
    static void registerTypes();
    // The table's one record; null for an empty table (the server's use; the client reads none).
    std::shared_ptr<MoneyTreeDesiData> rule() const;
};

class PremiumCondition : public DesignData {
public:
    std::string endDate;
    std::string endTime;
    std::vector<amf::Value> serverIdList;
    std::map<std::string, amf::Value> userList;
    VT_FIELDS_OF(DesignData, endDate, endTime, serverIdList, userList)
};

class PremiumData : public DesignData {
public:
    std::string premiumName;
    std::string description;
    std::shared_ptr<PremiumCondition> premiumCondition;
    amf::Value allReward{amf::Null{}};
    VT_FIELDS_OF(DesignData, premiumName, description, premiumCondition, allReward)
};

class PremiumContainer : public DesignDataContainer, public ISingletonManager {
public:
    static std::shared_ptr<PremiumContainer> getInstance() { return DesignInstance<PremiumContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<PremiumContainer>::take(inst); }
};

class CMoneyTreeInitRequest : public Msg<1028001> {};

class SMoneyTreeInitResponse : public Msg<1028002> {
public:
    static constexpr int32_t SUCCESS = 0, DATA_IS_NULL = 1;
    int32_t lastTimes = 0;
    int32_t status = SUCCESS;
    VT_FIELDS(lastTimes, status)
};

class CMoneyTreeClickRequest : public Msg<1028003> {};

class SMoneyTreeClickResponse : public Msg<1028004> {
public:
    static constexpr int32_t SUCCESS = 0, CACH_NOT_ENOUGH = 1, TIME_NOT_ENOUGH = 2, LEVEL_NOT_ENOUGH = 3,
                             DATA_IS_NULL = 4, ADD_MONEY_ERROR = 5;
    int32_t userCash = 0;
    int32_t lastTimes = 0;
    double userMoney = 0;
    int32_t status = SUCCESS;
    VT_FIELDS(userCash, lastTimes, userMoney, status)
    // The trace line of a refused play; null for success or an unknown status.
    static const char* traceOf(int32_t status);
};

// Every class of the group, registered under its number.
void registerMoneyTreeMessages();

class MoneyTreeModule : public BaseModule {
public:
    static constexpr const char* REASON = "MONEY_TREE";
    static std::shared_ptr<MoneyTreeModule> instance() { return readModule<MoneyTreeModule>(); }

    void initDesignData() override;
    void initNetwork() override;

    void initMoneyTreeRequest();
    void clickMoneyTree();
    void initTreeResponse(const std::shared_ptr<SMoneyTreeInitResponse>& msg);
    void clickTreeResponse(const std::shared_ptr<SMoneyTreeClickResponse>& msg);
};

// Registers the premium tables' classes so that their design file reads; nothing else. Its one instance is its
// own, not readModule's, so a logout only initialises it again.
class PremiumMoudule : public BaseModule {
public:
    static std::shared_ptr<PremiumMoudule> instance();
    void initDesignData() override;
};

}  // namespace vt
