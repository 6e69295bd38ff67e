#pragma once
// The tab column of a hero's artifact: info, strengthen, advance and runes. A tab answers only while enabled
// and not selected; it selects itself and raises its event with the column's hero. Disabled (artifact not
// activated) leaves only the info tab; enabled opens strengthen and advance, and runes when the artifact's
// runes are open.
#include <array>
#include <memory>

#include "features/artifact/ArtifactViews.h"
#include "features/artifact/ui/ArtifactLayer.h"

namespace vt {

class UILeftTab;

class ArtifactLeft : public ArtifactLayer {
public:
    static std::shared_ptr<ArtifactLeft> create(GpuContentDisplayBase* host);
    explicit ArtifactLeft(GpuContentDisplayBase* host) : ArtifactLayer(host) {}

    void initHero(const HeroUiDataPtr& hero) { hero_ = hero; }
    void refreshTab() { select(0); }
    void disabled(bool v);
    // A tap on tab i (also what the tab's own touch does).
    void onClickTab(int32_t i);
    void dispose() override;

    const std::shared_ptr<UILeftTab>& tab(int32_t i) const { return tabs_[size_t(i)]; }
    int32_t selected() const { return selected_; }

private:
    void build();
    void select(int32_t i);

    HeroUiDataPtr hero_;
    std::array<std::shared_ptr<UILeftTab>, 4> tabs_;
    int32_t selected_ = 0;
};

}  // namespace vt
