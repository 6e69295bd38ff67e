#pragma once
// The level-up sub-screen: every experience item as a card in a two-column scrolling grid, with the experience
// one item gives and the count owned; a press on an owned card uses one on the shown hero and a hold keeps using
// them (the module does the sending). A card of an item not owned is dark with a red 0 and takes no touch. At
// the level cap the grid gives way to a notice.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class HeroContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UIGrid9Manager;
class UITextField;

class HeroLevelUpItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 205, HEIGHT = 205;
    static constexpr double PLATE_ALPHA = 0.25;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    // The count text: the view's owned count.
    void refreshNum(const HeroLvupUiDataPtr& view);
    const HeroLvupUiDataPtr& expData() const { return expData_; }
    bool pressed() const { return pressed_; }
    bool touchable() const { return touchable_; }
    const std::shared_ptr<UIGrid9Manager>& plate() const { return normal_; }
    void press();
    void release();

private:
    HeroLvupUiDataPtr expData_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UITextField> count_;
    std::shared_ptr<UIGrid9Manager> normal_, selected_;
    bool pressed_ = false, touchable_ = false;
};

class HeroLevelUpContent : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<HeroLevelUpContent> create(HeroContent* host);
    explicit HeroLevelUpContent(HeroContent* host) : host_(host) {}
    ~HeroLevelUpContent() override;

    void showLevelUpBag(const std::vector<HeroLvupUiDataPtr>& views);
    void refreshExpItem(const RewardUiDataPtr& view);
    void heroLevelMax();
    // The tutorial's single tap on the first card.
    void guideHeroLvup();
    void dispose() override;

    const std::vector<HeroLvupUiDataPtr>& expAry() const { return expAry_; }
    const std::shared_ptr<ListPanel>& list() const { return listPanel_; }
    bool tipShown() const;
    bool emptyShown() const;
    bool maxShown() const { return maxShown_; }
    const std::shared_ptr<ScrollPanel>& scrollView() const { return view_; }

private:
    void build();
    void clearList();

    HeroContent* host_;
    std::vector<HeroLvupUiDataPtr> expAry_;
    std::shared_ptr<ListPanel> listPanel_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr listLayer_ = gpu::Sprite::create();
    std::shared_ptr<UITextField> tip_, empty_, max_;
    gpu::ImagePtr maxBg_;
    bool maxShown_ = false;
};

}  // namespace vt
