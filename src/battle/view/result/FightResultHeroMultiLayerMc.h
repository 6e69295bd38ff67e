#pragma once
// One hero card of the win clip ("panel_result_hero"): the hero's bust, level, experience bar and gain. 30
// frames after it gets its hero the bar fills from the share before the fight to the share after it, wrapping
// once at a level-up, where the level jumps to the final one and a level-up light plays over the bust.
#include <memory>

#include "battle/view/result/FightResultUiData.h"
#include "battle/view/result/ResultClip.h"
#include "core/events/GlobalTimer.h"

namespace vt {

class LayerSprite;
class UIAutoNumber;
class UIPctLine;
class UIPctLineAnimation;

class FightResultHeroMultiLayerMc : public ResultClip {
public:
    static constexpr const char* DESCRIPTION = "panel_result_hero";
    static constexpr int32_t FILL_DELAY_FRAMES = 30;
    static constexpr int32_t BAR_WIDTH = 150;
    static std::shared_ptr<FightResultHeroMultiLayerMc> create();

    void createPath(GpuContentDisplayBase* content, int32_t w, int32_t h);
    void setHero(const FightResultHeroUiDataPtr& entry);

    const FightResultHeroUiDataPtr& hero() const { return entry_; }
    const std::shared_ptr<UIPctLine>& expBar() const { return bar_; }
    const std::shared_ptr<UIAutoNumber>& levelNumber() const { return level_; }
    const std::shared_ptr<UIAutoNumber>& expText() const { return gain_; }
    const gpu::SpritePtr& expTitle() const { return title_; }
    const gpu::SpritePtr& portraitHolder() const { return portrait_; }
    bool leveledUp() const { return leveledUp_; }

    void dispose() override;

private:
    void startFill();
    void onLevelUp();

    FightResultHeroUiDataPtr entry_;
    std::shared_ptr<LayerSprite> bg_, lvBox_;
    gpu::SpritePtr portrait_, gainBox_, title_;
    std::shared_ptr<UIPctLine> bar_;
    std::shared_ptr<UIAutoNumber> level_, gain_;
    std::shared_ptr<UIPctLineAnimation> fill_;
    TimerHandle delay_;
    bool leveledUp_ = false;
};

// The level-up light of a hero card ("panel_result_dotlight") with the level-up text of the current language.
class FightResultLvupMultiLayerMc : public ResultClip {
public:
    static constexpr const char* DESCRIPTION = "panel_result_dotlight";
    static std::shared_ptr<FightResultLvupMultiLayerMc> create();
    void createPath(GpuContentDisplayBase* content);

private:
    gpu::SpritePtr text_;
};

}  // namespace vt
