#pragma once
// The top bar's row of item counters: one counter per design id, built on first use and kept (and reused with
// its new amount) for the life of the bar. Each show empties the row and places the records of the list at
// 200 px a place; an entry that is no reward record leaves its place empty.
#include <map>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class UIPropNum;

class AutoTop : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PLACE = 200;

    static std::shared_ptr<AutoTop> create();

    void showList(const ListItemDataListPtr& list);
    // The counter of a design id, or null when none was built.
    std::shared_ptr<UIPropNum> counter(const std::string& rewardDataID) const;
    size_t builtCount() const { return counters_.size(); }

protected:
    AutoTop() = default;

private:
    std::map<std::string, std::shared_ptr<UIPropNum>> counters_;
};

}  // namespace vt
