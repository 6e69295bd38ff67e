#pragma once
// The player's avatar as a skeletal figure on the home screen. Its art (a unit description in the battle
// units' format, under "bone_art/figures/<id>/", with its skeleton, atlas and texture folder) is kept in a
// cache and a data store of its own, apart from the battle units'. preloadUnit makes an id's art ready and calls
// back, never within the call; createFigure builds a figure that plays the idle sequence 101, 101, 102, 101,
// 101, 103 for ever, one action after the other, a missing action skipped one frame later.
//
// Live figures of one id share its art: the art is freed when the last of them is disposed, so the home
// screen and the player-information screen may each hold one. While a figure is on the stage it advances the
// shared skeletal clock once per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class ArmatureAgent;
class InfoUnit;
namespace skeleton {
class SkeletonFactory;
}

class AnimatedFigure : public gpu::Sprite {
public:
    static constexpr const char* ACTION_IDLE = "101";
    static constexpr const char* ACTION_102 = "102";
    static constexpr const char* ACTION_103 = "103";
    static constexpr const char* FOLDER = "bone_art/figures/";
    static constexpr size_t MAX_ACTIONS_BYTES = size_t(8) << 20;  // inflated

    // Whether some avatar of the user table ends in three characters c with id == "Phero" + c.
    static bool hasFigure(const std::string& id);
    static void preloadUnit(const std::string& id, std::function<void()> cb);
    // Null when no armature can be built (logged).
    static std::shared_ptr<AnimatedFigure> createFigure(const std::string& id);
    // The description of an id, read once (null when there is none or it is refused).
    static std::shared_ptr<InfoUnit> readInfo(const std::string& id);
    static skeleton::SkeletonFactory& store();
    static bool cached(const std::string& id);
    // Live figures of an id.
    static int32_t liveCount(const std::string& id);

    ~AnimatedFigure() override;
    void dispose() override;

    const std::string& figureId() const { return id_; }
    const std::shared_ptr<ArmatureAgent>& agent() const { return agent_; }
    // The action being played, and the position of the next one in the idle sequence.
    const std::string& playing() const { return playing_; }
    size_t position() const { return pos_; }
    static const std::vector<std::string>& idleSequence();

    // Tests: forget every description and the data store.
    static void resetForTests();

protected:
    AnimatedFigure() = default;

private:
    void playRandomAction();
    void onFinished();
    void attachCaster(const std::shared_ptr<InfoUnit>& info, const std::string& code);
    void onStage(bool on);
    void tick();

    std::string id_;
    std::shared_ptr<ArmatureAgent> agent_;
    size_t pos_ = 0;
    std::string playing_;
    TimerHandle clock_;
    TimerHandle retry_;
    bool disposed_ = false;
};

}  // namespace vt
