#pragma once
// The favour screen's detail of one hero: the portrait, the favour text, level and points with their bar, up
// to six attribute tiles, and the gift grid, eight gifts a page, whose cells give a gift for as long as they are
// held. It raises the gift press and release through its content's panel; the favour module answers them.
// Every drawing of a hero empties the dynamic layer first, so nothing of the hero drawn before stays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/HeroFavourUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class RewardCurItem;
class ShareLargeUICard;
class UIDummy;

class HeroFavourInfo : public GpuLayerDisplayBase {
public:
    static constexpr int32_t GIFTS_PER_PAGE = 8, GIFT_COLUMNS = 4;
    static constexpr int32_t GIFT_STEP_X = 98, GIFT_STEP_Y = 100;
    static constexpr int32_t BAR_W = 402;
    static constexpr size_t MAX_TILES = 6;

    static std::shared_ptr<HeroFavourInfo> create(GpuContentDisplayBase* host);
    explicit HeroFavourInfo(GpuContentDisplayBase* host) : host_(host) {}
    ~HeroFavourInfo() override;

    void initFavourInfo(const std::shared_ptr<HeroFavourUiData>& view, bool isRefresh = true);
    void refreshFavourData(const std::shared_ptr<HeroFavourUiData>& view) { initFavourInfo(view, false); }
    void initGiftList(const std::vector<RewardUiDataPtr>& list);
    void refreshGiftData(const RewardUiDataPtr& record);
    void removeGiftItem(const RewardUiDataPtr&) {}
    void sendFavourGift(const RewardUiDataPtr& record, bool isUp = false);
    void showPage(int32_t page);
    void dispose() override;

    // The bar's shown width for the points: full at or past the level's need, and full when the level needs
    // none (its top, or no entry for it).
    static double barWidth(int32_t cur, int32_t max);

    // --- state (tests)
    const std::shared_ptr<HeroFavourUiData>& shownFavour() const { return view_; }
    int32_t page() const { return page_; }
    const std::vector<std::shared_ptr<RewardCurItem>>& cells() const { return cells_; }
    bool leftArrowShown() const;
    bool rightArrowShown() const;
    // The attribute numbers of the tiles shown, in their order.
    const std::vector<int32_t>& tiles() const { return tiles_; }
    double barShownWidth() const;
    const std::shared_ptr<ShareLargeUICard>& portraitCard() const { return card_; }
    const std::shared_ptr<GpuLayerDisplayBase>& dynamicLayer() const { return dyn_; }

private:
    void build();

    GpuContentDisplayBase* host_;
    std::shared_ptr<HeroFavourUiData> view_;
    std::vector<RewardUiDataPtr> gifts_;
    int32_t page_ = 0;
    std::vector<std::shared_ptr<RewardCurItem>> cells_;
    std::shared_ptr<GpuLayerDisplayBase> dyn_;
    // Layered, so that the cells' layers (icon, cover, counts) are drawn with the detail's: under a plain
    // sprite only their plain children showed, the empty frames.
    std::shared_ptr<GpuLayerDisplayBase> giftHolder_ = std::make_shared<GpuLayerDisplayBase>();
    gpu::ImagePtr bar_, leftArrow_, rightArrow_;
    std::shared_ptr<UIDummy> leftArea_, rightArea_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::vector<int32_t> tiles_;
};

}  // namespace vt
