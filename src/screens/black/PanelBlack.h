#pragma once
// The black bars shown on the UI root's bottom layer while a scripted battle scene plays; no UI events.
#include <memory>

#include "display/panel/GpuDisplayBase.h"
#include "screens/black/BlackContent.h"

namespace vt {

class PanelBlack : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelBlack";

    PanelBlack();
    void setSize(double w, double h) override { content_->setSize(w, h); }
    const std::shared_ptr<BlackContent>& blackContent() const { return content_; }

private:
    std::shared_ptr<BlackContent> content_;
};

}  // namespace vt
