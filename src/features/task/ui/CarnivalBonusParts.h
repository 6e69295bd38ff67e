#pragma once
// The parts of the carnival screen: the seven day tabs, the tag tabs of the shown day, the task list with its
// rows and the overflow item's shop. Each draws what it is given and raises the carnival's UI events through
// its content's panel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/task/IPanelCarnivalBonus.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class GpuContentDisplayBase;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UIGrid9Manager;
class UILeftTab;
class UISimpleButton;
class UITabGroup;
class UITextField;

class CarnivalBonusTop : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TAB_WIDTH = 93;
    // The day pictures stand this far down, inside the group's tabs.
    static constexpr int32_t DAY_Y = 14;
    explicit CarnivalBonusTop(GpuContentDisplayBase* host) : host_(host) {}
    void build();
    // Where the tab of a day starts, as the tab group lays its tabs out.
    static double tabX(int32_t day);
    // Days up to the day show red, later ones blue; the marker stands on the day (days 1 to 7); the first call
    // selects the day (at most 7).
    void curDay(int32_t day);
    void setDayTips(int32_t day, bool on);
    void tapDay(int32_t day);
    int32_t selected() const { return selected_; }
    const std::shared_ptr<UITabGroup>& group() const { return group_; }
    bool red(int32_t day) const;
    bool tip(int32_t day) const;
    bool markerVisible() const;

private:
    void select(int32_t day);
    GpuContentDisplayBase* host_;
    std::shared_ptr<UITabGroup> group_;
    std::vector<gpu::ImagePtr> blue_, red_, tips_;
    std::vector<gpu::DisplayObjectPtr> marks_;
    gpu::SpritePtr marker_;
    int32_t selected_ = 0;
    bool tipsOn_[8] = {};
};

// A tag tab of the column: the tab in its selected or plain skin, the tag's name and its tip badge.
class CarnivalTabItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 250, HEIGHT = 107;
    void initData(const ListItemDataPtr& data) override;
    void setSelect(bool v);
    void tabTips(bool v);
    const CarnivalTabUiDataPtr& record() const { return record_; }
    // The drawn skin and name (tests).
    const std::shared_ptr<UILeftTab>& skin() const { return skin_; }
    const std::shared_ptr<UITextField>& nameField() const { return name_; }

private:
    void draw();
    CarnivalTabUiDataPtr record_;
    std::shared_ptr<UILeftTab> skin_;
    std::shared_ptr<UITextField> name_;
    // The look last drawn: the column shares the records with the controller, which may have written the
    // fields already, so a change is told by what is on screen, not by the record.
    bool drawnSelected_ = false, drawnTips_ = false;
};

// The shown day's tags as a vertical scrolled list; the arrows above and below show while the tags do not fit.
class CarnivalBonusTab : public GpuLayerDisplayBase {
public:
    static constexpr int32_t VIEW_W = 255, VIEW_H = 539, VISIBLE = 5;
    explicit CarnivalBonusTab(GpuContentDisplayBase* host) : host_(host) {}
    void setActivityTab(const std::vector<CarnivalTabUiDataPtr>& tabs);
    void refreshTabTipsVisible(bool on);
    // As a tap on the row of the record at index.
    void tap(size_t index);
    const CarnivalTabUiDataPtr& selected() const { return selected_; }
    bool arrowsVisible() const { return arrows_ && arrows_->visible(); }
    size_t rows() const { return tabs_.size(); }
    // The rows built so far (the list builds them over frames).
    std::vector<CarnivalTabItem*> items() const;
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    void clearPanel();
    void dispose() override;

private:
    void onRowClick(ListItem* row);
    GpuContentDisplayBase* host_;
    std::vector<CarnivalTabUiDataPtr> tabs_;
    CarnivalTabUiDataPtr selected_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<GpuLayerDisplayBase> arrows_;
};

class CarnivalBonusItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 660, HEIGHT = 170, SLOT_STEP = 100;
    static constexpr size_t SLOTS = 4;
    // The state's plate, in the state's colour, under the row's text, progress and rewards; the state's marks
    // stand at its right end.
    static constexpr int32_t PLATE_X = 26, PLATE_Y = 4, PLATE_W = 496, PLATE_H = 157;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    // Keeps the record and redraws the state part.
    void refreshData(const CarnivalBonusUiDataPtr& row);
    const CarnivalBonusUiDataPtr& record() const { return record_; }
    const std::vector<std::string>& texts() const { return texts_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    size_t rewardCards() const { return cards_.size(); }
    size_t emptySlots() const { return empty_; }

private:
    void draw();
    void drawState();
    CarnivalBonusUiDataPtr record_;
    std::vector<std::string> texts_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    size_t empty_ = 0;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<GpuLayerDisplayBase> plate_, state_;
};

class CarnivalBonusList : public GpuLayerDisplayBase {
public:
    explicit CarnivalBonusList(GpuContentDisplayBase* host) : host_(host) {}
    void showCarnivalBonusList(const std::vector<CarnivalBonusUiDataPtr>& rows);
    void refreshData(const CarnivalBonusUiDataPtr& row);
    bool receiveBl() const;
    std::vector<CarnivalBonusItem*> items() const;
    void clearPanel();
    void dispose() override;

private:
    GpuContentDisplayBase* host_;
    std::vector<CarnivalBonusUiDataPtr> rows_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

class CarnivalBonusShop : public GpuLayerDisplayBase {
public:
    explicit CarnivalBonusShop(GpuContentDisplayBase* host) : host_(host) {}
    void showCarnivalShop(const CarnivalTabUiDataPtr& tab, const RewardUiDataPtr& goods, int32_t fullPrice,
                          int32_t price, bool bought, bool buyEnabled);
    void refreshBuyState(bool bought, bool buyEnabled);
    const std::vector<std::string>& texts() const { return texts_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    bool bought() const { return bought_; }
    void dispose() override;

private:
    GpuContentDisplayBase* host_;
    CarnivalTabUiDataPtr tab_;
    std::vector<std::string> texts_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<GpuLayerDisplayBase> state_;
    bool bought_ = false, enabled_ = false;
};

}  // namespace vt
