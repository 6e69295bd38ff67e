#pragma once
// A member's formation as the team-fight screen shows it: three frames left to right for the pet, the second
// hero and the first hero, each labelled; the hero cards fill the frames from the right in slot order, so the
// first hero lands in the first-hero frame, and the pet card goes into the pet frame.
#include <memory>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/teamfight/TeamFightUiData.h"

namespace vt {

class HeroSlotSmallItem;
class TacticalRoziviPetItem;

class TeamFightStrip : public GpuLayerDisplayBase {
public:
    static constexpr double FRAME_W = 150, FRAME_H = 172, GAP = 10;
    // The x of frame i (0 pet, 1 second hero, 2 first hero).
    static double frameX(int i) { return i * (FRAME_W + GAP); }

    static std::shared_ptr<TeamFightStrip> create(GpuContentDisplayBase* c);
    explicit TeamFightStrip(GpuContentDisplayBase* c) : c_(c) {}
    // Replaces the cards by those of the record (none: empty frames).
    void setTeam(const TeamFightUiDataPtr& team);
    void dispose() override;

    // --- state (tests): the hero shown in frame i (1 or 2), and whether a pet card shows
    std::shared_ptr<HeroUiData> heroIn(int frame) const;
    bool petShown() const { return static_cast<bool>(pet_); }

private:
    void build();
    void clearCards();

    GpuContentDisplayBase* c_;
    std::shared_ptr<GpuLayerDisplayBase> cards_;
    std::vector<std::pair<int, std::shared_ptr<HeroSlotSmallItem>>> heroes_;
    std::shared_ptr<TacticalRoziviPetItem> pet_;
};

}  // namespace vt
