#pragma once
// The information of one difficulty beside the difficulty list: the enemy team (every boss, then monsters up to
// four heads), the star conditions with the stars earned, up to four rewards, the description, the mop-up
// button and the fight button, or in its place the reset button while the day's reward count can be bought.
// Each button raises its event with the record shown; the changing layer and the cost holders are redrawn
// from each record, the buttons stay.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/trial/ArtifactTrialViews.h"

namespace vt {

class ArtifactInstNewContent;
class UIGrid9Manager;
class UISimpleButton;
class UITextField;

class ArtifactInstanceInfoContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t ENEMY_SLOTS = 4, REWARD_SLOTS = 4;

    static std::shared_ptr<ArtifactInstanceInfoContent> create(ArtifactInstNewContent* host);
    explicit ArtifactInstanceInfoContent(ArtifactInstNewContent* host);
    ~ArtifactInstanceInfoContent() override;

    void showInfo(const ArtifactInstanceUiDataPtr& record);
    void refreshInstanceData(const ArtifactInstanceUiDataPtr& record);
    void hide() override {}
    void dispose() override;

    // --- state (tests)
    const ArtifactInstanceUiDataPtr& shown() const { return record_; }
    const std::shared_ptr<UISimpleButton>& fightButton() const { return fight_; }
    const std::shared_ptr<UISimpleButton>& quickButton() const { return quick_; }
    const std::shared_ptr<UISimpleButton>& resetButton() const { return reset_; }
    int32_t bossHeads() const { return bosses_; }
    int32_t monsterHeads() const { return monsters_; }
    int32_t rewardCards() const { return rewards_; }
    int32_t starLines() const { return starLines_; }
    int32_t litStars() const { return litStars_; }
    bool resetCostShown() const;
    bool fightCostShown() const;
    // The cost counters: the fight and reset holders (one counter each when shown) and the mop-up's counter.
    const std::shared_ptr<GpuLayerDisplayBase>& fightCost() const { return fightCost_; }
    const std::shared_ptr<GpuLayerDisplayBase>& resetCost() const { return resetCost_; }
    const std::shared_ptr<GpuLayerDisplayBase>& quickCost() const { return quickCost_; }
    const std::shared_ptr<UIGrid9Manager>& starBox() const { return starBox_; }
    const std::vector<std::shared_ptr<UITextField>>& starFields() const { return starFields_; }

private:
    void build();
    std::shared_ptr<UISimpleButton> button(const char* label, int32_t y, bool cash, const char* event);
    void raise(const char* event);

    ArtifactInstNewContent* host_;
    ArtifactInstanceUiDataPtr record_;
    std::shared_ptr<UISimpleButton> quick_, fight_, reset_;
    std::shared_ptr<GpuLayerDisplayBase> fightCost_, resetCost_, changing_, quickCost_;
    std::shared_ptr<UIGrid9Manager> starBox_;
    std::vector<std::shared_ptr<UITextField>> starFields_;
    int32_t bosses_ = 0, monsters_ = 0, rewards_ = 0, starLines_ = 0, litStars_ = 0;
};

}  // namespace vt
