/*
 * Carries the lottery state from the wire record into the player's model. The record's maps are
 * optional, and UserLottery replaces an absent one by a starting value, so its readers work with
 * plain maps.
 */
#pragma once
// The lottery state (2004004): free-draw times and counts per draw type, paid draws today.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "core/base/OptionalField.h"

namespace vt {

class DLotteryInfo : public amf::Typed {
public:
    std::optional<std::map<int32_t, double>> freeLotteryLastTimeMap;
    std::optional<std::map<int32_t, double>> freeLotteryTimeTodayMap;
    std::optional<std::map<int32_t, double>> lotteryTimeAllTimeMap;
    int32_t payTimeToday = 0;
    void fields(amf::Fields& f) override {
        f("freeLotteryLastTimeMap", freeLotteryLastTimeMap);
        f("freeLotteryTimeTodayMap", freeLotteryTimeTodayMap);
        f("lotteryTimeAllTimeMap", lotteryTimeAllTimeMap);
        f("payTimeToday", payTimeToday);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserLottery {
public:
    std::map<int32_t, double> freeLotteryLastTimeMap;
    std::map<int32_t, double> freeLotteryTimeTodayMap;
    std::map<int32_t, double> lotteryTimeAllTimeMap;
    int32_t payTimeToday = 0;
    // A null record leaves the present state untouched; any other replaces all four values. The
    // starting values apply only to a map that is absent: one sent empty stays empty, without the
    // entries for types 1 and 2.
    void initByMsg(const DLotteryInfo* info) {
        if (!info) return;
        freeLotteryLastTimeMap = info->freeLotteryLastTimeMap.value_or(std::map<int32_t, double>{{1, 0}, {2, 0}});
        freeLotteryTimeTodayMap = info->freeLotteryTimeTodayMap.value_or(std::map<int32_t, double>{});
        lotteryTimeAllTimeMap = info->lotteryTimeAllTimeMap.value_or(std::map<int32_t, double>{{1, 0}, {2, 8}});
        payTimeToday = info->payTimeToday;
    }
};

}  // namespace vt
