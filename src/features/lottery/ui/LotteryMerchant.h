#pragma once
// One merchant of the draw screen, the money one (left) or the cash one (right): the one-draw and ten-draw
// buttons with their captions, the two prices (red while the top bar's amount is short), and the free state:
// free now (with the money merchant's count of the day), a count-down, or, for money, no free draw left; the
// cash merchant also shows the draws until the guaranteed one. It keeps what it was given and redraws from it.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class GpuContentDisplayBase;
class UISimpleButton;
class UITextField;

class LotteryMerchant : public GpuLayerDisplayBase {
public:
    static constexpr int32_t BTN_W = 200, BTN_Y = 627;
    static std::shared_ptr<LotteryMerchant> create(GpuContentDisplayBase* c, bool cash);
    LotteryMerchant(GpuContentDisplayBase* c, bool cash) : c_(c), cash_(cash) {}

    void setOnePrice(int32_t p);
    void setTenPrice(int32_t p);
    void setPaidCounts(int32_t one, int32_t ten);
    void setFreePerDay(int32_t n);
    // Money: free draws left and a count-down text; cash: the count-down text alone (empty: free now).
    void setFreeState(int32_t freeLeft, const std::string& cd);
    void setGuarantee(int32_t count);
    // Prices and buttons again, against the top bar's money or cash.
    void refresh();
    void click(bool ten);

    // --- state (tests)
    bool freeShown() const { return freeNow_; }
    const std::string& stateText() const { return stateText_; }
    const std::string& guaranteeText() const { return guaranteeText_; }
    bool oneEnabled() const;
    bool tenEnabled() const;
    const std::shared_ptr<UISimpleButton>& oneButton() const { return one_; }
    const std::shared_ptr<UISimpleButton>& tenButton() const { return ten_; }

private:
    void build();
    double owned() const;
    void drawState();

    GpuContentDisplayBase* c_;
    bool cash_;
    int32_t onePrice_ = 0, tenPrice_ = 0, oneCount_ = 1, tenCount_ = 1, perDay_ = 0, freeLeft_ = 0, guarantee_ = 10;
    bool hasState_ = false, freeNow_ = true;
    std::string cd_, stateText_, guaranteeText_;
    std::shared_ptr<UISimpleButton> one_, ten_;
    std::shared_ptr<UITextField> onePriceText_, tenPriceText_, state_, guarantee_t_;
};

}  // namespace vt
