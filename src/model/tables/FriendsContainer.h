#pragma once
// The friend design table: one record of the friend limits, read at each use (the reward screen's friend tab
// reads it as well). Before its file is read the shared instance is an empty table.
#include <cstdint>
#include <memory>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "platform/amf/FieldList.h"

namespace vt {

class FriendsInteractData : public DesignData {
public:
    int32_t maxEnergyTimes = 0;  // gifts collected per day, and friends gifted per day (each once)
    int32_t bonusPoint = 0;      // energy of one gift before the VIP bonus
    int32_t friendsMax = 0;
    int32_t applyMax = 0;
    VT_FIELDS_OF(DesignData, maxEnergyTimes, bonusPoint, friendsMax, applyMax)
};
using FriendsInteractDataPtr = std::shared_ptr<FriendsInteractData>;

class FriendsContainer : public DesignDataContainer, public ISingletonManager {
public:
    static std::shared_ptr<FriendsContainer> instance() { return DesignInstance<FriendsContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override {
        return DesignInstance<FriendsContainer>::take(inst);
    }
    static void registerTypes();
    // The first record in the table's order; null for an empty table.
    FriendsInteractDataPtr readInteractData() const;
};

}  // namespace vt
