#pragma once
// The hero-card win clip ("panel_result_card"): six tall hero cards with their experience gains and bars, and
// three stars with lights over empty stars. At its end each card's bar fills (wrapping once at a level-up,
// where a "panel_result_lvup" clip plays on the card) and cbWinFinished runs once.
#include <array>
#include <memory>
#include <vector>

#include "battle/view/result/FightResultUiData.h"
#include "battle/view/result/ResultClip.h"

namespace vt {

class LayerSprite;
class ShareProgress;
class UIProgressAnimation;

class FightResultWinMultiLayerMc : public ResultClip {
public:
    static constexpr const char* DESCRIPTION = "panel_result_card";
    static constexpr int32_t CARDS = 6;
    static std::shared_ptr<FightResultWinMultiLayerMc> create();

    // The per-hero shift of the portrait window on the result screen.
    static double mapOffset(const std::string& resId);
    // Where the hero's bust has its face: from the hero design's record of the hero's quality, else the
    // leader-skill cut-in's table of its bust, else the slot's origin.
    static gpu::Point portraitOffset(const HeroUiData& hero);
    // The row's left edge for n cards.
    static int32_t leftOf(size_t n) { return n >= 6 ? 0 : int32_t((1280 - 190 * int32_t(n)) / 2); }

    void createPath(GpuContentDisplayBase* content);
    void setHeroData(const std::vector<FightResultHeroUiDataPtr>& heros);
    void setStar(int32_t n, bool show);
    void clearPanel() { cleared_ = true; }

    Fn<void()> cbWinFinished;

    const std::array<std::shared_ptr<LayerSprite>, CARDS>& cards() const { return cards_; }
    const std::array<std::shared_ptr<ShareProgress>, CARDS>& bars() const { return bars_; }
    bool finished() const { return winFinished_; }

    void invokeFinishCb() override;
    void dispose() override;

private:
    void onLevelUp(const amf::Value& card);
    void onFill(double);
    void finishOnce();

    std::vector<FightResultHeroUiDataPtr> heros_;
    std::array<std::shared_ptr<LayerSprite>, CARDS> cards_, gains_;
    std::array<gpu::SpritePtr, CARDS> light1_, light2_;
    std::array<std::shared_ptr<ShareProgress>, CARDS> bars_;
    std::array<gpu::SpritePtr, 3> stars_, lights_, empty_;
    std::vector<std::shared_ptr<UIProgressAnimation>> fills_;
    int32_t left_ = 0;
    bool cleared_ = false, winFinished_ = false;
};

}  // namespace vt
