/*
 * Finds item design records by type and id. The type number selects a typed lookup, which searches
 * one table and returns a pointer shared with that table. Normal items take a separate path
 * because they lie in the inherited map under a base type.
 */
#include "model/tables/ItemContainer.h"

#include "core/base/Utility.h"

namespace vt {

namespace {
// Uses find on the const table, so a lookup for an unknown id adds no empty entry.
template <class T>
std::shared_ptr<T> find(const ItemContainer::Table<T>& table, const std::string& id) {
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
}
}  // namespace

// ItemSource has no table here, but normal items hold a list of them, so it is registered along
// with the record classes.
void ItemContainer::registerClassAliases() {
    Utility::registerClassAlias<ItemContainer>("vt.item.ItemContainer");
    Utility::registerClassAlias<ItemHeroExpData>("vt.item.ItemHeroExpData");
    Utility::registerClassAlias<ItemNormalData>("vt.item.ItemNormalData");
    Utility::registerClassAlias<ItemPetGemData>("vt.item.ItemPetGemData");
    Utility::registerClassAlias<ItemSource>("vt.item.ItemSource");
    Utility::registerClassAlias<ItemTreasureBoxData>("vt.item.ItemTreasureBoxData");
    Utility::registerClassAlias<ItemRuneData>("vt.item.ItemRuneData");
    Utility::registerClassAlias<ItemHeroFavourData>("vt.item.ItemHeroFavourData");
    Utility::registerClassAlias<ItemElementData>("vt.item.ItemElementData");
}

// Null has two causes: a listed type whose table lacks the id, which stays quiet, and an unlisted
// type, which is logged. For example, 603 with an unknown id searches heroExps and returns null
// silently, while 607 reaches the default branch and writes the error.
std::shared_ptr<ItemBasicData> ItemContainer::readItem(int32_t type, const std::string& dataId) const {
    switch (type) {
        case 601: return readItemNormalData(dataId);
        case 602: return readItemPetGemData(dataId);
        case 603: return readItemHeroExpData(dataId);
        case 604: return readItemRuneData(dataId);
        case 605: return readTreBox(dataId);
        case 606: return readElement(dataId);
        case 608: return readFavourPointData(dataId);
        default:
            Utility::error(this, "item not found! type:" + std::to_string(type) + " dataId:" + dataId);
            return nullptr;
    }
}

std::shared_ptr<ItemNormalData> ItemContainer::readItemNormalData(const std::string& dataId) const {
    // The inherited map may be absent, unlike the other tables, so it is tested before the search.
    if (!mapDesignData) return nullptr;
    auto it = mapDesignData->find(dataId);
    // The cast gives null when the record under this id is not an ItemNormalData, so callers see
    // it as missing.
    return it == mapDesignData->end() ? nullptr : std::dynamic_pointer_cast<ItemNormalData>(it->second);
}
std::shared_ptr<ItemPetGemData> ItemContainer::readItemPetGemData(const std::string& dataId) const { return find(petGems, dataId); }
std::shared_ptr<ItemHeroExpData> ItemContainer::readItemHeroExpData(const std::string& dataId) const { return find(heroExps, dataId); }
std::shared_ptr<ItemRuneData> ItemContainer::readItemRuneData(const std::string& dataId) const { return find(runes, dataId); }
std::shared_ptr<ItemTreasureBoxData> ItemContainer::readTreBox(const std::string& dataId) const { return find(mapTreasureBox, dataId); }
std::shared_ptr<ItemElementData> ItemContainer::readElement(const std::string& dataId) const { return find(elements, dataId); }
std::shared_ptr<ItemHeroFavourData> ItemContainer::readFavourPointData(const std::string& dataId) const { return find(favours, dataId); }

}  // namespace vt
