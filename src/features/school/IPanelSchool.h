/*
 * Sets the contract between the school module and its screen. The module pushes pictures, markers
 * and dialogs through the virtual methods, and the screen reports taps and run-out countdowns
 * through the event names, which the module reads as SchoolEvent objects. The marker's record
 * travels both ways and ties a dialog, its answer and the later redraw together.
 */
#pragma once
// What the school module tells the school screen ("PanelSchool"). The screen implements it; the module fetches
// it from the UI root on every use (which makes the screen when there is none), so values that come before the
// screen's art are kept by the screen and drawn once it is built.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/dialog/BattleDialogUiData.h"
#include "core/res/ImageView.h"
#include "features/school/SchoolEventUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class IPanelSchool {
public:
    static constexpr const char* ID = "PanelSchool";
    static constexpr const char* FOLDER = "ui_assets/panel/school";
    static constexpr const char* EVENT_PANEL_SCHOOL_EVENT_CLICK = "event_panel_school_event_click";
    static constexpr const char* EVENT_PANEL_SCHOOL_EVENT_COUNTDOWN_END = "event_panel_school_event_countdown_end";
    static constexpr const char* EVENT_PANEL_SCHOOL_EVENT_PAY_ITEM_CLICK = "event_panel_school_event_pay_item_click";
    static constexpr const char* EVENT_PANEL_SCHOOL_EVENT_DISPATCH_HERO_CLICK =
        "event_panel_school_event_dispatch_hero_click";
    static constexpr const char* EVENT_PANEL_SCHOOL_EVENT_GAME_CLICK = "event_panel_school_event_game_click";
    static constexpr const char* EVENT_PANEL_SCHOOL_EVENT_GAME_ANI_FINISHED = "event_panel_school_event_game_ani_finished";
    static constexpr const char* EVENT_PANEL_SCHOOL_EVENT_DIALOG_CLICK = "event_panel_school_event_dialog_click";
    // Results as the screen takes them, not as the server sends them: a reply of "1" is a win (0)
    // and "2" a loss (2).
    static constexpr int32_t GAME_TYPE_WIN = 0, GAME_TYPE_DRAW = 1, GAME_TYPE_LOSE = 2;

    virtual ~IPanelSchool() = default;
    // The picture is null when its file is not installed; the same holds for bgImg02.
    virtual void bgImg(const ImageViewPtr& picture) = 0;
    virtual void bgImg02(const ImageViewPtr& picture) = 0;
    virtual void setBgPoint(int32_t x, int32_t y) = 0;
    virtual void refreshTime(double serverMs) = 0;
    virtual void initEventData(const std::vector<SchoolEventUiDataPtr>& list) = 0;
    // Takes a record handed out earlier, with its state already changed.
    virtual void refreshEvent(const SchoolEventUiDataPtr& record) = 0;
    // The answers come in shuffled order; the box reported back counts from 1 in that order.
    virtual void showEventDialogItem(const SchoolEventUiDataPtr& record, const std::vector<std::string>& answers,
                                     const BattleDialogUiDataPtr& story, const std::vector<RewardUiDataPtr>& preview) = 0;
    // The cost is null when the event names none.
    virtual void showEventCostItem(const SchoolEventUiDataPtr& record, const RewardUiDataPtr& cost,
                                   const BattleDialogUiDataPtr& story, const std::string& accept,
                                   const std::string& refuse, const std::vector<RewardUiDataPtr>& preview) = 0;
    // The hero is null when the design table does not have the one asked for.
    virtual void showEventHeroItem(const SchoolEventUiDataPtr& record, const std::shared_ptr<HeroUiData>& hero,
                                   const BattleDialogUiDataPtr& story, const std::string& accept,
                                   const std::string& refuse, const std::vector<RewardUiDataPtr>& preview) = 0;
    virtual void showEventGameItem(const SchoolEventUiDataPtr& record, const BattleDialogUiDataPtr& story,
                                   const std::vector<RewardUiDataPtr>& preview) = 0;
    virtual void showGameResult(int32_t result, const std::string& playerPic, const std::string& speakerPic,
                                int32_t userHand, int32_t otherHand) = 0;
};

}  // namespace vt
