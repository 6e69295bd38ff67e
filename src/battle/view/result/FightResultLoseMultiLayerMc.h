#pragma once
// The lose clip ("panel_result_lose"): a dark band, the challenge-again, back and fight-info buttons and the
// holder of the lose tips. When it ends it tells the result panel that the screen may take touches.
#include <memory>

#include "battle/view/result/ResultClip.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuLayerDisplayBase;
class LayerSprite;
class UISimpleButton;

class FightResultLoseMultiLayerMc : public ResultClip {
public:
    static constexpr const char* DESCRIPTION = "panel_result_lose";
    static std::shared_ptr<FightResultLoseMultiLayerMc> create();

    void createPath(GpuContentDisplayBase* content, int32_t w, int32_t h);
    void setLoseSp(const std::shared_ptr<GpuLayerDisplayBase>& block);
    void setIsShowBtn(bool show);
    void setIsShowChallengeAgain(bool show);

    Fn<void()> cbClickBack;

    const std::shared_ptr<UISimpleButton>& challengeAgainButton() const { return again_; }
    const std::shared_ptr<UISimpleButton>& backButton() const { return back_; }
    const std::shared_ptr<UISimpleButton>& fightInfoButton() const { return info_; }
    const std::shared_ptr<LayerSprite>& loseHolder() const { return holder_; }

    void invokeFinishCb() override;
    void dispose() override;

protected:
    explicit FightResultLoseMultiLayerMc(size_t shift = 0) : shift_(shift) {}
    const char* description_ = DESCRIPTION;

private:
    void layout();

    size_t shift_;
    bool showBtn_ = true, showAgain_ = true;
    std::shared_ptr<LayerSprite> band_, againBox_, backBox_, infoBox_, holder_;
    std::shared_ptr<UISimpleButton> again_, back_, info_;
};

// The time-up clip ("panel_result_timesup"): the lose clip with every slot one build position lower.
class FightResultTimesupMultiLayerMc : public FightResultLoseMultiLayerMc {
public:
    static constexpr const char* DESCRIPTION = "panel_result_timesup";
    static std::shared_ptr<FightResultTimesupMultiLayerMc> create();

protected:
    FightResultTimesupMultiLayerMc() : FightResultLoseMultiLayerMc(1) { description_ = DESCRIPTION; }
};

}  // namespace vt
