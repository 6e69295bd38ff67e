#pragma once
// The item design table: one table of records per item type, each keyed by design id.
#include <map>
#include <memory>
#include <string>

#include "core/DesignDataContainer.h"
#include "core/DesignInstance.h"
#include "core/ISingletonManager.h"
#include "model/ItemBasicData.h"

namespace vt {

class ItemContainer : public DesignDataContainer, public ISingletonManager {
public:
    using Table = std::map<std::string, std::shared_ptr<ItemBasicData>>;
    Table petGems, heroExps, mapTreasureBox, elements, favours;
    std::map<std::string, std::shared_ptr<ItemRuneData>> runes;

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("petGems", petGems);
        f("heroExps", heroExps);
        f("runes", runes);
        f("mapTreasureBox", mapTreasureBox);
        f("elements", elements);
        f("favours", favours);
    }
    bool amfDynamic() const override { return true; }

    static std::shared_ptr<ItemContainer> instance() { return DesignInstance<ItemContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<ItemContainer>::take(inst); }

    // The record of an item type (601 to 606, 608) and design id; null when missing.
    std::shared_ptr<ItemBasicData> readItem(int32_t type, const std::string& id) const;
    std::shared_ptr<ItemRuneData> readItemRuneData(const std::string& id) const;
};

}  // namespace vt
