/*
 * Finds item design records by type and id: type 601 goes to the inherited design map, the others
 * to their own tables through one shared lookup.
 */
#include "model/ItemContainer.h"

#include "core/Utility.h"

namespace vt {

namespace {
template <class M>
auto find(const M& m, const std::string& id) -> typename M::mapped_type {
    // The id is trimmed first, so " 12 " finds the record keyed "12"; a miss gives null.
    auto it = m.find(Utility::trim(id));
    return it == m.end() ? nullptr : it->second;
}
}  // namespace

std::shared_ptr<ItemBasicData> ItemContainer::readItem(int32_t type, const std::string& id) const {
    switch (type) {
        case 601: return readDesignDataAs<ItemBasicData>(id);
        case 602: return find(petGems, id);
        case 603: return find(heroExps, id);
        case 604: return find(runes, id);
        case 605: return find(mapTreasureBox, id);
        case 606: return find(elements, id);
        case 608: return find(favours, id);
        // 607 and other unlisted types end here.
        default: return nullptr;
    }
}

std::shared_ptr<ItemRuneData> ItemContainer::readItemRuneData(const std::string& id) const { return find(runes, id); }

}  // namespace vt
