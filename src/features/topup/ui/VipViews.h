#pragma once
// The two views the top-up screen shows in the place of its product list: the VIP privilege pages (one page a
// level, paged by the edge strips, with the level's privileges and its gift bag for sale) and the level-up view
// after a top-up raised the VIP level (the new level beside the next, or alone and centred at the top).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "display/text/ColorUtil.h"
#include "features/topup/TopUpUiData.h"

namespace vt {

class GpuContentDisplayBase;
class ScrollPanel;
class UISimpleButton;

// A level's privileges in their own vertical scroll view, so a long text stays whole inside its half.
class VipIntros {
public:
    void add(GpuLayerDisplayBase& layer, GpuContentDisplayBase* c, const std::string& intro, const ColorSet& color,
             double x, double y, int32_t wrap, int32_t width, int32_t height);
    void clear();
    const std::vector<std::shared_ptr<ScrollPanel>>& views() const { return views_; }

private:
    std::vector<std::shared_ptr<ScrollPanel>> views_;
};

class VipItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t SLOTS = 6;
    void initData(GpuContentDisplayBase* c, const VipRightUiDataPtr& record);
    // Takes over the record's gift state and redraws the state area.
    void refreshVipRightData(const VipRightUiDataPtr& record);

    // --- state (tests)
    const VipRightUiDataPtr& record() const { return record_; }
    const std::shared_ptr<UISimpleButton>& buyButton() const { return buy_; }
    bool boughtShown() const { return bought_; }
    int32_t cardCount() const { return cards_; }
    const std::vector<std::shared_ptr<ScrollPanel>>& introViews() const { return intros_.views(); }
    void dispose() override;

private:
    void drawState();
    VipIntros intros_;
    GpuContentDisplayBase* c_ = nullptr;
    VipRightUiDataPtr record_;
    std::shared_ptr<GpuLayerDisplayBase> state_;
    std::shared_ptr<UISimpleButton> buy_;
    bool bought_ = false;
    int32_t cards_ = 0;
};

class VipRight : public GpuLayerDisplayBase {
public:
    static constexpr double WIDTH = 860, HEIGHT = 515;
    void build(GpuContentDisplayBase* c);
    void showVipRightList(const std::vector<VipRightUiDataPtr>& list, int32_t index);
    void refreshVipRightData(const VipRightUiDataPtr& record);
    void pageLeft();
    void pageRight();

    // --- state (tests)
    int32_t index() const { return index_; }
    bool previousShown() const;
    bool nextShown() const;
    const std::shared_ptr<VipItem>& page() const { return page_; }

private:
    void showIndex(int32_t i);
    GpuContentDisplayBase* c_ = nullptr;
    std::vector<VipRightUiDataPtr> list_;
    int32_t index_ = 0;
    std::shared_ptr<VipItem> page_;
    gpu::ImagePtr prev_, next_;
    bool prevShown_ = false, nextShown_ = false;
};

class VipLevelUp : public GpuLayerDisplayBase {
public:
    void build(GpuContentDisplayBase* c) { c_ = c; }
    void vipLevelUp(const VipRightUiDataPtr& cur, const VipRightUiDataPtr& next);

    // --- state (tests)
    bool nextShown() const { return nextShown_; }
    double leftX() const { return leftX_; }
    const std::vector<std::shared_ptr<ScrollPanel>>& introViews() const { return intros_.views(); }
    void dispose() override;

private:
    VipIntros intros_;
    GpuContentDisplayBase* c_ = nullptr;
    bool nextShown_ = false;
    double leftX_ = 0;
};

}  // namespace vt
