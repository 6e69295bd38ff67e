#pragma once
// The trinket strengthen screen: the worn trinket as it is (left) beside the same trinket one level higher
// (right), the material one level costs and the strengthen button, enabled while the owned amount covers it.
// A success shows the strengthened trinket on the left and the following level (or the top-level text) on the
// right at once, without the success movie.
#include <cstdint>
#include <functional>
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class EquipContent;
class ShareSmallUICard;
class UIPropNum;
class UISimpleButton;
class UITextField;

class TrinketStrengthenContent : public GpuLayerDisplayBase {
public:
    static constexpr double FIRST_X = 10, SECOND_X = 560;
    static std::shared_ptr<TrinketStrengthenContent> create(EquipContent* root);
    explicit TrinketStrengthenContent(EquipContent* root) : root_(root) {}

    std::function<void()> cbConfirm;  // never called by the screen itself
    void setSize(double w, double h) {
        w_ = w;
        h_ = h;
    }
    void setTrinketData(const TrinketUiDataPtr& trinket, const std::shared_ptr<HeroUiData>& hero);
    void trinketStrengthenNextData(const TrinketUiDataPtr& next);
    // The owned amount in a counter on the top bar (built once, with the first material's icon).
    void trinketStrengthenItemNum(const RewardUiDataPtr& cost);
    void trinketOneStrengthenItem(const RewardUiDataPtr& cost);
    void trinketFiveStrengthenItem(const RewardUiDataPtr&) {}
    void strengthenSuccess(const TrinketUiDataPtr& following);
    void onStrengthen();
    void dispose() override;

    bool strengthenEnabled() const;
    const TrinketUiDataPtr& current() const { return current_; }
    const TrinketUiDataPtr& next() const { return next_; }
    bool topShown() const { return topShown_; }
    std::string costText() const;

private:
    void build();
    void drawNext();

    EquipContent* root_;
    double w_ = 1280, h_ = 720;
    TrinketUiDataPtr current_, next_;
    std::shared_ptr<HeroUiData> hero_;
    RewardUiDataPtr cost_;
    bool topShown_ = false;
    std::shared_ptr<GpuLayerDisplayBase> first_, second_, row_, costCard_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UITextField> count_;
    std::shared_ptr<UIPropNum> counter_;
};

}  // namespace vt
