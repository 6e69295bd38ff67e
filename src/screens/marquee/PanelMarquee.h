#pragma once
// The marquee panel: announcement lines shown one at a time in a strip near the top of the screen. Opened on the
// top layer without the panel fade; it raises no UI events.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuDisplayBase.h"
#include "screens/marquee/MarqueeContent.h"

namespace vt {

class PanelMarquee : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelMarquee";

    PanelMarquee();
    bool insertTxt(const std::string& str) { return content_->showAni(str); }
    void setTxtListLen(int32_t n) { content_->txtListLen = n; }
    int32_t curListLen() const { return static_cast<int32_t>(content_->curListLen()); }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    const std::shared_ptr<MarqueeContent>& marqueeContent() const { return content_; }

private:
    std::shared_ptr<MarqueeContent> content_;
};

}  // namespace vt
