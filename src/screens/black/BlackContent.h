#pragma once
// The cinematic bars of a scripted battle scene: one across the top edge, one whose top stands 214 above the
// bottom edge. The art folder does not depend on the language.
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

class BlackContent : public GpuContentDisplayBase {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/black";
    static constexpr int32_t BAR_HEIGHT = 214;

    BlackContent();
    void setSize(double w, double h) override;
    bool built() const { return built_; }

private:
    void build();
    double w_ = 1280, h_ = 720;
    bool built_ = false;
};

}  // namespace vt
