#pragma once
// One stage row of the quick-battle block (510 x 128): status, elite tries, stars, the stage name and picture.
// A closed stage's row is disabled; an open elite stage is closed while the tutorial keeps the elite tab shut.
#include <functional>
#include <memory>

#include "screens/quickbattle/QuickBattleUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ShareSmallUICard;

class CommonQuickBattleItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 510, HEIGHT = 128;

    void initData(const ListItemDataPtr& data) override;
    void setSelected(bool v);
    bool selected() const { return selected_; }
    const QuickBattleUiDataPtr& record() const { return record_; }
    const gpu::DisplayObjectPtr& background() const { return bg_; }
    const gpu::DisplayObjectPtr& frame() const { return frame_; }
    const std::shared_ptr<UITextField>& status() const { return status_; }
    const std::shared_ptr<ShareSmallUICard>& picture() const { return picture_; }

private:
    QuickBattleUiDataPtr record_;
    gpu::DisplayObjectPtr bg_, frame_;
    std::shared_ptr<UITextField> status_;
    std::shared_ptr<ShareSmallUICard> picture_;
    bool selected_ = false;
};

}  // namespace vt
