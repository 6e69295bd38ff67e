#pragma once
// What the two merchants of the draw screen share: the one-draw and ten-draw buttons on the merchant's skins, the
// two prices after its currency icon (red while the top bar's amount of it is short), the free state on its dark
// label box over the one-draw button, and the presses that name the merchant's draw events. Each merchant works
// out its own free state and which buttons are open (refresh), from what it was given.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/lottery/ui/LotteryDrawButton.h"

namespace vt {

class GpuContentDisplayBase;
class UITextField;

class LotteryMerchant : public GpuLayerDisplayBase {
public:
    static constexpr int32_t BTN_Y = 627;
    // A merchant's skins, captions, currency, places and events.
    struct Kind {
        const char *common, *highlight, *oneCaption, *tenCaption, *icon;
        bool cash;  // the cash skins' style, and the top bar's cash instead of its money
        int32_t oneX, tenX;
        const char *oneEvent, *tenEvent;
    };
    ~LotteryMerchant() override;

    void setOnePrice(int32_t p);
    void setTenPrice(int32_t p);
    // Prices, state and buttons again, against the top bar's amount.
    virtual void refresh() = 0;
    // A press of the one-draw or ten-draw button: its event to the screen while the button is open.
    void click(bool ten);

    // --- state (tests)
    bool freeShown() const { return freeNow_; }
    const std::string& stateText() const { return stateText_; }
    bool oneEnabled() const { return one_ && one_->enabled(); }
    bool tenEnabled() const { return ten_ && ten_->enabled(); }
    LotteryDrawButton* oneButton() const { return one_.get(); }
    LotteryDrawButton* tenButton() const { return ten_.get(); }

protected:
    LotteryMerchant(GpuContentDisplayBase* c, const Kind& kind) : c_(c), kind_(kind) {}
    // The layers of the prices and the free state, under what a merchant adds next.
    void addLabelLayers();
    void addButtons();
    // The top bar's amount of the merchant's currency (0 without a top bar).
    double owned() const;
    // The free state's text (stateText_) on its box, green while free.
    void drawStateBox();
    // The price of the one-draw (unless `withOne` is false) and of the ten-draw; the one-draw's label, if drawn.
    std::shared_ptr<UITextField> drawPrices(double have, bool withOne);

    GpuContentDisplayBase* c_;
    int32_t onePrice_ = 0, tenPrice_ = 0;
    bool freeNow_ = true;
    std::string cd_, stateText_;
    std::unique_ptr<LotteryDrawButton> one_, ten_;

private:
    const Kind& kind_;
    std::shared_ptr<GpuLayerDisplayBase> state_, prices_;
};

}  // namespace vt
