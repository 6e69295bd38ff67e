#pragma once
// One buff icon. It blinks (opacity down and up by 0.1 a frame) once 4 s or less of its buff remain, counted
// on the runtime clock from its making, less the time the battle was paused. It never removes itself: its strip
// does, when the buff ends.
#include <memory>
#include <string>

#include "battle/rules/BattleBuffUiData.h"
#include "core/events/GlobalTimer.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"
#include "widgets/counters/PauseClock.h"

namespace vt {

class GpuContentDisplayBase;

class BattleBuffSp : public gpu::Sprite {
public:
    static constexpr int32_t BLINK_BELOW_SECONDS = 5;

    static std::shared_ptr<BattleBuffSp> create(GpuContentDisplayBase* content);

    // The icon's texture name of a record: "debuff_" or "buff_" and the type.
    static std::string textureOf(const BattleBuffUiData& data);

    // Shows the record's icon and starts the per-frame check; a second call starts the count again.
    void initBuff(const BattleBuffUiData& data);
    // Stops the per-frame check.
    void clear();
    void pause();
    void resume();

    const std::string& buffId() const { return data_.buffId; }
    const BattleBuffUiData& data() const { return data_; }
    const gpu::ImagePtr& image() const { return image_; }
    bool blinking() const { return blinking_; }

    void dispose() override;

private:
    BattleBuffSp() = default;
    void onFrame();

    GpuContentDisplayBase* content_ = nullptr;
    gpu::ImagePtr image_;
    BattleBuffUiData data_;
    PauseClock clock_;
    bool rising_ = false;
    bool blinking_ = false;
    TimerHandle frame_;
};

using BattleBuffSpPtr = std::shared_ptr<BattleBuffSp>;

}  // namespace vt
