#pragma once
// The hero bag, the first view of the hero screen: a two-column scrolling grid of the owned heroes followed by
// the heroes the player collects fragments for, filtered by five type tabs (all, then types 0 to 3). The bag
// keeps the order of the lists it is given. A tap on an owned hero, or on a fragment hero short of fragments,
// goes to the row callback (the frame shows that hero); a tap on a fragment hero with enough fragments asks to
// summon it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class HeroContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UITabGroup;

// One row: an owned hero (quality-tinted backdrop, head, plate, experience bar, stars, fighting number, red
// dot) or a fragment hero (greyed head, name, fragment bar and count, a padlock or the ready glow).
class HeroBagItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 480, HEIGHT = 135;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    const HeroUiDataPtr& hero() const { return hero_; }
    bool dotShown() const { return dot_; }

private:
    HeroUiDataPtr hero_;
    std::shared_ptr<ShareSmallUICard> head_;
    bool dot_ = false;
};

class HeroBagContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TAB_ALL = -1;
    static std::shared_ptr<HeroBagContent> create(HeroContent* frame);
    explicit HeroBagContent(HeroContent* frame) : frame_(frame) {}
    ~HeroBagContent() override;

    void registerClickItemCallback(std::function<void(const HeroUiDataPtr&)> f) { clickItem_ = std::move(f); }
    // A full refill goes back to the "all" tab; a refresh keeps the tab.
    void initHeroListData(const std::vector<HeroUiDataPtr>& heroes, const std::vector<HeroUiDataPtr>& fragments,
                          bool isRefresh = false);
    void refreshHero(const HeroUiDataPtr& hero);
    void selectTab(int32_t type);
    void onTap(ListItem* row);
    void dispose() override;

    int32_t curTab() const { return curTab_; }
    // The entries the grid shows (the tab's list).
    const std::vector<HeroUiDataPtr>& shown() const;
    const std::shared_ptr<ListPanel>& list() const { return list_; }

private:
    void build();
    void showList();

    HeroContent* frame_;
    std::function<void(const HeroUiDataPtr&)> clickItem_;
    std::vector<HeroUiDataPtr> all_;
    std::array<std::vector<HeroUiDataPtr>, 4> byType_{};
    int32_t curTab_ = TAB_ALL;
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

}  // namespace vt
