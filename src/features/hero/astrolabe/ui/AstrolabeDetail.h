#pragma once
// The astrolabe's second page: the charts as swipe pages (one a page, from the tapped chart) on the left, and
// on the right the pane of one of three tabs about the current page's chart: its points' additions, its
// bonus list, its chart skill. A tap on a point that can be lit raises the activation event; a press on any
// other point asks the module for its tip and shows the bubble until the release. The chart views are those of
// the index, so a point the module replaces shows on both pages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/astrolabe/AstrolabeViews.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class AstrolabeIncrease;
class ListPanel;
class ScrollPanel;
class ShareLargeUICard;
class UITabGroup;
class UIDummy;

// One chart page, 524 by 720: the first point's bust and the further points' small cards.
class AstrolabeDetailItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 524, HEIGHT = 720;
    void initData(const ListItemDataPtr& data) override;
    void refreshHeroData(const AstrolabePointUiDataPtr& point);
    void showHeroTips(const std::string& title, const std::string& des);
    void guideClickHero(const std::string& dataId);
    void dispose() override;

    // A point's touch: the activation tap, or the tip press and its release.
    void tapPoint(size_t i);
    void pressPoint(size_t i, double x, double y);
    void releasePoint();

    const AstrolabeUiDataPtr& chart() const { return chart_; }
    bool promptShown() const { return prompt_ != nullptr; }
    // The looping prompt over the first point, null when none.
    const MultiLayerMcPtr& prompt() const { return prompt_; }
    // The holder of the further point at position i (1 on), null past them.
    std::shared_ptr<GpuLayerDisplayBase> pointHolder(size_t i) const { return i >= 1 && i - 1 < points_.size() ? points_[i - 1] : nullptr; }
    const std::shared_ptr<GpuLayerDisplayBase>& mainHolder() const { return main_; }
    bool bustEnabled() const;
    // How many activation movies this page has started (each stands for its movie).
    int32_t activationsPlayed() const { return activations_; }

private:
    void drawFirst();
    void drawPoint(size_t i, bool clear = true);
    void playActivation(double x, double y, const gpu::SpritePtr& layer);
    bool dragged() const;
    void releasePrompt();
    std::shared_ptr<UIDummy> area(size_t i, double x, double y, double w, double h, bool canActivate,
                                  GpuLayerDisplayBase& on);

    AstrolabeUiDataPtr chart_;
    std::shared_ptr<GpuLayerDisplayBase> main_;
    std::shared_ptr<ShareLargeUICard> card_;
    // The looping prompt over a first point that can be activated.
    MultiLayerMcPtr prompt_;
    std::vector<std::shared_ptr<GpuLayerDisplayBase>> points_;
    int32_t activations_ = 0;
};

// Tab 0: the chart's name and description, then a line per point with its addition while lit.
class AstrolabeDetailInfo : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<AstrolabeDetailInfo> create(GpuContentDisplayBase* c);
    explicit AstrolabeDetailInfo(GpuContentDisplayBase* c) : c_(c) {}
    void initData(const AstrolabeUiDataPtr& chart);
    // The attribute a point's line shows: the first of the shown types above 0, or 0 for none.
    static int32_t shownAttribute(const AstrolabePointUiData& point);
    const std::vector<std::string>& lineValues() const { return values_; }

private:
    void init();
    GpuContentDisplayBase* c_;
    std::shared_ptr<GpuLayerDisplayBase> body_;
    std::vector<std::string> values_;
};

// Tab 2: the first point's chart skill and every point's card, with the chart's activated state.
class AstrolabeSkill : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<AstrolabeSkill> create(GpuContentDisplayBase* c);
    explicit AstrolabeSkill(GpuContentDisplayBase* c) : c_(c) {}
    void showAstrolabeSkill(const AstrolabeUiDataPtr& chart);
    bool allActive() const { return allActive_; }
    size_t cards() const { return cards_; }

private:
    void init();
    GpuContentDisplayBase* c_;
    std::shared_ptr<GpuLayerDisplayBase> body_;
    bool allActive_ = false;
    size_t cards_ = 0;
};

class AstrolabeDetail : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TAB_INFO = 0, TAB_INCREASE = 1, TAB_SKILL = 2;

    static std::shared_ptr<AstrolabeDetail> create(GpuContentDisplayBase* content);
    explicit AstrolabeDetail(GpuContentDisplayBase* content) : c_(content) {}
    ~AstrolabeDetail() override;

    void setSize(double w, double h) { w_ = w, h_ = h; }
    void showDetailInfo(const AstrolabeUiDataPtr& chart, const std::vector<AstrolabeUiDataPtr>& ary);
    void showAstrolabeIncreaseList(const std::vector<AstrolabeIncreaseUiDataPtr>& ary);
    void refreshIncreaseData(const AstrolabeIncreaseUiDataPtr& view);
    void refreshHeroData(const std::string& id, const AstrolabePointUiDataPtr& point);
    void setTipsVisible(bool v);
    void showHeroTips(const std::string& title, const std::string& des);
    void guideClickHero(const std::string& dataId);
    void guideClickIncrease() { selectTab(TAB_INCREASE); }
    void guideClickSkill() { selectTab(TAB_SKILL); }
    void clearPanel();
    void dispose() override;

    void selectTab(int32_t tab);

    // --- state (tests)
    int32_t tab() const { return tab_; }
    const AstrolabeUiDataPtr& current() const { return current_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    const std::shared_ptr<AstrolabeDetailInfo>& info() const { return info_; }
    const std::shared_ptr<AstrolabeIncrease>& increase() const { return increase_; }
    const std::shared_ptr<AstrolabeSkill>& skill() const { return skill_; }
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    bool attached(const std::shared_ptr<GpuLayerDisplayBase>& pane) const;
    AstrolabeDetailItem* pageAt(int32_t index) const;

private:
    void init();
    void onPageChange(gpu::Event& e);
    void detach(const std::shared_ptr<GpuLayerDisplayBase>& pane);
    void attach(const std::shared_ptr<GpuLayerDisplayBase>& pane, double x);
    void dropList();
    void runTab();

    GpuContentDisplayBase* c_;
    double w_ = 1280, h_ = 720;
    int32_t tab_ = TAB_INFO;
    AstrolabeUiDataPtr current_;
    std::vector<AstrolabeUiDataPtr> charts_;
    std::shared_ptr<UITabGroup> tabs_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<AstrolabeDetailInfo> info_;
    std::shared_ptr<AstrolabeIncrease> increase_;
    std::shared_ptr<AstrolabeSkill> skill_;
};

}  // namespace vt
