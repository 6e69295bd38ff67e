#pragma once
// The advance layer: the three conditions of the next advance (hero quality, hero stars, artifact strengthen)
// in green or red, the cost (money beside the button, item cards with a dark square when short) and the advance
// button, enabled only when everything is met and covered; at the top rank a closing text. A successful
// advance shows the rank-up picture over the new rank for its frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "features/artifact/ArtifactViews.h"
#include "features/artifact/ui/ArtifactLayer.h"

namespace vt {

class ShareLargeUICard;
class UISimpleButton;
class UITextField;

class ArtifactAdvancedMultiLayerMc;

class ArtifactAdvanced : public ArtifactLayer {
public:
    static std::shared_ptr<ArtifactAdvanced> create(GpuContentDisplayBase* host);
    explicit ArtifactAdvanced(GpuContentDisplayBase* host) : ArtifactLayer(host) {}

    void showArtifactAdvanced(const HeroUiDataPtr& hero, const ArtifactAdvancedUiDataPtr& data);
    void isAdvancedMax(bool max);
    void initTopAry(const RewardUiDataList* list);
    // The owned money given to the record's money entry; nothing at the top rank.
    void refreshMoney(double money);
    void showAdvancedSuccess(int32_t level);
    void hide() override;
    void dispose() override;

    const std::shared_ptr<UISimpleButton>& advanceButton() const { return button_; }
    bool conditionsMet() const { return conditions_; }
    const std::vector<bool>& conditionRows() const { return rows_; }
    const std::vector<std::shared_ptr<UITextField>>& figures() const { return figures_; }
    const std::vector<bool>& shortCosts() const { return short_; }
    bool maxShown() const { return max_; }
    // The rank of the shown rank-up picture; 0 when none shows.
    int32_t successShown() const;
    const std::shared_ptr<ArtifactAdvancedMultiLayerMc>& movie() const { return movie_; }
    const std::shared_ptr<UITextField>& nameText() const { return nameText_; }
    const std::shared_ptr<UITextField>& levelText() const { return levelText_; }
    // The hero's small card and the pale frame around it.
    static constexpr double HEAD_X = 860, HEAD_Y = 80;
    static constexpr int32_t HEAD_FRAME_W = 141, HEAD_FRAME_H = 140;

private:
    void build();
    bool drawConditions();
    void costCheck();

    HeroUiDataPtr hero_;
    ArtifactAdvancedUiDataPtr data_;
    RewardUiDataList top_;
    bool hasTop_ = false, max_ = false, conditions_ = false;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::shared_ptr<GpuLayerDisplayBase> dynamic_, conditionPart_, covers_, ani_, closing_;
    std::vector<bool> rows_, short_;
    std::vector<std::shared_ptr<UITextField>> figures_;
    std::shared_ptr<UITextField> nameText_, levelText_;
    std::vector<double> cardX_;
    int32_t successLevel_ = 0;
    // Built on the first success and replayed; it takes itself away at its end.
    std::shared_ptr<ArtifactAdvancedMultiLayerMc> movie_;
};

}  // namespace vt
