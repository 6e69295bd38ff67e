#pragma once
// A list entry. Every entry type derives from it; one that names a row class (strClass) is built with that
// class instead of the list's own row class.
#include <memory>
#include <string>
#include <vector>

namespace vt {

class ListItemData {
public:
    virtual ~ListItemData() = default;
    std::string strClass;  // empty: the list's row class
};

using ListItemDataPtr = std::shared_ptr<ListItemData>;
using ListItemDataList = std::vector<ListItemDataPtr>;
// The caller's own entry list, which the list shares (its removals shorten it).
using ListItemDataListPtr = std::shared_ptr<ListItemDataList>;

}  // namespace vt
