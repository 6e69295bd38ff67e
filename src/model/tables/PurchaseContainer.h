#pragma once
// The energy-purchase table: one record with the purchases a day without VIP, the energy of one purchase and
// the cash price by purchases already made today (the last price holds from there on).
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"

namespace vt {

class PurchaseData : public DesignData {
public:
    int32_t buyTimes = 0;
    int32_t addEnergyValue = 0;
    std::vector<int32_t> consumeList;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("buyTimes", buyTimes);
        f("addEnergyValue", addEnergyValue);
        f("consumeList", consumeList);
    }
    // The price of the purchase that follows `usedTime` purchases; 0 for an empty list.
    int32_t readConsume(int32_t usedTime) const {
        if (consumeList.empty()) return 0;
        if (usedTime < 0) usedTime = 0;
        return static_cast<size_t>(usedTime) < consumeList.size() ? consumeList[static_cast<size_t>(usedTime)] : consumeList.back();
    }
};

class PurchaseContainer : public DesignDataContainer, public ISingletonManager {
public:
    static std::shared_ptr<PurchaseContainer> instance() { return DesignInstance<PurchaseContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<PurchaseContainer>::take(inst); }
    static void registerTypes();
    // The table's one record; null for an empty table.
    std::shared_ptr<PurchaseData> readPurchaseData() const {
        if (!mapDesignData) return nullptr;
        for (const auto& [id, d] : *mapDesignData)
            if (auto p = std::dynamic_pointer_cast<PurchaseData>(d)) return p;
        return nullptr;
    }
};

}  // namespace vt
