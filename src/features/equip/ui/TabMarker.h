#pragma once
// The sliding selection marker of the equipment screens' tab columns: an always-selected tab without touch area
// that moves toward the selected tab's place by 1/1.8 of what is left each frame and, once less than a pixel
// away, stands on it and reports the arrival (the column then gives its tabs their selected looks). A new
// target during a slide is followed by the running steps.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/GlobalTimer.h"

namespace vt {

class GpuContentDisplayBase;
class UILeftTab;

namespace equipui {

class TabMarker {
public:
    using PlaceFn = std::function<double(int32_t)>;

    // The marker tab, for the owner to add among its children after its tabs; it stands on tab 0.
    TabMarker(GpuContentDisplayBase* root, int32_t tabH, int32_t tabW, PlaceFn placeOf, std::function<void()> arrived);
    ~TabMarker();

    void slideTo(int32_t index);
    // At that tab's place at once; a running slide goes on from there.
    void putAt(int32_t index);
    bool moving() const { return bool(slide_); }
    const std::shared_ptr<UILeftTab>& tab() const { return tab_; }
    void dispose();

private:
    void onStep();

    std::shared_ptr<UILeftTab> tab_;
    PlaceFn placeOf_;
    std::function<void()> arrived_;
    int32_t target_ = 0;
    TimerHandle slide_;
};

}  // namespace equipui
}  // namespace vt
