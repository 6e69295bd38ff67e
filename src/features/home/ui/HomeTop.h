#pragma once
// The row of buttons along the top of the home screen. The left group (tasks, sign-in, activities, login bonus)
// packs from the left edge and the right group (mall, rankings, friends, first top-up) from the right edge, in
// show order, a closed key leaving no gap. Buttons are made when a key is first drawn and kept, tips and movies
// included; a redraw only takes them off and puts the open ones back. Taps go to the content's click handling.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeTopBtn.h"
#include "platform/gpu/Point.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;

class HomeTop : public gpu::Sprite {
public:
    static constexpr int32_t SHOW_ORDER[8] = {102, 107, 104, 105, 101, 103, 108, 110};
    // (key, stage x, stage y)
    using ClickFn = Fn<void(int32_t, int32_t, int32_t)>;

    // Draws the default set once, at the default width.
    static std::shared_ptr<HomeTop> create(GpuContentDisplayBase* content, ClickFn onClick = nullptr);

    void setSize(double w, double h);
    void refreshBtn(const HomeBtnTablePtr& table);
    void setTipsVisible(const HomeBtnTablePtr& tips);
    void setTips(int32_t key, bool tip);
    // The key's button position within the bar, drawn now or earlier; none for a key never drawn.
    std::optional<gpu::Point> getHomePoint(int32_t key) const;

    // The button of a key, null when it was never drawn.
    HomeTopBtnPtr button(int32_t key) const;
    double barWidth() const { return w_; }

protected:
    HomeTop() = default;

private:
    void onBtnClick(HomeTopBtn* btn, int32_t x, int32_t y);

    GpuContentDisplayBase* content_ = nullptr;
    ClickFn onClick_;
    double w_ = 1280, h_ = 720;
    HomeBtnTablePtr table_;
    std::map<int32_t, HomeTopBtnPtr> buttons_;
};

}  // namespace vt
