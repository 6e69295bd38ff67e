#pragma once
// One armor piece: its design and the strengthen steps taken on it. Everything else (strengthen level,
// attributes, cost of the next step, the views and previews for its wearer) is worked out afresh on every read
// from the record, the design table, the wearer and the player. A piece is never changed in place: each reply
// that touches it brings a new record that replaces it in the hero's slot.
#include <cstdint>
#include <memory>

#include "core/data/DynamicData.h"
#include "model/tables/EquipContainer.h"
#include "model/view/EquipEvolveUiData.h"
#include "model/view/EquipStrengthenUiData.h"
#include "model/wire/DEquipInfo.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class Hero;

// The strengthen-level cap of a level (hero or player): the ceiling of level x strengthenMultiple.
int32_t equipStrengthenCap(int32_t level, double strengthenMultiple);

class Equip : public DynamicData {
public:
    int32_t strengthenCount = 0;

    void initByMsg(const DEquipInfo& info);
    std::shared_ptr<EquipData> readDesignData() const;
    // The design's slot type, -1 without a design.
    int32_t type() const;
    // The design's start level plus the steps taken.
    int32_t strengthenLevel() const;
    // The design's attributes, each attribute with a per-step gain raised by gain x strengthen count.
    AttributeMap attributes() const;
    // The same added into a sum (the attribute rule's, which adds every worn piece).
    void addAttributesTo(AttributeSum& sum) const;
    // Money of the step from the current strengthen level; 0 without a cost entry.
    int64_t strengthenCostMoney() const;

    EquipUiDataPtr readUiData(const Hero& wearer) const;
    EquipStrengthenUiDataPtr getStrengthenUiData(const Hero& wearer) const;
    EquipEvolveUiDataPtr getEvolevUiData(const Hero& wearer) const;
};
using EquipPtr = std::shared_ptr<Equip>;

}  // namespace vt
