#pragma once
// The strengthen sub-screen: the next step's preview for the shown hero (current and next quality with grade,
// attack, defence and life with the step's gain, the skill a higher quality opens, the hero level the step
// needs, the money cost and the material cards) and the strengthen button, enabled while the level, the
// materials and the top bar's money suffice. At the last step a notice replaces the preview.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"

namespace vt {

class HeroContent;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class HeroStrengthenContent : public GpuLayerDisplayBase {
public:
    // The three attributes the preview shows, in order: attack, defence, life.
    static constexpr int32_t ATTRIBUTES[3] = {3, 4, 2};
    // The light green of the band behind the skill line.
    static constexpr uint32_t SKILL_BAND_RGB = 0x60FF60;

    static std::shared_ptr<HeroStrengthenContent> create(HeroContent* frame);
    explicit HeroStrengthenContent(HeroContent* frame) : frame_(frame) {}

    void initData(const HeroUiDataPtr& hero) { hero_ = hero; }
    void setStrengthenNextData(const StrengthenUiDataPtr& data);
    // The money cost again: the cost line and the button follow the top bar's money now.
    void refreshHero() { setMoneyCost(cost_); }
    void heroStrengthenMax();
    RewardUiDataPtr selectMaterial() const;
    void clearSelect() { selected_.reset(); }
    bool strengthenBtnEnabled() const;
    void guideHeroEvolve();
    // A click on the material card at list position 1.
    void guideShowQuickBattle();
    void onClickMaterial(const RewardUiDataPtr& material, int32_t index);
    void onStrengthen();

    // --- what is drawn
    bool maxShown() const { return maxShown_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    // The current and next columns: quality text, then the three attribute figures ("" where none is drawn).
    const std::vector<std::string>& currentColumn() const { return current_; }
    const std::vector<std::string>& nextColumn() const { return next_; }
    bool levelShort() const { return levelShort_; }
    bool costShort() const { return costShort_; }
    std::string skillLine() const { return skill_; }
    const std::vector<std::shared_ptr<ShareSmallUICard>>& materialCards() const { return cards_; }

private:
    void build();
    void setMoneyCost(int32_t cost);
    void evaluate();
    static std::string qualityText(int32_t quality, int32_t grade);

    HeroContent* frame_;
    HeroUiDataPtr hero_;
    std::vector<RewardUiDataPtr> materials_;
    std::optional<int32_t> selected_;
    int32_t cost_ = 0;
    bool canStrengthen_ = false, levelShort_ = false, costShort_ = false, maxShown_ = false;
    std::vector<std::string> current_, next_;
    std::string skill_;
    std::shared_ptr<GpuLayerDisplayBase> common_, dynamic_, max_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UITextField> costText_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
};

}  // namespace vt
