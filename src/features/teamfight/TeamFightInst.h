#pragma once
// The stage list view of the team-fight screen: the player's team-fight formation with its fighting number and
// the formation button above a paged row of stage cards.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/teamfight/TeamFightUiData.h"

namespace vt {

class ListPanel;
class ScrollPanel;
class TeamFightInstItem;
class TeamFightStrip;
class UITextField;

class TeamFightInst : public GpuLayerDisplayBase {
public:
    static constexpr int32_t VIEW_W = 1000, VIEW_H = 300, COLUMNS = 5;
    static constexpr double LIST_Y = 270;
    // The view's own size, by which the content centres it: the strip and the box above the card row.
    static constexpr double WIDTH = VIEW_W, HEIGHT = LIST_Y + VIEW_H;

    static std::shared_ptr<TeamFightInst> create(GpuContentDisplayBase* c);
    explicit TeamFightInst(GpuContentDisplayBase* c) : c_(c) {}

    void fighting(int32_t n);
    void setHeroData(const TeamFightUiDataPtr& team);
    void setTeamFightInst(const std::vector<TeamFightInstUiDataPtr>& stages);
    void dispose() override;

    // --- state (tests)
    const std::shared_ptr<TeamFightStrip>& strip() const { return strip_; }
    const std::shared_ptr<UITextField>& fightingText() const { return fighting_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    TeamFightInstItem* card(size_t i) const;
    void clickFormation();

private:
    void build();
    void dropList();

    GpuContentDisplayBase* c_;
    std::shared_ptr<TeamFightStrip> strip_;
    gpu::ImagePtr fightingIcon_;
    std::shared_ptr<UITextField> fighting_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

}  // namespace vt
