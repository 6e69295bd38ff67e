#pragma once
// The skill sub-screen: one card per skill of the shown hero, stacked in a scroll view: its icon, name and
// description, and at the top right whether it is open or what opens it (a quality, a star count, or the
// astrolabe). Locked skills are drawn faint. It raises no event.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"

namespace vt {

class HeroContent;
class ScrollPanel;

class HeroSkillContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t VIEW_W = 520, VIEW_H = 530, CARD_W = 517, CARD_H = 133, CARD_GAP = 5;

    static std::shared_ptr<HeroSkillContent> create(HeroContent* frame);
    explicit HeroSkillContent(HeroContent* frame) : frame_(frame) {}
    void initData(const HeroUiDataPtr& hero);
    void dispose() override;

    // What opens the skill for the hero, with the parts already met in green markup; empty when it is open.
    static std::string conditionText(const HeroUiData& hero, const SkillUiData& skill);
    size_t cards() const { return cards_; }
    // The top of each card in the stack.
    const std::vector<double>& cardTops() const { return tops_; }

private:
    void build();

    HeroContent* frame_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    std::shared_ptr<GpuLayerDisplayBase> stack_;
    std::shared_ptr<ScrollPanel> view_;
    size_t cards_ = 0;
    std::vector<double> tops_;
};

}  // namespace vt
