#pragma once
// The patrol view's widgets. A patrol slot (slot 0 or 1) shows, by its state, the empty look (its task picture
// and the invitation to choose a hero), the chosen look (the hero's card, the task and hero names, the
// expected rewards, the duration and the dispatch button), the running look (the same with the time left and
// the quick-finish cash button with its cost) or the finished look (the rewards and the claim button). A hero
// row shows the hero's card, its special mark, and either the task with its description and duration or,
// once patrolled, the completed look; chosen, running and reward-waiting heroes carry the selection frame. The
// slot's and the row's record is the same entry, shared with the patrol view: a state written through one is
// seen by the other.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/guild/GuildViews.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class GuildContent;
class UISimpleButton;
class UITextField;

class GuildPatrolItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 560, HEIGHT = 250, REWARD_GAP = 110;
    static constexpr int32_t CARD_X = 20, CARD_Y = 50, REWARD_X = 150, REWARD_Y = 110, BUTTON_X = 360, BUTTON_Y = 180;

    GuildPatrolItem(GuildContent* content, int32_t index);
    // The slot's entry (none: an empty slot), drawn in its state.
    void setTaskHeroData(const GuildTaskHeroUiDataPtr& entry);
    // The entry's state (when there is one) and the slot's looks.
    void taskState(int32_t state);
    // Once a second: the time left of a running patrol; at its end the slot waits for its reward.
    void tick(double nowMs);
    // The whole-minute end of the patrol.
    static double endOf(const GuildTaskHeroUiData& e) { return e.patrolTime * 60'000.0 + e.starTime; }

    int32_t index() const { return index_; }
    int32_t state() const { return state_; }
    const GuildTaskHeroUiDataPtr& entry() const { return entry_; }
    const std::shared_ptr<UITextField>& timeText() const { return time_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }

private:
    void draw();

    GuildContent* content_;
    int32_t index_;
    int32_t state_ = GuildTaskHeroUiData::GUILD_PANEL_PATROL_EMPTY;
    GuildTaskHeroUiDataPtr entry_;
    std::shared_ptr<UITextField> time_;
    std::shared_ptr<UISimpleButton> button_;
};

class GuildTaskHeroItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 430, HEIGHT = 165;
    void initData(const ListItemDataPtr& data) override;
    const GuildTaskHeroUiDataPtr& entry() const { return entry_; }
    bool selectionShown() const;
    void dispose() override;

private:
    GuildTaskHeroUiDataPtr entry_;
    std::shared_ptr<GpuLayerDisplayBase> card_;
    gpu::DisplayObjectPtr frame_, mark_;
};

// The duration of whole minutes as hours ":" minutes, each of two digits at least.
std::string patrolDuration(int32_t minutes);
// The time left to a patrol's end as hours ":" minutes ":" seconds, each of two digits at least.
std::string patrolTimeLeft(double endMs, double nowMs);

}  // namespace vt
