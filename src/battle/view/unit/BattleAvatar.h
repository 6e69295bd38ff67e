#pragma once
// A looping preview of a hero as it fights, for the hero-card screens: the hero's battle figure runs and casts
// its skills one after the other (run, run, default, run, special, run, manual, run, leader), with their caster,
// flight and target effects, screen shakes, action sounds and skill voices. A kind the hero lacks is skipped;
// when none is left before the end of the sequence, the run plays and the sequence starts again. An action the
// hero's art lacks is skipped (logged), and the next entry plays a frame later.
//
// The hero's art is the battle units' (BattleUnitResHolder), shared with every live preview of the same art
// and freed by the last of them. dispose stops only the screen shake this preview started.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "platform/gpu/Sprite.h"
#include "platform/sound/Sound.h"

namespace vt {

class ActionEffectScreenShake;
class ArmatureAgent;
class InfoUnit;
class SkillData;

class BattleAvatar : public gpu::Sprite {
public:
    static constexpr int32_t ACTION_RUN = 0, ACTION_DEFAULT_SKILL = 1, ACTION_SPECIAL_SKILL = 2, ACTION_MANUAL_SKILL = 3,
                             ACTION_LEADER_SKILL = 4;
    static constexpr const char* RUN_CODE = "02";
    static constexpr double DISTANCE = 400;

    static const std::vector<int32_t>& seq();
    static std::shared_ptr<BattleAvatar> createAvatar(const std::string& heroId, int32_t quality, bool unlocked);
    // Live previews.
    static const std::vector<BattleAvatar*>& queue();

    // What the next position plays: the kind (ACTION_RUN when nothing is left) and the position after it.
    struct Step {
        int32_t kind = ACTION_RUN;
        size_t next = 0;
    };
    static Step stepFrom(size_t pos, const std::function<bool(int32_t)>& hasSkill);

    // A flight over DISTANCE: its speed in units per second and the frames it adds to the following delays.
    // With neither a frame length nor a speed there is no flight time: it lands at once and adds nothing.
    struct Flight {
        double speed = 0;
        int32_t frames = 0;
    };
    static Flight flightOf(int32_t frameLen, int32_t speed, int32_t fps);

    ~BattleAvatar() override;
    void dispose() override;
    bool disposed() const { return disposed_; }
    const std::string& artId() const { return artId_; }
    // The action codes played so far, in order (what the loop did).
    const std::vector<std::string>& played() const { return played_; }

protected:
    BattleAvatar() = default;

private:
    std::shared_ptr<SkillData> skillOf(int32_t kind) const;
    void onArt();
    void playNext();
    void attachEffects(const std::string& code, const std::shared_ptr<SkillData>& skill);
    void shake(const std::shared_ptr<class InfoEffect>& effect, int32_t delay);
    void onStage(bool on);

    std::string heroId_, artId_;
    int32_t quality_ = 0;
    bool unlocked_ = false;
    std::shared_ptr<InfoUnit> info_;
    std::shared_ptr<ArmatureAgent> agent_;
    size_t pos_ = 0;
    std::vector<std::string> played_;
    std::string soundName_, voiceName_;
    sound::SoundChannelPtr soundChannel_, voiceChannel_;
    std::shared_ptr<ActionEffectScreenShake> shake_;
    TimerHandle clock_;
    TimerHandle retry_;
    std::vector<TimerHandle> delayed_;
    bool disposed_ = false;
};

}  // namespace vt
