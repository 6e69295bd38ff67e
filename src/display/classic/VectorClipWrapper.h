#pragma once
// Shows a timeline clip of the classic overlay and advances it by wall-clock time at 45 frames per second,
// whatever the display's frame rate, holding the last frame. It advances only while on the stage and continues
// from where it was when staged again.
#include <cstdint>
#include <memory>

#include "core/events/GlobalTimer.h"
#include "platform/overlay/MovieClip.h"
#include "platform/overlay/Sprite.h"

namespace vt {

class VectorClipWrapper : public overlay::Sprite {
public:
    static constexpr int32_t CLIP_FPS = 45;

    // Shows frame 1 of the clip, stopped there.
    explicit VectorClipWrapper(overlay::MovieClipPtr clip);
    ~VectorClipWrapper() override = default;

    // Forgets the clip and the scheduler entry and stops listening to the stage. The owner removes the wrapper
    // from the overlay.
    void dispose();

protected:
    overlay::MovieClipPtr _mc;
    int64_t _timestamp = -1;  // process clock of the last advance; -1 before the first staging
    int32_t _currFrame = 1;
    TimerEntry _tStruct;

private:
    TimerHandle frames_;  // the advance on every frame while staged
    void onFrame();
    void onAddedToStage(overlay::Event& e);
    void onRemovedFromStage(overlay::Event& e);
};

using VectorClipWrapperPtr = std::shared_ptr<VectorClipWrapper>;

}  // namespace vt
