#pragma once
// The item design table: one table of records per item type, each keyed by design id. Read once from its
// file at start-up and never changed; lookups only read (an id missing from its table answers null, quietly;
// a type without a table is an error line), so nothing here creates a record. Before the file is read the
// shared instance is an empty table.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/ItemData.h"

namespace vt {

class ItemContainer : public DesignDataContainer, public ISingletonManager {
public:
    template <class T>
    using Table = std::map<std::string, std::shared_ptr<T>>;

    // mapDesignData (inherited) holds the normal items (601).
    Table<ItemPetGemData> petGems;          // 602
    Table<ItemHeroExpData> heroExps;        // 603
    Table<ItemRuneData> runes;              // 604
    Table<ItemTreasureBoxData> mapTreasureBox;  // 605
    Table<ItemElementData> elements;        // 606
    Table<ItemHeroFavourData> favours;      // 608

    size_t amfSameFields() const override { return sizeof(*this); }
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

    // Makes the table and every item record class readable ("vt.item." and the class name); the item module
    // calls it before design data is read.
    static void registerClassAliases();

    static std::shared_ptr<ItemContainer> instance() { return DesignInstance<ItemContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<ItemContainer>::take(inst); }

    // The record of an item type (601 to 606, 608) and design id; null when missing. Any other type (607, a
    // plain amount, included) writes the error "item not found! type:...".
    std::shared_ptr<ItemBasicData> readItem(int32_t type, const std::string& dataId) const;
    // The typed lookups: the design id is used as given (no trimming).
    std::shared_ptr<ItemNormalData> readItemNormalData(const std::string& dataId) const;
    std::shared_ptr<ItemPetGemData> readItemPetGemData(const std::string& dataId) const;
    std::shared_ptr<ItemHeroExpData> readItemHeroExpData(const std::string& dataId) const;
    std::shared_ptr<ItemRuneData> readItemRuneData(const std::string& dataId) const;
    std::shared_ptr<ItemTreasureBoxData> readTreBox(const std::string& dataId) const;
    std::shared_ptr<ItemElementData> readElement(const std::string& dataId) const;
    std::shared_ptr<ItemHeroFavourData> readFavourPointData(const std::string& dataId) const;
};

}  // namespace vt
