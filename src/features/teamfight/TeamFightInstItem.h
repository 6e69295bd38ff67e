#pragma once
// One stage card of the team-fight screen: the open or locked frame, the stage picture from the battle-list
// folder (drawn once the folder is loaded, when the card still shows a record), the lock overlay with the
// opening level on a locked card, the level badge, and on an open card that may be clicked the touch area
// that raises the room event with the card's record.
#include <cstdint>
#include <memory>

#include "display/panel/GpuContentDisplayBase.h"
#include "features/teamfight/TeamFightUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class UIDummy;
class UITextField;

class TeamFightInstItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 300, HEIGHT = 340;
    static constexpr const char* PICTURES = "art_assets/battlelist";

    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    // Cleared and false on a card in the room view.
    bool isClick = true;

    // --- state (tests)
    const TeamFightInstUiDataPtr& inst() const { return inst_; }
    bool lockShown() const { return static_cast<bool>(lock_); }
    bool pictureShown() const { return static_cast<bool>(picture_); }
    bool clickable() const { return static_cast<bool>(touch_); }
    const std::shared_ptr<UITextField>& openLevelText() const { return openLevel_; }
    const std::shared_ptr<gpu::DisplayObject>& levelBadgeNumber() const { return badgeNumber_; }
    // Raises the room event as the touch area does.
    void click();

private:
    void drawPicture(const TextureMapPtr& map);

    TeamFightInstUiDataPtr inst_;
    gpu::ImagePtr lock_;
    gpu::DisplayObjectPtr picture_;
    std::shared_ptr<UIDummy> touch_;
    std::shared_ptr<UITextField> openLevel_;
    std::shared_ptr<gpu::DisplayObject> badgeNumber_;
};

}  // namespace vt
