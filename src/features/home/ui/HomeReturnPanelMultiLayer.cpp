/*
 * Builds the return town by extending the town's wiring: create() loads the movie, then wire()
 * adds the bubble holder and the seven hero icons on top of what wireTown() sets up. Both
 * refreshes then walk _btnOrder and look up each key in the table they are given.
 */
#include "features/home/ui/HomeReturnPanelMultiLayer.h"

#include "features/home/ui/HomeTownRules.h"

namespace vt {

std::shared_ptr<HomeReturnPanelMultiLayer> HomeReturnPanelMultiLayer::create(GpuContentDisplayBase* content,
                                                                             double width, double height) {
    (void)width;
    // The constructor is protected, so make_shared needs this local subclass to reach it.
    struct Made : HomeReturnPanelMultiLayer {};
    auto s = std::make_shared<Made>();
    // The layers must exist before wire() looks them up by position and name.
    s->build(content, MOVIE, height);
    s->wire(height);
    return s;
}

void HomeReturnPanelMultiLayer::wire(double height) {
    _btnOrder = {201, 204, 205, 203, 206, 208, 200, 202, 207, 210, 6, 5, 4, 3, 2, 7, 211};
    wireTown(height);
    tipsHolder_ = wireHolder(24, "tips", false);
    struct Icon {
        size_t pos;
        const char* symbol;
        int32_t key;
    };
    static const Icon icons[] = {{25, "home_hero", 2},   {26, "home_rozivi", 5},  {27, "home_artifact", 6},
                                 {28, "home_bag", 8},    {29, "home_equip", 3},   {30, "home_trinket", 4},
                                 {31, "home_astrolabe", 7}};
    for (const auto& i : icons) {
        auto holder = wireControl(i.pos, i.symbol, i.key, false);
        // A layer that does not match its position and name is skipped, and the remaining icons
        // are still wired.
        if (!holder) continue;
        holder->setTouchable(false);
        if (i.key == HomeKeys::HERO || i.key == HomeKeys::BAG) addPlaceholder(i.key);
        else if (i.key == HomeKeys::EQUIP) addOverlay(i.key, i.symbol, {}, {"home_two_disabled", "home_two_disabled_arrow"});
        else addOverlay(i.key, i.symbol, {}, {"home_two_disabled_arrow"});
    }
}

void HomeReturnPanelMultiLayer::refreshBtn(const HomeBtnTablePtr& open) {
    btnDict_ = open;
    for (int32_t k : _btnOrder) {
        applyLook(k, HomeKeys::entry(open, k));
        // Keys from 200 up are buildings. Their picture takes touches whether open or locked; the
        // icons are left untouchable.
        if (auto h = holderOf(k); k >= 200 && h && h->numChildren()) h->getChildAt(0)->setTouchable(true);
    }
}

void HomeReturnPanelMultiLayer::setTipsVisible(const HomeBtnTablePtr& tips) {
    // An absent entry counts as no dot, just like false.
    for (int32_t k : _btnOrder) showDot(k, HomeKeys::entry(tips, k) == true);
    _isHeroNew = heroMarkDue(tips);
    putHeroMark(_isHeroNew);
}

}  // namespace vt
