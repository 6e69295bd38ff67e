/*
 * Defines the two interfaces between the hub controller and the hub screen, with the pane kinds,
 * the fund's buy states and the event names both sides share. The controller sets the tabs, shows
 * a pane by its kind and fills it through IActivityPane; presses come back as the events named
 * here.
 */
#pragma once
// What the hub controller tells the activity hub ("PanelActivity"): the tab list, the pane to show, and each
// pane's contents through the pane's setters. Every pane answers the one interface below; a pane ignores the
// setters of other families. The controller fetches the screen from the UI root on every use.
#include <cstdint>
#include <string>
#include <vector>

#include "features/activity/hub/ActivityHubUiData.h"

namespace vt {

// Every setter has an empty body, so a pane overrides only what it can show and the controller
// needs no cast to a concrete pane.
class IActivityPane {
public:
    virtual ~IActivityPane() = default;
    // --- shared by the scheduled panes
    virtual void title(const std::string& text) { (void)text; }
    // For the extra shop, `extra` comes back as the activityId of the go button's event; the
    // dungeon bonus's event carries an empty id.
    virtual void setActivityInfo(const std::string& description, const std::string& startText,
                                 const std::string& endText, const std::string& extra = "") {
        (void)description, (void)startText, (void)endText, (void)extra;
    }
    virtual void lastTime(int32_t minutes) { (void)minutes; }
    // Loads a picture only for the dungeon bonus, extra shop and first top-up panes; other kinds
    // that have a picture use a fixed one.
    virtual void swf(const std::string& picture) { (void)picture; }  // battleSwf, firstTopUpSwf
    // --- first top-up and cash sign-in
    virtual void state(int32_t state) { (void)state; }
    // A null record keeps its place empty, so the cards after it do not move up.
    virtual void bonusList(const RewardCards& cards) { (void)cards; }  // firstTopUpBonus, the cash sign-in gift
    virtual void inpourCash(int32_t cash) { (void)cash; }
    // --- notice
    virtual void name(const std::string& text) { (void)text; }
    // Puts the page on the classic overlay, which showActivityPanel empties, so call it after the
    // pane is shown.
    virtual void notice(const std::string& page) { (void)page; }
    // --- row panes
    virtual void showCumulativeList(const std::vector<ActivityCumulativeUiDataPtr>& rows) { (void)rows; }
    // Replaces the first list entry with the same id and redraws only its state area. The row must
    // not be null; an unknown id changes nothing. The other refresh setters work alike.
    virtual void refreshCumulative(const ActivityCumulativeUiDataPtr& row) { (void)row; }
    // vipLevel is shown only in FUND_BUY_STATE_VIP and cash only in FUND_BUY_STATE_CASH.
    virtual void setBuyState(int32_t state, int32_t vipLevel = 0, int32_t cash = 0) {
        (void)state, (void)vipLevel, (void)cash;
    }
    // Scrolls to the first level that is claimable or not yet reached, but not past the list's
    // end: with 8 rows of, say, 120 in a 350 high view, the third row gives an offset of -240, the
    // last one -610.
    virtual void showFundList(const std::vector<FundUiDataPtr>& rows) { (void)rows; }
    virtual void refreshFund(const FundUiDataPtr& row) { (void)row; }
    virtual void showTrainList(const std::vector<TrainUiDataPtr>& rows) { (void)rows; }
    virtual void refreshTrain(const TrainUiDataPtr& row) { (void)row; }
    // Writes the pane's kind into each record's panelType, which later picks the level or the
    // stage claim event.
    virtual void showBonusList(const std::vector<ActivityCommonUiDataPtr>& rows) { (void)rows; }
    virtual void refreshCommon(const ActivityCommonUiDataPtr& row) { (void)row; }
};

class IPanelActivity {
public:
    static constexpr const char* ID = "PanelActivity";
    // The kinds index the screen's array of panes, so they must run from 0 without gaps and
    // PANE_KINDS must be one more than the last.
    static constexpr int32_t ACTIVITY_TYPE_FIRSTTOPUP = 0, ACTIVITY_TYPE_CUMULATIVE_TOPUP = 1,
                             ACTIVITY_TYPE_CUMULATIVE_CONSUM = 2, ACTIVITY_TYPE_BATTLE = 3,
                             ACTIVITY_TYPE_OPEN_SHOP = 4, ACTIVITY_TYPE_NOTICE = 5, ACTIVITY_TYPE_FUND = 6,
                             ACTIVITY_TYPE_TRAIN = 7, ACTIVITY_TYPE_CASH_SIGN = 8, ACTIVITY_TYPE_LEVEL = 9,
                             ACTIVITY_TYPE_INSTANCE = 10, PANE_KINDS = 11;
    // VIP and CASH both draw a top-up button, each with its own red line; CAN draws the buy button
    // and ALREADY only a label.
    static constexpr int32_t FUND_BUY_STATE_VIP = 0, FUND_BUY_STATE_CASH = 1, FUND_BUY_STATE_CAN = 2,
                             FUND_BUY_STATE_ALREADY = 3;

    // Carries the tapped tab's record. PanelActivity::eventList names each event of this block, so
    // a new one belongs there too.
    static constexpr const char* EVENT_PANEL_ACTIVITY_CHANGE_TAB_CLICK = "event_panel_activity_change_tab_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_FIRST_TOPUP_BTN_CLICK = "event_panel_activity_first_topup_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_FIRST_TOPUP_RECEIVE_BTN_CLICK =
        "event_panel_activity_first_topup_receive_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_CUMULATIVE_TOPUP_RECEIVE_BTN_CLICK =
        "event_panel_activity_cumulative_topup_receive_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_CUMULATIVE_TOPUP_BTN_CLICK =
        "event_panel_activity_cumulative_topup_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_CUMULATIVE_CONSUM_RECEIVE_BTN_CLICK =
        "event_panel_activity_cumulative_consum_receive_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_CUMULATIVE_CONSUM_BTN_CLICK =
        "event_panel_activity_cumulative_consum_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_BATTLE_BTN_CLICK = "event_panel_activity_battle_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_OPEN_SHOP_BTN_CLICK = "event_panel_activity_open_shop_btn_click";
    // This and the next event are raised when the screen is shown again after being hidden on that
    // pane, so that its figures can be read anew.
    static constexpr const char* EVENT_PANEL_ACTIVITY_BACK_FIRST_TOPUP_CLICK = "event_panel_activity_back_first_topup_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_BACK_CUMULATIVE_TOPUP_CLICK =
        "event_panel_activity_back_cumulative_topup_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_FUND_RECEIVE_BTN_CLICK = "event_panel_activity_fund_receive_btn_click";
    // Raised by the fund's top-up button, whether the VIP level or the cash falls short.
    static constexpr const char* EVENT_PANEL_ACTIVITY_FUND_INPOUR_BTN_CLICK = "event_panel_activity_fund_inpour_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_FUND_BUY_BTN_CLICK = "event_panel_activity_fund_buy_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_TRAIN_RECEIVE_BTN_CLICK = "event_panel_activity_train_receive_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_CASH_SIGN_TOPUP_BTN_CLICK =
        "event_panel_activity_cash_sign_topup_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_CASH_SIGN_RECEIVE_BTN_CLICK =
        "event_panel_activity_cash_sign_receive_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_LEVEL_RECEIVE_BTN_CLICK = "event_panel_activity_level_receive_btn_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_INSTANCE_RECEIVE_BTN_CLICK =
        "event_panel_activity_instance_receive_btn_click";

    virtual ~IPanelActivity() = default;
    virtual void setActivityTab(const std::vector<ActivityTabUiDataPtr>& tabs) = 0;
    // Takes the previous pane off and empties the classic overlay; a kind outside 0 to 10 leaves
    // the detail area without a pane.
    virtual void showActivityPanel(int32_t paneKind) = 0;
    // The pane of a kind (0 to 10), made when first needed; null for another kind.
    virtual IActivityPane* pane(int32_t paneKind) = 0;
};

}  // namespace vt
