#pragma once
// The shop messages (group 1022): the fetch or refresh of one shop, answered by its goods (1022003), and one
// purchase (1022005); either may be refused with 1022002. The slot records 2022001 and 2022002 live with the
// player record (model/user/ShopRecords.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/ShopRecords.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Value.h"

namespace vt {

class CShopResetRequest : public Msg<1022001> {
public:
    std::string shopId;
    bool isFree = true;  // false: a paid refresh
    VT_FIELDS(shopId, isFree)
};

class SShopError : public Msg<1022002> {
public:
    static constexpr int32_t ERROR_TYPE_MONEY_NOT_ENOUGH = 1, ERROR_TYPE_CASH_NOT_ENOUGH = 2,
                             ERROR_TYPE_NO_REMAIN_TIMES = 3, ERROR_TYPE_NO_TIME = 4, ERROR_REPEAT_BUY = 5,
                             ERROR_NO_OPEN = 6, ERROR_NO_LIBRARY = 7, ERROR_TYPE_ITEM_NOT_ENOUGH = 8,
                             ERROR_TRINKET_MAX = 9, ERROR_CONSUME_UNKNOWN = 99;
    SShopError() = default;
    explicit SShopError(int32_t c) { code = c; }
    int32_t code = ERROR_TYPE_NO_REMAIN_TIMES;
    std::string shopId;
    int32_t shopResetTimes = 0;  // read with code 4
    VT_FIELDS(code, shopId, shopResetTimes)
};

class SShopResetResponse : public Msg<1022003> {
public:
    std::string shopId;
    int32_t shopResetTimes = 0;
    std::vector<std::shared_ptr<DShopSlotInfo>> goodsList;
    double lastFreeResetTime = 0;
    double remainNumber = 0;  // the player's amount of the refresh currency after this exchange
    DRewardInfoPtr rewardInfo;  // what the refresh took; null for a fetch
    int32_t updateCount = 0;    // the first updateCount slots hold new goods
    bool isBuyReset = false;
    VT_FIELDS(shopId, shopResetTimes, goodsList, lastFreeResetTime, remainNumber, rewardInfo, updateCount, isBuyReset)
};

class CShopBuyRequest : public Msg<1022004> {
public:
    std::string shopId;
    std::string goodsId;
    int32_t uiPos = 0;  // zero-based slot position
    VT_FIELDS(shopId, goodsId, uiPos)
};

class SShopBuyResponse : public Msg<1022005> {
public:
    std::string shopId;
    std::vector<DRewardInfoPtr> goodsInfo;
    int32_t uiPos = 0;
    amf::Value updateRemainMap{amf::Null{}};  // carried, not read
    std::vector<DRewardInfoPtr> removeList;
    VT_FIELDS(shopId, goodsInfo, uiPos, updateRemainMap, removeList)
};

}  // namespace vt
