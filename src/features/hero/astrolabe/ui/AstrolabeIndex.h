#pragma once
// The astrolabe's first page: every chart as a card in a paged list (four a page), the screen total as a bar of
// attribute cells, its fighting value, and the two-tab strip whose hero tab leads to the favour screen. A card
// tap raises the chart event; the module answers by opening the chart's detail. Cards hold the very chart
// views the detail pages hold, so a point replaced by one screen shows on the other.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/astrolabe/AstrolabeViews.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class AstrolabeAddAttribute;
class ImageWrapper;
class ListPanel;
class ScrollPanel;
class UIAutoNumber;
class UITabGroup;

// Loads a hero's bust from "art_assets/bust/" (the default bust when missing) into a holder: the picture's
// middle band of `band` px, standing on `bottom`, at the given alpha. A later load drops an earlier answer.
class BustLoader {
public:
    static std::string pathOf(const std::string& commonResID);
    void load(const gpu::SpritePtr& holder, const std::string& commonResID, double band, double bottom, double alpha);
    void release();
    bool shown() const { return picture_ != nullptr; }
    const std::string& path() const { return path_; }
    ~BustLoader() { release(); }

private:
    std::shared_ptr<ImageWrapper> picture_;
    std::shared_ptr<uint64_t> generation_ = std::make_shared<uint64_t>(0);
    std::string path_;
};

// One chart card, 280 by 550.
class AstrolabeItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 280, HEIGHT = 550;
    void initData(const ListItemDataPtr& data) override;
    void refreshTips(bool isTips);
    void dispose() override;

    const AstrolabeUiDataPtr& chart() const { return chart_; }
    bool locked() const { return locked_; }
    bool badgeShown() const { return badge_ && badge_->visible(); }
    // The place of the further point at position i (from 1), in the card.
    static std::pair<double, double> pointCell(size_t i, size_t count);
    const BustLoader& bust() const { return bust_; }
    // The card's tap: raises the chart event through the panel.
    void raiseTap();

private:
    void showBadge(bool on);
    AstrolabeUiDataPtr chart_;
    gpu::ImagePtr badge_;
    gpu::SpritePtr bustHolder_;
    BustLoader bust_;
    bool locked_ = false;
};

class AstrolabeIndex : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TAB_HERO_FAVOUR = 0, TAB_ASTROLABE = 1;
    static constexpr int32_t PER_PAGE = 4;
    static constexpr double LIST_Y = 100;

    static std::shared_ptr<AstrolabeIndex> create(GpuContentDisplayBase* content);
    explicit AstrolabeIndex(GpuContentDisplayBase* content) : c_(content) {}
    ~AstrolabeIndex() override;

    void setSize(double w, double h);
    void showAstrolabeInfo(const std::vector<AstrolabeUiDataPtr>& ary, const AstrolabeAttributes& total);
    void setAddFighting(int32_t fighting);
    void refreshAttribute(const AstrolabeAttributes& total);
    void refreshHeroData(const std::string& id, const AstrolabePointUiDataPtr& point);
    void refreshHeroTips(const std::string& id, bool isTips);
    void refreshScrollPanel();
    void guideClickItem(int32_t index);
    void guideHeroFavourTabClick();
    void dispose() override;

    // --- state (tests)
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    const std::shared_ptr<AstrolabeAddAttribute>& bar() const { return bar_; }
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    const std::string& fightingText() const { return fightingText_; }
    const std::shared_ptr<UIAutoNumber>& fightingNumber() const { return fighting_; }
    const std::shared_ptr<GpuLayerDisplayBase>& totalStrip() const { return strip_; }
    const std::vector<AstrolabeUiDataPtr>& charts() const { return charts_; }

private:
    void init();
    void onClickTab(int32_t tab);
    void dropList();

    GpuContentDisplayBase* c_;
    double w_ = 1280, h_ = 720;
    std::vector<AstrolabeUiDataPtr> charts_;
    std::shared_ptr<UITabGroup> tabs_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<GpuLayerDisplayBase> strip_;
    std::shared_ptr<AstrolabeAddAttribute> bar_;
    std::shared_ptr<UIAutoNumber> fighting_;
    std::string fightingText_;
};

}  // namespace vt
