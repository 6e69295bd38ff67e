#pragma once
// The backgrounds of the formation screen's slots. A hero slot background (141 x 163) shows a faint card back
// with the main or substitute placeholder, a highlight while selected, and while locked a cross with the lock
// text. A pet slot background (98 x 98) is disabled (the pet tab is not available), not open (its team holds
// no hero), open, or open and selected; only an enabled, open background takes taps.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class UIDummy;
class UIGrid9Manager;
class UITextField;

class TacticalHeroItemBg : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 141, HEIGHT = 163;

    TacticalHeroItemBg(GpuContentDisplayBase* c, bool isCurHero = true);
    void setIsOpen(bool open);
    // The lock label ("3-6"); empty shows the cross alone.
    void setOpenLv(const std::string& lv);
    void setSelect(bool v);

    int32_t slot = -1;
    // Called with the slot on a tap, unless the cross shows.
    std::function<void(int32_t)> cbClickSelect;

    bool isOpen() const { return open_; }
    bool selected() const;
    std::string lockText() const;
    const std::shared_ptr<UIDummy>& touchArea() const { return area_; }
    const std::vector<gpu::ImagePtr>& placeholder() const { return placeholder_; }

private:
    std::shared_ptr<UIGrid9Manager> frame_;
    std::vector<gpu::ImagePtr> cross_, placeholder_;
    std::shared_ptr<UITextField> lockText_;
    std::shared_ptr<UIDummy> area_;
    bool open_ = true;
};

class TacticalRoziviItemBg : public GpuLayerDisplayBase {
public:
    static constexpr int32_t SIZE = 98;

    explicit TacticalRoziviItemBg(GpuContentDisplayBase* c);
    void setIsEnable(bool v);
    // Ignored, with a log line, while disabled.
    void setIsOpen(bool open);
    void setSelect(bool v);

    int32_t team = -1;
    std::function<void(int32_t)> cbClickSelect;

    bool isEnable() const { return enabled_; }
    // Enabled and without the cross: the look that takes taps.
    bool isOpen() const { return enabled_ && !crossShown_; }
    bool selected() const;
    const std::shared_ptr<UIDummy>& touchArea() const { return area_; }

private:
    void showCross(bool cross);

    std::shared_ptr<UIGrid9Manager> frame_;
    std::vector<gpu::ImagePtr> cross_, placeholder_;
    std::shared_ptr<UIDummy> area_;
    bool enabled_ = true;
    bool crossShown_ = true;
};

}  // namespace vt
