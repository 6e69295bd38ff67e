#pragma once
// A card's flight into the head: the offset to the target in eight equal steps, the first at once and one per
// frame after it; the arrival is reported on the eighth frame.
#include <cstdint>
#include <memory>

#include "core/events/GlobalTimer.h"
#include "platform/gpu/DisplayObject.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class CommonGetBonusItemMoveAni {
public:
    static constexpr int32_t STEPS = 8;

    CommonGetBonusItemMoveAni(gpu::DisplayObjectPtr holder, double targetX, double targetY, int32_t index,
                              RewardUiDataPtr reward);
    ~CommonGetBonusItemMoveAni();
    void start();
    void cancel();

    Fn<void(const gpu::DisplayObjectPtr&, int32_t, const RewardUiDataPtr&)> cbFinished;
    int32_t steps() const { return count_; }

private:
    void onStep(const amf::Value&);

    gpu::DisplayObjectPtr holder_;
    double dx_ = 0, dy_ = 0;
    int32_t index_;
    RewardUiDataPtr reward_;
    int32_t count_ = 0;
    TimerHandle entry_;
    TimerFn fn_;
};

}  // namespace vt
