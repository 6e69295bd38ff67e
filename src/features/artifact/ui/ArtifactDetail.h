#pragma once
// The detail layer: for a hero whose artifact is not activated the activation view (artifact card, the hero's
// large card, the quality and star requirements in green or red, the money cost and the activate button); once
// activated the detail view (name and level, description, the bonus percent, one row per roll with its bonus,
// the re-roll button and its first cost). It decides only what is drawn and whether its two buttons are
// enabled; the buttons raise the activation and re-roll events with the shown hero.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/artifact/ArtifactViews.h"
#include "features/artifact/ui/ArtifactLayer.h"

namespace vt {

class ShareLargeUICard;
class UIPropNum;
class UISimpleButton;
class UITextField;

class ArtifactDetail : public ArtifactLayer {
public:
    static std::shared_ptr<ArtifactDetail> create(GpuContentDisplayBase* host);
    explicit ArtifactDetail(GpuContentDisplayBase* host) : ArtifactLayer(host) {}

    void showArtifact(const HeroUiDataPtr& hero);
    void initTopAry(const RewardUiDataList* list);
    void refreshBtn() { propEnough(); }
    void refreshAttributes(const std::shared_ptr<std::vector<AttributeValue>>& rolls);
    void hide() override;
    void dispose() override;

    const HeroUiDataPtr& hero() const { return hero_; }
    const std::shared_ptr<UISimpleButton>& activateButton() const { return activate_; }
    const std::shared_ptr<UISimpleButton>& resetButton() const { return reset_; }
    bool activationShown() const { return hero_ && hero_->artifact && !hero_->artifact->isActivation; }
    // The drawn figures of the last check: the cost (red when short) and the two requirement lines.
    const std::shared_ptr<UITextField>& costText() const { return costText_; }
    const std::shared_ptr<UIPropNum>& costWidget() const { return cost_; }
    // The detail view's "+level" after the name.
    const std::shared_ptr<UITextField>& levelText() const { return levelText_; }
    const std::vector<std::shared_ptr<UITextField>>& conditionTexts() const { return conditions_; }
    // The texts of the attribute rows: value and bonus per roll.
    std::vector<std::pair<std::string, std::string>> rowTexts() const;

private:
    void build();
    void drawRows();
    void propEnough();

    HeroUiDataPtr hero_;
    RewardUiDataList top_;
    bool hasTop_ = false;
    std::shared_ptr<UISimpleButton> activate_, reset_;
    std::shared_ptr<ShareLargeUICard> card_, heroCard_;
    std::shared_ptr<GpuLayerDisplayBase> dynamic_, rows_, check_;
    std::shared_ptr<UITextField> costText_, levelText_;
    std::shared_ptr<UIPropNum> cost_;
    std::vector<std::shared_ptr<UITextField>> conditions_;
    std::vector<std::pair<std::shared_ptr<UITextField>, std::shared_ptr<UITextField>>> rowFields_;
};

}  // namespace vt
