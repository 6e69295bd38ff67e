/*
 * Creates the home panel around a HomeContent, passes size and visibility changes on to it, and
 * loads the hero's picture. The hero arrives asynchronously by one of two ways, an animated figure
 * or a plain image, and both end in heroRes(). The callbacks hold the panel weakly and check it
 * again on arrival, since the panel may be gone by then.
 */
#include "features/home/ui/PanelHome.h"

#include "core/res/ResManager.h"
#include "display/texture/ImageWrapper.h"
#include "features/home/AnimatedFigure.h"

namespace vt {

std::shared_ptr<PanelHome> PanelHome::create() {
    auto p = std::shared_ptr<PanelHome>(new PanelHome());
    p->content_ = HomeContent::create();
    p->setContent(p->content_);
    return p;
}

// A new event constant has to be added here as well, or the list handed to the UI lacks it.
std::vector<std::string> PanelHome::eventList() const {
    return {EVENT_PANEL_HOME_HERO_BTN_CLICK,
            EVENT_PANEL_HOME_EQUIP_BTN_CLICK,
            EVENT_PANEL_HOME_TRINKET_BTN_CLICK,
            EVENT_PANEL_HOME_ROZIVI_BTN_CLICK,
            EVENT_PANEL_HOME_ARTIFACT_BTN_CLICK,
            EVENT_PANEL_HOME_ASTROLABE_BTN_CLICK,
            EVENT_PANEL_HOME_BAG_BTN_CLICK,
            EVENT_PANEL_HOME_MALL_BTN_CLICK,
            EVENT_PANEL_HOME_BONUS_BTN_CLICK,
            EVENT_PANEL_HOME_RNAK_BTN_CLICK,
            EVENT_PANEL_HOME_ACTIVITY_BTN_CLICK,
            EVENT_PANEL_HOME_LOGIN_BONUS_BTN_CLICK,
            EVENT_PANEL_HOME_FIGHTING_RANK_BTN_CLICK,
            EVENT_PANEL_HOME_SIGN_BONUS_BTN_CLICK,
            EVENT_PANEL_HOME_FRIENDS_BTN_CLICK,
            EVENT_PANEL_HOME_ACTIVITY_THE_FIRST_TOPUP_BTN_CLICK,
            EVENT_PANEL_HOME_BATTLE_BTN_CLICK,
            EVENT_BACKGROUND_HOME_ARENA_BTN_CLICK,
            EVENT_BACKGROUND_HOME_COMMON_SHOP_BTN_CLICK,
            EVENT_BACKGROUND_HOME_ACTIVITY_BTN_CLICK,
            EVENT_BACKGROUND_HOME_FOREST_BTN_CLICK,
            EVENT_BACKGROUND_HOME_SOCIETY_BTN_CLICK,
            EVENT_BACKGROUND_HOME_TOWER_BTN_CLICK,
            EVENT_BACKGROUND_HOME_LOTTERY_BTN_CLICK,
            EVENT_BACKGROUND_HOME_ARTIFACT_INST_BTN_CLICK,
            EVENT_BACKGROUND_HOME_TEAM_FIGHT_BTN_CLICK,
            EVENT_BACKGROUND_HOME_RES_ROB_BTN_CLICK,
            EVENT_BACKGROUND_HOME_SCHOOL_BTN_CLICK,
            EVENT_PANEL_HOME_USERINFO_BTN_CLICK};
}

void PanelHome::setSize(double w, double h) { content_->setSize(w, h); }

void PanelHome::show() {
    // Holds a reference for the whole call, so the panel survives even if the content or the
    // fade-in callback releases it.
    auto keep = shared();
    content_->show();
    if (fadeInCb()) fadeInCb()(this);
}

void PanelHome::hide() { content_->hide(); }

void PanelHome::clearPanel() { content_->clearPanel(); }

// The id is stored at once, before the picture is there, so heroCommonRes() already answers with
// the new hero while the load runs.
void PanelHome::setHeroFigure(const std::string& commonResID, const std::string& picturePath) {
    content_->heroCommonRes(commonResID);
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    // The figure id is the resource id with a "P" in front: "1001" becomes "P1001".
    const std::string figureId = "P" + commonResID;
    if (AnimatedFigure::hasFigure(figureId)) {
        AnimatedFigure::preloadUnit(figureId, [weak, figureId] {
            auto self = std::static_pointer_cast<PanelHome>(weak.lock());
            if (!self || self->isDisposed()) return;
            // If no figure comes back, the hero shown so far stays.
            if (auto f = AnimatedFigure::createFigure(figureId)) self->heroRes(f);
        });
        return;
    }
    ResManager::instance().getDisplayRes(picturePath, [weak, picturePath, commonResID](const ImageViewPtr& v, const amf::Value&) {
        auto self = std::static_pointer_cast<PanelHome>(weak.lock());
        // A failed or empty picture leaves the present hero untouched, as does a panel disposed
        // while loading.
        if (!self || self->isDisposed() || !v || !v->hasPixels()) return;
        auto img = ImageWrapper::create(*v, picturePath);
        img->setName("art_assets//bust/home_" + commonResID);
        self->heroRes(img);
    });
}

}  // namespace vt
