#pragma once
// The left column of the trinket frame: the chosen hero's card and four slot tabs with red dots and, while a
// slot is not open yet, its opening level. Choosing another tab tells the host; the whole column can be locked
// while the polish screen covers the frame.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class ShareSmallUICard;
class UILeftTab;

namespace equipui {
class TabMarker;
}

class TrinketHeroInfoContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TAB_H = 109, TAB_DY = 106, TAB_W = 120;
    // Below the fourth tab; the card (121 x 144 with its plate) at the scale that ends it inside the column.
    static constexpr int32_t CARD_Y = 20 + 4 * TAB_DY + 6;
    static constexpr double CARD_W = 121, CARD_H = 144, CARD_SCALE = 0.85;
    static std::shared_ptr<TrinketHeroInfoContent> create(EquipContent* root);
    explicit TrinketHeroInfoContent(EquipContent* root);
    ~TrinketHeroInfoContent() override;

    void registerChangeTrinketCallback(std::function<void(int32_t)> f) { change_ = std::move(f); }
    // Without refresh the first tab becomes the selected one.
    void initData(const std::shared_ptr<HeroUiData>& hero, bool isRefresh = false);
    void refreshTrinketTips(int32_t type);
    void setTrinketLevelOpen(int32_t type, int32_t level, bool open);
    void setEnabled(bool on);
    void guideClickTab(int32_t index) { selectTab(index); }
    // Another open tab: the host is told at once; the marker slides to it and the tabs take their selected
    // look when it arrives.
    void selectTab(int32_t index);
    // Index 0 to 3 (others are ignored): the marker stands at that tab at once; the selection stays.
    void setEquipSelect(int32_t index);
    void dispose() override;

    int32_t selectIndex() const { return select_; }
    bool tabEnabled(int32_t i) const;
    bool tabDot(int32_t i) const { return dots_[size_t(i)]; }
    bool locked() const { return locked_; }
    const std::shared_ptr<UILeftTab>& marker() const;
    const std::shared_ptr<UILeftTab>& tab(int32_t index) const { return tabs_[size_t(index)]; }
    bool markerMoving() const;
    const std::shared_ptr<ShareSmallUICard>& heroCard() const { return card_; }

private:
    void build();
    void applyLooks();
    static double tabY(int32_t index);

    EquipContent* root_;
    std::function<void(int32_t)> change_;
    std::shared_ptr<HeroUiData> hero_;
    int32_t select_ = -1;
    bool locked_ = false;
    std::array<std::shared_ptr<UILeftTab>, 4> tabs_{};
    std::unique_ptr<equipui::TabMarker> marker_;
    std::array<bool, 4> dots_{};
    std::map<int32_t, bool> open_;
    std::shared_ptr<ShareSmallUICard> card_;
};

}  // namespace vt
