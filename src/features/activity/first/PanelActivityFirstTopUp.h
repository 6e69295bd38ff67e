/*
 * Declares the screen and its content: PanelActivityFirstTopUp is the face the controller talks to
 * and hands each call to the ActivityFirstTopUpContent it shares with its base. Call state()
 * before firstTopUpBonus(), since the cards need a pane to go to.
 */
#pragma once
// The stand-alone first top-up screen ("PanelActivityFirstTopUp"): the hub's first top-up pane on a screen of
// its own, whose buttons raise this screen's events (top up, claim). The state given first makes the pane.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ActivityPane;

class ActivityFirstTopUpContent : public GpuContentDisplayBase {
public:
    ActivityFirstTopUpContent();
    void show() override;
    void dispose() override;
    void setState(int32_t state);
    void setBonus(const std::vector<RewardUiDataPtr>& cards);
    void onClickTopBack();
    // True once the textures have loaded and build has run; a pane may exist earlier.
    bool built() const { return built_; }
    // Null before the first setState or build and again after dispose; the content keeps
    // ownership.
    ActivityPane* pane() const { return pane_.get(); }

private:
    void build();
    void makePane();
    bool built_ = false;
    std::shared_ptr<ActivityPane> pane_;
};

class PanelActivityFirstTopUp : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelActivityFirstTopUp";
    // The pane draws from these numbers: 0 the claimed label, 1 the claim button, 2 the top-up
    // button. Another number draws none of them.
    static constexpr int32_t BONUS_RECEIVED = 0, BONUS_REACH = 1, BONUS_NOT_REACHED = 2;
    // Differ from the hub's first top-up events, so a listener can tell which screen was pressed.
    static constexpr const char* EVENT_PANEL_ACTIVITY_FIRST_TOPUP_CLICK = "event_panel_activity_first_topup_click";
    static constexpr const char* EVENT_PANEL_ACTIVITY_FIRST_TOPUP_RECEIVE_CLICK = "event_panel_activity_first_topup_receive_click";
    PanelActivityFirstTopUp();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_ACTIVITY_FIRST_TOPUP_CLICK, EVENT_PANEL_ACTIVITY_FIRST_TOPUP_RECEIVE_CLICK};
    }
    void show() override { content_->show(); }
    void state(int32_t s) { content_->setState(s); }
    void firstTopUpBonus(const std::vector<RewardUiDataPtr>& cards) { content_->setBonus(cards); }
    const std::shared_ptr<ActivityFirstTopUpContent>& firstContent() const { return content_; }

private:
    std::shared_ptr<ActivityFirstTopUpContent> content_;
};

}  // namespace vt
