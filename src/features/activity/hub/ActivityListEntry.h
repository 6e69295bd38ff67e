#pragma once
// A list entry holding the view record its row draws and raises back with its events; a refresh replaces the
// record in the entry, so a row built later draws the new one.
#include <memory>
#include <vector>

#include "widgets/scroll/ListItemData.h"

namespace vt {

template <class Record>
struct ActivityListEntry : ListItemData {
    explicit ActivityListEntry(std::shared_ptr<Record> r) : record(std::move(r)) {}
    std::shared_ptr<Record> record;

    static std::shared_ptr<ListItemDataList> listOf(const std::vector<std::shared_ptr<Record>>& records) {
        auto out = std::make_shared<ListItemDataList>();
        for (const auto& r : records) out->push_back(std::make_shared<ActivityListEntry>(r));
        return out;
    }
    static std::shared_ptr<Record> recordOf(const ListItemDataPtr& d) {
        auto e = std::dynamic_pointer_cast<ActivityListEntry>(d);
        return e ? e->record : nullptr;
    }
};

}  // namespace vt
