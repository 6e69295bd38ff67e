#pragma once
// One hero card of the bottom bar: the team's fighting hero (portrait, hp bar, buff strip, leader-skill button
// with its bean cost) and the partner waiting to come in. A tap steers the hero, a drag upward beyond 120 px
// asks for the partner, a tap on the skill button casts the leader skill.
//
// Life of a card: idle, pressed (tap or drag pending), lifted (change asked, waiting for the swap), swapping,
// idle again with hero and partner exchanged. A dead hero's card takes no press until a positive hp ratio of
// that hero, or a swap, puts a living hero on it; the partner's death or hp never changes what the card takes,
// except that a card with a dead partner cannot be dragged.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ui/IBattleGuideCard.h"
#include "battle/flow/IPanelBattle.h"
#include "battle/view/panel/BattleBuffInfo.h"
#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/gpu/Event.h"

namespace vt {

class MultiLayerMc;
class UIAutoNumber;
class UIDummy;
class UIGrid3Manager;
class UIGrid9Manager;
class UIGpuAnimationNew;

class BattleHero : public GpuLayerDisplayBase, public IBattleGuideCard {
public:
    static constexpr int32_t TAP_SLOP = 5;
    static constexpr int32_t CHANGE_LIFT = 120;
    static constexpr int32_t MAX_LIFT = 115;
    static constexpr int32_t HP_WIDTH = 210;
    static constexpr int32_t HP_MIN_WIDTH = 12;
    static constexpr int32_t PARTNER_HP_WIDTH = 38;
    static constexpr uint32_t NORMAL = 0xFFFFFF;
    static constexpr uint32_t PARTNER_TINT = 0x828282;
    static constexpr uint32_t DARK = 0x4E4E4E;
    static constexpr std::array<uint32_t, 11> DEATH_WALK = {0xEAEAEA, 0xDEDEDE, 0xCACACA, 0xBCBCBC, 0xAAAAAA, 0x9C9C9C,
                                                            0x8E8E8E, 0x7D7D7D, 0x696969, 0x5B5B5B, 0x4E4E4E};
    static constexpr const char* SKILL_GLOW = "panel_battle_skillfx";
    static constexpr const char* DEATH_MOTION = "hero_dead_ani";

    explicit BattleHero(GpuContentDisplayBase* content);

    void initHero(const std::shared_ptr<BattleHeroUiData>& record);
    // Draws the portraits and the skill icon again (their atlases have arrived), in the card's present state.
    void refreshIcons();
    void dead();
    void changeHeroDead();
    void refeshHp(double ratio, bool current);
    void addBuff(const BattleBuffUiData& data) { buffs_->addBuff(data); }
    void removeBuff(const std::string& buffId) { buffs_->removeBuff(buffId); }
    void changeMainHero();
    void setAuto(bool v);
    void setSkillAniIsVisible(bool ready);
    void setBChangingLeader(bool v) { changingLeader_ = v; }
    void setCanChange(bool v);
    const std::shared_ptr<BattleHeroUiData>& uiData() const { return rec_; }
    // The leader skill's cost in beans of the card's hero; -1 without a leader skill.
    int32_t skillPower() const;
    int32_t position() const;

    // Touch, in stage coordinates (the main touch area and the panel-wide touch end call these).
    void onPress(double x, double y);
    void onMove(double x, double y);
    void onRelease();
    void onSkillTap();

    bool isMoveBl = true;
    Fn<void(BattleHero*, int32_t)> cbMouseMove;
    Fn<void(BattleHero*)> cbMouseUp;
    Fn<void(BattleHero*, bool)> cbSelected;
    bool isGuide = false;
    Fn<void()> cbGuideMouseDown, cbGuideMouseUp, cbGuideChangeHero;

    // --- the tutorial's drag demonstration lifts the card itself into the guide layer
    gpu::DisplayObjectPtr display() override { return shared(); }
    void setGuide(bool v) override;
    void setChangingLeader(bool v) override { setBChangingLeader(v); }
    void setCbGuideMouseDown(const Fn<void()>& fn) override { cbGuideMouseDown = fn; }
    // Answered with the id of the hero on the card when the drag completes.
    void setCbGuideChangeHero(const Fn<void(const std::string&)>& fn) override;

    // Pieces (the bar and tests read them).
    bool heroDeadShown() const;
    bool partnerDeadShown() const;
    bool mainAreaOn() const;
    bool skillAreaOn() const;
    bool glowShown() const;
    bool skillReady() const { return ready_; }
    bool hasPartner() const { return rec_ && rec_->changeHero; }
    const gpu::ImagePtr& heroPortrait() const { return heroPortrait_; }
    const gpu::ImagePtr& partnerPortrait() const { return partnerPortrait_; }
    const gpu::ImagePtr& skillIcon() const { return skillIcon_; }
    const gpu::ImagePtr& noPartnerMark() const { return noPartner_; }
    const gpu::ImagePtr& partnerHpBar() const { return partnerHp_; }
    const std::shared_ptr<UIGrid3Manager>& hpBar() const { return hpBar_; }
    const std::shared_ptr<UIGrid3Manager>& partnerFrame() const { return partnerFrame_; }
    const std::shared_ptr<UIAutoNumber>& rageCount() const { return rageCount_; }
    const gpu::SpritePtr& rageGroup() const { return rageGroup_; }
    const BattleBuffInfoPtr& buffs() const { return buffs_; }
    const std::shared_ptr<UIDummy>& mainArea() const { return mainArea_; }
    const std::shared_ptr<UIDummy>& skillArea() const { return skillArea_; }

    void dispose() override;

private:
    void raiseSelect();
    void release();
    void onPanelTouch(gpu::Event& e);
    void tintSkill(uint32_t color);
    void glowIn();
    void glowOut();
    gpu::ImagePtr makeDeathMark(bool partner);
    void playDeathMotion(const gpu::ImagePtr& mark, bool partner);
    void startWalk(bool partner);
    void onHeroWalk();
    void onPartnerWalk();
    gpu::ImagePtr image(const std::string& name, const std::string& fallback = "");
    // A hero's or a skill's own icon: from the shared icon atlas of its folder, else the panel's atlas.
    gpu::ImagePtr icon(const char* folder, const std::string& name, const std::string& fallback = "");
    void drawPortraits();
    void drawSkillIcon();

    GpuContentDisplayBase* content_;
    std::shared_ptr<BattleHeroUiData> rec_;
    bool auto_ = false, ready_ = false, changingLeader_ = false, canChange_ = true;
    double pressX_ = 0, pressY_ = 0;
    bool pressed_ = false, released_ = false, tapCandidate_ = true, changeCandidate_ = false;
    bool listening_ = false;
    size_t heroWalkAt_ = 0, partnerWalkAt_ = 0;
    TimerHandle heroWalk_, partnerWalk_;

    std::shared_ptr<UIGrid9Manager> plate_;
    std::shared_ptr<UIGrid3Manager> hpTrack_, hpBar_, partnerFrame_;
    gpu::ImagePtr partnerHp_, noPartner_, heroPortrait_, partnerPortrait_, skillIcon_, rageBg_;
    gpu::SpritePtr portraits_, skillHolder_, glowHolder_, rageGroup_;
    std::shared_ptr<MultiLayerMc> glow_;
    std::shared_ptr<UIAutoNumber> rageCount_;
    BattleBuffInfoPtr buffs_;
    gpu::ImagePtr heroDeath_, partnerDeath_;
    std::shared_ptr<UIGpuAnimationNew> heroDeathMotion_, partnerDeathMotion_;
    std::shared_ptr<UIDummy> mainArea_, skillArea_;
};

using BattleHeroPtr = std::shared_ptr<BattleHero>;

}  // namespace vt
