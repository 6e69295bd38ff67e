#pragma once
// The hero list of the equipment screen: every owned hero as a row, two to a line, in one vertically scrolled
// page. Armor rows (EquipHeroItem) show the three pieces in slot order 2, 0, 1; trinket rows (TrinketHeroItem)
// the four slot types. A row carries a red dot when one of its pieces or slots can be improved now. A tap raises
// the hero-select event with the list's panel type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class EquipContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;

class EquipHeroItem : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    const std::shared_ptr<HeroUiData>& hero() const { return _heroData; }
    bool dotShown() const { return dot_; }
    const std::vector<std::shared_ptr<ShareSmallUICard>>& cards() const { return cards_; }  // head first
    // The armor cards' scale: their frame drawn one cell wide.
    static double armorCellScale();

protected:
    // The summary every row shows; the cells follow at x 130 + 55 i, y 70.
    void drawSummary();
    // The armor cells; true when one of them deserves the red dot.
    virtual bool drawCells();
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::shared_ptr<HeroUiData> _heroData;
    bool dot_ = false;
};

class TrinketHeroItem : public EquipHeroItem {
protected:
    bool drawCells() override;
};

class EquipHeroSelect : public GpuLayerDisplayBase {
public:
    static constexpr int32_t CELL_W = 500, CELL_H = 140, LIST_W = 995, LIST_H = 470;
    static std::shared_ptr<EquipHeroSelect> create(EquipContent* root);
    explicit EquipHeroSelect(EquipContent* root) : root_(root) {}

    void showHeroSelectList(const std::vector<std::shared_ptr<HeroUiData>>& heroes, int32_t type);
    void onTap(ListItem* row);
    void guideClickHeroItem(const std::string& dataId);
    void guideClickHeroIndexItem(int32_t index);
    int32_t guideHeroIndex(const std::string& dataId) const;
    int32_t heroLen() const { return int32_t(heroes_.size()); }
    void clearPanel();
    void dispose() override;

    int32_t type() const { return type_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }

private:
    void build();
    void dropList();

    EquipContent* root_;
    int32_t type_ = 0;
    std::vector<std::shared_ptr<HeroUiData>> heroes_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

}  // namespace vt
