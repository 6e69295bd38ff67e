#pragma once
// What the favour module tells the favour screen ("PanelHeroFavour"). The screen implements it; the module
// fetches it from the UI root on every use, so a reply after the screen closed touches no screen.
#include <memory>
#include <vector>

#include "model/view/HeroFavourUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class IPanelHeroFavour {
public:
    static constexpr const char* ID = "PanelHeroFavour";
    virtual ~IPanelHeroFavour() = default;
    virtual void showFavourList(const std::vector<std::shared_ptr<HeroFavourUiData>>& list) = 0;
    virtual void initGiftList(const std::vector<RewardUiDataPtr>& gifts) = 0;
    virtual void refreshFavourData(const std::shared_ptr<HeroFavourUiData>& view) = 0;
    virtual void refreshGiftData(const RewardUiDataPtr& gift) = 0;
};

}  // namespace vt
