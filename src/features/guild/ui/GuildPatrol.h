#pragma once
// The patrol sub-screen (key 4): the VIP plate, the hero list on the left and the two slots on the right, slot
// 0 above slot 1. The slots' countdowns tick once a second for the sub-screen's life, also while another
// sub-screen shows.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "features/guild/IPanelGuild.h"
#include "features/guild/ui/GuildListView.h"
#include "features/guild/ui/GuildSubScreen.h"

namespace vt {

class GuildPatrolItem;
class ListItem;

class GuildPatrol : public GuildSubScreen, public IGuildPatrol {
public:
    static constexpr int32_t PATROL_LIST_X = 140, PATROL_LIST_Y = 130, PATROL_VIEW_H = 485;
    static constexpr int32_t PATROL_SLOT_X = 610, PATROL_SLOT_Y = 162, PATROL_SLOT_STEP = 270;
    static constexpr int32_t LIST_BOARD_W = 470, LIST_BOARD_H = 540, SLOT_BOARD_W = 600, SLOT_BOARD_H = 574, SLOT_BOARD_Y = 114;
    static constexpr int32_t VIP_PLATE_W = 330, VIP_PLATE_H = 36, VIP_Y = 120;
    static constexpr double VIP_PLATE_SKEW = 0.35;

    explicit GuildPatrol(GuildContent* content);
    ~GuildPatrol() override;
    void setVipLevel(int32_t level, double reduce) override;
    void showHeroList(const std::vector<GuildTaskHeroUiDataPtr>& heroes,
                      const std::map<int32_t, GuildTaskHeroUiDataPtr>& slots) override;
    void starTask(double beginTime, int32_t slot, int32_t cost) override;
    void endTask(int32_t slot) override;
    void dispose() override;

    // A tapped hero of the list: a free one goes into the lowest free slot (else the lowest whose hero is only
    // chosen, which turns free), a chosen one leaves its slot, the others stay as they are.
    void choosePatrolHero(const GuildTaskHeroUiDataPtr& hero);
    // The patrol time the VIP level saves, as "-", the whole percent and "%".
    static std::string patrolSavedText(double fraction);

    const std::map<int32_t, GuildTaskHeroUiDataPtr>& patrolSlots() const { return slots_; }
    GuildPatrolItem& patrolSlotItem(int32_t slot) { return *slotItems_[size_t(slot & 1)]; }
    GuildListView& patrolView() { return view_; }

private:
    void draw(GpuLayerDisplayBase& v) override;
    void clear() override;
    void tick(const amf::Value&);
    GuildTaskHeroUiDataPtr slotEntry(int32_t slot) const;
    // Draws the row of that entry again, when it is built.
    void redrawRow(const GuildTaskHeroUiDataPtr& entry);
    void onRowClick(ListItem* row);

    std::vector<GuildTaskHeroUiDataPtr> heroes_;
    std::map<int32_t, GuildTaskHeroUiDataPtr> slots_;
    int32_t vipLevel_ = 0;
    double reduce_ = 0;
    GuildListView view_;
    std::array<std::shared_ptr<GuildPatrolItem>, 2> slotItems_;
    TimerHandle tick_;
};

}  // namespace vt
