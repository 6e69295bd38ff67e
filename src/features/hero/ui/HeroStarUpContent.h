#pragma once
// The star-up sub-screen: the current and next star with the attack, defence and life growth and their gains,
// the passive skill the next star opens, the seven star marks, the fragment bar toward the next star, the money
// cost and the star-up button; and the overlay that converts omnipotent fragments into this hero's (one or ten
// a press). The button routes by the fragments: short ones open their sources, a hero not owned is summoned,
// an owned one asks for the star-up (the module checks level and money). At the highest star a notice takes
// the preview's place. The overlay slides in from the right and out again by its close button; a new preview
// takes it away at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/core/TextureFolderLoad.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"

namespace vt {

class HeroContent;
class UISimpleButton;
class UITextField;

class UIGpuAnimationNew;

class HeroStarUpContent : public GpuLayerDisplayBase {
public:
    // The growth rows, in order: attack, defence, life.
    static constexpr int32_t GROWTHS[3] = {3, 4, 2};
    static constexpr int32_t STARS = 7;
    // The ring's backdrop, its stars and the conversion entry come from this folder; the frame releases it.
    static constexpr const char* FOLDER = "ui_assets/panel/hero";

    static std::shared_ptr<HeroStarUpContent> create(HeroContent* frame);
    explicit HeroStarUpContent(HeroContent* frame) : frame_(frame) {}
    ~HeroStarUpContent() override;
    void dispose() override;
    // Releases the sub-screen's folder (the texture cache serves it to every star-up sub-screen until then).
    void clearPanel();

    void setSize(double w, double h);
    void initData(const HeroUiDataPtr& hero) { hero_ = hero; }
    void setStarUpNextData(const StarUpUiDataPtr& data);
    void refreshHero();
    void setStarupNeedMoney(int32_t money);
    void refreshFragment(int32_t owned, int32_t needed);
    void setFragmentTransformData(int32_t owned, const RewardUiDataPtr& common, const RewardUiDataPtr& target);
    void refreshFragmentTransformNum(int32_t owned);
    void heroStarUpMax();
    bool starUpBtnEnabled() const;
    void guideHeroStarUp();

    void onStarUp();
    void openTransform();
    // At once, also from a slide still running.
    void closeTransform();
    // The close button: slides out, then hides.
    void slideTransformOut();
    bool transformSliding() const { return transformSlide_ != nullptr; }
    void onTransform(bool ten);

    // --- what is drawn
    bool maxShown() const { return maxShown_; }
    bool transformShown() const;
    bool transformEntryShown() const;
    const std::vector<std::string>& currentColumn() const { return current_; }
    const std::vector<std::string>& nextColumn() const { return next_; }
    const std::string& skillLine() const { return skill_; }
    const std::string& fragmentText() const { return fragmentText_; }
    double fragmentFill() const { return fill_; }
    int32_t starsShown() const;
    bool costShort() const { return costShort_; }
    const std::string& transformCount() const { return transformCount_; }

    // The bar's fill for owned over needed: never more than full, empty without a need.
    static double fillOf(int32_t owned, int32_t needed);
    static std::string growthText(double v);

private:
    void build();
    void onPanelArt(const TextureMapPtr& map);
    void showStars();
    void raise(const char* type);
    void evaluateCost();

    HeroContent* frame_;
    HeroUiDataPtr hero_;
    StarUpUiDataPtr preview_;
    int32_t cost_ = 0;
    bool maxShown_ = false, costShort_ = false, transformFilled_ = false;
    double fill_ = 1;
    std::vector<std::string> current_, next_;
    std::string skill_, fragmentText_, transformCount_;
    std::shared_ptr<GpuLayerDisplayBase> common_, ring_, dynamic_, max_, overlay_, overlayDynamic_, backdrop_, entry_;
    TextureMapPtr pictures_;
    // The overlay's own holder, which its slides move (the backdrop stays).
    gpu::SpritePtr overlayHolder_;
    std::shared_ptr<UIGpuAnimationNew> transformSlide_;
    void slideTransform(const char* motion, std::function<void()> done);
    void stopTransformSlide();
    std::vector<gpu::ImagePtr> stars_;
    gpu::ImagePtr bar_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UITextField> costText_, fragmentLabel_, countText_;
};

// The result after a strengthen or star-up that opened a skill: the first new skill with its card, name and
// description, and OK, which hands the hero and the sub-screen to go back to.
class HeroSkillResultContent : public GpuLayerDisplayBase {
public:
    using ContinueFn = std::function<void(const HeroUiDataPtr&, int32_t)>;
    HeroSkillResultContent(HeroContent* frame, int32_t back) : frame_(frame), back_(back) {}
    void initData(const HeroUiDataPtr& hero) { hero_ = hero; }
    const HeroUiDataPtr& hero() const { return hero_; }
    void showSkills(const std::vector<SkillUiDataPtr>& skills);
    void onConfirm();
    const std::string& skillName() const { return name_; }
    const std::shared_ptr<UISimpleButton>& confirmButton() const { return confirm_; }

protected:
    void build();
    void setContinue(ContinueFn fn) { continue_ = std::move(fn); }

private:
    HeroContent* frame_;
    int32_t back_;
    HeroUiDataPtr hero_;
    ContinueFn continue_;
    std::shared_ptr<UISimpleButton> confirm_;
    std::shared_ptr<GpuLayerDisplayBase> dynamic_;
    std::string name_;
};

class HeroStrengthenResultsContent : public HeroSkillResultContent {
public:
    static std::shared_ptr<HeroStrengthenResultsContent> create(HeroContent* frame);
    explicit HeroStrengthenResultsContent(HeroContent* frame);
    void StrengthenSuccess(const StrengthenResultsUiDataPtr& data) {
        if (data) showSkills(data->skillAry);
    }
    void registerClickContinueStrengthenCallback(ContinueFn fn) { setContinue(std::move(fn)); }
    void guideHeroConfirmEvolve() { onConfirm(); }
};

class HeroStarUpResultsContent : public HeroSkillResultContent {
public:
    static std::shared_ptr<HeroStarUpResultsContent> create(HeroContent* frame);
    explicit HeroStarUpResultsContent(HeroContent* frame);
    void StarUpSuccess(const std::vector<SkillUiDataPtr>* skills) {
        if (skills) showSkills(*skills);
    }
    void registerClickContinueStarUpCallback(ContinueFn fn) { setContinue(std::move(fn)); }
    void guideHeroConfirmStarUp() { onConfirm(); }
};

}  // namespace vt
