#pragma once
// The stage detail of the stage view: the enemy team, the star conditions with those the best result meets,
// the drops, the challenges left today and the actions with their energy: fight, sweep once, sweep ten (on an
// elite stage: every challenge left) and the elite reset. An action short of energy shows its yellow twin,
// which raises the same event (the module then offers energy). The view changes no record.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/campaign/storyline/StorylineUiData.h"

namespace vt {

class BattleListContent;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class InstanceInfoContent : public GpuLayerDisplayBase {
public:
    static constexpr size_t MAX_CARDS = 4;

    static std::shared_ptr<InstanceInfoContent> create(BattleListContent* host);
    explicit InstanceInfoContent(BattleListContent* host) : host_(host) {}
    ~InstanceInfoContent() override;

    void showInfo(const InstanceUiDataPtr& stage);
    void refreshEnergy();
    void guideStarFight();
    void setFightingInfo(int32_t recommended, int32_t formation) { fighting_ = {recommended, formation}; }
    void quickBattleItemNum(int32_t n) { quickItems_ = n; }
    void dispose() override;

    // --- state (tests)
    const InstanceUiDataPtr& shown() const { return stage_; }
    bool resetMode() const { return resetMode_; }
    const std::shared_ptr<UISimpleButton>& startButton() const { return start_; }
    const std::shared_ptr<UISimpleButton>& startTwin() const { return startYellow_; }
    const std::shared_ptr<UISimpleButton>& sweepButton() const { return sweep_; }
    const std::shared_ptr<UISimpleButton>& sweepTwin() const { return sweepYellow_; }
    const std::shared_ptr<UISimpleButton>& tenButton() const { return ten_; }
    const std::shared_ptr<UISimpleButton>& tenTwin() const { return tenYellow_; }
    const std::shared_ptr<UISimpleButton>& resetButton() const { return reset_; }
    size_t bossCards() const { return bosses_; }
    size_t monsterCards() const { return monsters_; }
    size_t dropCards() const { return drops_; }
    size_t litStars() const { return lit_; }
    // The drawn energy amounts, in their order (start, sweep once, multi-sweep), as the texts show them.
    const std::vector<std::shared_ptr<UITextField>>& amounts() const { return amountTexts_; }
    const std::shared_ptr<UITextField>& challengesText() const { return challenges_; }
    int32_t energyShown() const;

private:
    void build();
    void enable();
    void drawAmounts();
    void raise(const char* name);
    std::shared_ptr<UISimpleButton> button(const std::string& label, int32_t x, int32_t y, bool yellow, const char* event);

    BattleListContent* host_;
    InstanceUiDataPtr stage_;
    std::shared_ptr<GpuLayerDisplayBase> cards_;
    std::shared_ptr<GpuLayerDisplayBase> amountLayer_;
    std::vector<std::shared_ptr<UITextField>> amountTexts_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cardList_;
    std::shared_ptr<UISimpleButton> start_, startYellow_, sweep_, sweepYellow_, ten_, tenYellow_, reset_;
    std::shared_ptr<UITextField> challenges_;
    bool resetMode_ = false;
    size_t bosses_ = 0, monsters_ = 0, drops_ = 0, lit_ = 0;
    std::pair<int32_t, int32_t> fighting_{0, 0};
    int32_t quickItems_ = 0;
};

}  // namespace vt
