#pragma once
// The content of the top-up screen: the header with the VIP progress on the left (level digits, bar, sum and
// target, the next-level line, the bust whose tap asks for a new tip, the success or level-up movie), and in the
// place of the list one of three views: the two-column product list, the VIP privilege pages or the level-up
// view. What the module hands over before the art has loaded is kept and applied once it has.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "features/topup/TopUpUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ListPanel;
class ScrollPanel;
class UIAutoNumber;
class UIPctLine;
class UISimpleButton;
class UITextField;
class VipLevelUp;
class VipRight;

class InpourItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 432, HEIGHT = 130;
    void initData(const ListItemDataPtr& data) override;
    void onClickItem();
    const InpourUiDataPtr& row() const { return row_; }

private:
    void draw();
    InpourUiDataPtr row_;
};

class InpourTop : public GpuLayerDisplayBase {
public:
    static constexpr const char* BUST = "ui_assets/panel/inpour/inpourbust.png";
    static constexpr double LEVEL_SCALE = 0.55;
    // Where the level figure ends: it is right-aligned there, so more digits grow to the left.
    static constexpr double LEVEL_RIGHT = 190;
    void build(GpuContentDisplayBase* c);
    void setVipInfo(int32_t level, int32_t sum, int32_t target, int32_t maxLevel);
    void setTips(const std::string& text);
    // The movie slot: the level-up movie, or the success movie.
    void setInpourSuccess(bool levelUp);
    void hide() override;

    // --- state (tests)
    const std::string& nextLineText() const { return nextLine_; }
    const std::string& figureText() const { return figure_; }
    double pct() const { return pct_; }
    bool nextLevelShown() const { return nextLevelShown_; }
    const std::string& movie() const { return movie_; }
    const std::string& tips() const { return tips_; }
    const std::shared_ptr<UIAutoNumber>& levelFigure() const { return level_; }
    const std::shared_ptr<UIPctLine>& bar() const { return bar_; }

private:
    void drawInfo();
    GpuContentDisplayBase* c_ = nullptr;
    std::shared_ptr<UIAutoNumber> level_;
    std::shared_ptr<UIPctLine> bar_;
    std::shared_ptr<GpuLayerDisplayBase> info_;
    gpu::DisplayObjectPtr bust_, movieView_;
    int32_t levelValue_ = 0, sum_ = 0, target_ = 0, maxLevel_ = 0;
    std::string nextLine_, figure_, movie_, tips_;
    double pct_ = 0;
    bool nextLevelShown_ = false;
};

class UIPanelCommonAnimation;

class InpourContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/inpour";
    static constexpr int32_t INPOUR_LIST_CONTENT = 0, INPOUR_VIP_RIGHT_CONTENT = 1, INPOUR_VIP_LEVEL_UP_CONTENT = 2;
    static constexpr int32_t HELP_TYPE = 101, LIST_W = 860, LIST_H = 515;
    // The list's frame (20 above the view) starts under the top bar's button row, which ends at 113.
    static constexpr double TOP_X = 20, TOP_Y = 90, VIEW_X = 390, VIEW_Y = 138;
    static constexpr double TITLE_X = 410;
    // The privileges button takes the bar's third button place (back at 140, help at 270 from the right edge).
    static constexpr double VIP_BUTTON_RIGHT = 400;

    InpourContent();
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    void setTips(const std::string& text);
    void setVipMaxLevel(int32_t level) { maxLevel_ = level; }
    void setVipInfo(int32_t level, int32_t sum, int32_t target);
    void showInpourList(const std::vector<InpourUiDataPtr>& list);
    void refreshInpourData(const InpourUiDataPtr& data);
    void showVipRightList(const std::vector<VipRightUiDataPtr>& list, int32_t vipLevel);
    void refreshVipRightData(const VipRightUiDataPtr& data);
    void setInpourSuccess(const VipRightUiDataPtr& cur, const VipRightUiDataPtr& next);
    void vipRightTipsVisible(bool visible);
    // The top bar's back: from a view back to the list, from the list off the screen.
    void onBack();

    // --- state (tests)
    bool built() const { return built_; }
    int32_t curView() const { return view_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    InpourItem* row(size_t i) const;
    const std::shared_ptr<InpourTop>& top() const { return top_; }
    const std::shared_ptr<VipRight>& vipRight() const { return vipRight_; }
    const std::shared_ptr<VipLevelUp>& levelUp() const { return levelUp_; }
    const std::shared_ptr<UISimpleButton>& vipRightButton() const { return vipBtn_; }
    // The holder of the current view, and whether the view's fade-in still runs (the view then stands in the
    // fade's holder, not in the screen).
    const std::shared_ptr<GpuLayerDisplayBase>& viewHolder() const { return viewHolder_; }
    bool viewFading() const { return fade_ != nullptr; }
    bool vipRightTips() const { return tipsVisible_; }

private:
    void build();
    void buildList();
    void showList();
    void takeOutViews();
    void fadeInView();
    void onViewFadedIn(const amf::Value&);

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    int32_t view_ = INPOUR_LIST_CONTENT;
    int32_t maxLevel_ = 0, level_ = 0, sum_ = 0, target_ = 0;
    std::string tips_;
    std::optional<std::vector<InpourUiDataPtr>> rows_;
    bool tipsVisible_ = false;
    std::shared_ptr<InpourTop> top_;
    std::shared_ptr<GpuLayerDisplayBase> listHolder_, viewHolder_;
    std::shared_ptr<UIPanelCommonAnimation> fade_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> listView_;
    std::shared_ptr<VipRight> vipRight_;
    std::shared_ptr<VipLevelUp> levelUp_;
    std::shared_ptr<UISimpleButton> vipBtn_;
};

}  // namespace vt
