#pragma once
// The win clip ("panel_result_panel"): dark bands, the hero row, three stars with their lights over a row of
// empty stars, the money and experience slots, the item frame and the fight-info, challenge-again and next
// buttons. Hero cards come in one by one (55, 53, 50, 52, 54, 56 frames after the heroes are given) and each
// takes its slot's place in the row, so the row stands in formation order whatever order they arrive in.
#include <array>
#include <memory>
#include <vector>

#include "battle/view/result/FightResultHeroMultiLayerMc.h"
#include "battle/view/result/FightResultUiData.h"
#include "battle/view/result/ResultClip.h"
#include "core/events/GlobalTimer.h"

namespace vt {

class GpuLayerDisplayBase;
class LayerSprite;
class UISimpleButton;

class FightResultMultiLayerMc : public ResultClip {
public:
    static constexpr const char* DESCRIPTION = "panel_result_panel";
    static constexpr std::array<int32_t, 6> CARD_DELAYS = {55, 53, 50, 52, 54, 56};
    static constexpr double CARD_STEP = 212;
    static std::shared_ptr<FightResultMultiLayerMc> create();

    void createPath(GpuContentDisplayBase* content, int32_t w, int32_t h);
    void setHeroData(const std::vector<FightResultHeroUiDataPtr>& heros);
    void setStar(int32_t n, bool show);
    void setMoneyLayer(const std::shared_ptr<GpuLayerDisplayBase>& block);
    void setExpLayer(const std::shared_ptr<GpuLayerDisplayBase>& block);
    void setIsShowBtn(bool show);
    void setIsShowChallengeAgain(bool show);
    void setIsShowNext(bool show);
    void setIsShowStar(bool show);

    Fn<void()> cbClickNextInst;

    const std::shared_ptr<LayerSprite>& heroRow() const { return heroRow_; }
    const std::vector<std::shared_ptr<FightResultHeroMultiLayerMc>>& cards() const { return cards_; }
    const std::array<gpu::SpritePtr, 3>& stars() const { return stars_; }
    const std::array<gpu::SpritePtr, 3>& lights() const { return lights_; }
    const gpu::SpritePtr& emptyStars() const { return emptyStars_; }
    const std::shared_ptr<LayerSprite>& buttonRow() const { return btnRow_; }
    const std::shared_ptr<UISimpleButton>& fightInfoButton() const { return info_; }
    const std::shared_ptr<UISimpleButton>& challengeAgainButton() const { return again_; }
    const std::shared_ptr<UISimpleButton>& nextButton() const { return next_; }

    void dispose() override;

private:
    void cardDue(const amf::Value& slot);
    void layoutButtons();
    void applyStars();

    std::vector<FightResultHeroUiDataPtr> heros_;
    std::vector<std::shared_ptr<FightResultHeroMultiLayerMc>> cards_;
    std::vector<TimerHandle> cardDelays_;
    int32_t heroCount_ = 0;
    int32_t star_ = 0;
    bool starsShown_ = true, starData_ = true;
    std::shared_ptr<LayerSprite> blackBg_, heroSlot_, heroRow_, item_, exp_, money_, btnRow_, bands_;
    std::shared_ptr<LayerSprite> expHolder_, moneyHolder_;
    gpu::SpritePtr emptyStars_, light2_;
    std::array<gpu::SpritePtr, 3> stars_, lights_;
    std::shared_ptr<UISimpleButton> info_, again_, next_;
};

}  // namespace vt
