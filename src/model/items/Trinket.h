#pragma once
// One trinket, worn (Hero::trinkets, by slot type) or in the player's bag: its level, its base attributes
// exactly as the server sent them (never scaled in the record) and its rolled attributes in the server's order.
// The attributes it gives, its view and its design facts are worked out on every read from the current design
// table. Its level is changed in place by the strengthen reply, and a bag trinket is filled again in place by
// the transfer reply; every other change brings a new record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DynamicData.h"
#include "model/hero/AttributeValue.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/RewardDataChecker.h"
#include "model/wire/DEquipInfo.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class RewardData;

class Trinket : public DynamicData, public RewardDataChecker {
public:
    int32_t level = 0;
    AttributeMap baseAttributes;
    std::vector<AttributeValue> randomAttributes;

    // Takes id, dataId, level and the base map; one rolled attribute per record, coloured for the design's
    // wear level and quality.
    void initByMsg(const DTrinketInfo& info);
    // The same with the record's design already looked up (null: the table lacks it).
    void initByMsg(const DTrinketInfo& info, const TrinketData* design);
    std::shared_ptr<TrinketData> readDesignData() const;
    // Base attributes grown by the level option's addPercent (unchanged at level 0), plus the rolled ones.
    AttributeMap finalAttributes() const;
    void addFinalAttributesTo(AttributeSum& sum) const;
    TrinketUiDataPtr readUiData() const;
    // True when the requirement names this trinket's design (a trinket without design id matches nothing): the
    // player record counts the bag trinkets a cost of reward type 502 names.
    bool checkRewardData(const RewardData& r) const override;
    const std::string& getId() const override { return id; }

    // Design facts the bag sorts by; -1, 0 and 0 without a design.
    int32_t type() const;
    int32_t limitWearLevel() const;
    int32_t quality() const;
};
using TrinketPtr = std::shared_ptr<Trinket>;

}  // namespace vt
