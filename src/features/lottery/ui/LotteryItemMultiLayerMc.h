#pragma once
// The movie of one result card ("panel_lottery_item"): its bottom layer "item" carries the card, in a holder at
// (-60, -100), and the other layers play their own shine. It starts when it is put on the stage.
#include <memory>

#include "display/anim/MultiLayerMc.h"
#include "features/lottery/ui/LotteryMovieSlots.h"

namespace vt {

class GpuContentDisplayBase;
class LotteryResultsItem;

class LotteryItemMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_lottery_item";
    static constexpr double CARD_X = -60, CARD_Y = -100;
    static std::shared_ptr<LotteryItemMultiLayerMc> createPath(GpuContentDisplayBase* content);
    void itemSp(const std::shared_ptr<LotteryResultsItem>& item);
    const std::shared_ptr<LotteryResultsItem>& item() const { return item_; }

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale, const TextureMapPtr& mapTexture2) override;

private:
    LotteryMovieSlots<1> slots_{std::array<LotteryMovieSlot, 1>{{{0, "item"}}}};
    std::shared_ptr<LotteryResultsItem> item_;
};

}  // namespace vt
