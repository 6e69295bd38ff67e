#pragma once
// A strip of buff icons, 25 px apart in arrival order, with room for buffShowSum of them (9 on a boss bar,
// 4 on a hero card). A record beyond the room, or without an icon texture, is dropped, not kept for later.
// One icon per buff: a record whose buffId is already shown restarts that icon instead of adding a second one,
// so the removal of the buff takes its only icon away.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/panel/BattleBuffSp.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;

class BattleBuffInfo : public gpu::Sprite {
public:
    static constexpr double ICON_STEP = 25;

    static std::shared_ptr<BattleBuffInfo> create(GpuContentDisplayBase* content, int32_t buffShowSum);

    void addBuff(const BattleBuffUiData& data);
    void removeBuff(const std::string& buffId);
    // Removes every icon (the card's hero changed).
    void clearMainHeroBuff();
    // The battle's pauses are not counted in the icons' remaining time.
    void pause();
    void resume();

    int32_t buffShowSum = 0;
    const std::vector<BattleBuffSpPtr>& icons() const { return icons_; }

    void dispose() override;

private:
    BattleBuffInfo() = default;
    void layout();

    GpuContentDisplayBase* content_ = nullptr;
    std::vector<BattleBuffSpPtr> icons_;
    bool paused_ = false;
};

using BattleBuffInfoPtr = std::shared_ptr<BattleBuffInfo>;

}  // namespace vt
