#pragma once
// The player level-up show, on the UI root's animation layer; it closes itself when its movie ends and raises no
// UI events.
#include <cstdint>
#include <memory>

#include "display/panel/GpuDisplayBase.h"
#include "screens/userlvup/UserLvupContent.h"

namespace vt {

class PanelUserLvup : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelUserLvup";

    PanelUserLvup();
    void setLvInfo(int32_t oldLv, int32_t newLv) { content_->setLvInfo(oldLv, newLv); }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    const std::shared_ptr<UserLvupContent>& lvupContent() const { return content_; }

private:
    std::shared_ptr<UserLvupContent> content_;
};

}  // namespace vt
