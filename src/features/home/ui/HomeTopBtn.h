#pragma once
// One button of the home top bar: its icon with a transparent touch area over it, the red-dot tip (with a glow
// for the tasks, login-bonus and sign-in keys) and, for the first top-up, its looping movie. Movies are made on
// first use and kept.
#include <cstdint>
#include <memory>
#include <string>

#include "display/anim/MultiLayerMc.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;
class HomeTopBtn;
class UIDummy;

// (button, stage x, stage y)
using HomeTopClickFn = Fn<void(HomeTopBtn*, int32_t, int32_t)>;

class HomeTopBtn : public gpu::Sprite {
public:
    static std::shared_ptr<HomeTopBtn> create(GpuContentDisplayBase* content);

    void initRes(const std::string& icon);
    void tipsVisible(bool tip);
    bool tipsVisible() const { return tip_; }
    void showAni();

    int32_t key = 0;
    HomeTopClickFn cbClick;

    const MultiLayerMcPtr& tipMovie() const { return tipMc_; }
    const MultiLayerMcPtr& glowMovie() const { return glowMc_; }
    const MultiLayerMcPtr& firstTopUpMovie() const { return topUpMc_; }
    const std::shared_ptr<UIDummy>& touchArea() const { return touch_; }
    // Whether the key carries the glow with its tip.
    static bool hasGlow(int32_t key) { return key == 102 || key == 105 || key == 107; }
    // A tap at a stage point, as the touch area reports it.
    void tap(int32_t stageX, int32_t stageY);

protected:
    HomeTopBtn() = default;

private:
    GpuContentDisplayBase* content_ = nullptr;
    bool tip_ = false;
    MultiLayerMcPtr tipMc_, glowMc_, topUpMc_;
    std::shared_ptr<UIDummy> touch_;
};

using HomeTopBtnPtr = std::shared_ptr<HomeTopBtn>;

}  // namespace vt
