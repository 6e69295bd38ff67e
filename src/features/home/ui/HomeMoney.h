#pragma once
// An amount box of the home screen (cash or money): a three-slice frame, the currency's icon and the amount in
// plain decimal digits.
#include <cstdint>
#include <memory>

#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;
class UITextField;

class HomeMoney : public gpu::Sprite {
public:
    static constexpr int32_t W = 322, H = 42;
    static std::shared_ptr<HomeMoney> create(GpuContentDisplayBase* content, bool isCash = false);

    void money(int32_t amount);
    bool isCash() const { return cash_; }
    const std::shared_ptr<UITextField>& amountText() const { return txt_; }

protected:
    HomeMoney() = default;

private:
    bool cash_ = false;
    std::shared_ptr<UITextField> txt_;
};

}  // namespace vt
