#pragma once
// The player card over the whole arena screen: the place, head, name, guild, level and fighting number of a
// rival or a report's opponent, and the grid of that player's line-up. A tap anywhere closes it.
#include <cstdint>
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/arena/IPanelArena.h"

namespace vt {

class ArenaContent;
class UITextField;

class ArenaUserDetail : public GpuLayerDisplayBase {
public:
    static constexpr double CARD_W = 480, CARD_H = 600;
    explicit ArenaUserDetail(ArenaContent* c);
    // The backdrop and the frame; once, right after construction.
    void build();
    void setSize(double w, double h);
    void showUserDetail(const ArenaUserUiDataPtr& user);

    // --- state (tests)
    size_t slotBoxes() const { return boxes_; }
    size_t heroCards() const { return heroes_; }
    const std::shared_ptr<UITextField>& guildText() const { return guild_; }
    int32_t touchAreas() const { return touchAreas_; }

private:
    ArenaContent* content_;
    std::shared_ptr<GpuLayerDisplayBase> backdrop_, card_, part_;
    std::shared_ptr<UITextField> guild_;
    size_t boxes_ = 0, heroes_ = 0;
    int32_t touchAreas_ = 0;
};

}  // namespace vt
