/*
 * Builds the resource-war views on first request, swaps them through one fade and lays the result
 * card over them through another. Views can be asked for before the texture folder is in; onLoaded
 * then hands the atlas to the point views and the card, and puts the own point on if nothing else
 * is coming in. The type in current_ decides what the back button does, and changes when a view is
 * put on or its fade lands. PanelResRob passes its calls on to the content.
 */
#include "features/arena/ui/PanelResRob.h"

#include "app/base/Constant.h"
#include "app/ui/UIMain.h"
#include "display/panel/LayerSprite.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "features/arena/ui/ResRobPoints.h"
#include "features/arena/ui/ResRobReports.h"
#include "features/arena/ui/ResRobResult.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

ResRobContent::ResRobContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &ResRobContent::onLoaded));
    registerTopBackBtnCallback(Fn<void()>(this, &ResRobContent::onBack));
    isChangeBackground = true;
}

// Only stores the size. The view getters read it once, when they create a view, so it has to be
// set before the first of them is called.
void ResRobContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The views draw from the resource-war folder and the common textures; before the folder is in, the common ones.
void ResRobContent::ensureAtlas() {
    mergeCommonAtlas(*this, {resAtlas_});
}

// The map may come before or after the content's own load. Before, it is just kept, and onLoaded
// uses it in place of mapPanelToAtlas; after, onLoaded runs again so that existing views and the
// title take the new map.
void ResRobContent::mapAtlas(const TextureMapPtr& map) {
    resAtlas_ = map;
    if (textureComplete()) onLoaded();
}

void ResRobContent::raise(const char* event) { raise(std::make_shared<DisplayEvent>(event)); }

void ResRobContent::raise(const MessagePtr& event) {
    if (panel()) panel()->invokeCallback(event);
}

// Creates the view on the first call and returns the same one afterwards. The textures are mapped
// before create; an atlas not yet known is passed on later by onLoaded.
MySelfResPoint& ResRobContent::mySelfPoint() {
    if (!my_) {
        if (!mapPanelToAtlas()) ensureAtlas();
        my_ = MySelfResPoint::create(this);
        my_->setX(double(int32_t((w_ - ResPointView::WIDTH) / 2)));
        my_->setY(55 + double(int32_t((h_ - ResPointView::HEIGHT) / 2)));
        if (resAtlas_) my_->resAtlas(resAtlas_);
    }
    return *my_;
}

EnemyResPoint& ResRobContent::enemyPoint() {
    if (!enemy_) {
        if (!mapPanelToAtlas()) ensureAtlas();
        enemy_ = EnemyResPoint::create(this);
        enemy_->setX(double(int32_t((w_ - ResPointView::WIDTH) / 2)));
        enemy_->setY(55 + double(int32_t((h_ - ResPointView::HEIGHT) / 2)));
        if (resAtlas_) enemy_->resAtlas(resAtlas_);
    }
    return *enemy_;
}

ResRobReports& ResRobContent::robReports() {
    if (!reports_) {
        if (!mapPanelToAtlas()) ensureAtlas();
        reports_ = ResRobReports::create(this);
        reports_->setX(10 + double(int32_t((w_ - ResPointView::WIDTH) / 2)));
        reports_->setY(55 + double(int32_t((h_ - ResPointView::HEIGHT) / 2)));
    }
    return *reports_;
}

ResRobResult& ResRobContent::resRobResult() {
    if (!result_) {
        if (!mapPanelToAtlas()) ensureAtlas();
        result_ = ResRobResult::create(this, w_, h_);
        result_->resAtlas(resAtlas_);
    }
    return *result_;
}

// Tests the pointer instead of calling enemyPoint(), which would create the view just to stop its
// countdown.
void ResRobContent::stopEnemyCountdown() {
    if (enemy_) enemy_->stopCountdown();
}

void ResRobContent::stopOwnCountdown() {
    if (my_) my_->attackTimerStop();
}

// Null if the view is not made yet, so callers that add the result must create it first. Any type
// other than the two points means the reports.
std::shared_ptr<GpuLayerDisplayBase> ResRobContent::viewOf(int32_t type) const {
    if (type == PANEL_TYPE_MYSELF_POINT) return my_;
    if (type == PANEL_TYPE_ENMEY_POINT) return enemy_;
    return reports_;
}

// At once, without the fade: the own point's first appearance comes with the panel's own fade-in.
void ResRobContent::putOn(int32_t type) {
    for (int32_t t : {PANEL_TYPE_MYSELF_POINT, PANEL_TYPE_ENMEY_POINT, PANEL_TYPE_REPORTS})
        if (auto v = viewOf(t)) removeChild(v);
    current_ = type;
    addChild(viewOf(type));
}

// All three views are taken off at once, but current_ keeps the old type until the fade lands. A
// back tap during the fade is therefore still answered for the view that was left.
void ResRobContent::switchTo(int32_t type) {
    for (int32_t t : {PANEL_TYPE_MYSELF_POINT, PANEL_TYPE_ENMEY_POINT, PANEL_TYPE_REPORTS})
        if (auto v = viewOf(t)) removeChild(v);
    auto view = viewOf(type);
    // A fade still running for another view is given up with its view, so only the last switch lands.
    viewFade_.fadeIn(this, view, FadeSlot::Landed([this, type](const gpu::DisplayObjectPtr& landed) {
        // Taken back from the fade's holder, which goes away with the fade.
        auto v = asLayered(landed);
        if (!v || isDisposed()) return;
        current_ = type;
        addChild(v);
    }));
}

void ResRobContent::showMySelfResPoint() {
    mySelfPoint();
    // Before the folder is in, the own point waits: it is put on when the folder arrives.
    if (!textureComplete()) return;
    switchTo(PANEL_TYPE_MYSELF_POINT);
}

// Unlike the own point, this does not wait for the folder. The running fade, or current_ once it
// has landed, keeps onLoaded from putting the own point on as well.
void ResRobContent::showEnemyResPoint() {
    enemyPoint();
    switchTo(PANEL_TYPE_ENMEY_POINT);
}

void ResRobContent::showResRobReports() {
    robReports();
    switchTo(PANEL_TYPE_REPORTS);
}

void ResRobContent::showResRobResult() {
    resRobResult();
    // Has to come before the touch is shut: if an earlier card is still fading in, hideResult
    // opens the touch again.
    hideResult();
    // Nothing beneath can be used until the card stands. The root's own flag shuts its whole tree and leaves
    // each layer's own setting (texts and movies take no touch) as it was.
    gpu::Sprite::setTouchable(false);
    resultFade_.fadeIn(this, result_, FadeSlot::Landed([this](const gpu::DisplayObjectPtr& landed) {
        auto card = asLayered(landed);
        if (!card || isDisposed()) return;
        gpu::Sprite::setTouchable(true);
        auto layer = aniLayer();
        layer->setTouchable(true);
        // A layered card is drawn and touched only inside a layer root.
        resultHolder_ = LayerSprite::create();
        resultHolder_->addChild(card);
        layer->addChild(resultHolder_);
    }));
}

// Also gives up a card still fading in, which would otherwise land after it was closed.
void ResRobContent::hideResult() {
    // The landing step normally opens the touch again; a cancelled fade never gets there, so it is
    // done here.
    if (resultFade_.running()) {
        resultFade_.cancel();
        gpu::Sprite::setTouchable(true);
    }
    aniLayer()->removeChildren();
    resultHolder_.reset();
}

// False while the card is still fading in, since the holder is made only on landing.
bool ResRobContent::resultShown() const { return resultHolder_ && resultHolder_->parent() != nullptr; }

// onLoaded can run more than once, so the old title is taken off and disposed before a new one is
// built; otherwise titles would pile up.
void ResRobContent::drawTitle() {
    if (title_) {
        removeChild(title_);
        title_->dispose();
    }
    title_ = std::make_shared<GpuLayerDisplayBase>();
    title_->addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 0});
    title_->addTopChild(this, {.texture = std::string("res_rob_title_") + Constant::CLIENT_CURRENT_LANGUAGE, .x = 20, .y = 15});
    addChild(title_);
}

void ResRobContent::onLoaded() {
    if (!resAtlas_) resAtlas_ = mapPanelToAtlas();
    ensureAtlas();
    mySelfPoint();
    // Skipped when another view is current or fading in, and on a repeated run when the own point
    // is already on. If the reports are fading in as the folder arrives, current_ can still be the
    // own point, and only the running() test keeps it off.
    if (current_ == PANEL_TYPE_MYSELF_POINT && !my_->parent() && !viewFade_.running()) putOn(PANEL_TYPE_MYSELF_POINT);
    if (resAtlas_) {
        my_->resAtlas(resAtlas_);
        if (enemy_) enemy_->resAtlas(resAtlas_);
        if (result_) result_->resAtlas(resAtlas_);
        drawTitle();
    }
    setupTop();
}

// Does nothing under a top bar that is not a PanelTop. A counter made by an earlier topProp is
// added here, which covers data that came before the bar.
void ResRobContent::setupTop() {
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top) return;
    top->setType(PanelTop::TYPE_NONE);
    top->showMoney();
    top->showCash();
    if (auto money = top->moneySp()) money->setX(480);
    if (auto cash = top->cashSp()) cash->setX(742);
    if (bread_) top->addDynamicObj(bread_);
}

void ResRobContent::show() {
    setupTop();
    MainModule::instance()->showHelp(HELP_RES_ROB);
    if (panel()) panel()->panelFadeIn();
}

void ResRobContent::topProp(const RewardUiDataPtr& bread) {
    if (!bread) return;
    breadData_ = bread;
    if (!bread_) {
        bread_ = UIPropNum::create(bread, true, true, true);
        bread_->setX(215);
        bread_->setY(10);
    }
    // The casts cut any fraction: 12.9 of 50 would show as "12/50".
    bread_->refreshTxt(std::to_string(static_cast<int64_t>(bread->curAmount)) + "/" +
                       std::to_string(static_cast<int64_t>(bread->designAmount)));
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->addDynamicObj(bread_);
}

void ResRobContent::onBack() {
    // The own point leads out of the screen. The other two go on to the own point below, and only
    // the enemy point stops its countdown and raises an event on the way.
    if (current_ == PANEL_TYPE_MYSELF_POINT) {
        UIMain::instance()->returnPanel("PanelHome");
        return;
    }
    if (current_ == PANEL_TYPE_ENMEY_POINT) {
        if (enemy_) enemy_->stopCountdown();
        raise(IPanelResRob::EVENT_PANEL_RES_ROB_ENEMY_BACK_CLICK);
    }
    mySelfPoint();
    switchTo(PANEL_TYPE_MYSELF_POINT);
}

void ResRobContent::clearPanel() {
    // Cancelled first, so that no fade can land and add a view after the views are hidden.
    viewFade_.cancel();
    resultFade_.cancel();
    if (my_) my_->hide();
    if (enemy_) enemy_->hide();
    if (reports_) reports_->hide();
    TextureManager::instance().clearPath(FOLDER);
}

void ResRobContent::dispose() {
    clearPanel();
    for (const auto& v : {std::static_pointer_cast<GpuLayerDisplayBase>(my_), std::static_pointer_cast<GpuLayerDisplayBase>(enemy_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(reports_), std::static_pointer_cast<GpuLayerDisplayBase>(result_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(bread_)})
        if (v) v->dispose();
    GpuContentDisplayBase::dispose();
}

PanelResRob::PanelResRob() : content_(std::make_shared<ResRobContent>()) { setContent(content_); }

std::vector<std::string> PanelResRob::eventList() const {
    return {EVENT_PANEL_RES_ROB_RECEIVE_BONUSE_CLICK,         EVENT_PANEL_RES_ROB_POINT_LVUP_CLICK,
            EVENT_PANEL_RES_ROB_REPORTS_ATTACK_TAB_CLICK,     EVENT_PANEL_RES_ROB_SEARCH_POINT_CLICK,
            EVENT_PANEL_RES_ROB_TACTICAL_CLICK,               EVENT_PANEL_RES_ROB_END_ATTACK,
            EVENT_PANEL_RES_ROB_CHANGE_POINT,                 EVENT_PANEL_RES_ROB_END_ATTACK_BTN_CLICK,
            EVENT_PANEL_RES_ROB_FIGHT_CLICK,                  EVENT_PANEL_RES_ROB_REPORTS_ATTACK_VIEW_TACTICAL_CLICK,
            EVENT_PANEL_RES_ROB_REPORTS_DEFENSE_TAB_CLICK,    EVENT_PANEL_RES_ROB_REPORTS_DEFENSE_BACK_FIGHT_CLICK,
            EVENT_PANEL_RES_ROB_ENEMY_BACK_CLICK,             EVENT_PANEL_RES_ROB_RESULT_CONFIRM_CLICK,
            EVENT_PANEL_RES_ROB_TIME_REFRESH_CLICK};
}

// These four are defined here because turning a view reference into its interface needs the full
// class, which the header only declares.
IMySelfResPoint& PanelResRob::mySelfPoint() { return content_->mySelfPoint(); }
IEnemyResPoint& PanelResRob::enemyPoint() { return content_->enemyPoint(); }
IResRobReports& PanelResRob::robReports() { return content_->robReports(); }
IResRobResult& PanelResRob::resRobResult() { return content_->resRobResult(); }

void installResRobScreen() {
    // The flag makes a second call do nothing, so the class is not added twice.
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.resrob.PanelResRob", [] { return std::make_shared<PanelResRob>(); });
    });
}

}  // namespace vt
