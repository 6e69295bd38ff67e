#pragma once
// The rune holes overview: one row per hole: its rune with the attribute lines, an empty open hole, a closed
// hole with its price and the unlock button, or a sealed hole with its description. A rune or empty row raises
// the hole event; the unlock button the hole-opening event (the module checks the cash). The inlay layer's
// "holes" button shows it.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/artifact/ArtifactViews.h"
#include "features/artifact/ui/ArtifactLayer.h"

namespace vt {

class ShareLargeUICard;
class UISimpleButton;

class ArtifactRuneDetail : public ArtifactLayer {
public:
    static std::shared_ptr<ArtifactRuneDetail> create(GpuContentDisplayBase* host);
    explicit ArtifactRuneDetail(GpuContentDisplayBase* host) : ArtifactLayer(host) {}

    void showArtifactRuneDetail(const HeroUiDataPtr& hero, const RuneHoleList& holes);
    void refreshRuneList(const RuneHoleList& holes);
    // Redraws one row; nothing for an index without a row.
    void refreshRunHole(const ListItemDataPtr& hole, int32_t index);
    void hide() override;
    void dispose() override;

    size_t rowCount() const { return rows_.size(); }
    // What each row shows: "rune", "empty", "closed" or "sealed".
    const std::vector<std::string>& rowKinds() const { return kinds_; }
    // The drawn row of a hole (its background stays outside it); null for an index without a row.
    std::shared_ptr<GpuLayerDisplayBase> row(int32_t index) const {
        return index >= 0 && size_t(index) < rows_.size() ? rows_[size_t(index)] : nullptr;
    }
    // The unlock button of a row; null when the row has none.
    std::shared_ptr<UISimpleButton> unlockButton(int32_t index) const;

private:
    void build();
    void drawRow(size_t i, const ListItemDataPtr& hole, bool wholeRow);

    HeroUiDataPtr hero_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::shared_ptr<GpuLayerDisplayBase> dynamic_;
    std::vector<std::shared_ptr<GpuLayerDisplayBase>> rows_;
    std::vector<std::string> kinds_;
    std::vector<std::shared_ptr<UISimpleButton>> unlock_;
};

}  // namespace vt
