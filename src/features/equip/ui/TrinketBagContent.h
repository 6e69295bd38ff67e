#pragma once
// The trinket bag of one slot type: its trinkets as a paged grid of 16 cells, the slot name, the count against
// the bag limit and the auto-sell button. A tap on a filled cell goes to the host with the trinket and its
// position; the bag trinket detail (TrinketBagDetailContent) then shows the bag one trinket a page.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class EquipContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class TrinketItem : public ListItem {
public:
    // The empty cell's frame, and the square of a cell that takes its touch.
    static constexpr int32_t CELL_FRAME = 98;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    const TrinketUiDataPtr& trinket() const { return trinket_; }

private:
    TrinketUiDataPtr trinket_;
    std::shared_ptr<ShareSmallUICard> card_;
};

class TrinketBagContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t CELL_W = 102, CELL_H = 100, COLUMNS = 4, PAGE = 16, VIEW_W = 410, VIEW_H = 400;
    static std::shared_ptr<TrinketBagContent> create(EquipContent* root);
    explicit TrinketBagContent(EquipContent* root) : root_(root) {}

    void initTrinketsListData(const std::vector<TrinketUiDataPtr>& list, int32_t type, int32_t limit);
    void registerClickItemCallback(std::function<void(const TrinketUiDataPtr&, int32_t)> f) { click_ = std::move(f); }
    void guideClickTrinketItem(int32_t index);
    void onTap(ListItem* row);
    void onAutoSell();
    void dispose() override;

    int32_t type() const { return type_; }
    size_t cellCount() const { return cells_; }
    std::string countText() const;
    bool sellEnabled() const;
    const std::shared_ptr<ListPanel>& list() const { return list_; }

private:
    void build();

    EquipContent* root_;
    std::function<void(const TrinketUiDataPtr&, int32_t)> click_;
    std::vector<TrinketUiDataPtr> trinkets_;
    int32_t type_ = 0;
    size_t cells_ = 0;
    std::shared_ptr<UITextField> name_, count_;
    std::shared_ptr<UISimpleButton> sell_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

// One page of the bag trinket detail: the card of a bag trinket, marked as not worn. A pooled page keeps its
// card layer and redraws it for the next trinket.
class TrinketDetailItem : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    const TrinketUiDataPtr& trinket() const { return trinket_; }

private:
    TrinketUiDataPtr trinket_;
    std::shared_ptr<GpuLayerDisplayBase> card_;
};

// The bag of the chosen slot type, one trinket card a page from the tapped one, in a looping page list that the
// player swipes (page dots, number and arrows below), with the wear button (enabled while the hero's level
// reaches the shown trinket's wear level, else a warning) and the dismantle button.
class TrinketBagDetailContent : public GpuLayerDisplayBase {
public:
    const std::shared_ptr<UISimpleButton>& wearButton() const { return wear_; }
    const std::shared_ptr<UISimpleButton>& sellButton() const { return sell_; }
    static constexpr int32_t PAGE_W = 520, PAGE_H = 580;
    static std::shared_ptr<TrinketBagDetailContent> create(EquipContent* root);
    explicit TrinketBagDetailContent(EquipContent* root) : root_(root) {}

    void initData(const std::vector<TrinketUiDataPtr>& list, const std::shared_ptr<HeroUiData>& hero, int32_t index);
    const TrinketUiDataPtr& getUiData() const { return shown_; }
    void guideClickEquipTrinket();
    void onWear();
    void onSell();
    void dispose() override;

    int32_t page() const;
    bool wearEnabled() const;
    bool warningShown() const { return warning_; }
    const std::shared_ptr<ListPanel>& pages() const { return pages_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }

private:
    void build();
    void onPageChange(gpu::Event& e);
    void showWearState();

    EquipContent* root_;
    std::vector<TrinketUiDataPtr> list_;
    std::shared_ptr<HeroUiData> hero_;
    TrinketUiDataPtr shown_;
    bool warning_ = false;
    std::shared_ptr<GpuLayerDisplayBase> warn_;
    std::shared_ptr<UISimpleButton> wear_, sell_;
    std::shared_ptr<ListPanel> pages_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

}  // namespace vt
