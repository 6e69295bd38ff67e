#pragma once
// The window of one player's line-up, over a whole screen: the place in yellow digits, the head, name, guild,
// level and fighting number, and a grid of three line-up slots a row. The arena's rival detail and the
// rankings' player detail are this window filled from their own records; a tap anywhere closes it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class UITextField;

class PlayerDetailCard : public GpuLayerDisplayBase {
public:
    // What the window shows of a player.
    struct Player {
        int32_t rank = 0;
        std::string userName;
        ColorSet nameColor = ColorUtil::yellow();
        std::string societyName;  // none: the "no guild" text
        int32_t userLevel = 0;
        int32_t fighting = 0;
        std::string smallResID;  // none: the default head
        const std::vector<std::shared_ptr<HeroUiData>>* heroSlots = nullptr;  // null entries: empty slots
    };
    // The card stands centred as if it were place w x place h; the place number stands at rankY on it, and the
    // line-up grid is centred in gridW.
    struct Layout {
        double placeW, placeH, rankY, gridW;
    };

    PlayerDetailCard(GpuContentDisplayBase* c, Layout layout) : content_(c), layout_(layout) {}
    // The backdrop and the frame; once, right after construction.
    void build();
    void setSize(double w, double h);

    // --- state (tests)
    size_t slotBoxes() const { return boxes_; }
    size_t heroCards() const { return heroes_; }
    size_t gridRows() const { return rows_; }
    const std::shared_ptr<UITextField>& guildText() const { return guild_; }
    int32_t touchAreas() const { return touchAreas_; }

protected:
    // Redraws the player's part; null leaves it empty.
    void showPlayer(const Player* p);
    // The screen's answer to a tap anywhere.
    virtual void close() = 0;

private:
    GpuContentDisplayBase* content_;
    Layout layout_;
    std::shared_ptr<GpuLayerDisplayBase> backdrop_, card_, part_;
    std::shared_ptr<UITextField> guild_;
    size_t boxes_ = 0, heroes_ = 0, rows_ = 0;
    int32_t touchAreas_ = 0;
};

}  // namespace vt
