#pragma once
// The hero list: a window with a scrolling two-column list of cards, one per hero whose design names an
// artifact, each telling the hero (level, name, strengthen step, stars) and its artifact's state (the rank
// band with the name and level when activated, "未激活" otherwise). A tap raises the hero-select event with the
// list's own record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/artifact/ArtifactViews.h"
#include "features/artifact/ui/ArtifactLayer.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ListPanel;
class ScrollPanel;
class ShareSmallUICard;

class ArtifactHeroItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 490, HEIGHT = 135;
    // The quality plate's place; the slant of the state line and of the rank band.
    static constexpr int32_t QUALITY_X = 144, QUALITY_W = 210;
    static constexpr double STATE_SLANT = 0.15;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    const HeroUiDataPtr& record() const { return record_; }
    // What the card says of the artifact: "activated", "can" or "not".
    const std::string& state() const { return state_; }
    // Filled rank bars and their ranks, and the filled stars.
    int32_t rankBars() const { return rankBars_; }
    int32_t filledStars() const { return filledStars_; }

private:
    HeroUiDataPtr record_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::string state_;
    int32_t rankBars_ = 0, filledStars_ = 0;
};

class ArtifactHeroSelect : public ArtifactLayer {
public:
    static std::shared_ptr<ArtifactHeroSelect> create(GpuContentDisplayBase* host);
    explicit ArtifactHeroSelect(GpuContentDisplayBase* host) : ArtifactLayer(host) {}

    void showHeroSelectList(const std::vector<HeroUiDataPtr>& heroes);
    // Redraws the card of the first entry with the record's id.
    void refreshHero(const HeroUiDataPtr& hero);
    void guideSelectHero(int32_t index);
    void dispose() override;

    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::vector<HeroUiDataPtr>& heroes() const { return heroes_; }

private:
    void build();
    void onTap(ListItem* row);

    std::vector<HeroUiDataPtr> heroes_;
    gpu::SpritePtr holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

}  // namespace vt
