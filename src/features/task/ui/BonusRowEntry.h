#pragma once
// The list entries of the task screen: each holds the view record the controller passed, which the card shows
// and raises back with its claim event.
#include <memory>
#include <vector>

#include "model/view/BonusUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

template <class Record>
struct BonusEntry : ListItemData {
    explicit BonusEntry(std::shared_ptr<Record> r) : record(std::move(r)) {}
    std::shared_ptr<Record> record;

    static std::shared_ptr<ListItemDataList> listOf(const std::vector<std::shared_ptr<Record>>& records) {
        auto out = std::make_shared<ListItemDataList>();
        for (const auto& r : records) out->push_back(std::make_shared<BonusEntry>(r));
        return out;
    }
    static std::shared_ptr<Record> recordOf(const ListItemDataPtr& d) {
        auto e = std::dynamic_pointer_cast<BonusEntry>(d);
        return e ? e->record : nullptr;
    }
};
using BonusRowEntry = BonusEntry<BonusUiData>;
using BonusFriendRowEntry = BonusEntry<BonusFriendUiData>;

}  // namespace vt
