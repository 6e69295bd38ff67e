#pragma once
// The activity hub ("PanelActivity"): the tab column on the left (one row per running activity, with its mark
// and time left) and the detail host on the right, which makes each pane once, when first asked for, and shows
// one at a time. The screen never talks to the server: its rows and buttons raise the hub module's UI events
// with the very record of the row, and the module fills the panes through IActivityPane. What the module gives
// before the common texture folder has loaded is kept and applied when the screen builds.
//
// One pane class serves every kind: the kind decides which header it draws (schedule texts, a picture name,
// the fund's buy area, the cash sign-in's gift) and which row family its list shows.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/texture/PictureSlot.h"
#include "features/activity/hub/IPanelActivity.h"
#include "platform/overlay/Sprite.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ImageWrapper;
class ListPanel;
class LoaderSwf;
class ScrollPanel;
class ShareSmallUICard;
class UIGrid3Manager;
class UIGrid9Manager;
class UILeftTab;
class UISimpleButton;
class UITextField;

// A tab of the column: the tab widget, the name, the time left and the mark.
class ActivityTabItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 278, HEIGHT = 109;
    static constexpr double NAME_SKEW = 0.15;
    void initData(const ListItemDataPtr& data) override;
    void setSelect(bool v);
    void tabTips(bool v);
    const ActivityTabUiDataPtr& record() const { return record_; }
    // What the row drew, for tests.
    const std::vector<std::string>& texts() const { return texts_; }
    const std::string& mark() const { return mark_; }
    const std::shared_ptr<UILeftTab>& tab() const { return tab_; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }

private:
    ActivityTabUiDataPtr record_;
    std::shared_ptr<UILeftTab> tab_;
    std::shared_ptr<UITextField> name_;
    std::vector<std::string> texts_;
    std::string mark_;
};

// One row of a pane: a grade, fund, training, level or stage-clear record, with its reward cards and its state
// area (the received text or the row's button), which a refresh redraws alone. A fund level's row is the
// narrower one of the fund's own list.
class ActivityPaneRow : public ListItem {
public:
    // Grade and training rows are 165 high, level and stage-clear rows 175; their lists are 340, 342 and 348.
    static constexpr int32_t WIDTH = 620, HEIGHT = 165, COMMON_HEIGHT = 175;
    static constexpr int32_t FRAME_W = 585, FRAME_H = 191, STRIP_W = 580, STRIP_H = 70;
    static constexpr double STRIP_ALPHA = 0.7;
    static int32_t heightOf(int32_t kind);
    static int32_t listHeightOf(int32_t kind);
    static constexpr int32_t FUND_WIDTH = 600, FUND_HEIGHT = 112;
    struct Record;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    void refresh(const std::shared_ptr<Record>& r);
    const std::shared_ptr<Record>& record() const { return record_; }
    const std::vector<std::string>& texts() const { return texts_; }
    // The grade's header line: its label, the cash icon (null without), the running total and "/" target.
    struct Header {
        std::shared_ptr<UITextField> label, current, target;
        gpu::ImagePtr cashIcon;
    };
    const Header& header() const { return header_; }
    const std::shared_ptr<UIGrid3Manager>& frame() const { return frame_; }
    const std::shared_ptr<UIGrid9Manager>& strip() const { return strip_; }
    const std::string& stateText() const { return stateText_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    // What a fund level's row drew, for tests: its band, its name and description fields, its card.
    const gpu::DisplayObjectPtr& band() const { return band_; }
    const std::vector<std::shared_ptr<UITextField>>& fields() const { return fields_; }
    const std::vector<std::shared_ptr<ShareSmallUICard>>& cards() const { return cards_; }
    // The mark beside a claimed level's label (null otherwise).
    const gpu::ImagePtr& stateMark() const { return stateMark_; }

private:
    void drawFund();
    void drawState();
    void raise(const char* type);
    std::shared_ptr<Record> record_;
    std::shared_ptr<GpuLayerDisplayBase> state_;
    std::shared_ptr<UISimpleButton> button_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::vector<std::string> texts_;
    std::string stateText_;
    gpu::DisplayObjectPtr band_;
    std::vector<std::shared_ptr<UITextField>> fields_;
    gpu::ImagePtr stateMark_;
    Header header_;
    std::shared_ptr<UIGrid3Manager> frame_;
    std::shared_ptr<UIGrid9Manager> strip_;
};

struct ActivityPaneRow::Record {
    int32_t kind = -1;  // the pane's kind
    ActivityCumulativeUiDataPtr cumulative;
    FundUiDataPtr fund;
    TrainUiDataPtr train;
    ActivityCommonUiDataPtr common;
    const std::string& id() const;
};

class ActivityPane : public GpuLayerDisplayBase, public IActivityPane {
public:
    ActivityPane(GpuContentDisplayBase* content, int32_t kind);
    ~ActivityPane() override;
    int32_t kind() const { return kind_; }
    // The events of the first top-up buttons (the hub's unless the stand-alone screen names its own).
    void setFirstTopUpEvents(const char* inpour, const char* receive) { inpourEvent_ = inpour, receiveEvent_ = receive; }
    // Asks for the kind's own banner or backdrop picture, if it has one; once, after the pane is made.
    void loadFixedPicture();
    void hide() override;
    void dispose() override;

    void title(const std::string& text) override;
    void setActivityInfo(const std::string& description, const std::string& startText, const std::string& endText,
                         const std::string& extra) override;
    void lastTime(int32_t minutes) override;
    void swf(const std::string& picture) override;
    void state(int32_t state) override;
    void bonusList(const RewardCards& cards) override;
    void inpourCash(int32_t cash) override;
    void name(const std::string& text) override;
    using GpuLayerDisplayBase::name;
    void notice(const std::string& page) override;
    void showCumulativeList(const std::vector<ActivityCumulativeUiDataPtr>& rows) override;
    void refreshCumulative(const ActivityCumulativeUiDataPtr& row) override;
    void setBuyState(int32_t state, int32_t vipLevel, int32_t cash) override;
    void showFundList(const std::vector<FundUiDataPtr>& rows) override;
    void refreshFund(const FundUiDataPtr& row) override;
    void showTrainList(const std::vector<TrainUiDataPtr>& rows) override;
    void refreshTrain(const TrainUiDataPtr& row) override;
    void showBonusList(const std::vector<ActivityCommonUiDataPtr>& rows) override;
    void refreshCommon(const ActivityCommonUiDataPtr& row) override;

    // The dungeon bonus's and extra shop's text fields (null until drawn) and the faint panel behind the dates.
    struct ScheduleFields {
        std::shared_ptr<UITextField> title, intro, openLabel, endLabel, open, end, last;
    };
    const ScheduleFields& scheduleFields() const { return schedule_; }
    const std::shared_ptr<UIGrid9Manager>& datePanel() const { return datePanel_; }

    // What the pane shows, for tests.
    const std::vector<std::string>& headerTexts() const { return header_; }
    const std::shared_ptr<UITextField>& lastTimeField() const { return lastField_; }
    const std::string& pictureName() const { return picture_; }
    int32_t paneState() const { return state_; }
    std::vector<ActivityPaneRow*> rows() const;
    const std::shared_ptr<UISimpleButton>& headerButton() const { return headerButton_; }
    const std::vector<std::shared_ptr<ShareSmallUICard>>& headerCards() const { return cards_; }
    // The list body's vertical offset in its view (0 without a list).
    double listOffset() const;
    // The rows' list and the view that scrolls it (null without a list).
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& listView() const { return view_; }
    // The picture shown (null until one has arrived) and the page holder on the classic overlay.
    const std::shared_ptr<ImageWrapper>& picture() const { return pictureSlot_.image(); }
    const std::shared_ptr<overlay::Sprite>& pageHolder() const { return pageHolder_; }

    // The file of an activity picture or page of the client's language.
    static std::string picturePath(const std::string& name);
    // The kind's own picture ("" for the kinds given theirs, and for the first top-up).
    static const char* fixedPicture(int32_t kind);
    // The fund list's body offset: the first level to claim or to reach at the top, never past the last row at
    // the bottom nor below the top.
    static double fundScrollOffset(const std::vector<FundUiDataPtr>& rows, int32_t rowHeight, int32_t viewHeight);

private:
    void loadPicture(const std::string& name);
    void onPage(const overlay::DisplayObjectPtr& page);
    void drawHeader();
    void drawBattleFrame();
    void drawSchedule();
    void drawHeaderButton();
    void showRows(std::vector<std::shared_ptr<ActivityPaneRow::Record>> records);
    void refreshRow(const std::shared_ptr<ActivityPaneRow::Record>& r);
    void raise(const char* type);

    GpuContentDisplayBase* content_;
    int32_t kind_;
    const char* inpourEvent_ = IPanelActivity::EVENT_PANEL_ACTIVITY_FIRST_TOPUP_BTN_CLICK;
    const char* receiveEvent_ = IPanelActivity::EVENT_PANEL_ACTIVITY_FIRST_TOPUP_RECEIVE_BTN_CLICK;
    std::string title_, description_, start_, end_, extra_, last_, picture_;
    int32_t state_ = -1, vipLevel_ = 0, cash_ = 0;
    RewardCards bonus_;
    std::vector<std::string> header_;
    std::shared_ptr<UITextField> lastField_;  // the time left, when shown
    ScheduleFields schedule_;
    std::shared_ptr<UIGrid9Manager> datePanel_;
    std::shared_ptr<GpuLayerDisplayBase> top_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<UISimpleButton> headerButton_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    PictureSlot pictureSlot_;
    std::shared_ptr<overlay::Sprite> pageHolder_;
    std::unique_ptr<LoaderSwf> pageLoader_;
};

class ActivityContent : public GpuContentDisplayBase {
public:
    ActivityContent();
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void dispose() override;

    void setActivityTab(const std::vector<ActivityTabUiDataPtr>& tabs);
    void showActivityPanel(int32_t kind);
    ActivityPane* pane(int32_t kind);
    void onClickTopBack();

    bool built() const { return built_; }
    int32_t shownKind() const { return kind_; }
    std::vector<ActivityTabItem*> tabRows() const;
    ListPanel* tabList() const { return tabList_.get(); }
    void onTabClick(ListItem* row);

private:
    void build();
    void placeDetail();
    // The shown kind's pane in the detail area; the overlay (a notice's page) is left as it is.
    void placePane();
    void showTabs();
    void raise(const char* type);
    static void clearOverlay();

    double w_ = 1280, h_ = 720;
    bool built_ = false, paneShown_ = false;
    int32_t kind_ = -1;
    std::optional<std::vector<ActivityTabUiDataPtr>> tabs_;
    std::shared_ptr<GpuLayerDisplayBase> tabHolder_, detail_;
    std::shared_ptr<ListPanel> tabList_;
    std::shared_ptr<ScrollPanel> tabView_;
    std::array<std::shared_ptr<ActivityPane>, IPanelActivity::PANE_KINDS> panes_;
};

class PanelActivity : public GpuDisplayBase, public IPanelActivity {
public:
    PanelActivity();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override { content_->show(); }
    void hide() override;
    void setActivityTab(const std::vector<ActivityTabUiDataPtr>& tabs) override { content_->setActivityTab(tabs); }
    void showActivityPanel(int32_t kind) override { content_->showActivityPanel(kind); }
    IActivityPane* pane(int32_t kind) override { return content_->pane(kind); }
    const std::shared_ptr<ActivityContent>& activityContent() const { return content_; }

private:
    std::shared_ptr<ActivityContent> content_;
};

}  // namespace vt
