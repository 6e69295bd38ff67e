#pragma once
// One zone row of the zone selection screen (in the list and in the last-zone slots): the name in a framed
// cell, the new or recommended mark, and for a zone in maintenance the red band and its picture; such a row is
// disabled, so the list gives it no press.
#include <memory>

#include "features/login/server/ServerUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class UITextField;

class SelectServerItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 360, HEIGHT = 100;

    void initData(const ListItemDataPtr& data) override;

    const ServerUiDataPtr& record() const { return record_; }
    // What the row shows (for the screen's tests and the slots).
    bool showsMaintenance() const { return maintain_ != nullptr; }
    bool showsNewMark() const { return newMark_ != nullptr; }
    bool showsRecommendMark() const { return recommendMark_ != nullptr; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }

private:
    ServerUiDataPtr record_;
    std::shared_ptr<UITextField> name_;
    gpu::DisplayObjectPtr maintain_, newMark_, recommendMark_;
};

}  // namespace vt
