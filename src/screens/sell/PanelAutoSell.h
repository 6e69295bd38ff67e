#pragma once
// The auto-sell settings screen: which trinket qualities to break up at once. The equipment module opens it on
// the top layer, answers its three UI events and sets the total to show.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "screens/sell/AutoSellContent.h"

namespace vt {

class PanelAutoSell : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelAutoSell";
    static constexpr const char* EVENT_PANEL_AUTOSELL_CONFIRM_CLICK = "event_panel_autosell_confirm_click";
    static constexpr const char* EVENT_PANEL_AUTOSELL_CANCEL_CLICK = "event_panel_autosell_cancel_click";
    static constexpr const char* EVENT_PANEL_AUTOSELL_CHECKBOX_CLICK = "event_panel_autosell_checkbox_click";

    PanelAutoSell();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_AUTOSELL_CONFIRM_CLICK, EVENT_PANEL_AUTOSELL_CANCEL_CLICK,
                EVENT_PANEL_AUTOSELL_CHECKBOX_CLICK};
    }
    void setSellAmountItem(const RewardUiDataPtr& record) { content_->setSellAmountItem(record); }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override;
    void hide() override;
    const std::shared_ptr<AutoSellContent>& sellContent() const { return content_; }

private:
    std::shared_ptr<AutoSellContent> content_;
};

}  // namespace vt
