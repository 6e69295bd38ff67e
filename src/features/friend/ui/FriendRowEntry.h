#pragma once
// The list entries of the friends screens: each holds the view record the module passed, which the row shows
// and raises back with its events.
#include "model/view/FriendUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

template <class Record>
struct RowEntry : ListItemData {
    explicit RowEntry(std::shared_ptr<Record> r) : record(std::move(r)) {}
    std::shared_ptr<Record> record;

    static std::shared_ptr<ListItemDataList> listOf(const std::vector<std::shared_ptr<Record>>& records) {
        auto out = std::make_shared<ListItemDataList>();
        for (const auto& r : records) out->push_back(std::make_shared<RowEntry>(r));
        return out;
    }
    static std::shared_ptr<Record> recordOf(const ListItemDataPtr& d) {
        auto e = std::dynamic_pointer_cast<RowEntry>(d);
        return e ? e->record : nullptr;
    }
};
using FriendRowEntry = RowEntry<FriendUiData>;
using AddFriendRowEntry = RowEntry<AddFriendUiData>;

}  // namespace vt
