/*
 * Computes what a draw costs and finds a draw type's record. The price comes from the band holding
 * the player's level, then the VIP row may change it: a fixed price for ten cash draws, a
 * multiplier for money draws. Sums run in double and are brought back to int32 at the end.
 */
#include "model/tables/LotteryContainer.h"

#include <cmath>
#include <limits>

#include "core/base/Utility.h"
#include "model/tables/VipContainer.h"

namespace vt {

namespace {
int32_t clampInt(double v) {
    // NaN is caught first because clamp would let it through, and casting NaN or an out-of-range
    // double to int32 is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}
}  // namespace

LotteryLibraryIdDataPtr LotteryTypeData::readBand(int32_t level) const {
    for (const auto& b : libraryIdDatas)
        if (b && b->minLevel <= level && level <= b->maxLevel) return b;
    return nullptr;
}

std::optional<int32_t> LotteryTypeData::readTotalConsumeAmount(int32_t times, int32_t level, int32_t vipLevel) const {
    auto band = readBand(level);
    if (!band) {
        Utility::debug(this, "没有适合玩家等级的奖励库");
        return std::nullopt;
    }
    auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevel);
    const bool money = type == LOTTERY_CONSUME_TYPE_MONEY;
    double price = 0;
    if (times == 1) {
        // Linear in level: A 10 and B 50 at level 20 give 250.
        price = double(band->consumeOnceA) * level + band->consumeOnceB;
    } else {
        // A positive VIP price replaces the band formula outright; without a VIP row the formula
        // stands.
        if (!money && vip && vip->cashLotteryTenPrice > 0) return vip->cashLotteryTenPrice;
        price = double(band->consumeTenA) * level + band->consumeTenB;
    }
    // Halves round up: 127.5 costs 128.
    if (money && vip && vip->moneyLotteryDiscount > 0) price = std::floor(price * vip->moneyLotteryDiscount + 0.5);
    return clampInt(price);
}

LotteryTypeDataPtr LotteryContainer::readLotteryTypeDataByType(int32_t type) const {
    if (!mapDesignData) return nullptr;
    // A null or differently typed record fails the cast and is passed over.
    for (const auto& [id, d] : *mapDesignData)
        if (auto t = std::dynamic_pointer_cast<LotteryTypeData>(d); t && t->type == type) return t;
    return nullptr;
}

void LotteryContainer::registerTypes() {
    Utility::registerClassAlias<LotteryContainer>("vt.lottery.LotteryContainer");
    Utility::registerClassAlias<LotteryTypeData>("vt.lottery.LotteryTypeData");
    Utility::registerClassAlias<LotteryLibraryIdData>("vt.lottery.LotteryLibraryIdData");
    Utility::registerClassAlias<LotteryLibraryEntry>("vt.lottery.LotteryLibraryEntry");
}

}  // namespace vt
