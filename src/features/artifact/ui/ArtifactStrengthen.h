#pragma once
// The strengthen layer: the current level and bonus, the next level and its bonus, the success chance, the
// cost cards with a dark square over each cost the top bar does not cover, and the strengthen button, enabled
// only when every cost is covered; at the cap a max view instead. After each reply the module plays the success
// or failure picture over the redrawn layer; it leaves by itself after its frames. Protection is not offered:
// the check box stays hidden and the event's choice is false.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "features/artifact/ArtifactViews.h"
#include "features/artifact/ui/ArtifactLayer.h"

namespace vt {

class MultiLayerMc;
using MultiLayerMcPtr = std::shared_ptr<MultiLayerMc>;
class ShareLargeUICard;
class UICheckbox;
class UISimpleButton;
class UITextField;

class ArtifactStrengthen : public ArtifactLayer {
public:
    static constexpr const char* SUCCESS_MOVIE = "panel_artifact_strengthen";
    static constexpr const char* FAIL_MOVIE = "panel_artifact_strengthen_fail";
    static std::shared_ptr<ArtifactStrengthen> create(GpuContentDisplayBase* host);
    explicit ArtifactStrengthen(GpuContentDisplayBase* host) : ArtifactLayer(host) {}

    void isStrengthenMax(bool max);
    void showArtifactStrengthen(const HeroUiDataPtr& hero, const ArtifactStrengthenUiDataPtr& data);
    void initTopAry(const RewardUiDataList* list);
    void showStrengthenResult(bool success);
    void hide() override;
    void dispose() override;

    const std::shared_ptr<UISimpleButton>& strengthenButton() const { return button_; }
    bool maxShown() const { return max_; }
    // The amount texts of the cost cards and which of them are short.
    const std::vector<std::shared_ptr<UITextField>>& amountTexts() const { return amounts_; }
    const std::vector<bool>& shortCosts() const { return short_; }
    // The dark squares over the cards of short costs.
    size_t shortMarks() const { return size_t(marks_ ? marks_->panelTopLayer()->numChildren() : 0); }
    const std::shared_ptr<UITextField>& successText() const { return success_; }
    const std::shared_ptr<UITextField>& levelText() const { return levelText_; }
    // The current level's two figures (level, bonus).
    const std::array<std::shared_ptr<UITextField>, 2>& currentFigures() const { return currentFigures_; }
    static constexpr int32_t CUR_FIGURE_X = 620, NEXT_FIGURE_X = 960;
    // The strengthen button's press: the protection choice goes with it while the box is shown.
    void onStrengthen();
    // The protection box: shown while the next step offers protection; ticking it adds the protection costs.
    bool protectShown() const;
    void setProtect(bool on);
    size_t protectCards() const { return protectAmounts_.size(); }
    // Whether protection card i is drawn lit (owned covers the need) rather than greyed.
    bool protectCardLit(size_t i) const { return i < protectLit_.size() && protectLit_[i]; }
    // The result movie on screen: 1 success, 0 failure, -1 none.
    int32_t resultShown() const;

private:
    void build();
    void propEnough();
    void drawProtectCosts();
    bool protectCounts() const { return protectShown() && protectBl_; }

    HeroUiDataPtr hero_;
    ArtifactStrengthenUiDataPtr data_;
    RewardUiDataList top_;
    bool hasTop_ = false, max_ = false;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::shared_ptr<GpuLayerDisplayBase> dynamic_, marks_, ani_, maxPart_;
    std::shared_ptr<UITextField> success_, levelText_;
    std::array<std::shared_ptr<UITextField>, 2> currentFigures_{};
    std::vector<std::shared_ptr<UITextField>> amounts_;
    std::vector<bool> short_;
    std::shared_ptr<UICheckbox> protect_;
    std::shared_ptr<GpuLayerDisplayBase> protectPart_, protectBox_;
    std::vector<std::shared_ptr<UITextField>> protectAmounts_;
    std::vector<double> protectX_;
    std::vector<bool> protectLit_;
    // Never reset by a show: the player's choice stands until changed.
    bool protectBl_ = false;
    // Built on the first result and replayed: each takes itself away at its end.
    MultiLayerMcPtr successMc_, failMc_;
};

}  // namespace vt
