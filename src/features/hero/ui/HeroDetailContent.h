#pragma once
// The detail sub-screen: the hero's description and a two-column sheet of its attributes above 0, in a fixed
// order, flat values cut to whole numbers and rates as percentages with at most one decimal. The sheet is the
// one row (HeroDetailInfo) of a list in a scroll view, so a long sheet scrolls; the row grows by 50 for every
// two cells past the eleventh.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class HeroContent;
class ListPanel;
class ScrollPanel;

struct HeroDetailCell {
    int32_t id = 0;
    std::string icon, name, value;
};

// The list row: the description (at most six lines) and the cells, 263 across and 47 down.
class HeroDetailInfo : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;
    const std::vector<HeroDetailCell>& cells() const { return cells_; }

private:
    std::vector<HeroDetailCell> cells_;
};

class HeroDetailContent : public GpuLayerDisplayBase {
public:
    using Cell = HeroDetailCell;
    static constexpr int32_t VIEW_W = 550, VIEW_H = 530;
    static std::shared_ptr<HeroDetailContent> create(HeroContent* frame);
    explicit HeroDetailContent(HeroContent* frame) : frame_(frame) {}
    ~HeroDetailContent() override;

    // A new list over the one record, in a new scroll view.
    void initData(const HeroUiDataPtr& hero);
    void dispose() override;
    // The sheet's cells of a record, in display order.
    static std::vector<Cell> cellsOf(const HeroUiData& hero);
    // The row's height: 530, and 50 more for every two of the description and the cells past twelve.
    static int32_t rowHeight(const HeroUiData& hero);
    // 0.1234 -> "12.3%", 0.3 -> "30%".
    static std::string percent(double v);
    // The cells the row shows (none before the list has built it).
    std::vector<Cell> cells() const;
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }

private:
    void build();

    HeroContent* frame_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

}  // namespace vt
