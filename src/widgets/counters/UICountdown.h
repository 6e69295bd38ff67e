#pragma once
// The server-clock countdown shown as prefix + hh:mm, a started minute counting as a whole one; with
// isChangeTextColor it turns red under ten minutes.
#include <optional>

#include "display/text/ColorUtil.h"
#include "widgets/counters/UICountdownServerMin.h"

namespace vt {

class UICountdown : public UICountdownServerMin {
public:
    using UICountdownServerMin::UICountdownServerMin;

    std::optional<ColorSet> txtColor;
    bool isChangeTextColor = false;

protected:
    std::string format(int64_t left) override;
    std::string endText() const override { return "00:00"; }
};

}  // namespace vt
