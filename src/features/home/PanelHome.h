#pragma once
// The home screen's least form until the home feature builds it: the logged-in player's name and team level on
// the home background, so the login road ends on a screen that shows whose login succeeded.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuDisplayBase.h"

namespace vt {

class UITextField;

class PanelHome : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelHome";
    static std::shared_ptr<PanelHome> create();

    void setSize(double w, double h) override;
    void show() override;
    void setPlayer(const std::string& name, int32_t level);
    // "name  Lv.level" as drawn; empty before setPlayer.
    const std::string& caption() const { return caption_; }

protected:
    PanelHome() = default;

private:
    std::shared_ptr<UITextField> label_;
    std::string caption_;
    double w_ = 1280;
};

}  // namespace vt
